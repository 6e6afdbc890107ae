// The light sources of a streamer-based scene.
#include "format/keys/Vis4QVRStreamer.h"
#include "reader/LightBuilder.h"
#include "reader/streamer/Vis4QVRSceneGraph.h"

using namespace VEK4QVRStructs;

namespace {

// Null for every kind but point, spot and directional.
Ref<VEK3DLightSourceRep> ReadLightSource(const Vis4QVRStreamer& keys, const VisJSONValue& entry,
                                         const VisJSONValue& instance) {
    Light light;
    // A light whose type cannot be read is treated like an environment light: no light source and
    // no report from here.
    if (!keys.GetLightType(entry, light.m_Type) || light.m_Type == eEnvironmentLight) return nullptr;

    // Set before the getters run, so a light without these keys starts from strength 1 and white.
    light.m_EmissionValue = 1;
    light.m_EmissionColor = {1, 1, 1};
    keys.GetLightEmissionValue(entry, light.m_EmissionValue);
    keys.GetLightEmissionColor(entry, light.m_EmissionColor);
    // Point and spot lights have separate getters for the emission mode; a directional light keeps
    // the initial mode of Light.
    if (light.m_Type == ePointLight) keys.GetPointLightEmissionMode(entry, light.m_EmissionMode);
    if (light.m_Type == eSpotLight) {
        keys.GetSpotLightEmissionMode(entry, light.m_EmissionMode);
        keys.GetLightCutoffAngle(entry, light.m_CutoffAngle);
        keys.GetLightFalloffAngle(entry, light.m_FalloffAngle);
    }
    // Shadows belong to the instance and not to the light, so two instances of one light can
    // differ in this.
    bool castShadows = false;
    keys.GetLightInstanceCastShadows(instance, castShadows);
    return CreateLightSource(light, castShadows);
}

// Hands each instance's light source and matrix, which may be null, to `place`. An instance whose light is
// no entry ends the list with false.
template <class Place>
bool ReadLightInstances(const Vis4QVRStreamer& keys, const VisJSONValue& root, const VisJSONValue& instances,
                        Place place) {
    const VisJSONValue& lights = keys.GetLights(root);
    // Missing lights pass because a scene without instances needs none. They matter only once an
    // instance names a light.
    if (!CheckTrue(lights.IsArray() || !lights, "lights.IsArray() || !lights")) return false;

    for (const VisJSONValue& instance : instances.Elements()) {
        CheckTrue(instance.IsObject(), "currJSON.IsObject()");
        unsigned index = 0;
        // An instance that names no light is reported and skipped, and the rest are still read.
        if (!CheckTrue(keys.GetLightInstanceLight(instance, index), "0")) continue;
        if (!CheckTrue(lights[index].IsObject(), "lightJSON.IsObject()")) return false;

        Ref<VEK3DLightSourceRep> rep = ReadLightSource(keys, lights[index], instance);
        if (!rep) continue;
        Matrix4f elements = kIdentity<float>;
        const bool hasMatrix = keys.GetLightInstanceMatrix(instance, elements);
        // The matrix lives only for this pass of the loop, so `place` has to use or copy it during
        // the call and must not keep the pointer.
        const VEK4x4Matrix matrix(elements);
        place(std::move(rep), hasMatrix ? &matrix : nullptr);
    }
    return true;
}

}  // namespace

bool Vis4QVRSceneGraph::AddLightInstances(VEKRep& root) {
    const VisJSONValue& instances = m_pStreamer->GetLightInstances(*m_pJSONRoot);
    // A missing instance list gives false here, without a report, whereas LoadLights lets it pass
    // its check.
    if (!instances || !CheckTrue(instances.IsArray(), "lightInstances.IsArray()")) return false;

    // The placement goes to the bag that holds the light, and the light source itself stays
    // unplaced. Without a matrix the bag is left as AttachLight returns it.
    const auto attach = [&root](Ref<VEK3DLightSourceRep> rep, const VEK4x4Matrix* matrix) {
        VEK3DBagRep& bag = AttachLight(std::move(rep), root);
        if (matrix) bag.SetMatrix(*matrix);
    };
    return ReadLightInstances(*m_pStreamer, *m_pJSONRoot, instances, attach);
}

bool Vis4QVRSceneGraph::LoadLights(std::vector<Ref<VEK3DLightSourceRep>>& lights) {
    if (!IsReady()) return false;
    const VisJSONValue& instances = m_pStreamer->GetLightInstances(*m_pJSONRoot);
    if (!CheckTrue(instances.IsArray() || !instances, "lightInstances.IsArray() || !lightInstances")) {
        return false;
    }

    const auto append = [&lights](Ref<VEK3DLightSourceRep> rep, const VEK4x4Matrix* matrix) {
        // There is no bag in a plain list, so the placement is written into the light itself. The
        // position is the matrix translation and the direction is the negated axis 2. Normalizing
        // removes any scale: an axis of (0, 0, 2) gives the direction (0, 0, -1).
        if (matrix) {
            SetUpAndRight(*rep, *matrix);
            rep->SetLocationParameters(VEKMathPointf(matrix->GetTranslation()),
                                       VEKMathDirectionf(-matrix->GetAxis(2)).Normalized());
        }
        lights.push_back(std::move(rep));
    };
    // Success means one light for each instance. With three instances of which one is an
    // environment light, two lights are appended and the result is false, yet both stay in the
    // list. The count also assumes that the list came in empty.
    return ReadLightInstances(*m_pStreamer, *m_pJSONRoot, instances, append) &&
           lights.size() == instances.Size();
}
