#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "conversion/MaterialExportContext.h"
#include "format/ImageLoss.h"
#include "format/VEK4QVRStructs.h"
#include "host/image/VEKPixelImage.h"

class RecordStore;
class VEKI4QVRHandler;
class VisJSONValue;
struct VEK4QVRImageInfo;

// How both writers put images into their document. The adders return the index of the image in "images",
// or -1. They ask the observer first, which may name an external place for the image instead.
class ImageAdder : public MaterialExportContext {
public:
    virtual VisJSONValue& GetRoot() = 0;
    virtual RecordStore& GetRecords() = 0;
    virtual VEKI4QVRHandler* GetObserver() const = 0;

    // As PNG of the first face and level, once per texture. What that loses is reported, under the slot's
    // name; the texture of a material model has the slot of its own.
    int AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name) override;
    int AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name,
                        ImageSlot slot);

    // The same without asking the observer.
    int EmbedTextureImage(const IVisTexturePtr& texture, bool keepFormat, ImageSlot slot);

    // As PNG, or as HDR or DDS when PNG cannot hold it. Those two need the "VEKTemp" directory. What the
    // format chosen loses is reported, under the slot's name.
    virtual int AddPixelImage(VEKPixelImage* image, ImageSlot slot);

    // PNG, JPEG, HDR and DDS files are stored as they are, others are decoded.
    int AddImageFile(const std::string& path);  // For an ambiance image.

    int AddImageBuffer(std::span<const char> bytes, VEK4QVRStructs::ImageFormat format,
                       VEK4QVRImageInfo& info);

    // Stores the ambiance's texture with all its faces and levels, once, and sets the "image" of `entry`.
    void WriteTextureImage(const IVisTexturePtr& texture, VisJSONValue& entry);

    // Whether the observer has given the image a URI.
    bool AskObserverForUri(VEK4QVRImageInfo& info) const;

protected:
    struct EncodedImage {
        VEK4QVRStructs::ImageFormat m_Format;
        std::vector<char> m_Bytes;
    };

    ~ImageAdder() = default;

    // The two halves of AddPixelImage.
    std::optional<EncodedImage> Encode(const VEKPixelImage& image, ImageSlot slot) const;
    std::optional<EncodedImage> EncodeInFittingFormat(const VEKPixelImage& image) const;
    int AddEncodedImage(VEKPixelImage& image, const EncodedImage& encoded);

    // Called before an image goes through a temporary file, and after, with whether that could be removed.
    virtual void PrepareTempDirectory() const {}
    virtual void CheckTempFileRemoved(bool isRemoved) const;

private:
    std::optional<int> AddWholeTexture(const IVisTexturePtr& texture);

    std::unordered_map<std::uint32_t, int> m_TextureImageIndices;  // By texture id.
};
