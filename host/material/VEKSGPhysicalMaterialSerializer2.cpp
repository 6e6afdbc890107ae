/*
 * Converts a physically based material to the members of a JSON object and back. Tables of names
 * drive both directions: Serialize walks them and writes through a Writer, while LoadConfiguration
 * walks the object and lets LoadMember look each name up and fill the parameter through a Loader.
 * Textures are never stored here. On writing, the callback receives each one with a pointer to the
 * JSON value that awaits its number; on loading, the callback turns such a number back into an
 * image or a file, a sampler and transforms.
 */
#include "host/material/VEKSGPhysicalMaterialSerializer2.h"

#include <algorithm>
#include <string>

#include "host/json/VisJSONValue.h"

namespace {

using Material = VEKSGPhysicalMaterial;
using ParameterKind = VEKPhysicalMaterialWriteCB::ParameterKind;

// One row of a name table. Writing and loading share the rows, so a parameter added to a table is
// handled both ways, and renaming one makes stored materials lose it.
template <class Target>
struct Member {
    std::string_view m_Name;
    Target m_Target;
};

// Objects with a value, coefficients and a texture.
constexpr Member<VEKPhysicalScalar> kScalars[] = {
    {"glossiness", VEKPhysicalScalar::eGlossiness},
    {"anisotropy", VEKPhysicalScalar::eAnisotropy},
    {"anisotropyAngle", VEKPhysicalScalar::eAnisotropyAngle},
    {"bumpScale", VEKPhysicalScalar::eBumpScale},
    {"fresnelTransparency", VEKPhysicalScalar::eFresnelTransparency},
    {"opacity", VEKPhysicalScalar::eOpacity},
    {"displacement", VEKPhysicalScalar::eDisplacement},
};

constexpr Member<VEKPhysicalColor> kColors[] = {
    {"diffuse", VEKPhysicalColor::eDiffuse},
    {"specular", VEKPhysicalColor::eSpecular},
    {"emissive", VEKPhysicalColor::eEmissive},
    {"flakesColor", VEKPhysicalColor::eFlakes},
    {"pearlFlakesColor", VEKPhysicalColor::ePearlFlakes},
    {"coatingSpecular", VEKPhysicalColor::eCoatingSpecular},
};

// Bare numbers.
constexpr Member<VEKPhysicalScalar> kNumbers[] = {
    {"flakesWeight", VEKPhysicalScalar::eFlakesWeight},
    {"flakesStrength", VEKPhysicalScalar::eFlakesStrength},
    {"flakesScale", VEKPhysicalScalar::eFlakesScale},
    {"flakesBump", VEKPhysicalScalar::eFlakesBump},
    {"flakesRoughness", VEKPhysicalScalar::eFlakesRoughness},
    {"flakesDensity", VEKPhysicalScalar::eFlakesDensity},
    {"pearlFlakesBump", VEKPhysicalScalar::ePearlFlakesBump},
    {"pearlFlakesDensity", VEKPhysicalScalar::ePearlFlakesDensity},
    {"coatingGlossiness", VEKPhysicalScalar::eCoatingGlossiness},
    {"coatingNormalBump", VEKPhysicalScalar::eCoatingNormalBump},
    {"coatingNormalScale", VEKPhysicalScalar::eCoatingNormalScale},
};

// Bare texture numbers.
constexpr Member<VEKPhysicalMap> kMaps[] = {
    {"normalMap", VEKPhysicalMap::eNormal},
    {"heightMap", VEKPhysicalMap::eHeight},
    {"coatingNormalMap", VEKPhysicalMap::eCoatingNormal},
    {"occlusionMap", VEKPhysicalMap::eOcclusion},
};

// Pointers to members, so that one loop or lookup can reach any of these flags in a given
// Settings.
constexpr Member<bool Material::Settings::*> kFlags[] = {
    {"alphaTest", &Material::Settings::m_AlphaTest},
    {"normalMapFlipY", &Material::Settings::m_NormalMapFlipY},
    {"coating", &Material::Settings::m_Coating},
    {"proceduralCoating", &Material::Settings::m_ProceduralCoating},
    {"flakes", &Material::Settings::m_Flakes},
};

// The names under which materials of the physical model store the same parameters.
constexpr std::string_view kModelBumpScale = "normalScale";
constexpr std::string_view kModelAlphaTest = "alphatTest";
// Each row leads from a synonym to the name in the tables above. \"bumpMap\" is only read;
// WriteSynonyms also writes the other two.
constexpr Member<std::string_view> kSynonyms[] = {
    {kModelBumpScale, "bumpScale"}, {"bumpMap", "heightMap"}, {kModelAlphaTest, "alphaTest"}};

constexpr std::string_view kValue = "value";
constexpr std::string_view kCoefficients = "MADCoefficients";
constexpr std::string_view kTexture = "texture";
// Has no counterpart in the material: it is read only to decide whether textures keep their alpha
// channel.
constexpr std::string_view kTransparent = "transparent";
constexpr std::string_view kDiffuseAlpha = "diffuseAlpha";
// The transform of the whole material. Those of single textures travel through the callbacks.
constexpr std::string_view kUvTransform = "uv0Transform";

// Returns a pointer into the table itself, or null for an unknown name.
template <class Target, std::size_t N>
const Target* Find(const Member<Target> (&members)[N], std::string_view name) {
    const auto found = std::find_if(members, members + N, [&](const auto& m) { return m.m_Name == name; });
    return found == members + N ? nullptr : &found->m_Target;
}

// The overloads for a number and an array let WriteParameter and LoadParameter treat scalars and
// colours alike.
VisJSONValue ToJSON(float value) {
    return value;
}

template <std::size_t N>
VisJSONValue ToJSON(const std::array<float, N>& values) {
    return VisJSONValue::ArrayOf(values);
}

// A null leaves the value as it was, so a parameter object without some of its members keeps the
// defaults for them.
void FromJSON(const VisJSONValue& json, float& value) {
    if (!json.IsNULL()) value = json.AsFloat();
}

// Works element by element, so a null element keeps its old value while its neighbours are
// replaced.
template <std::size_t N>
void FromJSON(const VisJSONValue& json, std::array<float, N>& values) {
    for (std::size_t i = 0; i < N; ++i) FromJSON(json[i], values[i]);
}

class Writer {
public:
    Writer(VisJSONValue& entry, VEKPhysicalMaterialWriteCB& callback)
        : m_Entry(entry), m_Callback(callback) {}

