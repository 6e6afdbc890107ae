#pragma once

#include <span>
#include <string>

#include "format/VEK4QVREnums.h"
#include "host/material/IVisTexture.h"
#include "host/material/VEKTexturePixelImage.h"

// From the bytes of a document's image to host objects, for both roads. Each gives null on failure.

// HDR goes through a file in the "VEKTemp" directory.
Ref<VEKPixelImage> DecodeImage(VEK4QVRStructs::ImageFormat format, std::span<const char> bytes);

// Goes through a file in the "VEKTemp" directory.
IVisTexturePtr DecodeDDSTexture(std::span<const char> bytes);

// Without `keepFormat` an RGBA image loses its alpha channel. Any other image is given back as it is.
Ref<VEKPixelImage> ApplyKeepFormat(Ref<VEKPixelImage> image, bool keepFormat);

Ref<VEKTexturePixelImage> MakeTexturePixelImage(const VEKPixelImage& image);

// The last `length` characters of a path in lower case, by which the type of an image file is told.
std::string GetPathEnding(const std::string& path, std::size_t length);

namespace VEK4QVRStructs {

// Reads a file whose name ends in png, jpg, jpeg, bmp, tif, tiff, hdr or dds, in any case.
Ref<VEKPixelImage> LoadPixelImage(const std::string& path);

}  // namespace VEK4QVRStructs
