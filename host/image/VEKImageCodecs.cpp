/*
 * Picks the reader whose signature opens the bytes and hands it the whole span; bytes that match
 * none give null, as does a failure of the chosen reader.
 */
#include "host/image/VEKImageCodecs.h"

#include <string_view>

namespace {

struct Codec {
    std::string_view m_Signature;
    Ref<VEKPixelImage> (*m_Read)(std::span<const char>);
};

// No signature is the beginning of another, so their order does not matter.
constexpr Codec kCodecs[] = {
    {"\x89PNG", ReadPNGPixelImage},       {"\xFF\xD8", ReadJPEGPixelImage}, {"BM", ReadBMPPixelImage},
    {"II", ReadTIFFPixelImage},           {"MM", ReadTIFFPixelImage},       {"#?", ReadHDRPixelImage},
    {"DDS ", CreateTextureFromDDSBuffer},
};

}  // namespace

Ref<VEKPixelImage> ReadPixelImage(std::span<const char> bytes) {
    const std::string_view content(bytes.data(), bytes.size());
    for (const Codec& codec : kCodecs) {
        if (content.starts_with(codec.m_Signature)) return codec.m_Read(bytes);
    }
    return nullptr;
}
