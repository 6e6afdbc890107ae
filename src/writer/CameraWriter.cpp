/*
 * Writes a viewpoint and its post effects into a camera entry, and makes the render frame that
 * names the camera. WriteCameraKeys sets the projection, sensor, matrix and planes, and
 * WriteBladeKeys and WritePostEffectKeys add to an entry of the same form. The sensor can depend
 * on the shape of the viewport, so focal length, sensor size and orthographic scale are all worked
 * out through GetSensorSize with one viewport. MakeRenderFrameEntry takes the last camera in the
 * list, which has to be appended before the call.
 */
#include "writer/CameraWriter.h"

#include <cmath>

#include "format/keys/Vis4QVRStreamer.h"
#include "host/math/VEKAngles.h"
#include "host/math/VEKMathCasts.h"
#include "host/scene/VEKSupport.h"
#include "writer/ImageAdder.h"

using namespace VEK4QVRStructs;

namespace {

void WriteToneMapping(Vis4QVRStreamer& keys, const VEKVisPostEffects::ToneMapping::Photographic& toneMapping,
                      VisJSONValue& camera) {
    // The settings of one tone mapping are spread over three places: vignetting has an entry of
    // its own, the mapper takes the next few, and exposure and gamma stand on the camera itself.
    keys.SetVignettingPower(keys.GetVignettingMutable(camera), toneMapping.m_VignettingPower);
    VisJSONValue& mapper = keys.GetToneMapperMutable(camera);
    keys.SetToneMapperType(mapper, ToText(kToneMapperKinds, ePhotographic));
    keys.SetToneMapperCrushBlack(mapper, toneMapping.m_CrushBlack);
    keys.SetToneMapperBurnHighlight(mapper, toneMapping.m_BurnHighlight);
    keys.SetToneMapperSaturation(mapper, toneMapping.m_Saturation);
    keys.SetToneMapperColorCorrection(mapper, VisJSONValue::ArrayOf(toneMapping.m_ColorCorrection.ToRGB()));
    keys.SetCameraExposure(camera, toneMapping.m_Exposure);
    keys.SetCameraGammaCorrection(camera, toneMapping.m_GammaCorrection);
}

// A viewpoint without a height of its own has the default sensor at every shape, so a square one tells.
bool HasOwnSensor(const VEK3DViewpoint& viewpoint) {
    const VEK3DViewpoint::SensorSize square = viewpoint.GetSensorSize(1);
    const VEK3DViewpoint::SensorSize& standard = VEK3DViewpoint::kDefaultSensor;
    return square.m_Width != standard.m_Width || square.m_Height != standard.m_Height;
}

void WriteNearFar(const Vis4QVRStreamer& keys, const VEK3DViewpoint& viewpoint, VisJSONValue& camera) {
    const std::optional<VEK3DViewpoint::NearFar>& planes = viewpoint.GetExplicitNearFar();
    if (!planes) return;
    // The flag has to go with the planes, since the reader ignores them while the near and far
    // distances are automatic. Without explicit planes neither key is written.
    keys.SetCameraAutoNearFar(camera, false);
    keys.SetCameraNearFar(camera, VisJSONValue::ArrayOf(Float2{planes->m_Near, planes->m_Far}));
}

// The size of an orthographic view, in sensors.
void WriteScale(const Vis4QVRStreamer& keys, const VEK3DViewpoint& viewpoint, const VEKViewport& viewport,
                VisJSONValue& camera) {
    // A view from -36 to 36 across and from -12 to 12 upwards, on a sensor of 36 x 24, gives the
    // scale 2, 1.
    const VEK3DViewpoint::SensorSize sensor = GetSensorSize(viewpoint, viewport);
    const VEK3DViewpoint::Frustum frustum = viewpoint.GetFrustum(viewport);
    keys.SetCameraScale(
        camera, VisJSONValue::ArrayOf(
                    Float2{SaturatingCast<float>((frustum.m_Right - frustum.m_Left) / sensor.m_Width),
                           SaturatingCast<float>((frustum.m_Top - frustum.m_Bottom) / sensor.m_Height)}));
}

}  // namespace

const VEK3DViewpoint* FindActive3DViewpoint(const VEKSupport* support) {
    if (!support) return nullptr;
    for (const Ref<VEKViewpoint>& viewpoint : support->GetViewpoints()) {
        // The first active 3D viewpoint in the list wins; viewpoints of other sorts are passed
        // over even when active. The pointer returned is not an owning one.
        if (viewpoint->As3DViewpoint() && viewpoint->IsActive()) return viewpoint->As3DViewpoint();
    }
    return nullptr;
}