    template <class Parameter>
    void WriteParameter(std::string_view name, const Parameter& parameter, ParameterKind kind) {
        m_Entry[name][kValue] = ToJSON(parameter.m_Value);
        // Coefficients matter to a texture, so without one they are written only when they differ
        // from the default. A scalar with {1, 0} and no texture stores its value alone; one with
        // {2, 0} stores both.
        if (IsUsed(parameter.m_Texture) || parameter.m_MADCoefficients != Parameter().m_MADCoefficients) {
            m_Entry[name][kCoefficients] = ToJSON(parameter.m_MADCoefficients);
        }
        WriteTexture(name, parameter.m_Texture, kind);
    }

    // An unused texture leaves no trace, so an unused map has no member in the entry at all.
    void WriteTexture(std::string_view name, const Material::Texture& texture, ParameterKind kind) {
        if (!IsUsed(texture)) return;
        // The handler keeps a pointer into the entry, which must therefore outlive the handlers.
        // The number is filled in there later, once the caller has stored the texture.
        m_Callback.AddTextureHandler({.m_Kind = kind,
                                      .m_pParameter = &m_Entry[name],
                                      .m_Sampler = texture.m_Sampler,
                                      .m_spImage = texture.m_spImage,
                                      .m_ImagePath = texture.m_File,
                                      .m_UvTransform = ToTextureMatrix(texture.m_UvTransform),
                                      .m_HasUvTransform = texture.m_UvTransform != kIdentityUvTransform});

        // Without this flag, loading drops the alpha channel.
        if (texture.m_spImage && texture.m_spImage->GetFormat() == VEKPixelFormat::eRGBA) {
            // Set on the entry rather than on the parameter, so a single RGBA image makes the
            // loader ask for the alpha channel of all textures in this material.
            m_Entry[kTransparent] = true;
        }
    }

