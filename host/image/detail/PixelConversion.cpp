/*
 * Converts pixels between the uncompressed formats, and unpacks pixels whose channels are given by
 * bit masks. ConvertPixels copies the colour bytes when only alpha differs; otherwise Load brings
 * each pixel to four floats and Store writes them in the target format. GetFirstLevelAs cuts the
 * first level out of an image before it converts. GetUnitSize supplies the strides for these loops
 * and for the layout arithmetic elsewhere.
 */
#include "host/image/detail/PixelConversion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "host/system/detail/LittleEndian.h"

namespace {

using Color = std::array<float, 4>;

constexpr int kExponentBias = 128;
constexpr int kMantissaBits = 8;

// Not a number becomes 0.
float Clamp(float value, float most) {
    return value > 0 ? std::min(value, most) : 0;
}

Color LoadRGBE(const unsigned char* pixel) {
    // An exponent byte of 0 means black. The bytes 128, 64, 0, 129 have a scale of 2^-7 and give
    // 1, 0.5 and 0.
    const float scale = pixel[3] ? std::ldexp(1.0f, pixel[3] - kExponentBias - kMantissaBits) : 0;
    return {pixel[0] * scale, pixel[1] * scale, pixel[2] * scale, 1};
}

void StoreRGBE(Color color, unsigned char* pixel) {
    constexpr float kDarkest = 1e-32f;
    constexpr float kBrightest = 0x1.fep126f;  // Mantissa and exponent both 255.
    // Without this an infinite or huge channel would overflow the exponent byte. Negative channels
    // become 0, as the format has no sign.
    for (float& channel : color) channel = Clamp(channel, kBrightest);
    const float brightest = std::max({color[0], color[1], color[2]});
    if (brightest < kDarkest) {
        std::fill_n(pixel, 4, 0);
        return;
    }
    int exponent = 0;
    std::frexp(brightest, &exponent);
    // frexp gives a fraction from 0.5 up to but not including 1, so the brightest mantissa falls
    // within 128 to 255. For 1, 0.5, 0 the exponent is 1 and the scale 128, which stores 128, 64,
    // 0, 129.
    const float scale = std::ldexp(1.0f, kMantissaBits - exponent);
    for (int i = 0; i < 3; ++i) pixel[i] = static_cast<unsigned char>(color[i] * scale);
    pixel[3] = static_cast<unsigned char>(exponent + kExponentBias);
}

Color Load(const unsigned char* pixel, VEKPixelFormat format, std::size_t size) {
    if (format == VEKPixelFormat::eRGBE) return LoadRGBE(pixel);
    // A source without alpha keeps the 1 set here and so becomes opaque.
    Color color{0, 0, 0, 1};
    if (IsFloat(format)) {
        std::memcpy(color.data(), pixel, size);
    } else {
        for (std::size_t i = 0; i < size; ++i) color[i] = pixel[i] / 255.0f;
    }
    return color;
}

void Store(const Color& color, unsigned char* pixel, VEKPixelFormat format, std::size_t size) {
    if (format == VEKPixelFormat::eRGBE) {
        StoreRGBE(color, pixel);
    } else if (IsFloat(format)) {
        std::memcpy(pixel, color.data(), size);
    } else {
        // With a size of 3 the alpha is left out. Adding 0.5 rounds to the nearest byte, so 0.5
        // becomes 128, and the clamp keeps the result at 255 or less.
        for (std::size_t i = 0; i < size; ++i)
            pixel[i] = static_cast<unsigned char>(Clamp(color[i], 1) * 255 + 0.5f);
    }
}

char ExtractChannel(std::uint32_t pixel, std::uint32_t mask) {
    // A mask of 0 has no lowest bit to shift to, and the division below would be by 0.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t value = (pixel & mask) >> shift;
    const std::uint64_t most = mask >> shift;
    // Stretches the channel to the full byte with rounding: under the mask 0x7C00 a value of 16
    // out of 31 gives (4080 + 15) / 31 = 132. The 64-bit types leave room for the product when a
    // mask is wide.
    return static_cast<char>(most == 255 ? value : (value * 255 + most / 2) / most);
}

}  // namespace

std::size_t GetUnitSize(VEKPixelFormat format) {
    using enum VEKPixelFormat;
    switch (format) {
        case eRGB:
            return 3;
        case eRGBA:
        case eRGBE:
            return 4;
        case eBC1:
            return 8;
        case eRGBFloat:
            return 12;
        case eBC2:
        case eBC3:
        case eBC7:
        case eRGBAFloat:
            return 16;
    }
    return 0;
}

std::vector<char> ConvertPixels(std::span<const char> pixels, VEKPixelFormat from, VEKPixelFormat to) {
    const std::size_t fromSize = GetUnitSize(from);
    const std::size_t toSize = GetUnitSize(to);
    // Needs an uncompressed source format of known size; a size of 0 would divide by zero.
    const std::size_t count = pixels.size() / fromSize;
    std::vector<char> converted(count * toSize, '\xFF');  // Opaque unless overwritten.
    const auto* source = reinterpret_cast<const unsigned char*>(pixels.data());
    auto* target = reinterpret_cast<unsigned char*>(converted.data());

    // Leaves just eRGB and eRGBA, whose first three bytes agree. Alpha is then dropped, or stays
    // at the 0xFF set above.
    const bool onlyAlphaDiffers = from != to && !IsHighDynamicRange(from) && !IsHighDynamicRange(to);
    for (std::size_t i = 0; i < count; ++i, source += fromSize, target += toSize) {
        if (onlyAlphaDiffers) {
            std::memcpy(target, source, 3);
        } else {
            Store(Load(source, from, fromSize), target, to, toSize);
        }
    }
    return converted;
}

Ref<const VEKPixelImage> GetFirstLevelAs(const VEKPixelImage& image, VEKPixelFormat format) {
    const VEKImageLayout level = image.GetLayout().GetLevel(0);
    // An image of one face and one level needs no cut, and Duplicate can then share its pixels.
    if (level == image.GetLayout()) return image.Duplicate(format);
    // The first level of the first face lies at the very start of the bytes.
    const std::span<const char> pixels = image.GetPixels().first(level.GetByteCount());
    return VEKPixelImage::Create(level, {pixels.begin(), pixels.end()})->Duplicate(format);
}

void MaskedFormat::Unpack(const char* source, std::span<char> target) const {
    const std::size_t channelCount = GetUnitSize(GetUnpackedFormat());
    // The target's size decides how many pixels are read, so it must be a multiple of the channel
    // count, and `source` must hold m_PixelSize bytes for each pixel.
    for (std::size_t at = 0; at < target.size(); at += channelCount, source += m_PixelSize) {
        const auto pixel = static_cast<std::uint32_t>(LoadLittleEndian(source, m_PixelSize));
        for (std::size_t i = 0; i < channelCount; ++i) target[at + i] = ExtractChannel(pixel, m_Masks[i]);
    }
}
