/*
 * Decompresses BC1, BC2 and BC3 images to eRGBA. DecompressBlocks walks the faces and levels in
 * storage order, DecodeLevel places the blocks of one level, and DecodeBlock turns one block into
 * 16 pixels. Colours and blended alpha are looked up in a small palette that is interpolated from
 * two stored end points. Blend does that interpolation and also widens short channels to a byte.
 */
#include "host/image/detail/BlockDecompression.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "host/image/detail/PixelConversion.h"
#include "host/system/detail/LittleEndian.h"

namespace {

using Pixel = std::array<unsigned char, 4>;
using Block = std::array<Pixel, kBlockSide * kBlockSide>;

constexpr int kAlpha = 3;
constexpr std::size_t kAlphaBlockSize = 8;

// The value `step` of `steps` along the way.
unsigned char Blend(unsigned from, unsigned to, unsigned step, unsigned steps) {
    // Adding half of `steps` rounds to the nearest value: step 3 of 31 from 0 to 255 gives (765 +
    // 15) / 31 = 25.
    return static_cast<unsigned char>((from * (steps - step) + to * step + steps / 2) / steps);
}

Pixel Blend(const Pixel& from, const Pixel& to, unsigned step, unsigned steps) {
    Pixel pixel;
    for (std::size_t i = 0; i < pixel.size(); ++i) pixel[i] = Blend(from[i], to[i], step, steps);
    return pixel;
}

Pixel From565(unsigned color) {
    // Five bits of red on top, six of green, five of blue: 0xF800 becomes 255, 0, 0.
    return {Blend(0, 255, color >> 11, 31), Blend(0, 255, (color >> 5) & 63, 63),
            Blend(0, 255, color & 31, 31), 255};
}

Block DecodeColors(const char* bytes, bool mayBeTransparent) {
    const unsigned first = LoadU16(bytes);
    const unsigned second = LoadU16(bytes + 2);
    // The last two entries start as zeros, so entry 3 is transparent black unless the four-colour
    // branch fills it.
    Pixel palette[4] = {From565(first), From565(second)};
    // The order of the two stored colours selects the mode. BC2 and BC3 carry their own alpha, so
    // they use four colours whatever the order.
    if (mayBeTransparent && first <= second) {
        palette[2] = Blend(palette[0], palette[1], 1, 2);
    } else {
        palette[2] = Blend(palette[0], palette[1], 1, 3);
        palette[3] = Blend(palette[0], palette[1], 2, 3);
    }
    const std::uint32_t indices = LoadU32(bytes + 4);
    Block block;
    // Two bits per pixel, lowest first, row by row from the top left.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = palette[(indices >> (2 * i)) & 3];
    return block;
}

void DecodeExplicitAlpha(const char* bytes, Block& block) {
    const std::uint64_t values = LoadLittleEndian(bytes, kAlphaBlockSize);
    // Four bits per pixel, widened so that 15 gives 255 and 8 gives 136.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i][kAlpha] = Blend(0, 255, (values >> (4 * i)) & 15, 15);
}

void DecodeBlendedAlpha(const char* bytes, Block& block) {
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    unsigned char palette[8] = {first, second, 0, 0, 0, 0, 0, 255};
    // With 7 steps the blends fill entries 2 to 7. With 5 they stop at entry 5, and 6 and 7 stay
    // at 0 and 255: end points 0 and 100 give 20, 40, 60 and 80 between them.
    const unsigned steps = first > second ? 7 : 5;
    for (unsigned step = 1; step < steps; ++step) palette[step + 1] = Blend(first, second, step, steps);
    // The remaining six bytes hold three bits for each of the 16 pixels.
    const std::uint64_t indices = LoadLittleEndian(bytes + 2, kAlphaBlockSize - 2);
    for (std::size_t i = 0; i < block.size(); ++i) block[i][kAlpha] = palette[(indices >> (3 * i)) & 7];
}

Block DecodeBlock(const char* bytes, VEKPixelFormat format) {
    if (format == VEKPixelFormat::eBC1) return DecodeColors(bytes, true);
    // The alpha half comes first in the bytes but is decoded last, because DecodeColors sets every
    // alpha to 255.
    Block block = DecodeColors(bytes + kAlphaBlockSize, false);
    format == VEKPixelFormat::eBC2 ? DecodeExplicitAlpha(bytes, block) : DecodeBlendedAlpha(bytes, block);
    return block;
}

void DecodeLevel(const VEKImageLayout& level, const char* source, char* target) {
    const std::size_t blockSize = GetUnitSize(level.m_Format);
    for (std::size_t top = 0; top < level.m_Height; top += kBlockSide) {
        // Blocks at the right and bottom edges are stored whole but copied in part: in a 10 x 6
        // level the last column of blocks gives 2 pixels across, and the lower row of blocks gives
        // 2 rows.
        const std::size_t rows = std::min<std::size_t>(kBlockSide, level.m_Height - top);
        for (std::size_t left = 0; left < level.m_Width; left += kBlockSide, source += blockSize) {
            const std::size_t columns = std::min<std::size_t>(kBlockSide, level.m_Width - left);
            const Block block = DecodeBlock(source, level.m_Format);
            for (std::size_t row = 0; row < rows; ++row) {
                std::memcpy(target + ((top + row) * level.m_Width + left) * sizeof(Pixel),
                            &block[row * kBlockSide], columns * sizeof(Pixel));
            }
        }
    }
}

}  // namespace

Ref<VEKPixelImage> DecompressBlocks(const VEKPixelImage& image) {
    if (!IsCompressed(image.GetFormat()) || image.GetFormat() == VEKPixelFormat::eBC7) return nullptr;
    VEKImageLayout layout = image.GetLayout();
    layout.m_Format = VEKPixelFormat::eRGBA;
    // BC1 grows eightfold as eRGBA, so a valid compressed image can exceed the size limit here.
    if (!layout.IsValid()) return nullptr;

    std::vector<char> pixels(layout.GetByteCount());
    const char* source = image.GetPixels().data();
    char* target = pixels.data();
    for (std::uint32_t face = 0; face < layout.m_FaceCount; ++face) {
        for (std::uint32_t i = 0; i < layout.m_MipLevelCount; ++i) {
            const VEKImageLayout level = image.GetLayout().GetLevel(i);
            DecodeLevel(level, source, target);
            // Source and target advance by different amounts: an 8 x 8 level in BC1 reads 32 bytes
            // and writes 256.
            source += level.GetByteCount();
            target += layout.GetLevel(i).GetByteCount();
        }
    }
    return VEKPixelImage::Create(layout, std::move(pixels));
}
