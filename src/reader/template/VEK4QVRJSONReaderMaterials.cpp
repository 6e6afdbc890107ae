/*
 * Turns a material entry of the document into a material record. The kind is worked out first and
 * picks one of three routes: basic and Phong materials are copied key by key into lists, a
 * physical one can go to the host's own loader, and the rest are converted through a serializer
 * facade. The light map is read apart from these routes, for any kind. Images and textures must be
 * in the template beforehand, since the texture callback looks them up there.
 */
#include <array>
#include <string>

#include "conversion/VisMaterial4QVRSerializer.h"
#include "format/VEK4QVRMaterials.h"
#include "format/VEK4QVRTexturePixelImage.h"
#include "host/material/VEKSGPhysicalMaterialSerializer2.h"
#include "host/material/VisMaterialStrings.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "reader/ConvertedMaterial.h"
#include "reader/MaterialEntry.h"
#include "reader/ReaderSwitches.h"
#include "reader/template/VEK4QVRJSONReaderContext.h"
#include "reader/template/VEK4QVRPhysicalMaterialCB.h"

using namespace VEK4QVRStructs;

namespace {

// The keys of the basic and Phong kinds, by the type of their values.
constexpr std::string_view kFlagKeys[] = {"visible", "transparent", "sizeAttenuation", "isShininessInSpecMap",
                                          "normalMapFlipY"};
constexpr std::string_view kNumberKeys[] = {"opacity",        "alphaTest",           "size",
                                            "shininess",      "reflectionRatio",     "bumpScale",
                                            "lineWidth",      "glossiness",          "fresnelTransparency",
                                            "clearCoat",      "clearCoatGlossiness", "anisotropy",
                                            "anisotropyAngle"};
constexpr std::string_view kColorKeys[] = {"color", "ambient", "diffuse", "emissive", "specular"};
// "lightMap" is listed as well, so a basic or Phong material keeps its texture number here besides
// the image in m_pLightMap.
constexpr std::string_view kTextureKeys[] = {
    "diffuseMap",  "reflectionRatioMap", "bumpMap",       "normalMap", "specularMap",   "envMap",
    "emissiveMap", "opacityMap",         "glossinessMap", "lightMap",  "anisotropyMap", "anisotropyAngleMap"};

std::optional<MaterialKind> ToMaterialKind(std::string_view type, bool inExtension) {
    if (type == VisMaterialStrings::g_KWPBR19) return MaterialKind::eKWPBR19;
    if (type == VisMaterialStrings::g_KWPBR21) return MaterialKind::eKWPBR21;
    const std::optional<MaterialKind> kind = FromText(kMaterialKinds, type);
    // Inside an extension the plain physical name means eKWPBR19. A name that is not known gives
    // an empty optional, and the caller then keeps the kind the record had.
    return kind == MaterialKind::ePhysical && inExtension ? MaterialKind::eKWPBR19 : kind;
}

// Lets the host's serializer fill the material inside a new holder, then wraps the holder as a
// material application. Textures named in the entry are resolved through the callback.
Ref<VEKMaterialApplication> LoadHostPhysicalMaterial(const VisJSONValue& entry,
                                                     VEKPhysicalMaterialCB& textures) {
    const auto holder = MakeRef<VEK4QVRPhysicalMaterialHolder>();
    VEKSGPhysicalMaterialSerializer2::LoadConfiguration(entry, holder->GetPhysicalMaterial(), textures);
    return MakeRef<VEK4QVRMaterialApplication>(holder.Get());
}

}  // namespace

bool VEK4QVRJSONReaderContext::ReadMaterial(const Json& entry, Material& material) {
    if (!entry.IsObject()) return false;

    if (std::string_view type; GetString(entry, "type", type, eRequired)) {
        material.m_Kind = ToMaterialKind(type, m_InExtension).value_or(material.m_Kind);
    }
    // Starting from both sides makes a material double-sided when its kind has no sides, and also
    // when the required key is missing.
    std::int32_t side = kBothSides;
    if (HasSides(material.m_Kind)) GetInt(entry, "side", side, eRequired);
    material.m_DoubleSided = side == kBothSides;
    // The transparent flag is passed on as keepFormat when the light map's image is fetched.
    material.m_pLightMap = ReadLightMap(entry, entry["transparent"].AsBool());

    // This relies on the order of the enumerators: the basic and Phong kinds must come first, up
    // to ePhong. A new kind put before it would be read key by key.
    if (material.m_Kind <= MaterialKind::ePhong) {
        for (const Json::Member& member : entry.Members()) ReadMaterialKey(entry, member.Name(), material);
    } else if (material.m_Kind == MaterialKind::ePhysical && IsPhysicalMaterialRequested()) {
        material.m_pPhysicalMaterial = LoadHostPhysicalMaterial(entry, *m_pTextureCallback);
    } else {
        // Also the route for ePhysical when the host's physical material is not requested. The
        // facade works on the root and the template as well as the entry.
        VisMaterial4QVRSerializer facade(*m_pRoot, entry, *m_pTargetTemplate, GetSecondSetName());
        material.m_pMaterial = ImportConvertedMaterial(facade, material.m_Kind);
    }
    return true;
}

// Before 3.0 the meshes hold their second set as the legacy one.
const VEKUnicodeString& VEK4QVRJSONReaderContext::GetSecondSetName() const {
    using CoordinateSet = VEKVisTextureCoordinateSet;
    return IsFrom3_0() ? CoordinateSet::s_ExternalTCSet0 : CoordinateSet::s_LegacyUVSet;
}

// Sorts one key into the list that matches its value type. The variables declared in the
// conditions stay in scope down the chain, and a key in none of the four tables is ignored. A
// value its getter refuses is left out of the list, such as a "color" with four numbers.
void VEK4QVRJSONReaderContext::ReadMaterialKey(const Json& entry, std::string_view key, Material& material) {
    if (bool flag = false; IsAmong(kFlagKeys, key)) {
        if (GetBool(entry, key, flag)) material.m_Bools.emplace_back(key, flag);
    } else if (float number = 0; IsAmong(kNumberKeys, key)) {
        if (GetFloat(entry, key, number)) material.m_Floats.emplace_back(key, number);
    } else if (std::array<float, 3> color{}; IsAmong(kColorKeys, key)) {
        if (GetFloatArray(entry, key, color))
            material.m_Colors.emplace_back(key, VEKMathVectorf::From(color.data()));
    } else if (std::int32_t texture = -1; IsAmong(kTextureKeys, key)) {
        if (GetInt(entry, key, texture)) material.m_TextureMaps.emplace_back(key, texture);
    }
}

// Gives null when the entry has no integer "lightMap" or no image can be had. It uses
// m_pTextureCallback without a test, so it must run while Read has the callback set.
Ref<VEKTexturePixelImage> VEK4QVRJSONReaderContext::ReadLightMap(const Json& entry, bool keepFormat) {
    const Json& texture = entry["lightMap"];
    if (!texture.IsInt()) return nullptr;

    // The callback takes its ids as text and turns them back into numbers, so texture 7 travels as
    // "7".
    const std::string id = std::to_string(texture.AsInt());
    Ref<VEKPixelImage> image = m_pTextureCallback->GetTexturePixelImage(id.c_str(), keepFormat);
    // Second attempt, by way of the extracted image, when the template has no pixel image to give.
    if (!image) image = m_pTextureCallback->LoadExtractedImage(id.c_str());
    if (!image) return nullptr;
    return MakeRef<VEK4QVRTexturePixelImage>(*image);
}
