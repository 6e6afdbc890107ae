// The lights, the view and the ambiance of a template-based scene.
#include "format/VEK4QVRTemplate.h"
#include "host/system/VEKCheck.h"
#include "reader/AmbianceBuilder.h"
#include "reader/CameraBuilder.h"
#include "reader/LightBuilder.h"
#include "reader/template/VEK4QVRSceneGraph.h"

using namespace VEK4QVRStructs;

namespace {

// A perspective camera whose focal length is not above this is built without one, so a stored 0
// leaves m_FocalLength unset.
constexpr double kMinFocalLength = 1e-5;

// On this road only a spot shines against the third axis of its matrix.
VEKMathDirectionf GetDirection(const Light& light, const VEK4x4Matrix& matrix) {
    const VEKMathDirectionf axis(matrix.GetAxis(2));
    return light.m_Type == eSpotLight ? -axis : axis;
}

// Hands each instance whose light is an entry to `place`, with its light source, which may be null.
template <class Place>
void ReadLightInstances(const VEK4QVRTemplate& document, Place place) {
    for (const LightInstance& instance : document.m_LightInstances) {
        const Light* light = document.GetLight(instance.m_Light);
        // An instance that names no light entry never reaches `place`, which is how LoadLights can
        // end up with fewer lights than instances.
        if (!light) continue;
        place(CreateLightSource(*light, instance.m_CastShadows), *light, VEK4x4Matrix(instance.m_Matrix));
    }
}

Ref<VEK3DViewpoint> CreateViewpoint(const Camera& camera, float unitScale) {
    CameraValues values;
    values.m_Type = camera.m_Type;
    values.m_Matrix = camera.m_Matrix;
    values.m_SensorSize = camera.m_SensorSize;
    // With automatic planes m_NearFar stays unset, whatever numbers the entry holds.
    if (!camera.m_AutoNearFar) values.m_NearFar = camera.m_NearFar;
    if (camera.m_Type == ePerspective) {
        if (camera.m_FocalLength > kMinFocalLength) values.m_FocalLength = camera.m_FocalLength;
        values.m_FocusDistance = camera.m_FocusDistance;
        values.m_Aperture = camera.m_Aperture;
        values.m_Blades = camera.m_Blades;
        values.m_BladeRotation = camera.m_BladeRotation;
    } else {
        // An orthographic view takes its size from the second, vertical part of the scale alone;
        // the horizontal part is not read.
        values.m_HeightScale = camera.m_Scale[1];
    }
    return BuildViewpoint(values, unitScale);
}

Ref<VEKVisPostEffects> CreatePostEffects(const Camera& camera, ImageTextureSource& images) {
    // The three effects held by pointer are absent when null, and the colour grading table when
    // its index is -1. A camera with none of the four gives null, which CreateActiveView takes as
    // a sign to leave the caller's effects alone.
    const bool hasEffects =
        camera.m_pToneMapper || camera.m_pBloom || camera.m_pVignetting || camera.m_ColorGrading != -1;
    return hasEffects ? BuildPostEffects(camera, images) : nullptr;
}

}  // namespace

void VEK4QVRSceneGraph::AddLightInstances(VEKRep& root) {
    const auto attach = [&root](Ref<VEK3DLightSourceRep> rep, const Light& light,
                                const VEK4x4Matrix& matrix) {
        // The scene drops a light whose source could not be made, where LoadLights keeps an empty
        // place for it.
        if (!rep) return;
        SetUpAndRight(*rep, matrix);
        rep->SetLocationParameters(VEKMathPointf(matrix.GetTranslation()), GetDirection(light, matrix));
        AttachLight(std::move(rep), root);
    };
    ReadLightInstances(*m_pDocument, attach);
}

bool VEK4QVRSceneGraph::LoadLights(std::vector<Ref<VEK3DLightSourceRep>>& lights) {
    const auto load = [&lights](Ref<VEK3DLightSourceRep> rep, const Light& light,
                                const VEK4x4Matrix& matrix) {
        if (CheckPointer(rep, "lightRep")) {
            SetUpAndRight(*rep, matrix);
            rep->SetLocationParameters(VEKMathPointf(matrix.GetTranslation()),
                                       GetDirection(light, matrix).Normalized());
        }
        lights.push_back(std::move(rep));  // Also when null, which keeps the instances' positions.
    };
    ReadLightInstances(*m_pDocument, load);
    // True only when each instance's light had an entry, provided the list came in empty. With 3
    // instances of which one names no entry, 2 are pushed and the result is false; a null source
    // still counts.
    return lights.size() == m_pDocument->m_LightInstances.size();
}

void VEK4QVRSceneGraph::CreateActiveView(Ref<VEK3DViewpoint>& viewpoint,
                                         Ref<VEKVisPostEffects>& postEffects) {
    const RenderFrame* frame = m_pDocument->GetRenderFrame(m_pDocument->GetActiveRenderFrame());
    // A document without an active frame, or a frame without a camera, is an ordinary case:
    // nothing is reported and both outputs keep what the caller put in them.
    if (!frame || frame->m_Camera < 0) return;
    const Camera* camera = m_pDocument->GetCamera(frame->m_Camera);
    if (!CheckPointer(camera, "cameras")) return;

    viewpoint = CreateViewpoint(*camera, m_UnitScale);
    if (Ref<VEKVisPostEffects> effects = CreatePostEffects(*camera, *m_pDocument)) postEffects = effects;
}

// The cameras take the m_UnitScale in force at the call, which BuildRoot sets from the document's
// unit.
bool VEK4QVRSceneGraph::LoadCameras(std::vector<Ref<VEK3DViewpoint>>& viewpoints) {
    for (const Camera& camera : m_pDocument->m_Cameras)
        viewpoints.push_back(CreateViewpoint(camera, m_UnitScale));
    // A difference is only reported, and the result stays true. The whole list is counted, so
    // viewpoints that were in it before the call also make the sizes differ.
    CheckTrue(m_pDocument->m_Cameras.size() == viewpoints.size(), "nbCameras == oViewPoints.size()");
    return true;
}

bool VEK4QVRSceneGraph::CreateAmbiance(Ref<VEKVisAmbiance>& ambiance) {
    const Ambiance* record = m_pDocument->GetAmbiance();
    if (!record) return false;
    // The name alone decides a predefined ambiance: the transform, background, ground and lights
    // of its entry are not read.
    if (record->m_IsPredefined) {
        ambiance = VEKVisAmbiance::Create(record->m_Name.c_str());
        return true;
    }

    ambiance = VEKVisAmbiance::Create(nullptr);
    ambiance->SetTransformation(VEKMathTransformation(record->m_Transform));
    SetBackground(*record, *m_pDocument, *ambiance);
    SetBackgroundGeometry(*record, *ambiance);
    SetGround(*record, *ambiance);
    // The environment light is left out when its entry is missing, whereas the directional lights
    // below are passed on even then, with a null light.
    if (const std::optional<LightInstance>& instance = record->m_pEnvironmentLight) {
        if (const Light* light = m_pDocument->GetLight(instance->m_Light)) {
            SetEnvironmentLight(*light, *instance, *m_pDocument, *ambiance);
        }
    }
    for (const LightInstance& instance : record->m_DirectionalLights) {
        AddDirectionalLight(m_pDocument->GetLight(instance.m_Light), instance, *ambiance);
    }
    return true;
}
