/*
 * Defines the four built-in models as constant tables of parameters and looks up models and
 * parameters in them. The models last as long as the program, so materials can keep plain pointers
 * to them, and two materials are equal only if they point to the same model. VisMaterial consults
 * FindParameter() before it stores anything, and the serializer walks the tables row by row. A row
 * therefore decides both what may be set and how it is written.
 */
#include "host/material/VisMaterialModel.h"

#include <iterator>

#include "host/material/VisMaterialStrings.h"

namespace {

using namespace VisMaterialStrings;
using enum VisParameterType;

constexpr bool kTexturable = true;

// The columns are name, type, whether it takes a texture, and the name of its UV transform.
// Columns left out mean no texture and no transform, so of these rows g_Texture alone accepts
// SetTexture().
constexpr VisParameterInfo kPhongParameters[] = {
    {g_AmbientColor, eColor},      {g_AmbientCoeff, eFloat},   {g_DiffuseColor, eColor},
    {g_DiffuseCoeff, eFloat},      {g_SpecularColor, eColor},  {g_SpecularCoeff, eFloat},
    {g_TransparencyCoeff, eFloat}, {g_ShininessCoeff, eFloat}, {g_Texture, eMap, kTexturable},
    {g_TextureMapping, eInt},  // A VEKMappingFunction.
};

// The fourth column lets SetTexture() accept a transform other than the identity, and is the name
// under which the serializer writes it, beside the parameter and not inside it.
constexpr VisParameterInfo kPhysicalParameters[] = {
    {g_glossiness, eFloat, kTexturable, g_glossinessUvTransform},
    {g_diffuse, eColor, kTexturable, g_diffuseUvTransform},
    {g_fresnelCoefficient, eColor, kTexturable, g_fresnelCoefficientUvTransform},
    {g_emissive, eColor, kTexturable, g_emissiveUvTransform},
    {g_transparency, eFloat, kTexturable, g_transparencyUvTransform},
    {g_opacity, eFloat, kTexturable, g_opacityUvTransform},
    {g_anisotropy, eFloat, kTexturable, g_anisotropyUvTransform},
    {g_anisotropyAngle, eFloat, kTexturable, g_anisotropyAngleUvTransform},
    {g_bumpScale, eFloat, kTexturable, g_bumpScaleUvTransform},
    {g_displacement, eFloat, kTexturable, g_displacementUvTransform},
    {g_heightMap, eMap, kTexturable, g_heightMapUvTransform},
    {g_normalMap, eMap, kTexturable, g_normalMapUvTransform},
    {g_coatingNormalMap, eMap, kTexturable, g_coatingNormalMapUvTransform},
    {g_occlusionMap, eMap, kTexturable, g_occlusionMapUvTransform},
    {g_NormalMapConventionPositiveY, eInt},
    {g_UseAlphaDiffuseChannel, eInt},
    {g_DiffuseAlphaMultiplier, eFloat},
    {g_Flakes, eInt},
    {g_flakesColor, eColor},
    {g_flakesWeight, eFloat},
    {g_flakesStrength, eFloat},
    {g_flakesScale, eFloat},
    {g_flakesBump, eFloat},
    {g_flakesRoughness, eFloat},
    {g_flakesDensity, eFloat},
    {g_pearlFlakesColor, eColor},
    {g_pearlFlakesBump, eFloat},
    {g_pearlFlakesDensity, eFloat},
    {g_Coating, eInt},
    {g_ProceduralCoating, eInt},
    {g_coatingGlossiness, eFloat},
    {g_coatingBump, eFloat},
    {g_coatingScale, eFloat},
    {g_RepeatU, eInt},
    {g_RepeatV, eInt},
};

// Both physically based models share this table, and the earlier one leaves out the tail. The
// order matters: a row meant for both belongs above the later ones. No row names a UV transform,
// so textures here must keep the identity.
constexpr VisParameterInfo kPhysicallyBasedParameters[] = {
    {g_albedo, eColor, kTexturable},
    {g_metallic, eFloat, kTexturable},
    {g_roughness, eFloat, kTexturable},
    {g_anisotropy, eFloat, kTexturable},
    {g_anisotropyRotation, eFloat, kTexturable},
    {g_normal, eColor, kTexturable},
    {g_transparency, eFloat, kTexturable},
    {g_cutoutOpacity, eFloat, kTexturable},
    {g_UseAlphaDiffuseChannel, eInt},
    {g_IsAlphaTestEnabled, eInt},
    {g_DiffuseAlphaMultiplier, eFloat},
    {g_sheen, eFloat, kTexturable},
    {g_specular, eFloat, kTexturable},
    {g_specularTint, eColor, kTexturable},
    {g_clearcoat, eFloat, kTexturable},
    {g_clearcoatRoughness, eFloat, kTexturable},
    {g_clearcoatNormal, eColor, kTexturable},
    {g_emissionColor, eColor, kTexturable},
    {g_emissionValue, eFloat},
    {g_emissionMode, eInt},  // A VisEmissionMode.
    {g_emissionEnergyNormalization, eInt},
    {g_flakeColor, eColor, kTexturable},
    {g_flakeCoverage, eFloat, kTexturable},
    {g_flakeSize, eFloat, kTexturable},
    {g_flakeRoughness, eFloat, kTexturable},
    {g_thinWalled, eInt},
    {g_ior, eFloat},
    {g_attenuationColor, eColor},
    {g_attenuationDistance, eFloat},
    {g_subsurfaceColor, eColor},

    // The later model adds these.
    {g_sheenColor, eColor, kTexturable},
    {g_sheenRoughness, eFloat, kTexturable},
    {g_translucency, eFloat, kTexturable},
    {g_displacement, eFloat, kTexturable},
    {g_subsurfaceAnisotropy, eFloat},
};
// Must equal the number of rows below the remark in the table. Were it too small, the earlier
// model would accept parameters of the later one; too large, and it would lose some of its own.
constexpr std::size_t kLaterParameterCount = 5;

constexpr VisMaterialModel kPhongModel(VisMaterialModelVersion::kPhong, kPhongParameters);
constexpr VisMaterialModel kPhysicalModel(VisMaterialModelVersion::kPhysical, kPhysicalParameters);
// Views the first 30 of the 35 rows, so g_subsurfaceColor is the last one it has and g_sheenColor
// is not found.
constexpr VisMaterialModel kKWPBR19Model(VisMaterialModelVersion::kKWPBR19,
                                         {kPhysicallyBasedParameters,
                                          std::size(kPhysicallyBasedParameters) - kLaterParameterCount});
constexpr VisMaterialModel kKWPBR21Model(VisMaterialModelVersion::kKWPBR21, kPhysicallyBasedParameters);

}  // namespace

