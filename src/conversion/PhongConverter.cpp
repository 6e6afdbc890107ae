/*
 * Translates the Phong model between host keys and a material entry, with kColors driving the
 * colours both ways. Export folds the coefficients into the colours, turns transparency into
 * opacity and hands a texture on to StreamMap, which copies it and its image. Import sets the type
 * and carries the colours over as they stand.
 */
#include "conversion/PhongConverter.h"

#include <utility>

#include "conversion/MaterialEntryKeys.h"
#include "format/VEK4QVREnums.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VisMaterialStrings.h"
#include "host/system/VEKCheck.h"

namespace {

using namespace VisMaterialStrings;

// An entry holds a colour already multiplied by its coefficient.
struct Color {
    const char* m_HostKey;
    const char* m_CoefficientKey;
    const char* m_FormatKey;
};

constexpr Color kColors[] = {{g_AmbientColor, g_AmbientCoeff, "ambient"},
                             {g_DiffuseColor, g_DiffuseCoeff, "color"},
                             {g_SpecularColor, g_SpecularCoeff, "specular"}};

}  // namespace

void PhongConverter::StreamMaterial() {
    const VisJSONValue& material = Source();
    VisJSONValue& entry = Destination();
    entry[MaterialEntryKeys::kType] =
        ToText(VEK4QVRStructs::kMaterialKinds, VEK4QVRStructs::MaterialKind::ePhong);

    for (const Color& color : kColors) {
        if (!material[color.m_HostKey]) continue;
        const VisJSONValue& coefficient = material[color.m_CoefficientKey];
        VEKMaterialColor channels = material[color.m_HostKey].AsFloats<3>();
        // A missing coefficient counts as 1. Diffuse 0.8 with coefficient 0.5 is stored as 0.4,
        // and import hands back 0.4 with no coefficient key.
        for (float& channel : channels) channel *= !coefficient ? 1.0f : coefficient.AsFloat();
        entry[color.m_FormatKey] = VisJSONValue::ArrayOf(channels);
    }

    const VisJSONValue& transparency = material[g_TransparencyCoeff];
    if (!transparency.IsNULL()) entry["opacity"] = 1.0f - transparency.AsFloat();
    if (!material[g_ShininessCoeff].IsNULL()) entry["shininess"] = material[g_ShininessCoeff].AsFloat();
    // The image may do without alpha only when a transparency is given and is exactly 0.
    if (!material[g_Texture].IsNULL()) StreamMap(!transparency || transparency.AsFloat() != 0.0f);
}

void PhongConverter::StreamMap(bool transparent) {
    const VisJSONValue& reference = Source()[g_Texture][g_texture];
    CheckTrue(reference.IsInt(), "objTex[\"texture\"].GetValueType() == VisJSONValue::intValue");
    const int hostIndex = reference.AsInt();

    const bool isEnvironment =
        Source()[g_TextureMapping].AsInt() == static_cast<int>(VEKMappingFunction::eEnvironment);
    // Two index spaces meet here: hostIndex counts the host's textures, index the document's, and
    // the entry must hold the latter.
    const int index = CopyHostTexture(hostIndex);
    Destination()[isEnvironment ? "envMap" : "diffuseMap"] = index;

    // Reading the image needs a host index within the list. Otherwise the entry keeps its
    // reference, but no image is streamed.
    if (CheckTrue(hostIndex >= 0 && std::cmp_less(hostIndex, m_pTextures->size()),
                  "texIndex < iTextures.size()")) {
        StreamImage(hostIndex, transparent, "", GetTexturesMutable()[index]);
    }
}

void PhongConverter::UnStreamMaterial() {
    Destination()[g_type] = g_Phong;
    for (const Color& color : kColors) {
        if (!Source()[color.m_FormatKey].IsNULL())
            Destination()[color.m_HostKey] = Source()[color.m_FormatKey];
    }
}
