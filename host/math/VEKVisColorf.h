#pragma once

#include <array>

// Opaque black by default.
struct VEKVisColorf {
    float r = 0, g = 0, b = 0, a = 1;

    // From four consecutive values.
    static constexpr VEKVisColorf From(const float* values) {
        return {values[0], values[1], values[2], values[3]};
    }
    static constexpr VEKVisColorf Opaque(const std::array<float, 3>& rgb) {
        return {rgb[0], rgb[1], rgb[2], 1};
    }
    constexpr std::array<float, 3> ToRGB() const { return {r, g, b}; }
    constexpr std::array<float, 4> ToArray() const { return {r, g, b, a}; }
    constexpr bool operator==(const VEKVisColorf&) const = default;
};
