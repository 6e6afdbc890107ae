#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "format/PooledMap.h"
#include "host/material/IVisTexture.h"
#include "reader/MeshBuilder.h"
#include "reader/NodeTreeBuilder.h"

class VEK3DLightSourceRep;
class VEK3DViewpoint;
class VEK4QVRTemplate;
class VEKVisAmbiance;
class VEKVisPostEffects;

// Turns an in-memory document into host objects. Serves one call, and the document must outlive it.
class VEK4QVRSceneGraph final : private NodeSource, private MeshSource {
public:
    explicit VEK4QVRSceneGraph(VEK4QVRTemplate& document);

    // Builds the whole scene. An output that the document does not yield is left as it is.
    // The result only tells whether there is an ambiance: the root is always made.
    bool Build(Ref<VEKRep>& root, Ref<VEKVisAmbiance>& ambiance, Ref<VEK3DViewpoint>& viewpoint,
               Ref<VEKVisPostEffects>& postEffects);

    // Each appends to the list.
    bool LoadMaterials(std::vector<Ref<VEKMaterialApplication>>& applications);
    bool LoadTextures(std::vector<IVisTexturePtr>& textures);
    bool LoadCameras(std::vector<Ref<VEK3DViewpoint>>& viewpoints);
    bool LoadLights(std::vector<Ref<VEK3DLightSourceRep>>& lights);

private:
    // Lights, view and ambiance.
    void AddLightInstances(VEKRep& root);
    void CreateActiveView(Ref<VEK3DViewpoint>& viewpoint, Ref<VEKVisPostEffects>& postEffects);
    bool CreateAmbiance(Ref<VEKVisAmbiance>& ambiance);

    // Nodes.
    Ref<VEKRep> BuildRoot();
    std::optional<NodeDescription> ReadNode(std::int32_t index) override;
    void BuildSurfacicRep(VEKSurfacicRep& rep, std::int32_t node, std::int32_t inheritedMaterial) override;

    // Meshes.
    GeometrySources ReadGeometry(std::int32_t index) override;
    TexCoordLayout GetTexCoordLayout(GeometryList geometries) const override;
    std::optional<DrawingGroupSource> ReadDrawingGroup(const VEK4QVRStructs::DrawingGroup& group);

    // Materials and light maps.
    const VEKMaterialApplication* GetMaterial(std::int32_t index) override;
    Ref<VEKMaterialApplication> CreateMaterial(const VEK4QVRStructs::Material& material);
    bool FillNodeAttributes(std::int32_t index, VEKGraphicAttributeSet& attributes) override;
    void FillGraphicAttributes(VEKGraphicAttributeSet& attributes, std::int32_t index) const;
    void AddNodeLightMap(VEKSurfacicRep& rep, const VEK4QVRStructs::Node& node);
    void AddInheritedLightMap(VEKSurfacicRep& rep, std::int32_t material);

    VEK4QVRTemplate* m_pDocument;
    MeshBuilder m_Meshes;
    PooledHashMap<std::int32_t, Ref<VEKMaterialApplication>> m_MaterialCache;
    PooledHashMap<std::int32_t, IVisTexturePtr> m_LightMapTextures;
    float m_UnitScale = 1.0f;  // Millimetres per document unit, once the root is built.
};
