/*
 * Turns a JSON material entry into a material application and keeps the result in a cache by
 * material index. GetMaterial looks the entry up and calls CreateMaterial on the first request for
 * that index. CreateMaterial lets ReadMaterialKind pick the road: Phong is built here from a
 * PhongDescription, while the other accepted kinds go to the document's resource importer. The
 * small Read helpers turn the streamer's getters into optionals, or into -1 for an index.
 */
#include "reader/streamer/StreamerMaterials.h"

#include "format/keys/Vis4QVRStreamer.h"
#include "reader/MaterialEntry.h"
#include "reader/PhongMaterial.h"
#include "reader/ReaderSwitches.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

using namespace VEK4QVRStructs;

namespace {

using ColorGetter = bool (Vis4QVRStreamer::*)(const VisJSONValue&, std::span<float, 3>) const;
using FloatGetter = bool (Vis4QVRStreamer::*)(const VisJSONValue&, float&) const;
using IndexGetter = bool (Vis4QVRStreamer::*)(const VisJSONValue&, unsigned&) const;

std::optional<VEKMathVectorf> Read(const Vis4QVRStreamer& keys, ColorGetter get,
                                   const VisJSONValue& material) {
    // An unread color becomes nullopt, so the zeros in this buffer can't be taken for black.
    Float3 color{};
    return (keys.*get)(material, color) ? std::optional(VEKMathVectorf::From(color.data())) : std::nullopt;
}

std::optional<float> Read(const Vis4QVRStreamer& keys, FloatGetter get, const VisJSONValue& material) {
    float value = 0;
    return (keys.*get)(material, value) ? std::optional(value) : std::nullopt;
}

// Yields -1 for an index that could not be read, so callers test for >= 0: a stored 3 comes back
// as 3, a missing key as -1.
std::int32_t Read(const Vis4QVRStreamer& keys, IndexGetter get, const VisJSONValue& material) {
    unsigned index = 0;
    return (keys.*get)(material, index) ? static_cast<std::int32_t>(index) : -1;
}

// The material's transparent flag goes along with the image request. A missing image gives an
// empty PhongTexture, while filter and wrap keys may be missing, as their results are not tested.
PhongTexture ReadTexture(const StreamerDocument& document, std::int32_t index, const VisJSONValue& material) {
    const Vis4QVRStreamer& keys = document.m_Keys;
    const VisJSONValue& entry = keys.GetTextures(document.m_Root)[index];
    if (!CheckTrue(entry.IsObject(), "texJSON.IsObject()")) return {};

    bool transparent = false;
    keys.GetMaterialTransparent(material, transparent);
    PhongTexture texture;
    texture.m_spImage = document.m_Resources.CreateTexturePixelImage(index, transparent);
    if (!CheckPointer(texture.m_spImage, "tex")) return {};

    keys.GetTextureMagFilter(entry, texture.m_MagFilter);
    keys.GetTextureMinFilter(entry, texture.m_MinFilter);
    keys.GetTextureWrapU(entry, texture.m_WrapU);
    keys.GetTextureWrapV(entry, texture.m_WrapV);
    return texture;
}

}  // namespace

// An entry with extensions counts as eKWPBR19 whatever the wrapped material says; a wrapped kind
// other than ePhysical just raises a report. Without extensions, nullopt means the type could not
// be read.
std::optional<MaterialKind> ReadMaterialKind(const Vis4QVRStreamer& keys, const VisJSONValue& material) {
    MaterialKind kind{};
    if (!Vis4QVRStreamer::HasExtensions(material)) {
        return keys.GetMaterialType(material, kind) ? std::optional(kind) : std::nullopt;
    }
    const bool isRead = keys.GetMaterialType(GetWrappedMaterial(material), kind);
    CheckTrue(isRead && kind == MaterialKind::ePhysical,
              "matType == VEK4QVRStructs::MaterialKind::ePhysical");
    return MaterialKind::eKWPBR19;
}

