#pragma once

#include <optional>
#include <string>

#include "format/VEK4QVREnums.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKMappingType.h"
#include "host/material/VEKTextureSampler.h"

// The format and the host number filters, wraps and projections differently, and the host has one
// numbering for classic materials and another for samplers. These functions translate between them.

// For a classic material. An unknown code gives the nearest filter and the repeating wrap.
VEKTextureFilter ToTextureFilter(VEK4QVRStructs::TextureFilter filter);
VEKTextureWrap ToTextureWrap(VEK4QVRStructs::TextureWrap wrap);

// An unknown code gives the repeating wrap.
VEKSamplerWrap ToSamplerWrap(VEK4QVRStructs::TextureWrap wrap);

// Each filter gives its own mip-map mode; where the minification code has no counterpart, it takes the
// magnification filter's. The border is opaque black.
VEKTextureSampler ToSampler(VEK4QVRStructs::TextureFilter minFilter, VEK4QVRStructs::TextureFilter magFilter,
                            VEK4QVRStructs::TextureWrap wrapU, VEK4QVRStructs::TextureWrap wrapV);

// An unknown code gives "none", either way.
VEKMappingType ToMappingType(VEK4QVRStructs::MappingOperator mappingOperator);
VEK4QVRStructs::MappingOperator ToMappingOperator(VEKMappingType type);

// Nothing for a code that the format cannot express.
std::optional<VEK4QVRStructs::TextureFilter> ToFormatFilter(VEKTextureFilter filter);
std::optional<VEK4QVRStructs::TextureWrap> ToFormatWrap(VEKTextureWrap wrap);
std::optional<VEK4QVRStructs::TextureWrap> ToFormatWrap(VEKSamplerWrap wrap);

// The wrap of the format that comes nearest: clamping to the border clamps to the edge, and a mirrored clamp
// repeats mirrored. Nothing for a code that the host does not have.
std::optional<VEK4QVRStructs::TextureWrap> ToNearestFormatWrap(VEKSamplerWrap wrap);

// The message of the check report on a wrap that is written as the nearest that the format has.
std::string DescribeNearestWrap(VEK4QVRStructs::TextureWrap written);

// An unknown filter is linear, without mip maps.
VEK4QVRStructs::TextureFilter ToFormatFilter(VEKSamplerFilter filter, VEKMipMapMode mipMapMode);
