#pragma once

#include <span>
#include <vector>

#include "host/image/VEKPixelImage.h"

// The readers take any bytes. A damaged, truncated or absurdly large image gives null, and no memory is
// taken for a size that the bytes could not fill.

// These four give eRGB, or eRGBA when the file has transparency.
VEK_HOST_API Ref<VEKPixelImage> ReadPNGPixelImage(std::span<const char> bytes);
VEK_HOST_API Ref<VEKPixelImage> ReadJPEGPixelImage(std::span<const char> bytes);
VEK_HOST_API Ref<VEKPixelImage> ReadBMPPixelImage(std::span<const char> bytes);
VEK_HOST_API Ref<VEKPixelImage> ReadTIFFPixelImage(std::span<const char> bytes);

// Radiance HDR, as eRGBFloat.
VEK_HOST_API Ref<VEKPixelImage> ReadHDRPixelImage(std::span<const char> bytes);

// Keeps the mip levels, the cube faces and compressed blocks.
VEK_HOST_API Ref<VEKPixelImage> CreateTextureFromDDSBuffer(std::span<const char> bytes);

// Any of the above, told by the first bytes.
VEK_HOST_API Ref<VEKPixelImage> ReadPixelImage(std::span<const char> bytes);

// The writers convert the pixels where the file type needs it, and give no bytes when they cannot.
// PNG and HDR hold the first face and level only.
VEK_HOST_API std::vector<char> WriteToMemoryPNGPixelImage(const VEKPixelImage& image);
VEK_HOST_API std::vector<char> WriteToMemoryHDRPixelImage(const VEKPixelImage& image);
VEK_HOST_API std::vector<char> WriteToMemoryDDSPixelImage(const VEKPixelImage& image);
