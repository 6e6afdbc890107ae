/*
 * Decodes a BMP held in memory into a pixel image with the top row first, or gives null. The
 * reader takes the span before the pixels and works out the row format from it: a palette for up
 * to 8 bits, masks above that. It then checks the layout and the stored size before it allocates,
 * and converts row by row. ReadRow indexes its source without a length check, so those tests must
 * come first.
 */
#include <algorithm>
#include <optional>

#include "host/image/VEKImageCodecs.h"
#include "host/image/detail/PixelConversion.h"
#include "host/system/detail/LittleEndian.h"

namespace {

// Where the fields lie in the file.
constexpr std::size_t kPixelOffsetAt = 10;
constexpr std::size_t kInfoSizeAt = 14;
constexpr std::size_t kWidthAt = 18;
constexpr std::size_t kHeightAt = 22;
constexpr std::size_t kBitCountAt = 28;
constexpr std::size_t kCompressionAt = 30;
constexpr std::size_t kMasksAt = 54;

constexpr std::uint32_t kShortestInfoSize = 40;
constexpr std::uint32_t kInfoSizeWithAlphaMask = 56;
constexpr std::size_t kPaletteEntrySize = 4;
constexpr std::uint32_t kUncompressed = 0;
constexpr std::uint32_t kBitFields = 3;

// How the bits of a row become colours: through the palette for up to 8 bits, else through the masks.
struct RowFormat {
    std::uint32_t m_BitCount = 0;
    std::span<const char> m_Palette;
    MaskedFormat m_Masked;
};

// `header` is all that comes before the pixels.
std::optional<RowFormat> ReadRowFormat(std::span<const char> header) {
    const std::uint32_t infoSize = LoadU32(&header[kInfoSizeAt]);
    // The caller passes at least 54 bytes, so the subtraction cannot wrap, and the palette's start
    // stays inside the header.
    if (infoSize < kShortestInfoSize || infoSize > header.size() - kInfoSizeAt) return std::nullopt;
    const std::uint32_t bits = LoadU16(&header[kBitCountAt]);
    const std::uint32_t compression = LoadU32(&header[kCompressionAt]);
    // The default masks read blue from the lowest byte, then green and red, and leave a fourth
    // byte unused.
    RowFormat format{bits, header.subspan(kInfoSizeAt + infoSize), {bits / 8, {0xFF0000, 0xFF00, 0xFF, 0}}};

    if (compression == kBitFields && (bits == 16 || bits == 32)) {
        const std::size_t maskCount = infoSize >= kInfoSizeWithAlphaMask ? 4 : 3;
        // With a 40-byte info header the masks follow it, at 14 + 40 = 54; a longer one holds them
        // at the same place.
        if (header.size() < kMasksAt + 4 * maskCount) return std::nullopt;
        for (std::size_t i = 0; i < maskCount; ++i)
            format.m_Masked.m_Masks[i] = LoadU32(&header[kMasksAt + 4 * i]);
        return format;
    }
    if (bits == 16) format.m_Masked = {2, {0x7C00, 0x03E0, 0x001F, 0}};
    const bool isKnown = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    return isKnown && compression == kUncompressed ? std::optional(format) : std::nullopt;
}

bool ReadRow(const RowFormat& format, const char* source, std::span<char> target) {
    const std::uint32_t bits = format.m_BitCount;
    if (bits > 8) {
        format.m_Masked.Unpack(source, target);
        return true;
    }
    for (std::size_t at = 0, bit = 0; at < target.size(); at += 3, bit += bits) {
        // The leftmost pixel sits in the highest bits: with 4 bits, the pixel at bit 4 shifts by 8
        // - 4 - 4 = 0 and takes the low half.
        const std::size_t index =
            (static_cast<unsigned char>(source[bit / 8]) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (index >= format.m_Palette.size() / kPaletteEntrySize) return false;
        const char* blueGreenRed = &format.m_Palette[index * kPaletteEntrySize];
        std::reverse_copy(blueGreenRed, blueGreenRed + 3, &target[at]);
    }
    return true;
}

}  // namespace

Ref<VEKPixelImage> ReadBMPPixelImage(std::span<const char> bytes) {
    if (bytes.size() < kMasksAt || bytes[0] != 'B' || bytes[1] != 'M') return nullptr;
    const std::uint32_t pixelOffset = LoadU32(&bytes[kPixelOffsetAt]);
    if (pixelOffset < kMasksAt || pixelOffset > bytes.size()) return nullptr;
    const std::optional<RowFormat> format = ReadRowFormat(bytes.first(pixelOffset));
    if (!format) return nullptr;

    const std::uint32_t height = LoadU32(&bytes[kHeightAt]);
    // A negative height marks rows stored from the top. The unsigned negation below turns
    // 0xFFFFFFFE into 2.
    const bool isTopDown = static_cast<std::int32_t>(height) < 0;
    const VEKImageLayout layout{format->m_Masked.GetUnpackedFormat(), LoadU32(&bytes[kWidthAt]),
                                isTopDown ? 0 - height : height};
    if (!layout.IsValid()) return nullptr;
    // Rows are padded to four bytes: 3 pixels of 24 bits give (72 + 31) / 32 * 4 = 12 bytes, of
    // which 9 are used.
    const std::size_t storedRowSize = (std::size_t{layout.m_Width} * format->m_BitCount + 31) / 32 * 4;
    if (storedRowSize * layout.m_Height > bytes.size() - pixelOffset) return nullptr;

    std::vector<char> pixels(layout.GetByteCount());
    const std::size_t rowSize = pixels.size() / layout.m_Height;
    for (std::size_t row = 0; row < layout.m_Height; ++row) {
        const std::size_t storedRow = isTopDown ? row : layout.m_Height - 1 - row;
        const char* source = &bytes[pixelOffset + storedRow * storedRowSize];
        if (!ReadRow(*format, source, {&pixels[row * rowSize], rowSize})) return nullptr;
    }
    return VEKPixelImage::Create(layout, std::move(pixels));
}
