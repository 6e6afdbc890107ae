/*
 * Opens a streamer-based scene, or loads just its cameras or lights, from separate entries or from
 * one buffer. Each call creates its own loader, has it produce the JSON root and passes both to a
 * temporary scene graph, so nothing is kept between calls.
 */
#include "reader/streamer/l_Vis4QVRReader.h"

#include "host/system/VEKCheck.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"
#include "reader/streamer/Vis4QVRSceneGraph.h"

namespace {

std::shared_ptr<Vis4QVRResourceImporter> CreateLoader(const DocumentInput& input) {
    const auto* entries = std::get_if<EntryArrays>(&input);
    // The flag given to Create and the setter called below depend on the same test and have to
    // agree.
    auto loader = Vis4QVRResourceImporter::Create(entries != nullptr);
    if (entries) {
        loader->SetFiles(entries->m_pEntryNames, entries->m_pEntryDatas, entries->m_pEntrySizes,
                         entries->m_EntryCount);
    } else {
        // std::get throws if the input holds anything but a span, so entries have to be handled
        // before.
        const auto buffer = std::get<std::span<const char>>(input);
        loader->SetBuffer(buffer.data(), buffer.size());
    }
    return loader;
}

template <class List>
bool Load(const DocumentInput& input, bool (Vis4QVRSceneGraph::*load)(List&), List& list) {
    const auto loader = CreateLoader(input);
    const auto root = loader->LoadJSONRoot();
    // The null test comes first so that no scene graph is made without a root. The temporary graph
    // lives to the end of the expression, which covers the call through the member pointer.
    return CheckPointer(root, "jsonRoot.get()") && (Vis4QVRSceneGraph(loader, root).*load)(list);
}

}  // namespace

bool l_Vis4QVRReader::Open(const DocumentInput& input, SceneSlots& scene) const {
    const auto loader = CreateLoader(input);
    const auto root = loader->LoadJSONRoot();
    // For entries it is the scene graph that reports a missing root.
    if (!std::holds_alternative<EntryArrays>(input) && !CheckPointer(root, "jsonRoot.get()")) return false;
    // For entries the root can still be null at this point, unlike in Load.
    return Vis4QVRSceneGraph(loader, root)
        .Build(scene.m_pRootOut, scene.m_pAmbianceOut, scene.m_pViewpointOut, scene.m_pPostEffectsOut);
}

bool l_Vis4QVRReader::LoadCamera(const DocumentInput& input,
                                 std::vector<Ref<VEK3DViewpoint>>& viewpoints) const {
    return Load(input, &Vis4QVRSceneGraph::LoadCameras, viewpoints);
}

bool l_Vis4QVRReader::LoadLight(const DocumentInput& input,
                                std::vector<Ref<VEK3DLightSourceRep>>& lights) const {
    return Load(input, &Vis4QVRSceneGraph::LoadLights, lights);
}
