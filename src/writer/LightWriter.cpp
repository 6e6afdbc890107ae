/*
 * Builds the JSON entries for lights and for their placed instances, with the axes and the matrix
 * that place them. An instance refers to the last light in the list, so a light's entry has to be
 * appended before its instance is made.
 */
#include "writer/LightWriter.h"

#include "format/keys/Vis4QVRStreamer.h"

using namespace VEK4QVRStructs;

VEK3DLightSourceRep::UpAndRight ComputeUpAndRight(const VEKMathDirectionf& direction,
                                                  const VEKMathDirectionf& reference,
                                                  const VEKMathDirectionf& fallback) {
    const VEKMathDirectionf back = -direction;
    VEKMathDirectionf right = back.Cross(reference).Normalized();
    // A reference parallel to the direction gives a zero product, so the fallback must not be
    // parallel to the reference. Direction (0, 0, -1) with reference (0, 1, 0) gives right (-1, 0,
    // 0) and up (0, -1, 0).
    if (right.IsZero()) right = back.Cross(fallback).Normalized();
    return {.m_Up = back.Cross(right).Normalized(), .m_Right = right};
}

VEK4x4Matrix MakeLightMatrix(const VEK3DLightSourceRep& light, const VEK3DLightSourceRep::UpAndRight& axes,
                             const VEKMathDirectionf& thirdAxis) {
    return {VEKMathVector(axes.m_Right), VEKMathVector(axes.m_Up), VEKMathVector(thirdAxis),
            VEKMathPoint(light.GetLocationParameters().m_Position)};
}

VisJSONValue MakeLightEntry(const Vis4QVRStreamer& keys, const VEK3DLightSourceRep& light,
                            float falloffAngle) {
    VisJSONValue entry;
    if (light.GetType() == VEKLightSourceType::eDirectional) {
        keys.SetLightType(entry, ToText(kLightKinds, eDirectionalLight));
    } else if (light.GetType() == VEKLightSourceType::ePositional) {
        const float cutoffAngle = light.GetSpotLightParameters().m_CutoffAngle;
        // A positional light without a cutoff is a point light, and falloffAngle is then ignored.
        const bool isSpot = cutoffAngle != VEK3DLightSourceRep::kNoCutoff;
        keys.SetLightType(entry, ToText(kLightKinds, isSpot ? eSpotLight : ePointLight));
        if (isSpot) {
            keys.SetLightCutoffAngle(entry, cutoffAngle);
            keys.SetLightFalloffAngle(entry, falloffAngle);
        }
    }
    keys.SetLightEmissionColor(entry, VisJSONValue::ArrayOf(light.GetColorParameters().m_Diffuse.ToRGB()));
    keys.SetLightEmissionValue(entry, light.GetPhysicalPower());
    return entry;
}

VisJSONValue MakeLightInstanceEntry(const Vis4QVRStreamer& keys, const VisJSONValue& lights, bool castShadows,
                                    const VEK4x4Matrix& matrix) {
    VisJSONValue entry;
    // The list must not be empty. With 3 lights in it, the instance refers to index 2.
    keys.SetLightInstanceLight(entry, lights.Size() - 1);
    keys.SetLightInstanceCastShadows(entry, castShadows);
    keys.SetLightInstanceMatrix(entry, VisJSONValue::ArrayOf(matrix.GetMatrixInFloat()));
    return entry;
}
