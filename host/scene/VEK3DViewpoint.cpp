/*
 * Turns a camera's settings into perpendicular directions, a sensor size and the rectangle seen at
 * the focus distance. The sensor affects GetFrustum only through its shape, and only when the
 * viewport has no size.
 */
#include "host/scene/VEK3DViewpoint.h"

#include <cmath>

#include "host/math/VEKAngles.h"

namespace {

constexpr double kSensorTolerance = 1e-5;

}  // namespace

bool VEK3DViewpoint::IsDefaultSensorWidth(double width) {
    return std::abs(width - kDefaultSensor.m_Width) <= kSensorTolerance;
}

bool VEK3DViewpoint::IsDefaultSensor(const SensorSize& size) {
    return IsDefaultSensorWidth(size.m_Width) &&
           std::abs(size.m_Height - kDefaultSensor.m_Height) <= kSensorTolerance;
}

void VEK3DViewpoint::Set(const VEKMathPointf& origin, const VEKMathDirectionf& sight,
                         const VEKMathDirectionf& up) {
    m_Origin = origin;
    const VEKMathVector forward = VEKMathVector(sight).Normalized();
    const VEKMathVector right = VEKMathVector(sight).Cross(VEKMathVector(up)).Normalized();
    // The origin is already stored here, so a refused pair of directions still moves the camera.
    if (right.IsZero()) return;
    m_Sight = VEKMathDirectionf(forward);
    // Both factors have length 1 and are perpendicular, so the product needs no normalizing. A
    // sight of (0, 0, -1) with an up of (0, 1, 1) gives right (1, 0, 0) and up (0, 1, 0).
    m_Up = VEKMathDirectionf(right.Cross(forward));
}

VEK3DViewpoint::SensorSize VEK3DViewpoint::GetSensorSize(double aspectRatio) const {
    if (!m_SensorHeight) return kDefaultSensor;
    return {*m_SensorHeight * aspectRatio, *m_SensorHeight};
}

VEK3DViewpoint::Frustum VEK3DViewpoint::GetFrustum(const VEKViewport& viewport) const {
    // Without a viewport size, a set height means a square picture, and the default sensor means
    // 36 / 24 = 1.5.
    double aspectRatio = m_SensorHeight ? 1 : kDefaultSensor.m_Width / kDefaultSensor.m_Height;
    if (viewport.HasSize()) {
        aspectRatio = (double{viewport.m_Width} * viewport.m_PixelWidth) /
                      (double{viewport.m_Height} * viewport.m_PixelHeight);
    }
    // With an angle of 45, a focus distance of 1000 and a ratio of 2, the reach is 1000. The half
    // sizes are then 1000 by 500 in perspective and 2000 by 1000 in an orthographic view.
    const double reach = m_FocusDistance * std::tan(ToRadians(double{m_Angle}));
    const bool spansWidth = m_Projection == VEKProjectionType::ePerspective;
    const double halfWidth = spansWidth ? reach : reach * aspectRatio;
    const double halfHeight = spansWidth ? reach / aspectRatio : reach;
    return {-halfWidth, halfWidth, -halfHeight, halfHeight};
}
