/*
 * Translates filters, wraps and mappings between the codes of the format and those of the host.
 * Each table row holds the codes of one meaning, and Translate looks up one column and returns
 * another, so the same tables serve both directions. Codes that no row has get a default on the
 * way to the host. On the way back they mostly give an empty optional, which leaves the choice to
 * the caller.
 */
#include "format/TextureCodes.h"

#include <cstddef>

using namespace VEK4QVRStructs;

namespace {

// The format and the classic host filter put the image filter and the mipmap mode into one code,
// while a sampler keeps them apart. A row therefore matches one format code with a pair of sampler
// codes.
struct FilterCodes {
    TextureFilter m_Format;
    VEKTextureFilter m_Classic;
    VEKSamplerFilter m_Sampler;
    VEKMipMapMode m_MipMapMode;
};

// Sampler filters repeat here, eNearest being in three rows, so a sampler filter finds its row
// only together with a mipmap mode. The format and classic codes are unique and can be looked up
// alone.
constexpr FilterCodes kFilters[] = {
    {eNearest, VEKTextureFilter::eNearest, VEKSamplerFilter::eNearest, VEKMipMapMode::eNone},
    {eNearestMipmapNearest, VEKTextureFilter::eNearestMipMapNearest, VEKSamplerFilter::eNearest,
     VEKMipMapMode::eNearest},
    {eNearestMipmapLinear, VEKTextureFilter::eNearestMipMapLinear, VEKSamplerFilter::eNearest,
     VEKMipMapMode::eLinear},
    {eLinear, VEKTextureFilter::eLinear, VEKSamplerFilter::eLinear, VEKMipMapMode::eNone},
    {eLinearMipmapNearest, VEKTextureFilter::eLinearMipMapNearest, VEKSamplerFilter::eLinear,
     VEKMipMapMode::eNearest},
    {eLinearMipmapLinear, VEKTextureFilter::eLinearMipMapLinear, VEKSamplerFilter::eLinear,
     VEKMipMapMode::eLinear},
};

struct WrapCodes {
    TextureWrap m_Format;
    VEKTextureWrap m_Classic;
    VEKSamplerWrap m_Sampler;
};

// The clamping modes missing here have no counterpart in the format. Functions that accept them
// must map them before the lookup.
constexpr WrapCodes kWraps[] = {
    {eRepeat, VEKTextureWrap::eRepeat, VEKSamplerWrap::eRepeat},
    {eMirroredRepeat, VEKTextureWrap::eMirroredRepeat, VEKSamplerWrap::eMirroredRepeat},
    {eClampToEdge, VEKTextureWrap::eClampToEdge, VEKSamplerWrap::eClampToEdge},
};

struct MappingCodes {
    MappingOperator m_Format;
    VEKMappingType m_Host;
};

constexpr MappingCodes kMappings[] = {
    {ePlanar, VEKMappingType::ePlanar},
    {eCubic, VEKMappingType::eCubic},
    {eFiniteCylindrical, VEKMappingType::eFiniteCylindrical},
    {eInfiniteCylindrical, VEKMappingType::eInfiniteCylindrical},
    {eSpherical, VEKMappingType::eSpherical},
};

// Column `to` of the row that has `code` in column `from`.
template <class Row, std::size_t N, class From, class To>
std::optional<To> Translate(const Row (&table)[N], From Row::*from, From code, To Row::*to) {
    // The pointers to members choose the columns, and the first match wins. A column used as
    // `from` should hold no code twice, or the later row could not be reached.
    for (const Row& row : table) {
        if (row.*from == code) return row.*to;
    }
    return std::nullopt;
}

VEKSamplerFilter ToSamplerFilter(TextureFilter filter) {
    return Translate(kFilters, &FilterCodes::m_Format, filter, &FilterCodes::m_Sampler)
        .value_or(VEKSamplerFilter::eUnknown);
}

// The given mode for a code without a counterpart.
VEKMipMapMode ToMipMapMode(TextureFilter filter, VEKMipMapMode unknown) {
    return Translate(kFilters, &FilterCodes::m_Format, filter, &FilterCodes::m_MipMapMode).value_or(unknown);
}

}  // namespace

VEKTextureFilter ToTextureFilter(TextureFilter filter) {
    return Translate(kFilters, &FilterCodes::m_Format, filter, &FilterCodes::m_Classic)
        .value_or(VEKTextureFilter::eNearest);
}

