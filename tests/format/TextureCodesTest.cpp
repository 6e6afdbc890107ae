/*
 * Checks the translation of filter, wrap and projection codes between the format and the host's
 * two texture descriptions, the classic one and the sampler. Known codes must survive a round
 * trip. Unknown ones fall back to a usable sampler value or to no value, depending on the
 * direction.
 */
#include "format/TextureCodes.h"

#include <gtest/gtest.h>

namespace {

using namespace VEK4QVRStructs;

// The numbers are what stored documents and the host rely on, so they are spelled out.

TEST(TextureCodes, FiltersTranslateBothWays) {
    constexpr int kClassic[] = {0, 2, 3, 1, 4, 5};
    // A sampler splits a filter in two: code 4 becomes minification filter 4 / 3 = 1 and mipmap
    // mode 0. The six pairs differ, which is what makes the way back possible.
    constexpr int kMipMapMode[] = {2, 0, 1, 2, 0, 1};
    for (int code = 0; code < 6; ++code) {
        const TextureFilter filter{code};
        EXPECT_EQ(ToTextureFilter(filter), VEKTextureFilter{kClassic[code]});
        EXPECT_EQ(ToFormatFilter(VEKTextureFilter{kClassic[code]}), filter);

        const VEKTextureSampler sampler = ToSampler(filter, eLinearMipmapLinear, eRepeat, eRepeat);
        EXPECT_EQ(sampler.m_MinFilter, VEKSamplerFilter{code / 3});
        EXPECT_EQ(sampler.m_MagFilter, VEKSamplerFilter::eLinear);
        EXPECT_EQ(sampler.m_MipMapMode, VEKMipMapMode{kMipMapMode[code]});
        EXPECT_EQ(ToFormatFilter(sampler.m_MinFilter, sampler.m_MipMapMode), filter);
    }
}

TEST(TextureCodes, WrapsAndProjectionsTranslateBothWays) {
    for (const auto& [wrap, classic, sampled] :
         {std::tuple{eRepeat, 1, 0}, {eMirroredRepeat, 4, 3}, {eClampToEdge, 3, 1}}) {
        EXPECT_EQ(ToTextureWrap(wrap), VEKTextureWrap{classic});
        EXPECT_EQ(ToFormatWrap(VEKTextureWrap{classic}), wrap);
        EXPECT_EQ(ToSampler(eLinear, eLinear, eRepeat, wrap).m_WrapV, VEKSamplerWrap{sampled});
        EXPECT_EQ(ToFormatWrap(VEKSamplerWrap{sampled}), wrap);
    }
    // A permutation, so it can be inverted: code 2 maps to 3 and code 5 to 2.
    constexpr std::uint32_t kHostMapping[] = {0, 1, 3, 4, 5, 2};
    for (int code = 0; code < 6; ++code) {
        EXPECT_EQ(ToMappingType(MappingOperator{code}), VEKMappingType{kHostMapping[code]});
        EXPECT_EQ(ToMappingOperator(VEKMappingType{kHostMapping[code]}), code);
    }
}

TEST(TextureCodes, CodesWithoutACounterpartFallBack) {
    const VEKTextureSampler sampler =
        ToSampler(TextureFilter{9}, eLinearMipmapNearest, TextureWrap{9}, eRepeat);
    EXPECT_EQ(sampler.m_MinFilter, VEKSamplerFilter::eUnknown);
    EXPECT_EQ(sampler.m_MipMapMode, VEKMipMapMode::eNearest);
    EXPECT_EQ(sampler.m_MagMipMapMode, VEKMipMapMode::eNearest);
    EXPECT_EQ(ToSampler(eLinear, TextureFilter{9}, eRepeat, eRepeat).m_MagMipMapMode, VEKMipMapMode::eNone);
    EXPECT_EQ(sampler.m_WrapU, VEKSamplerWrap::eRepeat);
    EXPECT_EQ(ToFormatFilter(VEKSamplerFilter::eUnknown, VEKMipMapMode::eLinear), eLinear);
    EXPECT_EQ(ToFormatFilter(VEKTextureFilter{9}), std::nullopt);
    EXPECT_EQ(ToFormatWrap(VEKTextureWrap::eClamp), eClampToEdge);
    EXPECT_EQ(ToFormatWrap(VEKTextureWrap{9}), std::nullopt);
    EXPECT_EQ(ToFormatWrap(VEKSamplerWrap::eClampToBorder), std::nullopt);
}

}  // namespace