BasicAppearance ReadColorAndWidth(const Vis4QVRStreamer& keys, const VisJSONValue& material,
                                  std::optional<MaterialKind> kind) {
    BasicAppearance appearance;
    appearance.m_Color = Read(keys, &Vis4QVRStreamer::GetMaterialDiffuse, material);
    appearance.m_Opacity = Read(keys, &Vis4QVRStreamer::GetMaterialOpacity, material).value_or(1.0f);
    if (kind == MaterialKind::eLineBasic) {
        appearance.m_LineWidth = Read(keys, &Vis4QVRStreamer::GetMaterialLineWidth, material);
    }
    return appearance;
}

const VEKMaterialApplication* StreamerMaterialCache::GetMaterial(const StreamerDocument& document,
                                                                 std::int32_t index) {
    const VisJSONValue& material = document.m_Keys.GetMaterials(document.m_Root)[index];
    if (!CheckTrue(!!material, "!!mat")) return nullptr;

    // try_emplace puts a null entry in first, so a material that can't be built stays null and is
    // not tried again; later requests still report it through the check below.
    const auto [known, isNew] = m_Applications.try_emplace(index);
    if (isNew) known->second = CreateMaterial(document, material);
    CheckPointer(known->second, "ret");
    return known->second.Get();
}

Ref<VEKMaterialApplication> StreamerMaterialCache::CreateMaterial(const StreamerDocument& document,
                                                                  const VisJSONValue& material) const {
    const bool usesPhysicalMaterial = UsesPhysicalMaterial();
    const std::optional<MaterialKind> kind = ReadMaterialKind(document.m_Keys, material);
    // This compare relies on the order of MaterialKind: values below ePhong give no application,
    // and GetMaterial then stores and reports the null.
    if (!kind || *kind < MaterialKind::ePhong) return nullptr;
    if (*kind == MaterialKind::ePhong) return CreatePhongMaterial(document, material);
    // With the switch off, a physical material falls through to LoadVisMaterial together with the
    // remaining kinds.
    if (*kind == MaterialKind::ePhysical && usesPhysicalMaterial) {
        return document.m_Resources.LoadSGPhysicalMaterial(material);
    }
    return document.m_Resources.LoadVisMaterial(material, *kind);
}

Ref<VEKMaterialApplication> StreamerMaterialCache::CreatePhongMaterial(const StreamerDocument& document,
                                                                       const VisJSONValue& material) const {
    const Vis4QVRStreamer& keys = document.m_Keys;
    PhongDescription phong;
    const std::int32_t diffuseMap = Read(keys, &Vis4QVRStreamer::GetMaterialDiffuseMap, material);
    const std::int32_t envMap = Read(keys, &Vis4QVRStreamer::GetMaterialEnvMap, material);
    // The diffuse map wins. With diffuseMap 2 and envMap 5, the clash is reported, texture 2 is
    // read and m_MapsEnvironment is left as it was.
    if (diffuseMap >= 0) {
        CheckTrue(envMap < 0, m_BothMapsReport);
        phong.m_Texture = ReadTexture(document, diffuseMap, material);
    } else if (envMap >= 0) {
        phong.m_Texture = ReadTexture(document, envMap, material);
        phong.m_MapsEnvironment = true;
    }
    phong.m_Ambient = Read(keys, &Vis4QVRStreamer::GetMaterialAmbient, material);
    phong.m_Diffuse = Read(keys, &Vis4QVRStreamer::GetMaterialDiffuse, material);
    phong.m_Specular = Read(keys, &Vis4QVRStreamer::GetMaterialSpecular, material);
    phong.m_Opacity = Read(keys, &Vis4QVRStreamer::GetMaterialOpacity, material);
    phong.m_Shininess = Read(keys, &Vis4QVRStreamer::GetMaterialShininess, material);
    // The leading :: selects the free function; without it the name would resolve to this member.
    return ::CreatePhongMaterial(phong);
}