    // A reader of model materials may know these two by their synonyms alone, and would lose them.
    void WriteSynonyms(const Material& material) {
        const Material::Scalar& bumpScale = material.Get(VEKPhysicalScalar::eBumpScale);
        if (bumpScale.m_Value != 1.0f || IsUsed(bumpScale.m_Texture)) {
            // The parameter has already been written under its own name. A texture in use is thus
            // handed over a second time, so that its number reaches both members.
            WriteParameter(kModelBumpScale, bumpScale, ParameterKind::eScalar);
        }
        constexpr float kAlphaThreshold = 0.5f;
        if (material.GetSettings().m_AlphaTest) m_Entry[kModelAlphaTest] = kAlphaThreshold;
    }

private:
    // The image or path must be tested too, because BindTexture enables a texture before it knows
    // whether either can be had.
    static bool IsUsed(const Material::Texture& texture) {
        return texture.m_Enabled && (texture.m_spImage || !texture.m_File.empty());
    }

    VisJSONValue& m_Entry;
    VEKPhysicalMaterialWriteCB& m_Callback;
};

// Fills parameters of one material. It keeps references to the settings and the callback, so it
// must not outlive them.
class Loader {
public:
    Loader(Material& material, VEKPhysicalMaterialCB& callback, bool keepAlpha)
        : m_Settings(material.GetSettings()), m_Callback(callback), m_KeepAlpha(keepAlpha) {}

    template <class Parameter>
    void LoadParameter(const VisJSONValue& json, Parameter& parameter) {
        // The short form: \"glossiness\": 0.3 sets the value alone and leaves coefficients and
        // texture untouched.
        if (json.IsNumber() || json.IsArray()) return FromJSON(json, parameter.m_Value);
        FromJSON(json[kValue], parameter.m_Value);
        FromJSON(json[kCoefficients], parameter.m_MADCoefficients);
        // Tested for null rather than for zero, since 0 is a texture number like any other.
        if (!json[kTexture].IsNULL()) BindTexture(json[kTexture].AsInt(), parameter.m_Texture);
    }

    void LoadMap(const VisJSONValue& json, Material::Texture& texture) {
        // Accepts a bare number, as in \"normalMap\": 3, as well as an object with a \"texture\"
        // member. Anything that gives no integer is ignored.
        const VisJSONValue& number = json.IsObject() ? json[kTexture] : json;
        if (number.IsInt()) BindTexture(number.AsInt(), texture);
    }

private:
    void BindTexture(int number, Material::Texture& texture) {
        const std::string text = std::to_string(number);
        // Points into a local string, so the callback may use it only during the call.
        const char* id = text.c_str();
        texture.m_Enabled = true;
        texture.m_spImage = m_Callback.GetTexturePixelImage(id, m_KeepAlpha);
        if (!texture.m_spImage) {
            texture.m_File = m_Callback.ExtractTextureImage(id);
            // With neither image nor file, the sampler, the transforms and the material's
            // projection keep their earlier values.
            if (texture.m_File.empty()) return;
        }
        texture.m_Sampler = m_Callback.GetTextureSampler(id);

        VEKTextureMatrix uvTransform = kIdentityTextureMatrix;
        // The result can be ignored: the callback leaves the matrix alone when there is no
        // transform, and the identity set above then holds.
        m_Callback.GetTextureUVTransform(id, uvTransform);
        texture.m_UvTransform = ToUvTransform(uvTransform);

        // A material has one projection, so the last texture that names one decides.
        const VEKMappingType mappingType = m_Callback.GetTextureMappingType(id);
        // A texture without a projection does not cancel one that an earlier texture has set.
        if (mappingType == VEKMappingType::eNone) return;
        m_Settings.m_MappingType = mappingType;
        // Reset first, because the callback may leave the matrix alone, and the transform of an
        // earlier texture would then be combined with the new projection.
        m_Settings.m_MappingTransform = kIdentityTextureMatrix;
        m_Callback.GetTextureMappingTransform(id, m_Settings.m_MappingTransform);
    }

