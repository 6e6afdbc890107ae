/*
 * Converts between DDS files in memory and pixel images. Reading picks a storage from the header,
 * either by a code looked up in a table or by bit masks, builds and checks the layout, and then
 * unpacks, widens or copies the pixels that follow the header. Writing fills a zeroed header,
 * trims it to the length that the format needs and appends the pixels. Both directions share the
 * two code tables, so a row added there affects what is read and may change what is written.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "host/image/VEKImageCodecs.h"
#include "host/image/detail/PixelConversion.h"
#include "host/system/detail/LittleEndian.h"

namespace {

using enum VEKPixelFormat;

// Where the 32-bit fields lie in the file. Those from eDxgiFormat on exist after the code "DX10" only.
enum Field : std::size_t {
    eMagic = 0,
    eHeaderSize = 4,
    eFlags = 8,
    eHeight = 12,
    eWidth = 16,
    eMipLevelCount = 28,
    eFormatSize = 76,
    eFormatFlags = 80,
    eCode = 84,
    eBitCount = 88,
    eMasks = 92,
    eCaps = 108,
    eCaps2 = 112,
    eDxgiFormat = 128,
    eDimension = 132,
    eMiscFlags = 136,
    eArraySize = 140,
};

// The first character lands in the lowest byte, so the result compares equal to a little-endian
// load: "DDS " gives 0x20534444.
constexpr std::uint32_t FourCC(const char (&text)[5]) {
    return static_cast<std::uint32_t>(text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24);
}

constexpr std::uint32_t kMagic = FourCC("DDS ");
constexpr std::uint32_t kExtendedCode = FourCC("DX10");
constexpr std::size_t kHeaderEnd = 128;
constexpr std::size_t kExtendedHeaderEnd = 148;
constexpr std::uint32_t kFormatSize = 32;

constexpr std::uint32_t kRequiredFlags = 0x1007, kFlagMipLevels = 0x20000;
constexpr std::uint32_t kFormatAlpha = 0x1, kFormatCode = 0x4, kFormatRGB = 0x40, kFormatLuminance = 0x20000;
constexpr std::uint32_t kCapsComplex = 0x8, kCapsTexture = 0x1000, kCapsMipLevels = 0x400000;
constexpr std::uint32_t kCaps2AllCubeFaces = 0xFE00, kCaps2Volume = 0x200000;
constexpr std::uint32_t kDimension2D = 3, kMiscCube = 0x4;

// How a file stores pixels that become `m_Format`. Without masks and halves, they are taken as they are.
struct Storage {
    VEKPixelFormat m_Format;
    // A pixel size of 0 means that no masks apply; ReadPixels tests it before m_IsHalf.
    MaskedFormat m_Masked = {};
    bool m_IsHalf = false;
};

struct CodedStorage {
    std::uint32_t m_Code;
    Storage m_Storage;
};

constexpr Storage kRGB{eRGB, {3, {0xFF, 0xFF00, 0xFF0000, 0}}};
constexpr Storage kRGBA{eRGBA, {4, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}}};
constexpr Storage kBGRA{eRGBA, {4, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}}};
constexpr Storage kBGRX{eRGB, {4, {0xFF0000, 0xFF00, 0xFF, 0}}};
constexpr Storage kHalfRGBA{eRGBAFloat, {}, true};

// The writer takes the first row of a format.
constexpr CodedStorage kCodes[] = {
    {FourCC("DXT1"), {eBC1}}, {FourCC("DXT3"), {eBC2}}, {FourCC("DXT5"), {eBC3}},
    {116, {eRGBAFloat}},      {113, kHalfRGBA},
};
// Rows that share a format lose their difference in the image: a file with code 99 is written back
// with 98.
constexpr CodedStorage kDxgiFormats[] = {
    {2, {eRGBAFloat}}, {6, {eRGBFloat}}, {10, kHalfRGBA}, {28, kRGBA},  {29, kRGBA},  {71, {eBC1}},
    {72, {eBC1}},      {74, {eBC2}},     {75, {eBC2}},    {77, {eBC3}}, {78, {eBC3}}, {87, kBGRA},
    {88, kBGRX},       {91, kBGRA},      {93, kBGRX},     {98, {eBC7}}, {99, {eBC7}},
};

std::optional<Storage> FindStorage(std::span<const CodedStorage> table, std::uint32_t code) {
    for (const CodedStorage& row : table) {
        if (row.m_Code == code) return row.m_Storage;
    }
    return std::nullopt;
}

// 0 when the table lacks the format.
std::uint32_t FindCode(std::span<const CodedStorage> table, VEKPixelFormat format) {
    for (const CodedStorage& row : table) {
        if (row.m_Storage.m_Format == format) return row.m_Code;
    }
    return 0;
}

std::optional<Storage> ReadStorage(const char* header) {
    const std::uint32_t flags = LoadU32(header + eFormatFlags);
    // A code takes precedence over masks, and one that the table lacks refuses the file.
    if (flags & kFormatCode) return FindStorage(kCodes, LoadU32(header + eCode));

    const std::uint32_t bits = LoadU32(header + eBitCount);
    if (!(flags & (kFormatRGB | kFormatLuminance)) || bits == 0 || bits > 32 || bits % 8 != 0)
        return std::nullopt;
    MaskedFormat masked{bits / 8};
    // Luminance has one mask; reading it for all three channels gives grey.
    for (std::size_t i = 0; i < 3; ++i)
        masked.m_Masks[i] = LoadU32(header + eMasks + (flags & kFormatRGB ? 4 * i : 0));
    if (flags & kFormatAlpha) masked.m_Masks[3] = LoadU32(header + eMasks + 4 * 3);
    return Storage{masked.GetUnpackedFormat(), masked};
}

std::optional<Storage> ReadExtendedStorage(const char* header) {
    if (LoadU32(header + eDimension) != kDimension2D) return std::nullopt;
    return FindStorage(kDxgiFormats, LoadU32(header + eDxgiFormat));
}

float FromHalf(std::uint32_t half) {
    const int exponent = static_cast<int>((half >> 10) & 31);
    const auto mantissa = static_cast<float>(half & 1023);
    // 0x3C00 has exponent 15 and mantissa 0, so it gives 1024 * 2^-10 = 1. Exponent 0 has no
    // implicit 1024, which covers zero and the subnormal values.
    float magnitude = exponent == 0 ? std::ldexp(mantissa, -24) : std::ldexp(1024 + mantissa, exponent - 25);
    // Exponent 31 replaces the value just computed, since it stands for infinity or, with a
    // mantissa, for NaN.
    if (exponent == 31) magnitude = mantissa == 0 ? std::numeric_limits<float>::infinity() : std::nanf("");
    return half & 0x8000 ? -magnitude : magnitude;
}

// Empty when `stored` is too short.
std::vector<char> ReadPixels(std::span<const char> stored, const Storage& storage, std::size_t size) {
    const std::size_t unitSize = GetUnitSize(storage.m_Format);
    const std::size_t maskedSize = storage.m_Masked.m_PixelSize;
    const std::size_t storedUnitSize = maskedSize ? maskedSize : storage.m_IsHalf ? unitSize / 2 : unitSize;
    // Compares whole units, since a pixel can differ in size between file and image. It precedes
    // the allocation, so a short file that claims large dimensions does not get a buffer of that
    // size.
    if (size / unitSize > stored.size() / storedUnitSize) return {};

    std::vector<char> pixels(size);
    if (maskedSize) {
        storage.m_Masked.Unpack(stored.data(), pixels);
    } else if (storage.m_IsHalf) {
        for (std::size_t at = 0; at < size; at += sizeof(float)) {
            // Each float takes 4 bytes for 2 stored, so the one at byte 12 comes from byte 6.
            const float value = FromHalf(LoadU16(&stored[at / 2]));
            std::memcpy(&pixels[at], &value, sizeof value);
        }
    } else {
        std::copy_n(stored.begin(), size, pixels.begin());
    }
    return pixels;
}

// Returns where the header ends.
std::size_t WriteFormat(char* header, const VEKPixelImage& image) {
    StoreU32(header + eFormatSize, kFormatSize);
    if (image.GetFormat() == eRGB || image.GetFormat() == eRGBA) {
        const MaskedFormat& masked = image.GetFormat() == eRGB ? kRGB.m_Masked : kRGBA.m_Masked;
        // The mask table decides the flag: kRGB has no alpha mask, so kFormatAlpha stays off.
        StoreU32(header + eFormatFlags, kFormatRGB | (masked.m_Masks[3] ? kFormatAlpha : 0));
        StoreU32(header + eBitCount, masked.m_PixelSize * 8);
        for (std::size_t i = 0; i < 4; ++i) StoreU32(header + eMasks + 4 * i, masked.m_Masks[i]);
        return kHeaderEnd;
    }
    const std::uint32_t code = FindCode(kCodes, image.GetFormat());
    StoreU32(header + eFormatFlags, kFormatCode);
    // eRGBFloat and eBC7, for instance, are missing from kCodes, so they need the extended header.
    StoreU32(header + eCode, code ? code : kExtendedCode);
    if (code) return kHeaderEnd;
    StoreU32(header + eDxgiFormat, FindCode(kDxgiFormats, image.GetFormat()));
    StoreU32(header + eDimension, kDimension2D);
    StoreU32(header + eMiscFlags, image.IsCubeMap() ? kMiscCube : 0);
    // Counts whole cubes, not faces, so it stays 1 for a cube map.
    StoreU32(header + eArraySize, 1);
    return kExtendedHeaderEnd;
}

void WriteShape(char* header, const VEKPixelImage& image) {
    const std::uint32_t levelCount = image.GetLayout().m_MipLevelCount;
    const bool hasLevels = levelCount > 1;
    StoreU32(header + eMagic, kMagic);
    // The size leaves out the 4 bytes of the magic: 128 - 4 = 124.
    StoreU32(header + eHeaderSize, kHeaderEnd - eHeaderSize);
    StoreU32(header + eFlags, kRequiredFlags | (hasLevels ? kFlagMipLevels : 0));
    StoreU32(header + eHeight, image.GetHeight());
    StoreU32(header + eWidth, image.GetWidth());
    StoreU32(header + eMipLevelCount, levelCount);
    StoreU32(header + eCaps, kCapsTexture | (hasLevels || image.IsCubeMap() ? kCapsComplex : 0) |
                                 (hasLevels ? kCapsMipLevels : 0));
    StoreU32(header + eCaps2, image.IsCubeMap() ? kCaps2AllCubeFaces : 0);
}

}  // namespace

Ref<VEKPixelImage> CreateTextureFromDDSBuffer(std::span<const char> bytes) {
    const char* header = bytes.data();
    if (bytes.size() < kHeaderEnd || LoadU32(header + eMagic) != kMagic) return nullptr;
    const bool isExtended =
        (LoadU32(header + eFormatFlags) & kFormatCode) && LoadU32(header + eCode) == kExtendedCode;
    const std::size_t headerEnd = isExtended ? kExtendedHeaderEnd : kHeaderEnd;
    // The fields from eDxgiFormat on lie past the first 128 bytes, so this must come before
    // ReadExtendedStorage.
    if (bytes.size() < headerEnd) return nullptr;

    const std::optional<Storage> storage = isExtended ? ReadExtendedStorage(header) : ReadStorage(header);
    // A cube map must have all its faces: a volume or a part of a cube gives another bit pattern
    // and is refused.
    const std::uint32_t shape = LoadU32(header + eCaps2) & (kCaps2AllCubeFaces | kCaps2Volume);
    if (!storage || (shape != 0 && shape != kCaps2AllCubeFaces)) return nullptr;
    const bool isCubeMap = shape != 0 || (isExtended && (LoadU32(header + eMiscFlags) & kMiscCube));

    // A level count of 0 in the file is taken as one level.
    const VEKImageLayout layout{storage->m_Format, LoadU32(header + eWidth), LoadU32(header + eHeight),
                                std::max(LoadU32(header + eMipLevelCount), 1u),
                                isCubeMap ? VEKImageLayout::kCubeFaceCount : 1};
    if (!layout.IsValid()) return nullptr;
    return VEKPixelImage::Create(layout,
                                 ReadPixels(bytes.subspan(headerEnd), *storage, layout.GetByteCount()));
}

std::vector<char> WriteToMemoryDDSPixelImage(const VEKPixelImage& image) {
    // Neither table has eRGBE, so such pixels are converted to floats first.
    const Ref<VEKPixelImage> stored =
        image.Duplicate(image.GetFormat() == eRGBE ? eRGBFloat : image.GetFormat());
    if (!stored) return {};
    // Sized for the longest header and zeroed, so fields that are not set are written as 0.
    // WriteFormat returns 128 or 148, and the resize drops the rest.
    std::vector<char> bytes(kExtendedHeaderEnd);
    WriteShape(bytes.data(), *stored);
    bytes.resize(WriteFormat(bytes.data(), *stored));
    bytes.insert(bytes.end(), stored->GetPixels().begin(), stored->GetPixels().end());
    return bytes;
}
