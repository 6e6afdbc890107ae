#pragma once

#include <array>

// A transform of texture coordinates: the U axis, the V axis and the origin, two numbers each.
using VEKUvTransform = std::array<float, 6>;

// A 4 x 4 matrix row by row, with the origin in the last row.
using VEKTextureMatrix = std::array<float, 16>;

inline constexpr VEKUvTransform kIdentityUvTransform{1, 0, 0, 1, 0, 0};

constexpr VEKTextureMatrix ToTextureMatrix(const VEKUvTransform& uv) {
    return {uv[0], uv[1], 0, 0, uv[2], uv[3], 0, 0, 0, 0, 1, 0, uv[4], uv[5], 0, 1};
}

constexpr VEKUvTransform ToUvTransform(const VEKTextureMatrix& matrix) {
    return {matrix[0], matrix[1], matrix[4], matrix[5], matrix[12], matrix[13]};
}

inline constexpr VEKTextureMatrix kIdentityTextureMatrix = ToTextureMatrix(kIdentityUvTransform);
