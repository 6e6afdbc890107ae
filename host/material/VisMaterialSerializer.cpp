/*
 * Converts a material to a JSON document and back, guided in both directions by the parameter
 * table of its model. Stream() builds a new document, handing each texture to the derived class as
 * it meets it, and writes the document at the end. UnStream() has the derived class fill
 * m_ReadDocument, finds the model by its stored name, and then sets each parameter's value and
 * coefficients before its texture. Data that does not fit is mostly skipped before it reaches a
 * setter, so that the rest of the material still loads.
 */
#include "host/material/VisMaterialSerializer.h"

#include <limits>

#include "host/material/VisMaterial.h"
#include "host/material/VisMaterialEnum.h"

namespace {

using namespace VisMaterialStrings;

struct FilterName {
    const char* m_Name;
    VEKSamplerFilter m_Filter;
    VEKMipMapMode m_MipMapMode;
};

// Each text stands for a filter and a mip map mode together. GetFilterName() and UnStreamFilter()
// both use the table, so a new row serves writing and reading alike.
constexpr FilterName kFilterNames[] = {
    {"NEAREST", VEKSamplerFilter::eNearest, VEKMipMapMode::eNone},
    {"NEAREST_MIPMAP_NEAREST", VEKSamplerFilter::eNearest, VEKMipMapMode::eNearest},
    {"NEAREST_MIPMAP_LINEAR", VEKSamplerFilter::eNearest, VEKMipMapMode::eLinear},
    {"LINEAR", VEKSamplerFilter::eLinear, VEKMipMapMode::eNone},
    {"LINEAR_MIPMAP_NEAREST", VEKSamplerFilter::eLinear, VEKMipMapMode::eNearest},
    {"LINEAR_MIPMAP_LINEAR", VEKSamplerFilter::eLinear, VEKMipMapMode::eLinear}};

const char* GetFilterName(VEKSamplerFilter filter, VEKMipMapMode mipMapMode) {
    for (const FilterName& row : kFilterNames) {
        if (row.m_Filter == filter && row.m_MipMapMode == mipMapMode) return row.m_Name;
    }
    // A pair without a row is written as this, and so reads back as linear without mip maps.
    return "LINEAR";
}

// A text that is absent or unknown leaves its filter as it was.
void UnStreamFilter(const VisJSONValue& name, VEKSamplerFilter& filter, VEKMipMapMode& mipMapMode) {
    for (const FilterName& row : kFilterNames) {
        if (name.AsStringView() == row.m_Name) {
            filter = row.m_Filter;
            mipMapMode = row.m_MipMapMode;
        }
    }
}

// JSON has no number for it, and a clear medium has an infinite attenuation distance.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr std::string_view kInfinityText = "inf";

// Null for a value that is not set.
VisJSONValue StreamValue(const VisMaterial& material, const char* name) {
    // A parameter holds one type at a time, so at most one of the three getters answers and their
    // order does not matter.
    if (const auto value = material.GetInt(name)) return *value;
    if (const auto value = material.GetFloat(name)) {
        return *value == kInfinity ? VisJSONValue(kInfinityText) : VisJSONValue(*value);
    }
    if (const auto color = material.GetColor(name)) return VisJSONValue::ArrayOf(*color);
    return {};
}

// A parameter that takes a texture is an object, and any other a plain value. Null when nothing is set.
VisJSONValue StreamParameter(const VisMaterial& material, const VisParameterInfo& info) {
    VisJSONValue value = StreamValue(material, info.m_Name);
    if (!info.m_Texturable) return value;

    // Stays null until a member is written, by which Stream() knows that there is nothing to
    // store. A roughness of 0.3 becomes {"value": 0.3}, while an ior of 1.5, which takes no
    // texture, stays a plain 1.5.
    VisJSONValue parameter;
    if (!value.IsNULL()) parameter[g_value] = std::move(value);
    const std::span<const float> coefficients = material.GetMADCoefficients(info.m_Name);
    if (!coefficients.empty()) parameter[g_MADCoefficients] = VisJSONValue::ArrayOf(coefficients);
    return parameter;
}

// A map parameter matches no branch, and a colour that is not an array is passed over, so both
// leave the value unset.
void UnStreamValue(const VisJSONValue& value, const VisParameterInfo& info, VisMaterial& material) {
    if (!value) return;
    if (info.m_Type == VisParameterType::eInt) {
        material.SetInt(info.m_Name, value.AsInt());
    } else if (info.m_Type == VisParameterType::eFloat) {
        material.SetFloat(info.m_Name, value.AsStringView() == kInfinityText ? kInfinity : value.AsFloat());
    } else if (info.m_Type == VisParameterType::eColor && value.IsArray()) {
        material.SetColor(info.m_Name, value.AsFloats<3>());
    }
}

// Takes both forms, whatever the parameter.
void UnStreamParameter(const VisJSONValue& parameter, const VisParameterInfo& info, VisMaterial& material) {
    UnStreamValue(parameter.IsObject() ? parameter[g_value] : parameter, info, material);

    const VisJSONValue& source = parameter[g_MADCoefficients];
    // Checked here because SetMADCoefficients() would report a wrong count. Two numbers for a
    // colour, which needs 6, are skipped silently and its value is kept.
    if (!source.IsArray() || source.IsEmpty() || source.Size() != info.GetMADCoefficientCount()) return;
    std::vector<float> coefficients;
    for (const VisJSONValue& coefficient : source.Elements()) coefficients.push_back(coefficient.AsFloat());
    material.SetMADCoefficients(info.m_Name, std::move(coefficients));
}

}  // namespace

