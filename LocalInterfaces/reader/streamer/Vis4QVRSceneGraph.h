#pragma once

#include <memory>
#include <vector>

#include "host/scene/VEKRep.h"

class VEK3DLightSourceRep;
class VEK3DViewpoint;
class VEKVisAmbiance;
class VEKVisPostEffects;
class Vis4QVRResourceImporter;
class Vis4QVRStreamer;
class VisJSONValue;

// Turns a parsed document into host objects, reading every key through the streamer of its version.
// Serves one call.
class Vis4QVRSceneGraph {
public:
    // A null argument or an unsupported version is reported, and every operation then fails.
    Vis4QVRSceneGraph(std::shared_ptr<Vis4QVRResourceImporter> resourceLoader,
                      std::shared_ptr<VisJSONValue> jsonRoot);
    ~Vis4QVRSceneGraph();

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
    bool CreateAmbiance(Ref<VEKVisAmbiance>& ambiance);

    // Nodes, meshes and materials.
    Ref<VEKRep> BuildRoot();

    std::shared_ptr<Vis4QVRResourceImporter> m_pResLoader;
    std::shared_ptr<VisJSONValue> m_pJSONRoot;
    std::shared_ptr<Vis4QVRStreamer> m_pStreamer;
    float m_UnitScale = 1.0f;  // Millimetres per document unit, once the root is built.
};