    Material::Settings& m_Settings;
    VEKPhysicalMaterialCB& m_Callback;
    bool m_KeepAlpha;
};

// Stored as three rows of three.
VisJSONValue UvTransformToJSON(const VEKUvTransform& transform) {
    const VEKUvTransform::Elements uv = transform.ToArray();
    // Six elements 1 to 6 become the rows 1 2 0, 3 4 0 and 5 6 1; the third column is constant.
    return ToJSON(std::array{uv[0], uv[1], 0.0f, uv[2], uv[3], 0.0f, uv[4], uv[5], 1.0f});
}

void UvTransformFromJSON(const VisJSONValue& json, VEKUvTransform& uv) {
    std::array<float, 9> rows{};
    // Any other form or length leaves the transform unchanged.
    if (!json.IsArray() || json.Size() != rows.size()) return;
    FromJSON(json, rows);
    // Skips indices 2, 5 and 8, the constant column, whatever they hold. Null elements count as 0,
    // because the rows start out zeroed.
    uv = {rows[0], rows[1], rows[3], rows[4], rows[6], rows[7]};
}

}  // namespace

void VEKSGPhysicalMaterialSerializer2::Serialize(const Material& material, VisJSONValue& entry,
                                                 VEKPhysicalMaterialWriteCB& callback) {
    Writer writer(entry, callback);
    for (const auto& [name, color] : kColors) {
        writer.WriteParameter(name, material.Get(color), ParameterKind::eColor);
    }
    for (const auto& [name, scalar] : kScalars) {
        writer.WriteParameter(name, material.Get(scalar), ParameterKind::eScalar);
    }
    for (const auto& [name, map] : kMaps) writer.WriteTexture(name, material.Get(map), ParameterKind::eMap);
    writer.WriteSynonyms(material);
    // Only the value of these scalars is stored, without coefficients or texture.
    for (const auto& [name, number] : kNumbers) entry[name] = material.Get(number).m_Value;

    const Material::Settings& settings = material.GetSettings();
    for (const auto& [name, flag] : kFlags) entry[name] = settings.*flag;
    entry[kDiffuseAlpha] = settings.m_DiffuseAlpha;
    entry[kUvTransform] = UvTransformToJSON(settings.m_UvTransform);
}

VEKStatus VEKSGPhysicalMaterialSerializer2::LoadConfiguration(const VisJSONValue& entry, Material& material,
                                                              VEKPhysicalMaterialCB& callback) {
    // Settled before the loop, because members may come in any order and the first texture met
    // already needs the answer.
    const bool keepAlpha =
        entry[kTransparent].AsBool() || entry["alphaTest"].AsBool() || entry[kModelAlphaTest].AsBool();
    // The material is not reset, so loading into one already filled merges the two. When a synonym
    // and its proper name both occur, they load into the same parameter, and the later one
    // overrides what both hold.
    for (const VisJSONValue::Member& member : entry.Members()) {
        const std::string_view* synonym = Find(kSynonyms, member.Name());
        LoadMember(synonym ? *synonym : member.Name(), member.m_Value, keepAlpha, material, callback);
    }
    return StatusOf(entry.IsObject());
}

// Synonyms are resolved by LoadConfiguration, not here, so a direct caller must pass the names
// from the tables.
void VEKSGPhysicalMaterialSerializer2::LoadMember(std::string_view name, const VisJSONValue& value,
                                                  bool keepAlpha, Material& material,
                                                  VEKPhysicalMaterialCB& callback) {
    if (value.IsNULL()) return;
    Loader loader(material, callback, keepAlpha);
    Material::Settings& settings = material.GetSettings();
    // No name occurs in two tables, so the order of these lookups does not affect the result.
    if (const auto* scalar = Find(kScalars, name)) {
        loader.LoadParameter(value, material.Get(*scalar));
    } else if (const auto* color = Find(kColors, name)) {
        loader.LoadParameter(value, material.Get(*color));
    } else if (const auto* map = Find(kMaps, name)) {
        loader.LoadMap(value, material.Get(*map));
    } else if (const auto* number = Find(kNumbers, name)) {
        material.SetParameter(*number, value.AsFloat());
    } else if (const auto* flag = Find(kFlags, name)) {
        settings.*(*flag) = value.AsBool();
    } else if (name == kDiffuseAlpha) {
        settings.m_DiffuseAlpha = value.AsFloat();
    } else if (name == kUvTransform) {
        UvTransformFromJSON(value, settings.m_UvTransform);
    }
}
