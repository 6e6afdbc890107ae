// The lights, cameras and ambiance of the template-based writer. It writes them with the keys of the latest
// version, whatever the document's own.
#include "format/keys/Vis4QVRStreamerVersions.h"
#include "host/scene/VEKSupport.h"
#include "writer/AmbianceWriter.h"
#include "writer/CameraWriter.h"
#include "writer/LightWriter.h"
#include "writer/template/SerializerCtx.h"

using namespace VEK4QVRStructs;

namespace {

using LatestKeys = Vis4QVRStreamerOf<Vis4QVRKeys::eLatest>;

// Completes an entry that MakeLightEntry has made: sets the type by the shape and adds just the
// sizes that the shape has. A tube gets a width and a radius, a rectangle a width and a height.
// With eNone the entry stays as it was.
void WriteAreaShape(const VEK3DLightSourceRep& light, VisJSONValue& entry) {
    switch (light.GetAreaType()) {
        case VEKLightAreaType::eSphere:
            entry["type"] = ToText(kLightKinds, eSphereLight);
            entry["radius"] = light.GetSphereAreaSize();
            break;
        case VEKLightAreaType::eTube:
            entry["type"] = ToText(kLightKinds, eTubeLight);
            entry["width"] = light.GetTubeAreaSize().m_Width;
            entry["radius"] = light.GetTubeAreaSize().m_Radius;
            break;
        case VEKLightAreaType::eDisk:
            entry["type"] = ToText(kLightKinds, eDiskLight);
            entry["radius"] = light.GetDiskAreaSize();
            break;
        case VEKLightAreaType::eRectangle:
            entry["type"] = ToText(kLightKinds, eRectangleLight);
            entry["width"] = light.GetRectangleAreaSize().m_Width;
            entry["height"] = light.GetRectangleAreaSize().m_Height;
            break;
        case VEKLightAreaType::eNone:
            break;
    }
}

// On this road only point and spot lights shine against the third axis.
VEK4x4Matrix GetLocalMatrix(const VEK3DLightSourceRep& light) {
    const VEKMathDirectionf direction = light.GetLocationParameters().m_Direction.Normalized();
    // For the direction (0, 0, -1), a point or spot light gets the axis (0, 0, 1), while other
    // types keep (0, 0, -1).
    const VEKMathDirectionf axis =
        light.GetType() == VEKLightSourceType::ePositional ? -direction : direction;
    VEK3DLightSourceRep::UpAndRight axes = light.GetUpAndRightParameters();
    // Axes are computed only when both vectors are zero. If one of them is set, the pair is used
    // as it stands.
    if (axes.m_Up.IsZero() && axes.m_Right.IsZero()) axes = ComputeUpAndRight(axis, {0, 1, 0}, {1, 0, 0});
    return MakeLightMatrix(light, axes, axis);
}

}  // namespace

bool SerializerCtx::ExportLight(const VEKRep* rep) {
    const auto* light = RepCast<VEK3DLightSourceRep>(rep);
    if (!light) return false;

    const LatestKeys keys;
    VisJSONValue& lights = m_RootJson["lights"];
    // The falloff comes from the light's inner spot parameters, where the streamer road passes a
    // constant 0.
    VisJSONValue& entry = lights.Append(MakeLightEntry(keys, *light, light->GetSpotLightInnerParameters()));
    if (light->GetType() == VEKLightSourceType::eArea) WriteAreaShape(*light, entry);
    // Made from the lights array, so it follows the light's append. The light's own matrix is the
    // left factor, the walk's matrix the right one.
    m_RootJson["lightInstances"].Append(MakeLightInstanceEntry(
        keys, lights, light->GetShadowFlag(), GetLocalMatrix(*light) * m_Walk.m_CurrentMatrix));
    return true;
}

void SerializerCtx::ExportSupportCamera(const VEKSupport* support) {
    const VEK3DViewpoint* viewpoint = FindActive3DViewpoint(support);
    // Leaving before the append keeps an empty entry out of the cameras.
    if (!viewpoint) return;

    VisJSONValue& entry = m_RootJson["cameras"].Append();
    if (const VEKVisPostEffects* effects = support->GetLetter().GetResultPostEffects()) {
        ExportPostEffects(entry, *effects);
    }
    // ExportCamera uses the viewport for both the camera and the render frame, so it must be set
    // first.
    m_Viewport = support->GetViewport();
    ExportCamera(entry, viewpoint);
}

// Fills an entry that the caller has already appended to the cameras, since the render frame is
// made from that array. A null viewpoint is reported and gives false, with the entry untouched.
bool SerializerCtx::ExportCamera(VisJSONValue& entry, const VEK3DViewpoint* viewpoint) {
    if (!CheckPointer(viewpoint, "iVP3D")) return false;

    const LatestKeys keys;
    WriteCameraKeys(keys, *viewpoint, m_Viewport, entry);
    WriteBladeKeys(keys, *viewpoint, entry);
    if (viewpoint->GetProjectionType() == VEKProjectionType::ePerspective) {
        // Cuts the value to about seven significant digits: 0.123456789 becomes roughly
        // 0.12345679.
        entry["focalLength"] = entry["focalLength"].AsFloat();  // This road stores single precision.
    }
    m_RootJson["renderFrames"].Append(MakeRenderFrameEntry(keys, m_RootJson["cameras"], m_Viewport));
    return true;
}

void SerializerCtx::ExportPostEffects(VisJSONValue& entry, const VEKVisPostEffects& effects) {
    LatestKeys keys;
    WritePostEffectKeys(keys, effects, *this, entry);
}

void SerializerCtx::ExportAmbiance(const VEKVisAmbiance& ambiance) {
    const LatestKeys keys;
    // The ground material goes through AddGraphicMaterial, so one already known as double-sided
    // gives its earlier index.
    AmbianceWriter(ambiance, *this, keys)
        .Write([this](VEKGraphicMaterial* material) { return AddGraphicMaterial(material, true); },
               AmbianceWriter::IdentityMatrix::eOmitted);
}
