#pragma once

#include <cstdint>

#include "host/math/VEKVisColorf.h"

enum class VEKSamplerFilter : std::int32_t { eNearest = 0, eLinear = 1, eUnknown = 2 };
enum class VEKMipMapMode : std::int32_t { eNearest = 0, eLinear = 1, eNone = 2 };

enum class VEKSamplerWrap : std::int32_t {
    eRepeat = 0,
    eClampToEdge = 1,
    eClampToBorder = 2,
    eMirroredRepeat = 3,
    eMirroredClamp = 4,
};

// How a texture of a physically based material or of a material model is looked up. Each filter has a
// mip-map mode of its own, so that a document's two filter texts both come back as they were.
struct VEKTextureSampler {
    VEKSamplerFilter m_MinFilter = VEKSamplerFilter::eLinear;
    VEKSamplerFilter m_MagFilter = VEKSamplerFilter::eLinear;
    VEKMipMapMode m_MipMapMode = VEKMipMapMode::eLinear;  // The minification filter's.
    VEKSamplerWrap m_WrapU = VEKSamplerWrap::eRepeat;
    VEKSamplerWrap m_WrapV = VEKSamplerWrap::eRepeat;
    VEKVisColorf m_BorderColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Last, so that a sampler spelled out in order up to its border magnifies without mip maps.
    VEKMipMapMode m_MagMipMapMode = VEKMipMapMode::eNone;

    bool operator==(const VEKTextureSampler&) const = default;
};
