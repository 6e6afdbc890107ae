/*
 * Translates the Physical model in both directions by walking tables of textured values, plain
 * values and plain maps, whose rows pair a host key with an entry key. Export writes the slots' uv
 * transforms first, then values, textures and the transforms that belong to single parameters.
 * Import fills in defaults where the entry is silent, and keeps the slots' transforms in
 * m_Uv0Transform and m_Uv1Transform, which GetSlotUvTransform gives out until the end of
 * UnStreamMaterial resets them. Whether images need alpha is settled before the first texture is
 * read.
 */
#include "conversion/PhysicalConverter.h"

#include <cstdint>

#include "conversion/MaterialEntryKeys.h"
#include "host/material/VisMaterialEnum.h"
#include "host/material/VisMaterialStrings.h"
#include "host/system/VEKCheck.h"

namespace {

using namespace MaterialEntryKeys;
using namespace VisMaterialStrings;
using TexturedParameter = PhysicalConverter::TexturedParameter;

// The uv transforms of the mappings of the default slot and of the light-map slot, as three rows.
constexpr char kUv0Transform[] = "uv0Transform";
constexpr char kUv1Transform[] = "uv1Transform";
constexpr std::uint64_t kRowsSize = 9;
constexpr char kAlphaTest[] = "alphatTest";  // Spelled so in stored documents.

enum class Form {
    eNumber,
    eColor,  // A plain one is a triple in the host, and the "value" of an object in the entry.
    eFlag,
};
using enum Form;

// A default is what import gives the host when the entry is silent: for a colour, the grey of that level.
struct TexturedValue {
    TexturedParameter m_Parameter;
    Form m_Form;
    float m_Default;
};

// The bump scale has no entry key here, since GetBumpScaleKey supplies it. Code that walks this
// table must take the key from GetFormatKey, as m_FormatKey can be null.
constexpr TexturedValue kTexturedValues[] = {
    {{g_glossiness, "glossiness", g_glossinessUvTransform}, eNumber, 1.0f},
    {{g_diffuse, "diffuse", g_diffuseUvTransform}, eColor, 0.0f},
    {{g_fresnelCoefficient, "specular", g_fresnelCoefficientUvTransform}, eColor, 0.04f},
    {{g_emissive, "emissive", g_emissiveUvTransform}, eColor, 0.0f},
    {{g_transparency, "fresnelTransparency", g_transparencyUvTransform}, eNumber, 0.0f},
    {{g_opacity, "opacity", g_opacityUvTransform}, eNumber, 1.0f},
    {{g_anisotropy, "anisotropy", g_anisotropyUvTransform}, eNumber, 0.0f},
    {{g_anisotropyAngle, "anisotropyAngle", g_anisotropyAngleUvTransform}, eNumber, 0.0f},
    {{g_bumpScale, nullptr, g_bumpScaleUvTransform}, eNumber, 1.0f},
    {{g_displacement, "displacement", g_displacementUvTransform}, eNumber, 0.0f},
};

struct PlainValue {
    const char* m_HostKey;
    const char* m_FormatKey;
    Form m_Form;
    // Without a default, a silent entry leaves the host key unset, as for g_flakesWeight.
    std::optional<float> m_Default;
};

constexpr PlainValue kPlainValues[] = {
    {g_Flakes, "flakes", eFlag, 0.0f},
    {g_flakesColor, "flakesColor", eColor, 0.0f},
    {g_flakesWeight, "flakesWeight", eNumber, std::nullopt},
    {g_flakesStrength, "flakesStrength", eNumber, std::nullopt},
    {g_flakesScale, "flakesScale", eNumber, 0.5f},
    {g_flakesBump, "flakesBump", eNumber, 1.0f},
    {g_flakesRoughness, "flakesRoughness", eNumber, 0.25f},
    {g_flakesDensity, "flakesDensity", eNumber, 1.0f},
    {g_pearlFlakesColor, "pearlFlakesColor", eColor, 0.0f},
    {g_pearlFlakesBump, "pearlFlakesBump", eNumber, 1.0f},
    {g_pearlFlakesDensity, "pearlFlakesDensity", eNumber, 1.0f},
    {g_Coating, "coating", eFlag, 0.0f},
    {g_ProceduralCoating, "proceduralCoating", eFlag, 0.0f},
    {g_coatingGlossiness, "coatingGlossiness", eNumber, 1.0f},
    {g_coatingBump, "coatingNormalBump", eNumber, 0.0f},
    {g_coatingScale, "coatingNormalScale", eNumber, 0.0f},
};

// Maps in plain form. The height map is only ever read.
constexpr TexturedParameter kHeightMap{g_heightMap, g_heightMap, g_heightMapUvTransform};
constexpr TexturedParameter kPlainMaps[] = {
    {g_coatingNormalMap, "coatingNormalMap", g_coatingNormalMapUvTransform},
    {g_occlusionMap, "occlusionMap", g_occlusionMapUvTransform},
};

// Pads the six numbers to a 3 by 3 matrix whose third column is 0, 0, 1. The array {2, 0, 0, 2,
// 0.5, 0.25} becomes the rows (2, 0, 0), (0, 2, 0) and (0.5, 0.25, 1).
VisJSONValue ToRows(const VEKUvTransform& transform) {
    const auto uv = transform.ToArray();
    return VisJSONValue::ArrayOf(std::array{uv[0], uv[1], 0.0f, uv[2], uv[3], 0.0f, uv[4], uv[5], 1.0f});
}

// The inverse of ToRows: takes the numbers at 0, 1, 3, 4, 6 and 7 and ignores the third column.
VEKUvTransform FromRows(const VisJSONValue& rows) {
    const auto numbers = rows.AsFloats<kRowsSize>();
    return {numbers[0], numbers[1], numbers[3], numbers[4], numbers[6], numbers[7]};
}

// A colour of 0.04 becomes [0.04, 0.04, 0.04], and a flag of 0.0 the integer 0.
VisJSONValue MakeDefault(Form form, float value) {
    if (form == eColor) return VisJSONValue::ArrayOf(std::array{value, value, value});
    return form == eFlag ? VisJSONValue(static_cast<int>(value)) : VisJSONValue(value);
}

}  // namespace

