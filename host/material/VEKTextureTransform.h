#pragma once

#include <array>

#include "host/math/VEK3x3Matrix.h"

// A transform of texture coordinates.
using VEKUvTransform = VEK3x3Matrix;

// A 4 x 4 matrix row by row, with the origin in the last row.
using VEKTextureMatrix = std::array<float, 16>;

inline constexpr VEKUvTransform kIdentityUvTransform;

constexpr VEKTextureMatrix ToTextureMatrix(const VEKUvTransform& uv) {
    VEKMathVector2Df u, v, origin;
    uv.GetComponents(u, v, origin);
    return {u.x, u.y, 0, 0, v.x, v.y, 0, 0, 0, 0, 1, 0, origin.x, origin.y, 0, 1};
}

constexpr VEKUvTransform ToUvTransform(const VEKTextureMatrix& matrix) {
    VEKUvTransform uv;
    uv.SetComponents({matrix[0], matrix[1]}, {matrix[4], matrix[5]}, {matrix[12], matrix[13]});
    return uv;
}

inline constexpr VEKTextureMatrix kIdentityTextureMatrix = ToTextureMatrix(kIdentityUvTransform);
