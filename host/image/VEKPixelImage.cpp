/*
 * Computes and checks the layout of image bytes, and creates, converts and saves the images that
 * own them. Create lets in only pixels that fit a valid layout, so the other methods can rely on
 * the two agreeing. Duplicate shares the pixels when the format stays the same, converts plain
 * formats directly and takes compressed ones through eRGBA first. Loading and saving go through
 * the codecs' memory buffers.
 */
#include "host/image/VEKPixelImage.h"

#include <algorithm>
#include <bit>

#include "host/image/VEKImageCodecs.h"
#include "host/image/detail/BlockDecompression.h"
#include "host/image/detail/PixelConversion.h"
#include "host/system/VEKFile.h"

bool VEKImageLayout::IsValid() const {
    const std::uint32_t longestSide = std::max(m_Width, m_Height);
    if (GetUnitSize(m_Format) == 0 || m_Width == 0 || m_Height == 0 || longestSide > kMaxSide) return false;
    // The bit width is the number of halvings down to 1, counting the full size: a longest side of
    // 256 allows 9 levels.
    if (m_MipLevelCount == 0 || m_MipLevelCount > static_cast<std::uint32_t>(std::bit_width(longestSide)))
        return false;
    if (m_FaceCount != 1 && (m_FaceCount != kCubeFaceCount || m_Width != m_Height)) return false;
    // Comes last, because the checks above keep the shifts and products in GetByteCount within
    // range.
    return GetByteCount() <= kMaxByteCount;
}

VEKImageLayout VEKImageLayout::GetLevel(std::uint32_t level) const {
    // The level count and face count fall back to 1. Level 3 of 300 x 5 is 37 x 1.
    return {m_Format, std::max(m_Width >> level, 1u), std::max(m_Height >> level, 1u)};
}

std::uint64_t VEKImageLayout::GetByteCount() const {
    const std::uint64_t side = IsCompressed(m_Format) ? kBlockSide : 1;
    std::uint64_t units = 0;
    for (std::uint32_t i = 0; i < m_MipLevelCount; ++i) {
        const VEKImageLayout level = GetLevel(i);
        // Rounds up to whole blocks: a BC1 level of 10 x 6 takes 3 * 2 blocks, or 48 bytes.
        units += ((level.m_Width + side - 1) / side) * ((level.m_Height + side - 1) / side);
    }
    return units * m_FaceCount * GetUnitSize(m_Format);
}

VEKPixelImage::VEKPixelImage(const VEKImageLayout& layout, std::vector<char> pixels)
    : m_Layout(layout), m_spPixels(std::make_shared<const std::vector<char>>(std::move(pixels))) {}

Ref<VEKPixelImage> VEKPixelImage::Create(const VEKImageLayout& layout, std::vector<char> pixels) {
    if (!layout.IsValid() || pixels.size() != layout.GetByteCount()) return nullptr;
    return AdoptRef(new VEKPixelImage(layout, std::move(pixels)));
}

Ref<VEKPixelImage> VEKPixelImage::CreateFromFile(const std::string& path) {
    const std::optional<VEKBytes> bytes = VEKReadFile(path);
    return bytes ? ReadPixelImage(bytes->Span()) : nullptr;
}

Ref<VEKPixelImage> VEKPixelImage::Duplicate(VEKPixelFormat format) const {
    if (format == GetFormat()) return AdoptRef(new VEKPixelImage(*this));
    VEKImageLayout layout = m_Layout;
    layout.m_Format = format;
    // The new format may break the size limit: 32768 x 32768 takes 512 MiB as BC1 but 4 GiB as
    // eRGBA.
    if (IsCompressed(format) || !layout.IsValid()) return nullptr;
    if (!IsCompressed(GetFormat())) return Create(layout, ConvertPixels(GetPixels(), GetFormat(), format));
    const Ref<VEKPixelImage> decompressed = DecompressBlocks(*this);
    // Recurses only once, since the decompressed image is eRGBA.
    return decompressed ? decompressed->Duplicate(format) : nullptr;
}

VEKStatus VEKPixelImage::WriteToFileEx(std::string_view fileType, const std::string& path) const {
    std::vector<char> bytes;
    if (fileType == "PNG") bytes = WriteToMemoryPNGPixelImage(*this);
    if (fileType == "HDR") bytes = WriteToMemoryHDRPixelImage(*this);
    if (fileType == "DDS") bytes = WriteToMemoryDDSPixelImage(*this);
    // An unknown file type, which is matched by case, leaves no bytes either, so no file is
    // written.
    return bytes.empty() ? kStatusFailed : VEKWriteFile(path, bytes);
}
