/*
 * Makes material applications, graphic attributes and light maps from the document's material and
 * texture entries. GetMaterial is the way to an application: it keeps what CreateMaterial returns
 * in m_MaterialCache under the material's index, so meshes that name one index share one
 * application. LoadMaterials gives out new applications built from the cached ones.
 * AddNodeLightMap looks in the same cache to see whether a mesh wears its node's material, so that
 * material has to have gone through GetMaterial before.
 */
#include <string_view>

#include "format/VEK4QVRMaterials.h"
#include "format/VEK4QVRTemplate.h"
#include "host/material/VisTextureFactory.h"
#include "host/system/VEKCheck.h"
#include "reader/BasicAppearance.h"
#include "reader/LightMap.h"
#include "reader/PhongMaterial.h"
#include "reader/ReaderSwitches.h"
#include "reader/template/VEK4QVRSceneGraph.h"

using namespace VEK4QVRStructs;

namespace {

template <class Value>
std::optional<Value> Find(const Material::ByKey<Value>& values, std::string_view key) {
    for (const auto& [name, value] : values) {
        if (name == key) return value;
    }
    return std::nullopt;
}

bool GetMaterialBool(const Material& material, std::string_view key) {
    return Find(material.m_Bools, key).value_or(false);
}

std::optional<float> GetMaterialFloat(const Material& material, std::string_view key) {
    return Find(material.m_Floats, key);
}

// "color" falls back on "diffuse".
std::optional<VEKMathVectorf> GetMaterialColor(const Material& material, std::string_view key) {
    const std::optional<VEKMathVectorf> color = Find(material.m_Colors, key);
    // The condition groups as (color || key != "color"), so only a missing "color" leads to the
    // second lookup. A missing "ambient" or "specular" comes back empty.
    return color || key != "color" ? color : Find(material.m_Colors, "diffuse");
}

std::int32_t GetMaterialTexture(const Material& material, std::string_view key) {
    return Find(material.m_TextureMaps, key).value_or(-1);
}

PhongDescription DescribePhongMaterial(VEK4QVRTemplate& document, const Material& material) {
    PhongDescription phong;
    const std::int32_t diffuseMap = GetMaterialTexture(material, "diffuseMap");
    const std::int32_t envMap = GetMaterialTexture(material, "envMap");
    // The description has room for one texture, and the diffuse map goes before the environment
    // map. With no diffuseMap (-1) and envMap 5 the index is 5; with neither it is -1.
    const std::int32_t index = diffuseMap >= 0 ? diffuseMap : envMap;
    if (const Texture* texture = document.GetTexture(index)) {
        phong.m_Texture = {document.CreateTexturePixelImage(index, GetMaterialBool(material, "transparent")),
                           texture->m_MagFilter, texture->m_MinFilter, texture->m_WrapU, texture->m_WrapV};
    }
    phong.m_MapsEnvironment = envMap >= 0;
    phong.m_Ambient = GetMaterialColor(material, "ambient");
    phong.m_Diffuse = GetMaterialColor(material, "color");
    phong.m_Specular = GetMaterialColor(material, "specular");
    phong.m_Opacity = GetMaterialFloat(material, "opacity");
    phong.m_Shininess = GetMaterialFloat(material, "shininess");
    return phong;
}

BasicAppearance DescribeAppearance(const Material& material) {
    BasicAppearance appearance;
    // A missing flag reads as false, so an entry without a "visible" key comes out as not visible.
    appearance.m_Visible = GetMaterialBool(material, "visible");
    appearance.m_DoubleSided = material.m_DoubleSided;
    appearance.m_Transparent = GetMaterialBool(material, "transparent");
    appearance.m_Color = GetMaterialColor(material, "color");
    appearance.m_Opacity = GetMaterialFloat(material, "opacity").value_or(1.0f);
    if (material.m_Kind == MaterialKind::eLineBasic)
        appearance.m_LineWidth = GetMaterialFloat(material, "lineWidth");
    return appearance;
}

}  // namespace

bool VEK4QVRSceneGraph::LoadMaterials(std::vector<Ref<VEKMaterialApplication>>& applications) {
    for (std::int32_t index = 0; index < m_pDocument->GetMaterialCount(); ++index) {
        // Materials without an application are passed over, so a position in the list matches a
        // material index only while none has been skipped.
        if (const VEKMaterialApplication* application = GetMaterial(index)) {
            // A new application for the caller, so that the one in the cache stays with the scene
            // graph.
            applications.push_back(MakeRef<VEK4QVRMaterialApplication>(*application));
        }
    }
    // A shortfall is reported but does not fail the load.
    CheckTrue(m_pDocument->m_Materials.size() == applications.size(), "nbMat == oMatApp.size()");
    return true;
}

