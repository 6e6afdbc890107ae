#pragma once

#include <optional>

#include "format/ImageTextureSource.h"
#include "format/VEK4QVRStructs.h"
#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKVisPostEffects.h"

// What a camera says about its viewpoint, in document units. Each road fills it with its own defaults, and
// what a road leaves empty stays as the host has it.
struct CameraValues {
    VEK4QVRStructs::CameraKind m_Type = VEK4QVRStructs::ePerspective;
    VEK4QVRStructs::Matrix4f m_Matrix = VEK4QVRStructs::kIdentity<float>;
    VEK4QVRStructs::Float2 m_SensorSize{};
    std::optional<VEK4QVRStructs::Float2> m_NearFar;
    std::optional<float> m_FocalLength;
    std::optional<float> m_FocusDistance;
    std::optional<float> m_Aperture;
    std::optional<int> m_Blades;
    std::optional<float> m_BladeRotation;
    std::optional<float> m_HeightScale;  // An orthographic view's height over the sensor's.
};

// `unitScale` is in millimetres per document unit.
Ref<VEK3DViewpoint> BuildViewpoint(const CameraValues& camera, float unitScale);

// The camera's tone mapping, bloom and colour grading. Its vignetting is part of the tone mapping.
Ref<VEKVisPostEffects> BuildPostEffects(const VEK4QVRStructs::Camera& camera, ImageTextureSource& images);
