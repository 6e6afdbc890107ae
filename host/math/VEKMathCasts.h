#pragma once

#include <concepts>
#include <limits>

// static_cast from a double, defined for every value: one beyond the range of the result gives the nearest
// limit. NaN gives 0 as an integer; a float keeps NaN and the infinities.
template <class Result>
constexpr Result SaturatingCast(double value) {
    using Limits = std::numeric_limits<Result>;
    if constexpr (std::floating_point<Result>) {
        if (value == Limits::infinity() || value == -Limits::infinity()) return static_cast<Result>(value);
    } else {
        if (value != value) return 0;
    }
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value <= static_cast<double>(Limits::lowest())) return Limits::lowest();
    return static_cast<Result>(value);
}