VisMaterialSerializer::~VisMaterialSerializer() = default;

void VisMaterialSerializer::Stream(const VisMaterial& material) {
    const VisMaterialModel& model = material.GetMaterialModel();
    VisJSONValue document;
    VisJSONValue& entry = document[g_materials].Append();
    const VEKUnicodeString modelName = GetModelName(model.GetTypeDesc());
    entry[g_type] = modelName.IsNull() ? model.GetTypeDesc().ToString() : modelName.Utf8();

    for (const VisParameterInfo& info : model.GetParameters()) {
        VisJSONValue parameter = StreamParameter(material, info);
        if (const VisMaterialTexture* texture = material.GetTexture(info.m_Name)) {
            // The size is read before the append below, so it is the index that the new element
            // will get: 0 for the first texture, 1 for the second. Parameters that share a texture
            // still get an element each. Only a texturable parameter can have a texture, so
            // `parameter` is null or an object here, never a plain value.
            parameter[g_texture] = document[g_textures].Size();
            parameter[g_UVSlot] = VisMaterialEnum::Convert(texture->m_UVSlot);
            document[g_textures].Append(StreamTexture(*texture));

            // The identity too: it tells the parameter's own transform from that of its mapping.
            if (info.m_UvTransformName) {
                entry[info.m_UvTransformName] = VisJSONValue::ArrayOf(texture->m_UvTransform.ToArray());
            }
        }
        // A parameter with nothing set is left out of the document, and so is still unset after
        // reading.
        if (!parameter.IsNULL()) entry[info.m_Name] = std::move(parameter);
    }
    WriteJSON(document);
}

VisJSONValue VisMaterialSerializer::StreamTexture(const VisMaterialTexture& texture) {
    const VEKTextureSampler& sampler = texture.m_Sampler;
    VisJSONValue entry;
    if (const int image = AddTexture(texture.m_Texture); image >= 0) entry[g_image] = image;
    entry[g_magFilter] = GetFilterName(sampler.m_MagFilter, sampler.m_MagMipMapMode);
    entry[g_minFilter] = GetFilterName(sampler.m_MinFilter, sampler.m_MipMapMode);
    entry[g_uWrap] = GetWrapModeName(static_cast<int>(sampler.m_WrapU));
    entry[g_vWrap] = GetWrapModeName(static_cast<int>(sampler.m_WrapV));
    // Written only when it differs from a new sampler's colour, which is what UnStreamTexture()
    // starts from when the member is absent.
    if (sampler.m_BorderColor != VEKTextureSampler().m_BorderColor) {
        entry[g_borderColor] = VisJSONValue::ArrayOf(sampler.m_BorderColor.ToArray());
    }
    return entry;
}