VEK3DViewpoint::SensorSize GetSensorSize(const VEK3DViewpoint& viewpoint, const VEKViewport& viewport) {
    // A viewport of 1920 by 1080 gives a shape of about 1.78. One without a size counts as square,
    // which avoids dividing by its height.
    return viewpoint.GetSensorSize(viewport.HasSize() ? double{viewport.m_Width} / viewport.m_Height : 1);
}

void WriteCameraKeys(const Vis4QVRStreamer& keys, const VEK3DViewpoint& viewpoint,
                     const VEKViewport& viewport, VisJSONValue& camera) {
    const VEK3DViewpoint::SensorSize sensor = GetSensorSize(viewpoint, viewport);
    if (viewpoint.GetProjectionType() == VEKProjectionType::ePerspective) {
        // The angle is used as half of the view across the sensor's width: at 45 degrees the
        // tangent is 1, and a width of 36 gives a focal length of 18.
        const float tangent = std::tan(ToRadians(viewpoint.GetAngle()));
        keys.SetCameraType(camera, ToText(kCameraKinds, ePerspective));
        keys.SetCameraFocusDistance(camera, viewpoint.GetFocusDistance());
        keys.SetCameraAperture(camera, viewpoint.GetAperture());
        keys.SetCameraFocalLength(camera, sensor.m_Width / (2 * tangent));
    } else {
        keys.SetCameraType(camera, ToText(kCameraKinds, eOrthographic));
    }
    // A reader takes a camera without one for the default 36 x 24 at every shape, so a height of the
    // viewpoint's own is written even where its sensor is as wide as that.
    if (HasOwnSensor(viewpoint)) {
        keys.SetCameraSensorSize(camera, VisJSONValue::ArrayOf(std::array{sensor.m_Width, sensor.m_Height}));
    }
    // The third axis is the sight direction reversed, so the camera looks along the negative third
    // axis of its matrix.
    const VEK4x4Matrix matrix(
        VEKMathVector(viewpoint.GetRightDirection()), VEKMathVector(viewpoint.GetUpDirection()),
        VEKMathVector(-viewpoint.GetSightDirection()), VEKMathPoint(viewpoint.GetOrigin()));
    keys.SetCameraMatrix(camera, VisJSONValue::ArrayOf(matrix.GetMatrixInFloat()));
    WriteNearFar(keys, viewpoint, camera);
    // Only an orthographic view needs a scale, as a perspective one has its size from the focal
    // length and the sensor.
    if (viewpoint.GetProjectionType() == VEKProjectionType::eOrthographic) {
        WriteScale(keys, viewpoint, viewport, camera);
    }
}

void WriteBladeKeys(const Vis4QVRStreamer& keys, const VEK3DViewpoint& viewpoint, VisJSONValue& camera) {
    // Blades belong to the perspective camera alone; the reader does not look at them for an
    // orthographic one.
    if (viewpoint.GetProjectionType() != VEKProjectionType::ePerspective) return;
    keys.SetCameraBlades(camera, viewpoint.GetBlades());
    keys.SetCameraBladeRotation(camera, viewpoint.GetBladeRotation());
}

void WritePostEffectKeys(Vis4QVRStreamer& keys, const VEKVisPostEffects& effects, ImageAdder& images,
                         VisJSONValue& camera) {
    // An effect that is not set leaves its keys out, so a viewpoint without effects adds nothing
    // to the camera.
    if (const auto& bloom = effects.GetBloom()) {
        VisJSONValue& entry = keys.GetBloomMutable(camera);
        keys.SetBloomIntensity(entry, bloom->m_Intensity);
        keys.SetBloomLightThreshold(entry, bloom->m_LightThreshold);
    }
    if (const auto& toneMapping = effects.GetToneMapping()) WriteToneMapping(keys, *toneMapping, camera);
    if (const IVisTexturePtr& table = effects.GetColorGrading().m_spTexture) {
        keys.SetCameraColorGrading(camera,
                                   images.AddTextureImage(table, false, "", ImageSlot::eColorGrading));
    }
}

VisJSONValue MakeRenderFrameEntry(const Vis4QVRStreamer& keys, const VisJSONValue& cameras,
                                  const VEKViewport& viewport) {
    VisJSONValue frame;
    // The list must hold at least one camera. With 3 cameras the frame names index 2.
    keys.SetRenderFrameCamera(frame, cameras.Size() - 1);
    // A viewport without a width leaves the resolution out of the frame.
    if (viewport.m_Width > 0) {
        const int resolution[] = {SaturatingCast<int>(viewport.m_Width),
                                  SaturatingCast<int>(viewport.m_Height)};
        keys.SetRenderFrameResolution(frame, VisJSONValue::ArrayOf(resolution));
    }
    return frame;
}