// Not a row of kPlainMaps, because an entry may hold the normal map as an object as well as in
// plain form.
const TexturedParameter PhysicalConverter::kNormalMap{g_normalMap, "normalMap", g_normalMapUvTransform};

const char* PhysicalConverter::GetFormatKey(const TexturedParameter& parameter) const {
    return parameter.m_FormatKey ? parameter.m_FormatKey : GetBumpScaleKey();
}

void PhysicalConverter::StreamMaterial() {
    StreamSlotUvTransforms();
    Destination()[kType] = kPhysicalType;
    // The host's switch is stored as a threshold, and the key stays out when the test is off.
    // Import gets the switch back from the key through IsAlphaTestOn.
    if (IsAlphaTestOn(Source()[g_UseAlphaDiffuseChannel]))
        Destination()[kAlphaTest] = GetAlphaTestThreshold();
    StreamValue(g_DiffuseAlphaMultiplier, kDiffuseAlpha);

    for (const TexturedValue& value : kTexturedValues) StreamParameter(value.m_Parameter);
    StreamBumpMap();
    StreamPlainValues();
    StreamNormalMap();
    for (const TexturedParameter& map : kPlainMaps) {
        StreamValue(map.m_HostKey, map.m_FormatKey);
        VisJSONValue* texture = StreamTextureIndex(map.m_HostKey, map.m_FormatKey, /*transparent=*/true);
        if (texture && NeedsOwnUvTransform(map, *texture)) StreamOwnUvTransform(map, texture);
    }
}

// A plain map's texture is left as it is when the map's own transform is the identity and neither the
// texture nor its mapping brings one that the family would put in its place.
bool PhysicalConverter::NeedsOwnUvTransform(const TexturedParameter& map, const VisJSONValue& texture) const {
    const VisJSONValue& own = Source()[map.m_UvTransformKey];
    // An identity transform does not count as the map's own, yet the result is still true if the
    // texture brings a transform, so that the identity can replace it. An absent own transform may
    // also give true, and StreamOwnUvTransform then writes nothing.
    const bool hasOwn = !own.IsNULL() && ReadUvTransform(own) != kIdentityUvTransform;
    return hasOwn || !texture[kUvTransform].IsNULL() || !texture[kMapping][kUvTransform].IsNULL();
}

