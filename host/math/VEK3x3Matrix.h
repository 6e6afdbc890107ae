#pragma once

#include <array>

#include "host/math/VEKMathVector.h"

// An affine map of the plane, such as a texture-coordinate transform: the rows are the two axes and the
// origin. The identity by default.
class VEK3x3Matrix {
public:
    constexpr VEK3x3Matrix() = default;
    constexpr VEK3x3Matrix(float ux, float uy, float vx, float vy, float originX, float originY)
        : m_U{ux, uy}, m_V{vx, vy}, m_Origin{originX, originY} {}

    // The same six numbers.
    using Elements = std::array<float, 6>;
    static constexpr VEK3x3Matrix From(const Elements& e) { return {e[0], e[1], e[2], e[3], e[4], e[5]}; }
    constexpr Elements ToArray() const { return {m_U.x, m_U.y, m_V.x, m_V.y, m_Origin.x, m_Origin.y}; }

    constexpr void SetComponents(VEKMathVector2Df u, VEKMathVector2Df v, VEKMathVector2Df origin) {
        *this = {u.x, u.y, v.x, v.y, origin.x, origin.y};
    }
    constexpr void GetComponents(VEKMathVector2Df& u, VEKMathVector2Df& v, VEKMathVector2Df& origin) const {
        u = m_U;
        v = m_V;
        origin = m_Origin;
    }

    constexpr bool operator==(const VEK3x3Matrix&) const = default;

private:
    VEKMathVector2Df m_U{1, 0};
    VEKMathVector2Df m_V{0, 1};
    VEKMathVector2Df m_Origin{0, 0};
};
