#pragma once

// The names of the material models and of their parameters, and the keys of the documents that
// VisMaterialSerializer streams. Stored files hold these texts: they never change.
namespace VisMaterialStrings {

// Model names. "TarnPBR" is a second name of "KWPBR19".
inline constexpr char g_Phong[] = "Phong";
inline constexpr char g_Physical[] = "Physical";
inline constexpr char g_KWPBR19[] = "KWPBR19";
inline constexpr char g_TarnPBR[] = "TarnPBR";
inline constexpr char g_KWPBR21[] = "KWPBR21";

// The material document.
inline constexpr char g_materials[] = "materials";
inline constexpr char g_textures[] = "textures";
inline constexpr char g_type[] = "type";

// A parameter in object form.
inline constexpr char g_value[] = "value";
inline constexpr char g_MADCoefficients[] = "MADCoefficients";
inline constexpr char g_texture[] = "texture";
inline constexpr char g_UVSlot[] = "UVSlot";

// A texture.
inline constexpr char g_image[] = "image";
inline constexpr char g_borderColor[] = "borderColor";
inline constexpr char g_magFilter[] = "magFilter";
inline constexpr char g_minFilter[] = "minFilter";
inline constexpr char g_uWrap[] = "uWrap";
inline constexpr char g_vWrap[] = "vWrap";

// The mapping information.
inline constexpr char g_uvSlots[] = "uvSlots";
inline constexpr char g_mappings[] = "mappings";
inline constexpr char g_slot[] = "slot";
inline constexpr char g_operator[] = "operator";
inline constexpr char g_transform[] = "transform";
inline constexpr char g_uvTransform[] = "uvTransform";

// Parameters of the Phong model.
inline constexpr char g_AmbientColor[] = "AmbientColor";
inline constexpr char g_AmbientCoeff[] = "AmbientCoeff";
inline constexpr char g_DiffuseColor[] = "DiffuseColor";
inline constexpr char g_DiffuseCoeff[] = "DiffuseCoeff";
inline constexpr char g_SpecularColor[] = "SpecularColor";
inline constexpr char g_SpecularCoeff[] = "SpecularCoeff";
inline constexpr char g_TransparencyCoeff[] = "TransparencyCoeff";
inline constexpr char g_ShininessCoeff[] = "ShininessCoeff";
inline constexpr char g_Texture[] = "Texture";
inline constexpr char g_TextureMapping[] = "TextureMapping";

// Parameters that the physical and the physically based models share.
inline constexpr char g_transparency[] = "transparency";
inline constexpr char g_anisotropy[] = "anisotropy";
inline constexpr char g_displacement[] = "displacement";
inline constexpr char g_UseAlphaDiffuseChannel[] = "UseAlphaDiffuseChannel";
inline constexpr char g_DiffuseAlphaMultiplier[] = "DiffuseAlphaMultiplier";

// Parameters of the physical model.
inline constexpr char g_glossiness[] = "glossiness";
inline constexpr char g_diffuse[] = "diffuse";
inline constexpr char g_fresnelCoefficient[] = "fresnelCoefficient";
inline constexpr char g_emissive[] = "emissive";
inline constexpr char g_opacity[] = "opacity";
inline constexpr char g_anisotropyAngle[] = "anisotropyAngle";
inline constexpr char g_bumpScale[] = "bumpScale";
inline constexpr char g_heightMap[] = "heightMap";
inline constexpr char g_normalMap[] = "normalMap";
inline constexpr char g_coatingNormalMap[] = "coatingNormalMap";
inline constexpr char g_occlusionMap[] = "occlusionMap";
inline constexpr char g_NormalMapConventionPositiveY[] = "NormalMapConventionPositiveY";
inline constexpr char g_Flakes[] = "Flakes";
inline constexpr char g_flakesColor[] = "flakesColor";
inline constexpr char g_flakesWeight[] = "flakesWeight";
inline constexpr char g_flakesStrength[] = "flakesStrength";
inline constexpr char g_flakesScale[] = "flakesScale";
inline constexpr char g_flakesBump[] = "flakesBump";
inline constexpr char g_flakesRoughness[] = "flakesRoughness";
inline constexpr char g_flakesDensity[] = "flakesDensity";
inline constexpr char g_pearlFlakesColor[] = "pearlFlakesColor";
inline constexpr char g_pearlFlakesBump[] = "pearlFlakesBump";
inline constexpr char g_pearlFlakesDensity[] = "pearlFlakesDensity";
inline constexpr char g_Coating[] = "Coating";
inline constexpr char g_ProceduralCoating[] = "ProceduralCoating";
inline constexpr char g_coatingGlossiness[] = "coatingGlossiness";
inline constexpr char g_coatingBump[] = "coatingBump";
inline constexpr char g_coatingScale[] = "coatingScale";
inline constexpr char g_RepeatU[] = "RepeatU";
inline constexpr char g_RepeatV[] = "RepeatV";

// The transforms that the physical model applies to the coordinates of a single parameter.
inline constexpr char g_glossinessUvTransform[] = "glossinessUvTransform";
inline constexpr char g_diffuseUvTransform[] = "diffuseUvTransform";
inline constexpr char g_fresnelCoefficientUvTransform[] = "fresnelCoefficientUvTransform";
inline constexpr char g_emissiveUvTransform[] = "emissiveUvTransform";
inline constexpr char g_transparencyUvTransform[] = "transparencyUvTransform";
inline constexpr char g_opacityUvTransform[] = "opacityUvTransform";
inline constexpr char g_anisotropyUvTransform[] = "anisotropyUvTransform";
inline constexpr char g_anisotropyAngleUvTransform[] = "anisotropyAngleUvTransform";
inline constexpr char g_bumpScaleUvTransform[] = "bumpScaleUvTransform";
inline constexpr char g_displacementUvTransform[] = "displacementUvTransform";
inline constexpr char g_heightMapUvTransform[] = "heightMapUvTransform";
inline constexpr char g_normalMapUvTransform[] = "normalMapUvTransform";
inline constexpr char g_coatingNormalMapUvTransform[] = "coatingNormalMapUvTransform";
inline constexpr char g_occlusionMapUvTransform[] = "occlusionMapUvTransform";

// Parameters of both physically based models.
inline constexpr char g_albedo[] = "albedo";
inline constexpr char g_metallic[] = "metallic";
inline constexpr char g_roughness[] = "roughness";
inline constexpr char g_anisotropyRotation[] = "anisotropyRotation";
inline constexpr char g_normal[] = "normal";
inline constexpr char g_cutoutOpacity[] = "cutoutOpacity";
inline constexpr char g_IsAlphaTestEnabled[] = "IsAlphaTestEnabled";
inline constexpr char g_sheen[] = "sheen";
inline constexpr char g_specular[] = "specular";
inline constexpr char g_specularTint[] = "specularTint";
inline constexpr char g_clearcoat[] = "clearcoat";
inline constexpr char g_clearcoatRoughness[] = "clearcoatRoughness";
inline constexpr char g_clearcoatNormal[] = "clearcoatNormal";
inline constexpr char g_emissionColor[] = "emissionColor";
inline constexpr char g_emissionValue[] = "emissionValue";
inline constexpr char g_emissionMode[] = "emissionMode";
inline constexpr char g_emissionEnergyNormalization[] = "emissionEnergyNormalization";
inline constexpr char g_flakeColor[] = "flakeColor";
inline constexpr char g_flakeCoverage[] = "flakeCoverage";
inline constexpr char g_flakeSize[] = "flakeSize";
inline constexpr char g_flakeRoughness[] = "flakeRoughness";
inline constexpr char g_thinWalled[] = "thinWalled";
inline constexpr char g_ior[] = "ior";
inline constexpr char g_attenuationColor[] = "attenuationColor";
inline constexpr char g_attenuationDistance[] = "attenuationDistance";
inline constexpr char g_subsurfaceColor[] = "subsurfaceColor";

// Parameters of the later physically based model alone.
inline constexpr char g_sheenColor[] = "sheenColor";
inline constexpr char g_sheenRoughness[] = "sheenRoughness";
inline constexpr char g_subsurfaceAnisotropy[] = "subsurfaceAnisotropy";
inline constexpr char g_translucency[] = "translucency";

}  // namespace VisMaterialStrings