const VisMaterialModel& VisMaterialModel::Phong() {
    return kPhongModel;
}

const VisMaterialModel& VisMaterialModel::Physical() {
    return kPhysicalModel;
}

const VisMaterialModel& VisMaterialModel::KWPBR19() {
    return kKWPBR19Model;
}

const VisMaterialModel& VisMaterialModel::KWPBR21() {
    return kKWPBR21Model;
}

// Type and release must both match: 4.421 gives KWPBR19, 4.423 gives KWPBR21, and 4.422 gives
// null. A program's own model is not searched, so its descriptor alone does not lead back to it.
const VisMaterialModel* VisMaterialModel::Find(const VisMaterialModelVersion::TypeDesc& typeDesc) {
    for (const VisMaterialModel* model : {&kPhongModel, &kPhysicalModel, &kKWPBR19Model, &kKWPBR21Model}) {
        if (model->m_TypeDesc == typeDesc) return model;
    }
    return nullptr;
}

const VisParameterInfo* VisMaterialModel::FindParameter(std::string_view name) const {
    for (const VisParameterInfo& parameter : m_Parameters) {
        // Compares the characters and not the pointers, so any text with the same spelling and
        // case will do. The first match wins, which would hide a second row of the same name.
        if (name == parameter.m_Name) return &parameter;
    }
    return nullptr;
}
