/*
 * Builds the host's light sources from the format's light records. CreateLightSource picks the
 * source type, sets the shape, and converts the emission value to a physical power that depends on
 * the kind of light. AttachLight then wraps the result in a bag under the root, and SetUpAndRight
 * orients a light by a matrix.
 */
#include "reader/LightBuilder.h"

#include <cmath>
#include <numbers>

using namespace VEK4QVRStructs;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr double kDirectionalPowerFactor = 0.0079;
constexpr float kSpotExponent = 1;

// For a radius of 1 this is about 39.48, and doubling the radius makes it four times as large.
float RoundAreaFactor(float radius) {
    return 4 * kPi * kPi * radius * radius;
}

// Stored scenes are lit by exactly these formulas, even where they are not the textbook's: the spot's
// angle, for one, goes into the cosine unconverted.
float ComputePower(const Light& light) {
    const float value = light.m_EmissionValue;
    // Comes before the test of the emission mode, so the factor applies in every mode: 1000
    // becomes 7.9.
    if (light.m_Type == eDirectionalLight) return static_cast<float>(value * kDirectionalPowerFactor);
    // Only luminous intensity is converted; in other modes the value already serves as the power.
    if (light.m_EmissionMode != eLuminousIntensity) return value;

    // Point and spot lights multiply, shapes with an extent divide. A point light of 100 gives
    // about 1256.6, and a rectangle of 2 by 3 with the same value about 5.3.
    switch (light.m_Type) {
        case ePointLight:
            return value * (4 * kPi);
        case eSpotLight:
            return value * ((1 - std::cos(light.m_CutoffAngle * 0.5f)) * (2 * kPi));
        case eTubeLight:
            return value /
                   (RoundAreaFactor(light.m_TubeRadius) + 2 * kPi * light.m_TubeRadius * light.m_TubeWidth);
        case eSphereLight:
            return value / RoundAreaFactor(light.m_SphereRadius);
        case eDiskLight:
            return value / RoundAreaFactor(light.m_DiskRadius);
        case eRectangleLight:
            return value / (kPi * light.m_RectangleHeight * light.m_RectangleWidth);
        default:
            return value;
    }
}

VEKLightSourceType GetSourceType(LightKind kind) {
    if (kind == eDirectionalLight) return VEKLightSourceType::eDirectional;
    if (kind == ePointLight || kind == eSpotLight) return VEKLightSourceType::ePositional;
    // What remains for CreateLightSource is tube, sphere, disk and rectangle, the kinds that
    // SetShape gives an area.
    return VEKLightSourceType::eArea;
}

void SetShape(const Light& light, VEK3DLightSourceRep& rep) {
    switch (light.m_Type) {
        case eSpotLight:
            rep.SetSpotLightParameters(light.m_CutoffAngle, kSpotExponent);
            rep.SetSpotLightInnerParameters(light.m_FalloffAngle);
            break;
        case eTubeLight:
            rep.SetTubeArea(light.m_TubeWidth, light.m_TubeRadius);
            break;
        case eSphereLight:
            rep.SetSphereArea(light.m_SphereRadius);
            break;
        case eDiskLight:
            rep.SetDiskArea(light.m_DiskRadius);
            break;
        case eRectangleLight:
            rep.SetRectangleArea(light.m_RectangleWidth, light.m_RectangleHeight);
            break;
        default:
            break;
    }
}

}  // namespace

Ref<VEK3DLightSourceRep> CreateLightSource(const Light& light, bool castShadows) {
    // These two kinds belong to the ambiance and have no light source, so callers must expect
    // null.
    if (light.m_Type == eEnvironmentLight || light.m_Type == eSkyLight) return nullptr;

    // Every light starts at the origin and points along negative z; the record's own placement is
    // not applied here.
    Ref<VEK3DLightSourceRep> rep = VEK3DLightSourceRep::CreateRep(
        GetSourceType(light.m_Type), VEKLightSourceMode::eModel, {0, 0, 0}, {0, 0, -1});
    SetShape(light, *rep);
    const VEKVisColorf color = VEKVisColorf::Opaque(light.m_EmissionColor);
    rep->SetColorParameters(nullptr, &color, nullptr);
    rep->SetPhysical(true);
    rep->SetPhysicalPower(ComputePower(light));
    rep->SetShadowFlag(castShadows);
    // An infinite sphere keeps the light from being bounded by its own small shape.
    rep->SetBoundingSphere(VEK3DBoundingSphere(VEKBoundingElement::eInfinite));
    return rep;
}

// Takes over the light. The local reference to the bag ends on return, so the result stays valid
// only as long as the root holds the bag.
VEK3DBagRep& AttachLight(Ref<VEK3DLightSourceRep> light, VEKRep& root) {
    const Ref<VEK3DBagRep> bag = VEK3DBagRep::CreateRep();
    bag->AddChild(std::move(light));
    root.AddLightRep(bag);
    return *bag;
}

void SetUpAndRight(VEK3DLightSourceRep& light, const VEK4x4Matrix& matrix) {
    // Axis 1 of the matrix is up and axis 0 is right, in that order.
    light.SetUpAndRightParameters(VEKMathDirectionf(matrix.GetAxis(1)), VEKMathDirectionf(matrix.GetAxis(0)));
}
