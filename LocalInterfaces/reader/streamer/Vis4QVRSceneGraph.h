#pragma once

#include <memory>
#include <vector>

#include "reader/NodeTreeBuilder.h"
#include "reader/streamer/StreamerMaterials.h"

class VEK3DLightSourceRep;
class VEK3DViewpoint;
class VEKVisAmbiance;
class VEKVisPostEffects;
class Vis4QVRRepBuilder;

// Turns a parsed document into host objects, reading every key through the streamer of its version.
// Serves one call.
class Vis4QVRSceneGraph final : private NodeSource {
public:
    // A null argument or an unsupported version is reported, and every operation then fails.
    Vis4QVRSceneGraph(std::shared_ptr<Vis4QVRResourceImporter> resourceLoader,
                      std::shared_ptr<VisJSONValue> jsonRoot);

    // Builds the whole scene. An output that the document does not yield is left as it is, and a failed
    // build writes none.
    bool Build(Ref<VEKRep>& root, Ref<VEKVisAmbiance>& ambiance, Ref<VEK3DViewpoint>& viewpoint,
               Ref<VEKVisPostEffects>& postEffects);

    // Each appends to the list.
    bool LoadCameras(std::vector<Ref<VEK3DViewpoint>>& viewpoints);
    bool LoadLights(std::vector<Ref<VEK3DLightSourceRep>>& lights);

private:
    // Whether the importer, the root and the streamer are all there. Reports the first that is not.
    bool IsReady() const;

    // Lights, view and ambiance.
    bool AddLightInstances(VEKRep& root);
    void CreateActiveView(Ref<VEK3DViewpoint>& viewpoint, Ref<VEKVisPostEffects>& postEffects);
    Ref<VEK3DViewpoint> CreateActiveViewpoint(unsigned cameraIndex) const;
    Ref<VEKVisPostEffects> CreatePostEffects(unsigned cameraIndex);
    bool CreateAmbiance(Ref<VEKVisAmbiance>& ambiance);

    // Nodes, meshes and materials.
    Ref<VEKRep> BuildRoot();
    const VisJSONValue& GetNode(std::int32_t index) const;
    std::optional<NodeDescription> ReadNode(std::int32_t index) override;
    const VEKMaterialApplication* GetMaterial(std::int32_t index) override;
    bool FillNodeAttributes(std::int32_t index, VEKGraphicAttributeSet& attributes) override;
    Ref<VEKSurfacicRep> CreateNodeRep() override;
    void BuildSurfacicRep(VEKSurfacicRep& rep, std::int32_t node, std::int32_t inheritedMaterial) override;

    std::shared_ptr<Vis4QVRResourceImporter> m_pResLoader;
    std::shared_ptr<VisJSONValue> m_pJSONRoot;
    std::shared_ptr<Vis4QVRStreamer> m_pStreamer;
    std::shared_ptr<Vis4QVRRepBuilder> m_RepBuilder;
    StreamerMaterialCache m_MaterialCache{"envMap < 0"};
    float m_UnitScale = 1.0f;  // Millimetres per document unit, once the root is built.
};