VEKTextureWrap ToTextureWrap(TextureWrap wrap) {
    return Translate(kWraps, &WrapCodes::m_Format, wrap, &WrapCodes::m_Classic)
        .value_or(VEKTextureWrap::eRepeat);
}

VEKSamplerWrap ToSamplerWrap(TextureWrap wrap) {
    return Translate(kWraps, &WrapCodes::m_Format, wrap, &WrapCodes::m_Sampler)
        .value_or(VEKSamplerWrap::eRepeat);
}

VEKTextureSampler ToSampler(TextureFilter minFilter, TextureFilter magFilter, TextureWrap wrapU,
                            TextureWrap wrapV) {
    VEKTextureSampler sampler;
    sampler.m_MinFilter = ToSamplerFilter(minFilter);
    sampler.m_MagFilter = ToSamplerFilter(magFilter);
    sampler.m_MagMipMapMode = ToMipMapMode(magFilter, sampler.m_MagMipMapMode);
    // The minifying filter decides the mipmap mode. The magnifying one is asked only if the former
    // has no row, and the sampler's own default stays if neither has. With eLinearMipmapNearest
    // for minifying and eLinear for magnifying, m_MipMapMode becomes eNearest and m_MagMipMapMode
    // eNone.
    sampler.m_MipMapMode = ToMipMapMode(minFilter, ToMipMapMode(magFilter, sampler.m_MipMapMode));
    sampler.m_WrapU = ToSamplerWrap(wrapU);
    sampler.m_WrapV = ToSamplerWrap(wrapV);
    return sampler;
}

VEKMappingType ToMappingType(MappingOperator mappingOperator) {
    return Translate(kMappings, &MappingCodes::m_Format, mappingOperator, &MappingCodes::m_Host)
        .value_or(VEKMappingType::eNone);
}

MappingOperator ToMappingOperator(VEKMappingType type) {
    // A host type without a row, such as eNone, becomes eNoOperator, the reverse of the default in
    // ToMappingType.
    return Translate(kMappings, &MappingCodes::m_Host, type, &MappingCodes::m_Format).value_or(eNoOperator);
}

std::optional<TextureFilter> ToFormatFilter(VEKTextureFilter filter) {
    return Translate(kFilters, &FilterCodes::m_Classic, filter, &FilterCodes::m_Format);
}

std::optional<TextureWrap> ToFormatWrap(VEKTextureWrap wrap) {
    // The format knows only one way of clamping.
    if (wrap == VEKTextureWrap::eClamp || wrap == VEKTextureWrap::eClampToBorder) return eClampToEdge;
    return Translate(kWraps, &WrapCodes::m_Classic, wrap, &WrapCodes::m_Format);
}

// The strict translation: eClampToBorder gives an empty optional here, while ToNearestFormatWrap
// turns it into eClampToEdge. A caller that gets nothing here can still ask for the nearest wrap
// and describe the change with DescribeNearestWrap.
std::optional<TextureWrap> ToFormatWrap(VEKSamplerWrap wrap) {
    return Translate(kWraps, &WrapCodes::m_Sampler, wrap, &WrapCodes::m_Format);
}

std::optional<TextureWrap> ToNearestFormatWrap(VEKSamplerWrap wrap) {
    if (wrap == VEKSamplerWrap::eClampToBorder) return eClampToEdge;
    if (wrap == VEKSamplerWrap::eMirroredClamp) return eMirroredRepeat;
    return ToFormatWrap(wrap);
}

std::string DescribeNearestWrap(TextureWrap written) {
    const char* text = ToText(kTextureWraps, written);
    return std::string("The format has no name for a wrap, which is written as ") + (text ? text : "?");
}

TextureFilter ToFormatFilter(VEKSamplerFilter filter, VEKMipMapMode mipMapMode) {
    for (const FilterCodes& row : kFilters) {
        if (row.m_Sampler == filter && row.m_MipMapMode == mipMapMode) return row.m_Format;
    }
    // No row has this pair, so the mipmap mode is dropped and only the filter is kept. Whatever is
    // not eNearest counts as linear, eUnknown included.
    return filter == VEKSamplerFilter::eNearest ? eNearest : eLinear;
}
