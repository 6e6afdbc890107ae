#pragma once

#include <optional>

#include "host/math/VEKMathVector.h"
#include "host/scene/VEKViewpoint.h"
#include "host/scene/VEKViewport.h"

enum class VEKProjectionType { eOrthographic = 0, ePerspective = 1 };

// A camera. At first it is a perspective one at the origin that looks along -Z, with +Y up.
class VEK_HOST_API VEK3DViewpoint : public VEKViewpoint {
public:
    struct SensorSize {
        double m_Width, m_Height;
    };
    struct NearFar {
        float m_Near, m_Far;
    };
    // What is seen of the plane at the focus distance, measured from the line of sight.
    struct Frustum {
        double m_Left, m_Right, m_Bottom, m_Top;
    };

    static constexpr SensorSize kDefaultSensor{36, 24};

    // Allow for rounding.
    static bool IsDefaultSensorWidth(double width);
    static bool IsDefaultSensor(const SensorSize& size);

    const VEK3DViewpoint* As3DViewpoint() const override { return this; }

    VEKProjectionType GetProjectionType() const { return m_Projection; }
    void SetProjectionType(VEKProjectionType projection) { m_Projection = projection; }

    // The three directions always have length 1 and stand at right angles: `up` is bent to make it so.
    // A `sight` and an `up` that span no plane leave the directions as they were.
    void Set(const VEKMathPointf& origin, const VEKMathDirectionf& sight, const VEKMathDirectionf& up);
    const VEKMathPointf& GetOrigin() const { return m_Origin; }
    const VEKMathDirectionf& GetSightDirection() const { return m_Sight; }
    const VEKMathDirectionf& GetUpDirection() const { return m_Up; }
    VEKMathDirectionf GetRightDirection() const { return m_Sight.Cross(m_Up); }

    // Half the field of view, in degrees: across the picture's width in a perspective view, as the angle
    // of a lens is, and across its height in an orthographic one.
    float GetAngle() const { return m_Angle; }
    void SetAngle(float degrees) { m_Angle = degrees; }

    float GetFocusDistance() const { return m_FocusDistance; }
    void SetFocus(float distance) { m_FocusDistance = distance; }

    // The diaphragm: its f-number, and how many blades it has and how they are turned.
    float GetAperture() const { return m_Aperture; }
    void SetAperture(float aperture) { m_Aperture = aperture; }
    int GetBlades() const { return m_Blades; }
    void SetBlades(int blades) { m_Blades = blades; }
    float GetBladeRotation() const { return m_BladeRotation; }
    void SetBladeRotation(float rotation) { m_BladeRotation = rotation; }

    // The default sensor until a height is set. From then on the width follows the picture's ratio of width
    // to height. The field of view is the angle's, whatever the sensor.
    SensorSize GetSensorSize(double aspectRatio) const;
    void SetSensorSize(float height) { m_SensorHeight = height; }

    // Has the viewport's shape, or the sensor's when the viewport has no size.
    Frustum GetFrustum(const VEKViewport& viewport) const;

    // Nothing while the clipping planes follow the scene.
    const std::optional<NearFar>& GetExplicitNearFar() const { return m_ExplicitNearFar; }

protected:
    std::optional<NearFar> m_ExplicitNearFar;

private:
    VEKProjectionType m_Projection = VEKProjectionType::ePerspective;
    VEKMathPointf m_Origin;
    VEKMathDirectionf m_Sight{0, 0, -1};
    VEKMathDirectionf m_Up{0, 1, 0};
    float m_Angle = 15;
    float m_FocusDistance = 1000;
    float m_Aperture = 0;
    int m_Blades = 36;
    float m_BladeRotation = 0;
    std::optional<float> m_SensorHeight;
};