bool VEK4QVRSceneGraph::LoadTextures(std::vector<IVisTexturePtr>& textures) {
    for (const Texture& record : m_pDocument->m_Textures) {
        // A texture whose image can't be had is skipped, which moves the later ones forward in the
        // list; the check below reports the difference in number.
        if (IVisTexturePtr texture = m_pDocument->GetImageTexture(record.m_Image, false)) {
            textures.push_back(std::move(texture));
        }
    }
    CheckTrue(m_pDocument->m_Textures.size() == textures.size(), "nbTextures == oTextures.size()");
    return true;
}

const VEKMaterialApplication* VEK4QVRSceneGraph::GetMaterial(std::int32_t index) {
    const Material* material = m_pDocument->GetMaterial(index);
    if (!material) return nullptr;
    // The lookup adds a place for the index even when CreateMaterial then returns null. Such a
    // place is tried again at the next call, and code that searches the cache must test the value
    // as well as the key. The pointer returned belongs to the cache.
    Ref<VEKMaterialApplication>& application = m_MaterialCache[index];
    if (!application) application = CreateMaterial(*material);
    return application.Get();
}

Ref<VEKMaterialApplication> VEK4QVRSceneGraph::CreateMaterial(const Material& material) {
    const bool usesPhysicalMaterial = UsesPhysicalMaterial();
    // Relies on the order of the enumeration: kinds before ePhong get no application, and have
    // only the attributes that DescribeAppearance reads.
    if (material.m_Kind < MaterialKind::ePhong) return nullptr;
    if (material.m_Kind == MaterialKind::ePhong)
        return CreatePhongMaterial(DescribePhongMaterial(*m_pDocument, material));

    // The other kinds were made when their entries were read. A "Physical" one followed the switch as it was
    // then, which need not be what this process first saw: it is taken in the form it was made in.
    if (material.m_Kind == MaterialKind::ePhysical && !material.m_pMaterial &&
        (usesPhysicalMaterial || material.m_pPhysicalMaterial)) {
        // This can be null when the switch is on and no physical material was made. It returns
        // ahead of the check below, so that case is not reported.
        return material.m_pPhysicalMaterial;
    }
    CheckPointer(material.m_pMaterial, "mat->m_pMaterial");
    return material.m_pMaterial;
}

bool VEK4QVRSceneGraph::FillNodeAttributes(std::int32_t index, VEKGraphicAttributeSet& attributes) {
    FillGraphicAttributes(attributes, index);
    // The attributes are filled in either way, with the defaults of BasicAppearance when the index
    // names no material; the result tells the two cases apart.
    return m_pDocument->GetMaterial(index) != nullptr;
}

void VEK4QVRSceneGraph::FillGraphicAttributes(VEKGraphicAttributeSet& attributes, std::int32_t index) const {
    const Material* material = m_pDocument->GetMaterial(index);
    ::FillGraphicAttributes(attributes, material ? DescribeAppearance(*material) : BasicAppearance());
}

// The light map joins the material that the node names. Where the mesh does not wear that one, it goes on
// an application without a material.
void VEK4QVRSceneGraph::AddNodeLightMap(VEKSurfacicRep& rep, const Node& node) {
    if (node.m_LightMaps.empty()) return;
    // Only the first light map of a node is used.
    const std::int32_t index = node.m_LightMaps.front();
    const Ref<VEKTexturePixelImage> image = m_pDocument->CreateTexturePixelImage(index, false);
    if (!image) return;

    const VEKMaterialApplication empty;
    const VEKMaterialApplication* target = &empty;
    if (const VEKMaterialApplication* own = rep.GetMaterialApplication()) {
        // Searched rather than fetched through GetMaterial, so nothing is made here. A mesh with
        // an application whose node's material is not in the cache is reported and gets no light
        // map from the node.
        const auto cached = m_MaterialCache.find(node.m_Material);
        if (!CheckTrue(cached != m_MaterialCache.end() && cached->second, "cachedMat")) return;
        // Compared by graphic material, not by application, so that two applications sharing one
        // material count as the same.
        if (own->GetGraphicMaterial() == cached->second->GetGraphicMaterial()) target = own;
    }

    // One texture is made for each light map index and shared by the nodes that name it.
    IVisTexturePtr& texture = m_LightMapTextures[index];
    if (!texture) texture = VisTextureFactory::CreateTexture(image.Get());
    const Texture* record = m_pDocument->GetTexture(index);
    AddLightMap(rep, *target, texture,
                record ? ToUvTransform(record->m_Mapping.m_UvTransform) : kIdentityUvTransform);
}

// The mesh gets a copy of the material in force, so the ancestor keeps it for the meshes beside this one.
void VEK4QVRSceneGraph::AddInheritedLightMap(VEKSurfacicRep& rep, std::int32_t material) {
    const Material* record = m_pDocument->GetMaterial(material);
    // Most of the work hangs on the material in force having a light map of its own; without one
    // the rep is left as it is.
    if (!record || !record->m_pLightMap) return;

    // A mesh has an application of its own only when it put the material in force itself.
    const VEKMaterialApplication* own = rep.GetMaterialApplication();
    AddLightMap(rep, own ? *own : *GetMaterial(material),
                VisTextureFactory::CreateTexture(record->m_pLightMap.Get()));
}
