#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "format/Binary.h"
#include "format/PooledMap.h"
#include "format/VEK4QVREnums.h"
#include "host/material/IVisTexture.h"
#include "host/material/VEKTexturePixelImage.h"

// From the bytes of one document's images to host objects, for both roads; null on failure. However many
// entries, nodes and materials name the same bytes, they are decoded once, and that holds for broken ones
// too. Ranges may also overlap without being the same, since a decoder stops at its image's own end; so that
// a small document cannot get round the rule that way, the bytes of the ranges decoded are kept in proportion
// to the bytes the document holds, and the images beyond are reported and refused.
class ImageDecoder {
public:
    using Format = VEK4QVRStructs::ImageFormat;

    // The payloads of the document whose images these are. They must outlive the decoder.
    explicit ImageDecoder(const std::vector<VEK4QVRStructs::Binary>& payloads) : m_Payloads(payloads) {}
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // HDR goes through a file in the "VEKTemp" directory. For the flag, see ApplyKeepFormat.
    Ref<VEKPixelImage> DecodeImage(Format format, std::span<const char> bytes, bool keepFormat);

    // The same for a reader that wants pixels: it reports a DDS image, which is meant to become a texture,
    // and an image that gives none.
    Ref<VEKPixelImage> DecodeReported(Format format, std::span<const char> bytes, bool keepFormat);

    // Goes through a file in the "VEKTemp" directory. Each call gives a new texture over the same pixels.
    IVisTexturePtr DecodeDDSTexture(std::span<const char> bytes);

    // The path of a file in the "VEKTemp" directory that holds the bytes and is left there, or an empty text.
    // This is the last resort for an image that gave no pixels, so apart from sound DDS images only a few
    // get a file.
    std::string Extract(Format format, std::span<const char> bytes);

private:
    using Key = std::tuple<Format, const char*, std::size_t>;
    using Range = std::pair<const char*, std::size_t>;

    bool AdmitRange(std::span<const char> bytes);

    PooledMap<std::pair<Key, bool>, Ref<VEKPixelImage>> m_Images;  // With the flag. Null for a broken one.
    std::map<Key, Ref<VEKPixelImage>> m_DDSImages;                 // Likewise.
    std::map<Key, std::string> m_Files;
    const std::vector<VEK4QVRStructs::Binary>& m_Payloads;
    Pooled<std::pmr::set<Range>> m_Ranges;  // Those admitted.
    std::uint64_t m_AdmittedSize = 0;       // Their bytes.
    std::uint64_t m_Allowance = 0;          // What they may come to, as last worked out.
    bool m_IsOverBudget = false;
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