Ref<VisMaterial> VisMaterialSerializer::UnStream() {
    // The document is a member because UnStreamTexture() looks up "textures" in it later, and
    // because the next call of ReadJSON() is to find it as it was left.
    ReadJSON(m_ReadDocument);
    // Reads the first material alone. The const view keeps a lookup of a missing member from
    // changing the document.
    const VisJSONValue& entry = std::as_const(m_ReadDocument)[g_materials][0];
    const VisMaterialModel* model = VisMaterialModel::Find(GetModelTypeDesc(entry[g_type].AsString()));
    if (!model) return nullptr;

    Ref<VisMaterial> material = MakeRef<VisMaterial>(*model);
    // The model's table leads and not the document, so members that the model does not name are
    // ignored, such as g_translucency under KWPBR19.
    for (const VisParameterInfo& info : model->GetParameters()) {
        UnStreamParameter(entry[info.m_Name], info, *material);
        // Without the test, a texture given for a parameter that takes none would make
        // SetTexture() report.
        if (info.m_Texturable) UnStreamTexture(entry, info, *material);
    }
    return material;
}

void VisMaterialSerializer::UnStreamTexture(const VisJSONValue& source, const VisParameterInfo& info,
                                            VisMaterial& material) {
    const VisJSONValue& parameter = source[info.m_Name];
    if (!parameter[g_texture].IsInt()) return;
    const int position = parameter[g_texture].AsInt();
    const VisJSONValue& entry = std::as_const(m_ReadDocument)[g_textures][position];
    // Leaving here or below costs the parameter its texture only; its value and coefficients are
    // already set.
    if (!entry) return;

    VisMaterialTexture texture{GetTexture(entry[g_image].IsInt() ? entry[g_image].AsInt() : position)};
    // SetTexture() does not look at the pointer, so a null one would be stored and the parameter
    // would count as textured.
    if (!texture.m_Texture) return;

    VEKTextureSampler& sampler = texture.m_Sampler;
    UnStreamFilter(entry[g_magFilter], sampler.m_MagFilter, sampler.m_MagMipMapMode);
    UnStreamFilter(entry[g_minFilter], sampler.m_MinFilter, sampler.m_MipMapMode);
    // Unlike the filters, the wrap modes are assigned in any case, so for an absent or unknown
    // name the sampler gets whatever GetWrapMode() answers.
    sampler.m_WrapU = static_cast<VEKSamplerWrap>(GetWrapMode(entry[g_uWrap].AsStringView()));
    sampler.m_WrapV = static_cast<VEKSamplerWrap>(GetWrapMode(entry[g_vWrap].AsStringView()));
    if (entry[g_borderColor].IsArray()) {
        // A number left out keeps the sampler's, so that three numbers make an opaque colour.
        sampler.m_BorderColor =
            VEKVisColorf::From(entry[g_borderColor].AsFloats(sampler.m_BorderColor.ToArray()).data());
    }
    // Without a text the slot stays eDefault, whereas a text that names no slot gives eNone.
    if (parameter[g_UVSlot].IsString()) {
        texture.m_UVSlot = VisMaterialEnum::Convert(parameter[g_UVSlot].AsStringView());
    }
    // The transform lies in the material's entry, next to the parameter. Reading it only for rows
    // that name one keeps the identity elsewhere, which SetTexture() insists on.
    if (info.m_UvTransformName && source[info.m_UvTransformName].IsArray()) {
        texture.m_UvTransform = VEKUvTransform::From(source[info.m_UvTransformName].AsFloats<6>());
    }
    material.SetTexture(info.m_Name, std::move(texture));
}
