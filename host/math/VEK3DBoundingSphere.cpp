#include "host/math/VEK3DBoundingSphere.h"

#include <limits>

#include "host/math/VEKMathCasts.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool IsFinite(const VEKMathPointf& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

float RoundUp(double value) {
    const float rounded = SaturatingCast<float>(value);
    return rounded < value ? std::nextafter(rounded, kInfinity) : rounded;
}

// The radius also makes up for the centre's move to the nearest floats.
VEK3DBoundingSphere Enclosing(const VEKMathPoint& center, double radius) {
    const VEKMathPointf rounded(SaturatingCast<float>(center.x), SaturatingCast<float>(center.y),
                                SaturatingCast<float>(center.z));
    return {rounded, RoundUp(radius + (VEKMathPoint(rounded) - center).Norm())};
}

template <class Visitor>
void ForEachFinitePoint(std::span<const float> coordinates, Visitor visit) {
    for (std::size_t i = 0; i + 3 <= coordinates.size(); i += 3) {
        const VEKMathPointf point = VEKMathPointf::From(&coordinates[i]);
        if (IsFinite(point)) visit(point);
    }
}

}  // namespace

VEK3DBoundingSphere::VEK3DBoundingSphere(const VEKMathPointf& center, float radius) {
    if (radius < 0) return;
    if (!IsFinite(center) || !std::isfinite(radius)) {
        *this = VEK3DBoundingSphere(eInfinite);
        return;
    }
    *this = VEK3DBoundingSphere(eBounded);
    m_Center = center;
    m_Radius = radius;
}

VEK3DBoundingSphere VEK3DBoundingSphere::Around(std::span<const float> coordinates) {
    VEKMathPointf low(kInfinity, kInfinity, kInfinity);
    VEKMathPointf high = -low;
    ForEachFinitePoint(coordinates, [&](const VEKMathPointf& point) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    });
    if (low.x > high.x) return {};

    const VEKMathPointf center = low / 2 + high / 2;
    double squaredRadius = 0;
    ForEachFinitePoint(coordinates, [&](const VEKMathPointf& point) {
        const VEKMathVector offset = VEKMathPoint(point) - VEKMathPoint(center);
        squaredRadius = std::max(squaredRadius, offset.Dot(offset));
    });
    return {center, RoundUp(std::sqrt(squaredRadius))};
}

VEK3DBoundingSphere VEK3DBoundingSphere::Transformed(const VEK4x4Matrix& matrix) const {
    if (!IsBounded()) return *this;
    return Enclosing(matrix.TransformPoint(VEKMathPoint(m_Center)), m_Radius * matrix.GetMaxScale());
}

VEK3DBoundingSphere& VEK3DBoundingSphere::operator+=(const VEK3DBoundingSphere& other) {
    if (!IsBounded() || !other.IsBounded()) return other.GetState() > GetState() ? *this = other : *this;

    const VEKMathVector offset = VEKMathPoint(other.m_Center) - VEKMathPoint(m_Center);
    const double distance = offset.Norm();
    if (distance + other.m_Radius <= m_Radius) return *this;
    if (distance + m_Radius <= other.m_Radius) return *this = other;
    const double radius = (distance + m_Radius + other.m_Radius) / 2;
    return *this = Enclosing(VEKMathPoint(m_Center) + offset * ((radius - m_Radius) / distance), radius);
}
