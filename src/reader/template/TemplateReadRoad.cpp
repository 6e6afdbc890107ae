/*
 * Opens a scene, or loads its cameras or lights, by way of a template. Each call reads the input
 * with a local reader and gives the reader's template to a scene graph, but only after the read
 * succeeded.
 */
#include "reader/template/TemplateReadRoad.h"

#include "reader/template/VEK4QVRJSONReaderHelper.h"
#include "reader/template/VEK4QVRSceneGraph.h"

bool TemplateReadRoad::Open(const DocumentInput& input, SceneSlots& scene) const {
    VEK4QVRJSONReaderHelper reader;
    if (!reader.Read(input)) return false;
    // The result of Open depends on the read alone, so true does not promise that every slot is
    // filled.
    VEK4QVRSceneGraph(reader.m_4QVTemplate)
        .Build(scene.m_pRootOut, scene.m_pAmbianceOut, scene.m_pViewpointOut, scene.m_pPostEffectsOut);
    return true;
}

bool TemplateReadRoad::LoadCamera(const DocumentInput& input,
                                  std::vector<Ref<VEK3DViewpoint>>& viewpoints) const {
    VEK4QVRJSONReaderHelper reader;
    // Here the outcome of the scene graph counts too, unlike in Open.
    return reader.Read(input) && VEK4QVRSceneGraph(reader.m_4QVTemplate).LoadCameras(viewpoints);
}

bool TemplateReadRoad::LoadLight(const DocumentInput& input,
                                 std::vector<Ref<VEK3DLightSourceRep>>& lights) const {
    VEK4QVRJSONReaderHelper reader;
    return reader.Read(input) && VEK4QVRSceneGraph(reader.m_4QVTemplate).LoadLights(lights);
}
