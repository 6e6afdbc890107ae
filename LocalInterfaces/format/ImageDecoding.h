#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>

#include "format/VEK4QVREnums.h"
#include "host/material/IVisTexture.h"
#include "host/material/VEKTexturePixelImage.h"

// From the bytes of one document's images to host objects, for both roads; null on failure. However many
// nodes and materials name an image, bytes that proved broken are not read again.
class ImageDecoder {
public:
    // HDR goes through a file in the "VEKTemp" directory.
    Ref<VEKPixelImage> DecodeImage(VEK4QVRStructs::ImageFormat format, std::span<const char> bytes);

    // Goes through a file in the "VEKTemp" directory. Each call gives a new texture over the same pixels.
    IVisTexturePtr DecodeDDSTexture(std::span<const char> bytes);

private:
    using Key = std::tuple<VEK4QVRStructs::ImageFormat, const char*, std::size_t>;

    std::set<Key> m_Broken;
    std::map<Key, Ref<VEKPixelImage>> m_DDSImages;  // Null for a broken one.
};

// Without `keepFormat` an RGBA image loses its alpha channel. Any other image is given back as it is.
Ref<VEKPixelImage> ApplyKeepFormat(Ref<VEKPixelImage> image, bool keepFormat);

Ref<VEKTexturePixelImage> MakeTexturePixelImage(const VEKPixelImage& image);

// The last `length` characters of a path in lower case, by which the type of an image file is told.
std::string GetPathEnding(const std::string& path, std::size_t length);

namespace VEK4QVRStructs {

// Reads a file whose name ends in png, jpg, jpeg, bmp, tif, tiff, hdr or dds, in any case.
Ref<VEKPixelImage> LoadPixelImage(const std::string& path);

}  // namespace VEK4QVRStructs
