#pragma once

#include <optional>
#include <span>
#include <string>

#include "conversion/MaterialExportContext.h"
#include "format/VEK4QVRStructs.h"
#include "host/image/VEKPixelImage.h"

class VEKI4QVRHandler;
class VisJSONValue;
struct VEK4QVRImageInfo;

// How both writers put images into their document. The adders return the index of the image in "images",
// or -1. They ask the observer first, which may name an external place for the image instead.
class ImageAdder : public MaterialExportContext {
public:
    // As PNG, once per texture.
    int AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name) override;

    // As PNG, or as HDR or DDS when PNG cannot hold it. Those two need the "VEKTemp" directory.
    int AddPixelImage(VEKPixelImage* image);

    // PNG, JPEG, HDR and DDS files are stored as they are, others are decoded.
    int AddImageFile(const std::string& path);

    int AddImageBuffer(std::span<const char> bytes, VEK4QVRStructs::ImageFormat format, VEK4QVRImageInfo& info);

    // Stores the texture with all its faces and levels, once, and sets the "image" of `entry`.
    void WriteTextureImage(const IVisTexturePtr& texture, VisJSONValue& entry);

    // Whether the observer has given the image a URI.
    bool AskObserverForUri(VEK4QVRImageInfo& info) const;
};
