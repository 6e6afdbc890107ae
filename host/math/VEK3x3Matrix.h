#pragma once

#include "host/math/VEKMathVector.h"

// An affine map of the plane, such as a texture-coordinate transform: the rows are the two axes and the
// origin. The identity by default.
class VEK3x3Matrix {
public:
    constexpr VEK3x3Matrix() = default;
    constexpr VEK3x3Matrix(VEKMathVector2Df u, VEKMathVector2Df v, VEKMathVector2Df origin)
        : m_U(u), m_V(v), m_Origin(origin) {}

    constexpr void SetComponents(VEKMathVector2Df u, VEKMathVector2Df v, VEKMathVector2Df origin) {
        *this = {u, v, origin};
    }
    constexpr void GetComponents(VEKMathVector2Df& u, VEKMathVector2Df& v, VEKMathVector2Df& origin) const {
        u = m_U;
        v = m_V;
        origin = m_Origin;
    }

    constexpr bool IsIdentity() const { return *this == VEK3x3Matrix(); }
    constexpr bool operator==(const VEK3x3Matrix&) const = default;

private:
    VEKMathVector2Df m_U{1, 0};
    VEKMathVector2Df m_V{0, 1};
    VEKMathVector2Df m_Origin{0, 0};
};
