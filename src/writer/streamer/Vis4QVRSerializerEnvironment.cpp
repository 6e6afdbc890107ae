// The lights, cameras and ambiance of the version serializers. Below 3.1 the streamer refuses their keys.
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/scene/VEKSupport.h"
#include "writer/AmbianceWriter.h"
#include "writer/CameraWriter.h"
#include "writer/LightWriter.h"
#include "writer/streamer/Vis4QVRSerializerVersions.h"

namespace {

// This road gives every spot a hard edge.
constexpr float kFalloffAngle = 0;

// On this road every light shines against the third axis, and its own up and right vectors are not used.
VEK4x4Matrix GetLocalMatrix(const VEK3DLightSourceRep& light) {
    // The third axis is the negated direction: a light along (0, 0, -1) gets the axis (0, 0, 1).
    const VEKMathDirectionf direction = light.GetLocationParameters().m_Direction.Normalized();
    return MakeLightMatrix(light, ComputeUpAndRight(direction, {1, 0, 0}, {0, 1, 0}), -direction);
}

}  // namespace

bool Vis4QVRSerializer_2_3::WriteLight(const VEKRep* rep) {
    const auto* light = RepCast<VEK3DLightSourceRep>(rep);
    if (!light) return false;
    // Refused before the first append, so no light is left without its instance.
    if (light->GetType() == VEKLightSourceType::eArea) return ReportFailure("area lights are not written");

    Vis4QVRStreamer& keys = *m_spStreamer;
    VisJSONValue& instances = keys.GetLightInstancesMutable();
    VisJSONValue& lights = keys.GetLightsMutable();
    // The instance entry is made from the lights array, so the light has to be in it first.
    lights.Append(MakeLightEntry(keys, *light, kFalloffAngle));
    // The light's own matrix stands on the left and the matrix that the walk has reached on the
    // right; the order changes the result.
    instances.Append(MakeLightInstanceEntry(keys, lights, light->GetShadowFlag(),
                                            GetLocalMatrix(*light) * m_Walk.m_CurrentMatrix));
    return true;
}

// A support without an active 3D viewpoint counts as done and gives 1. Only a viewpoint without a
// root rep gives -1.
int Vis4QVRSerializer_2_3::WriteSupportLights(const VEKSupport& support) {
    const VEK3DViewpoint* viewpoint = FindActive3DViewpoint(&support);
    if (!viewpoint) return 1;
    if (!CheckPointer(viewpoint->GetRootRep(), "rootRep")) return -1;
    // Only direct children are visited. Those that are no lights give false, which is ignored
    // here.
    for (const VEKRep* child : viewpoint->GetRootRep()->GetChildren()) WriteLight(child);
    return 1;
}

int Vis4QVRSerializer_2_3::WriteCamera(const VEK3DViewpoint& viewpoint) {
    Vis4QVRStreamer& keys = *m_spStreamer;
    VisJSONValue& cameras = keys.GetCamerasMutable();
    WriteCameraKeys(keys, viewpoint, m_Viewport, cameras.Append());
    // The render frame is made from the cameras array and the viewport, so it follows the camera's
    // append.
    keys.GetRenderFramesMutable().Append(MakeRenderFrameEntry(keys, cameras, m_Viewport));

    // Asked anew, since a version without cameras has kept none.
    const auto count = static_cast<int>(keys.GetCamerasMutable().Size());
    // The result of the check is not used: an empty array still returns 0 - 1 = -1.
    CheckTrue(count >= 1, "cameraJSON.Size() >= 1");
    return count - 1;
}

int Vis4QVRSerializer_3_1::WriteCamera(const VEK3DViewpoint& viewpoint) {
    const int camera = Vis4QVRSerializer_3_0::WriteCamera(viewpoint);
    if (camera >= 0) WriteBladeKeys(*m_spStreamer, viewpoint, m_spStreamer->GetCamerasMutable()[camera]);
    return camera;
}

int Vis4QVRSerializer_2_3::WriteSupportCamera(const VEKSupport& support) {
    const VEK3DViewpoint* viewpoint = FindActive3DViewpoint(&support);
    if (!viewpoint) return -1;
    // WriteCamera reads the viewport for the camera and for its render frame, so it is set first.
    m_Viewport = support.GetViewport();
    return WriteCamera(*viewpoint);
}

int Vis4QVRSerializer_3_2::WriteSupportCamera(const VEKSupport& support) {
    const int camera = Vis4QVRSerializer_3_1::WriteSupportCamera(support);
    const VEKVisPostEffects* effects = support.GetLetter().GetResultPostEffects();
    // The effects go into the camera entry written above. With -1 there is no entry to index, and
    // a support may have no effects.
    if (camera >= 0 && effects) WritePostEffects(m_spStreamer->GetCamerasMutable()[camera], *effects);
    return camera;
}

void Vis4QVRSerializer_3_2::WritePostEffects(VisJSONValue& camera, const VEKVisPostEffects& effects) {
    WritePostEffectKeys(*m_spStreamer, effects, *this, camera);
}

int Vis4QVRSerializer_3_1::WriteAmbiance(const VEKVisAmbiance& ambiance) {
    const auto addGroundMaterial = [this](VEKGraphicMaterial* material) {
        // The writer hands over a bare material, so it is wrapped to enter through the common
        // dispatch. The wrapper lives only for this call.
        const VEKMaterialApplication application(material);
        return WriteMaterialApplication(&application, true);
    };
    AmbianceWriter(ambiance, *this, *m_spStreamer)
        .Write(addGroundMaterial, AmbianceWriter::IdentityMatrix::eWritten);
    return 1;
}