// The entry keeps the default slot's transform always, and the light-map slot's where it is not the
// identity. Without a default slot, the first mapping stands for it.
void PhysicalConverter::StreamSlotUvTransforms() {
    const VisJSONValue& slots = (*m_pMappings)[g_uvSlots];
    const VisJSONValue& mappings = (*m_pMappings)[g_mappings];
    const auto transformOf = [](const VisJSONValue& mapping) {
        return !mapping[g_uvTransform] ? kIdentityUvTransform : ReadUvTransform(mapping[g_uvTransform]);
    };

    // An absent slot reads as index 0, which is how the first mapping comes to stand in.
    const VisJSONValue& mapping = mappings[slots[VisMaterialEnum::Convert(VisUVSlot::eDefault)].AsInt()];
    if (!!mapping) Destination()[kUv0Transform] = ToRows(transformOf(mapping));

    const VisJSONValue& lightMapIndex = slots[VisMaterialEnum::Convert(VisUVSlot::eLightMap)];
    // Tested before AsInt, or an absent light-map slot would read as 0 and store the first
    // mapping's transform as its own.
    if (!lightMapIndex.IsInt()) return;
    const VEKUvTransform transform = transformOf(mappings[lightMapIndex.AsInt()]);
    if (transform != kIdentityUvTransform) Destination()[kUv1Transform] = ToRows(transform);
}

void PhysicalConverter::StreamParameter(const TexturedParameter& parameter) {
    const char* formatKey = GetFormatKey(parameter);
    StreamValue(parameter.m_HostKey, formatKey);
    StreamOwnUvTransform(parameter, StreamTextureParam(parameter.m_HostKey, formatKey, /*transparent=*/true));
}

void PhysicalConverter::StreamOwnUvTransform(const TexturedParameter& parameter, VisJSONValue* texture) {
    const VisJSONValue& transform = Source()[parameter.m_UvTransformKey];
    if (texture && !transform.IsNULL()) StreamParamUvTransform(ReadUvTransform(transform), *texture);
}

void PhysicalConverter::StreamPlainValues() {
    for (const PlainValue& value : kPlainValues) {
        const VisJSONValue& source = Source()[value.m_HostKey];
        if (value.m_Form != eColor) {
            StreamValue(value.m_HostKey, value.m_FormatKey);
        } else if (!source.IsNULL()) {
            // A host triple such as [1, 0, 0] goes one level down, under kValue, where
            // UnStreamPlainValues looks for it.
            Destination()[value.m_FormatKey][kValue] = source;
        }
    }
}

void PhysicalConverter::UnStreamMaterial() {
    const VisJSONValue& entry = Source();
    VisJSONValue& material = Destination();
    material[g_type] = g_Physical;

    // The slots' transforms must be in place before the parameters are read, as GetSlotUvTransform
    // can give them out only until they are reset at the end.
    if (!entry[kUv0Transform].IsNULL()) m_Uv0Transform = FromRows(entry[kUv0Transform]);
    // The light-map slot's rows are taken only whole, since any other array would give the slot a transform
    // that no writer meant.
    if (const VisJSONValue& rows = entry[kUv1Transform]; !rows.IsNULL()) {
        if (CheckTrue(rows.IsArray(), "uv1Transform.IsArray()") &&
            CheckTrue(rows.Size() == kRowsSize, "uv1Transform.Size() == 9")) {
            m_Uv1Transform = FromRows(rows);
        }
    }

    const bool alphaTest = IsAlphaTestOn(entry[kAlphaTest]);
    if (alphaTest) material[g_UseAlphaDiffuseChannel] = 1;
    // An alpha test needs the alpha channel just as blending does, so either one asks for it in
    // the textures read below.
    const bool transparent = alphaTest || entry["transparent"].AsBool();
    if (!entry[kDiffuseAlpha]) material[g_DiffuseAlphaMultiplier] = 0.0f;
    UnStreamValue(kDiffuseAlpha, g_DiffuseAlphaMultiplier);

    for (const auto& [parameter, form, defaultValue] : kTexturedValues) {
        // The default depends on the whole key. An entry without "specular" gives the host [0.04,
        // 0.04, 0.04], while one whose "specular" holds a texture alone gets no default from this
        // loop.
        if (!entry[GetFormatKey(parameter)]) {
            material[parameter.m_HostKey][g_value] = MakeDefault(form, defaultValue);
        }
        UnStreamParameter(parameter, transparent);
    }
    UnStreamPlainValues();
    UnStreamMaps(transparent);
    material[g_RepeatU] = 1;
    material[g_RepeatV] = 1;
    // Both keys are optional in an entry, so values left here would carry over into the next one
    // that lacks them.
    m_Uv0Transform = kIdentityUvTransform;
    m_Uv1Transform.reset();
}

