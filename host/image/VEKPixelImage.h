#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/system/VEKRefCounted.h"
#include "host/system/VEKStatus.h"

enum class VEKPixelFormat : std::uint32_t {
    eRGB = 2,  // A byte per channel.
    eRGBA = 3,
    eBC1 = 6,  // Compressed blocks of 4 x 4 pixels.
    eBC2 = 7,
    eBC3 = 8,
    eBC7 = 9,  // Carried as it is, never decompressed.
    eRGBFloat = 10,
    eRGBAFloat = 11,
    eRGBE = 14,  // Three mantissa bytes and their shared exponent.
};

constexpr bool IsCompressed(VEKPixelFormat format) {
    return format >= VEKPixelFormat::eBC1 && format <= VEKPixelFormat::eBC7;
}

constexpr bool IsFloat(VEKPixelFormat format) {
    return format == VEKPixelFormat::eRGBFloat || format == VEKPixelFormat::eRGBAFloat;
}

constexpr bool IsHighDynamicRange(VEKPixelFormat format) {
    return IsFloat(format) || format == VEKPixelFormat::eRGBE;
}

// The shape of an image's bytes: face after face, each with its mip levels from the largest down,
// each with its rows from the top, without padding.
struct VEK_HOST_API VEKImageLayout {
    static constexpr std::uint32_t kCubeFaceCount = 6;  // +X, -X, +Y, -Y, +Z, -Z
    static constexpr std::uint32_t kMaxSide = 32768;
    static constexpr std::uint64_t kMaxByteCount = std::uint64_t{1} << 31;

    VEKPixelFormat m_Format = VEKPixelFormat::eRGB;
    std::uint32_t m_Width = 0;
    std::uint32_t m_Height = 0;
    std::uint32_t m_MipLevelCount = 1;
    std::uint32_t m_FaceCount = 1;

    // Not empty, within the limits, no level below 1 x 1, and one face or six square ones.
    bool IsValid() const;

    // These need a valid layout.
    VEKImageLayout GetLevel(std::uint32_t level) const;  // One level of one face.
    std::uint64_t GetByteCount() const;

    bool operator==(const VEKImageLayout&) const = default;
};

// A decoded image. It never changes, so it can be shared freely, also between threads.
class VEK_HOST_API VEKPixelImage : public VEKRefCounted {
public:
    // Null unless the layout is valid and `pixels` has exactly its size.
    static Ref<VEKPixelImage> Create(const VEKImageLayout& layout, std::vector<char> pixels);

    // Reads a PNG, JPEG, BMP, TIFF, Radiance HDR or DDS file, told by its content. Null on failure.
    static Ref<VEKPixelImage> CreateFromFile(const std::string& path);

    const VEKImageLayout& GetLayout() const { return m_Layout; }
    VEKPixelFormat GetFormat() const { return m_Layout.m_Format; }
    std::uint32_t GetWidth() const { return m_Layout.m_Width; }
    std::uint32_t GetHeight() const { return m_Layout.m_Height; }
    bool IsCubeMap() const { return m_Layout.m_FaceCount == VEKImageLayout::kCubeFaceCount; }
    std::span<const char> GetPixels() const { return *m_spPixels; }

    // The image in another format; bytes stand for 0 to 1, and brighter values are clamped.
    // Null when that would mean compressing, or decompressing BC7.
    Ref<VEKPixelImage> Duplicate(VEKPixelFormat format) const;

    // Writes the file as "PNG", "HDR" or "DDS". Only DDS keeps more than the first face and level.
    VEKStatus WriteToFileEx(std::string_view fileType, const std::string& path) const;

protected:
    VEKPixelImage(const VEKImageLayout& layout, std::vector<char> pixels);
    VEKPixelImage(const VEKPixelImage&) = default;  // Shares the pixels.

private:
    VEKImageLayout m_Layout;
    std::shared_ptr<const std::vector<char>> m_spPixels;
};
