#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/image/VEKPixelImage.h"

inline constexpr std::uint32_t kBlockSide = 4;

// The bytes of a pixel, or of a block in a compressed format. 0 for an unknown format.
std::size_t GetUnitSize(VEKPixelFormat format);

// Between any two formats that are not compressed.
std::vector<char> ConvertPixels(std::span<const char> pixels, VEKPixelFormat from, VEKPixelFormat to);

// The image's first face and level in `format`. Null when it cannot be converted.
Ref<const VEKPixelImage> GetFirstLevelAs(const VEKPixelImage& image, VEKPixelFormat format);

// Pixels of one to four bytes whose channels are told by bit masks.
struct MaskedFormat {
    std::uint32_t m_PixelSize = 0;
    std::uint32_t m_Masks[4] = {};  // Red, green, blue and alpha, which may be 0.

    VEKPixelFormat GetUnpackedFormat() const {
        return m_Masks[3] ? VEKPixelFormat::eRGBA : VEKPixelFormat::eRGB;
    }

    // Fills `target`, in the unpacked format, from as many pixels of `source`.
    void Unpack(const char* source, std::span<char> target) const;
};
