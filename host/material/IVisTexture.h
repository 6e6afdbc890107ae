#pragma once

#include <cstdint>

#include "host/system/VEKRefCounted.h"

class VEKPixelImage;

enum class VisTextureKind : std::uint32_t { eFlat = 0, eCubeMap = 1, eCubeMapWithMipMap = 2 };

// An image ready to be mapped. VisTextureFactory makes textures; a program may also bring its own.
class VEK_HOST_API IVisTexture : public VEKRefCounted {
public:
    static constexpr std::uint32_t kNoId = 0;

    // Textures with the same id, other than kNoId, show the same image.
    virtual std::uint32_t GetId() const = 0;
    virtual VisTextureKind GetKind() const = 0;
    virtual std::uint32_t GetMipLevelCount() const = 0;

    // Borrowed. Null when the pixels are not available.
    virtual VEKPixelImage* GetImage() const = 0;
};

using IVisTexturePtr = Ref<IVisTexture>;
