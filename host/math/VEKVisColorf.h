#pragma once

#include <array>

// Opaque black by default.
struct VEKVisColorf {
    float r = 0, g = 0, b = 0, a = 1;

    // From four consecutive values.
    static constexpr VEKVisColorf From(const float* values) {
        return {values[0], values[1], values[2], values[3]};
    }
    constexpr std::array<float, 4> ToArray() const { return {r, g, b, a}; }
    constexpr bool operator==(const VEKVisColorf&) const = default;
};
