#pragma once

#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "format/PooledMap.h"
#include "format/VEK4QVREnums.h"
#include "host/material/IVisTexture.h"
#include "host/material/VEKTexturePixelImage.h"

// From the bytes of one document's images to host objects, for both roads; null on failure. However many
// entries, nodes and materials name the same bytes, they are decoded once, and that holds for broken ones
// too. Ranges that overlap without being the same would get round this, so all but a few are reported and
// refused.
class ImageDecoder {
public:
    using Format = VEK4QVRStructs::ImageFormat;

    // HDR goes through a file in the "VEKTemp" directory. For the flag, see ApplyKeepFormat.
    Ref<VEKPixelImage> DecodeImage(Format format, std::span<const char> bytes, bool keepFormat);

    // Goes through a file in the "VEKTemp" directory. Each call gives a new texture over the same pixels.
    IVisTexturePtr DecodeDDSTexture(std::span<const char> bytes);

    // The path of a file in the "VEKTemp" directory that holds the bytes and is left there, or an empty text.
    // This is the last resort for an image that gave no pixels, so apart from sound DDS images only a few
    // get a file.
    std::string Extract(Format format, std::span<const char> bytes);

private:
    using Key = std::tuple<Format, const char*, std::size_t>;

    bool AdmitRange(std::span<const char> bytes);

    PooledMap<std::pair<Key, bool>, Ref<VEKPixelImage>> m_Images;  // With the flag. Null for a broken one.
    std::map<Key, Ref<VEKPixelImage>> m_DDSImages;                 // Likewise.
    std::map<Key, std::string> m_Files;
    PooledMap<const char*, const char*> m_RangeStarts;  // By the end of the range. No two overlap.
    int m_OverlapCount = 0;
    int m_UselessFileCount = 0;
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
