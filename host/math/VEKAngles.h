#pragma once

#include <concepts>
#include <numbers>

// In the precision of the argument: a float angle is converted with the float pi.
template <std::floating_point T>
constexpr T ToRadians(T degrees) {
    return degrees * std::numbers::pi_v<T> / 180;
}

template <std::floating_point T>
constexpr T ToDegrees(T radians) {
    return radians * 180 / std::numbers::pi_v<T>;
}
