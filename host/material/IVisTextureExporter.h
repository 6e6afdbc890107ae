#pragma once

#include <vector>

#include "host/image/VEKPixelImage.h"
#include "host/material/IVisTexture.h"
#include "host/system/VEKStatus.h"

enum class VisImageType : std::uint32_t { ePNG = 0, eDDS = 1 };

class VEK_HOST_API IVisTextureExporter {
public:
    // The texture's pixels. Null when it is empty or has none.
    static Ref<VEKPixelImage> Export(const IVisTexturePtr& texture);

    // The texture as a file's bytes: PNG when that loses nothing, DDS otherwise.
    static VEKStatus Export(const IVisTexturePtr& texture, std::vector<char>& bytes, VisImageType& type);
};
