#include "reader/CameraBuilder.h"

#include <cmath>

#include "host/math/VEKAngles.h"
#include "host/math/VEKMathCasts.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

// Reaches the clipping planes, which the host keeps protected.
class VEK4QVRViewpoint : public VEK3DViewpoint {
public:
    VEK4QVRViewpoint() { SetActive(true); }

    void SetExplicitNearFar(const Float2& distances) {
        m_ExplicitNearFar = NearFar{distances[0], distances[1]};
    }
};

bool IsPositive(float value) {
    return std::isfinite(value) && value > 0;
}

// A sensor that is not positive both ways once scaled is read as that of a camera without "sensorSize".
Float2 GetUsableSensor(const Float2& sensor, float unitScale) {
    if (IsPositive(unitScale * sensor[0]) && IsPositive(unitScale * sensor[1])) return sensor;
    ReportFailure("A camera's sensor needs a positive width and height");
    return {static_cast<float>(VEK3DViewpoint::kDefaultSensor.m_Width),
            static_cast<float>(VEK3DViewpoint::kDefaultSensor.m_Height)};
}

// Empty without a scale, or for one that would turn the view over or shrink it to nothing.
std::optional<float> GetUsableHeightScale(const std::optional<float>& scale) {
    if (!scale || IsPositive(*scale)) return scale;
    ReportFailure("An orthographic camera's scale needs to be positive");
    return std::nullopt;
}

// Half the field of view across the sensor's width, in degrees.
float ComputeAngle(float sensorWidth, float focalLength) {
    return ToDegrees(std::atan(sensorWidth / (2 * focalLength)));
}

// The focus distance at which an orthographic viewpoint sees that height.
float ComputeFocus(double viewHeight, double angle) {
    return SaturatingCast<float>(viewHeight * 0.5 / std::tan(ToRadians(angle)));
}

VEKVisPostEffects::ToneMapping::Photographic MakeToneMapping(const Camera& camera, const ToneMapper& mapper) {
    VEKVisPostEffects::ToneMapping::Photographic toneMapping;
    toneMapping.m_Exposure = camera.m_Exposure;
    if (camera.m_pVignetting) toneMapping.m_VignettingPower = camera.m_pVignetting->m_Power;
    toneMapping.m_GammaCorrection = camera.m_GammaCorrection;
    toneMapping.m_CrushBlack = mapper.m_CrushBlack;
    toneMapping.m_BurnHighlight = mapper.m_BurnHighlight;
    toneMapping.m_Saturation = mapper.m_Saturation;
    toneMapping.m_ColorCorrection = VEKVisColorf::Opaque(mapper.m_ColorCorrection);
    return toneMapping;
}

}  // namespace

Ref<VEK3DViewpoint> BuildViewpoint(const CameraValues& camera, float unitScale) {
    Ref<VEK4QVRViewpoint> viewpoint = MakeRef<VEK4QVRViewpoint>();
    viewpoint->SetProjectionType(camera.m_Type == eOrthographic ? VEKProjectionType::eOrthographic
                                                                : VEKProjectionType::ePerspective);
    const VEK4x4Matrix matrix(camera.m_Matrix);
    viewpoint->Set(VEKMathPointf(matrix.GetTranslation()) * unitScale, VEKMathDirectionf(-matrix.GetAxis(2)),
                   VEKMathDirectionf(matrix.GetAxis(1)));
    if (camera.m_NearFar) viewpoint->SetExplicitNearFar(*camera.m_NearFar);

    // A sensor that makes 36 x 24 is the default one, even where a viewpoint had it as a height of its own.
    const auto [sensorWidth, sensorHeight] = GetUsableSensor(camera.m_SensorSize, unitScale);
    if (!VEK3DViewpoint::IsDefaultSensor(
            {double{unitScale} * sensorWidth, double{unitScale} * sensorHeight})) {
        viewpoint->SetSensorSize(unitScale * sensorHeight);
    }
    if (camera.m_FocalLength) viewpoint->SetAngle(ComputeAngle(sensorWidth, *camera.m_FocalLength));
    if (camera.m_FocusDistance) viewpoint->SetFocus(*camera.m_FocusDistance * unitScale);
    if (const std::optional<float> heightScale = GetUsableHeightScale(camera.m_HeightScale)) {
        const double viewHeight = double{sensorHeight} * unitScale * *heightScale;
        viewpoint->SetFocus(ComputeFocus(viewHeight, viewpoint->GetAngle()));
    }
    if (camera.m_Aperture) viewpoint->SetAperture(*camera.m_Aperture);
    if (camera.m_Blades) viewpoint->SetBlades(*camera.m_Blades);
    if (camera.m_BladeRotation) viewpoint->SetBladeRotation(*camera.m_BladeRotation);
    return viewpoint;
}

Ref<VEKVisPostEffects> BuildPostEffects(const Camera& camera, ImageTextureSource& images) {
    Ref<VEKVisPostEffects> effects = VEKVisPostEffects::Create();
    if (camera.m_pToneMapper) effects->SetToneMapping(MakeToneMapping(camera, *camera.m_pToneMapper));
    if (camera.m_pBloom) effects->SetBloom({camera.m_pBloom->m_Intensity, camera.m_pBloom->m_LightThreshold});
    if (camera.m_ColorGrading >= 0) {
        const IVisTexturePtr table = images.GetImageTexture(camera.m_ColorGrading, false);
        if (CheckPointer(table, "iVisTexture")) effects->SetColorGrading({table});
    }
    return effects;
}