std::optional<VEKUvTransform> PhysicalConverter::GetSlotUvTransform(VisUVSlot slot) const {
    // An empty result tells the caller that the light-map slot has no transform. Every other slot
    // gets the default slot's.
    if (slot == VisUVSlot::eLightMap) return m_Uv1Transform;
    return m_Uv0Transform;
}

void PhysicalConverter::UnStreamParameter(const TexturedParameter& parameter, bool transparent) {
    UnStreamValue(GetFormatKey(parameter), parameter.m_HostKey);
    UnStreamTextureParamWithTransform(parameter, transparent, TextureForm::eObject);
}

void PhysicalConverter::UnStreamPlainValues() {
    for (const PlainValue& value : kPlainValues) {
        const VisJSONValue& source = Source()[value.m_FormatKey];
        if (!source) {
            if (value.m_Default) Destination()[value.m_HostKey] = MakeDefault(value.m_Form, *value.m_Default);
        } else if (value.m_Form == eFlag) {
            Destination()[value.m_HostKey] = source.AsInt();
        } else if (value.m_Form == eColor) {
            Destination()[value.m_HostKey] = VisJSONValue::ArrayOf(source[kValue].AsFloats<3>());
        } else {
            UnStreamValue(value.m_FormatKey, value.m_HostKey);
        }
    }
}

void PhysicalConverter::UnStreamMaps(bool transparent) {
    const VisJSONValue& entry = Source();
    UnStreamTextureParamWithTransform(kHeightMap, transparent, TextureForm::ePlain);
    UnStreamBumpMap(transparent);

    const VisJSONValue& flipY = entry[kNormalMapFlipYKey];
    // Without an explicit flag, the presence of a height map decides: 1 with one, 0 without. A
    // flag in the entry overrides both.
    const int defaultFlipY = !entry[kHeightMap.m_FormatKey] ? 0 : 1;
    Destination()[g_NormalMapConventionPositiveY] = !flipY ? defaultFlipY : flipY.AsInt();

    // The object form can carry a value beside the texture, so it takes the route of the textured
    // values. Any other form is read as a plain texture reference.
    if (entry[kNormalMap.m_FormatKey].IsObject()) {
        UnStreamParameter(kNormalMap, transparent);
    } else {
        UnStreamTextureParamWithTransform(kNormalMap, transparent, TextureForm::ePlain);
    }
    for (const TexturedParameter& map : kPlainMaps) {
        UnStreamTextureParamWithTransform(map, transparent, TextureForm::ePlain);
    }
}

// The texture's own transform goes to its parameter. The slot's transform goes to the slot's mapping.
void PhysicalConverter::UnStreamTextureParamWithTransform(const TexturedParameter& parameter,
                                                          bool transparent, TextureForm form) {
    const char* formatKey = GetFormatKey(parameter);
    if (!Source()[formatKey]) return;
    // Import passes the entry's key first and the host's second, the reverse of
    // StreamTextureParam.
    UnStreamTextureParam(formatKey, parameter.m_HostKey, transparent, form);
    const std::optional<int> index = ReadTextureIndex(Source()[formatKey], form);
    // The transform is looked up in the source's texture list, so an entry without an index, or a
    // source without textures, ends here with the texture alone.
    if (!index || !HasSourceTextures()) return;

    VisJSONValue transform = ToHostUvTransform((*m_pSrcTexJson)[*index][kMapping][kUvTransform]);
    if (!transform.IsNULL()) Destination()[parameter.m_UvTransformKey] = std::move(transform);
}
