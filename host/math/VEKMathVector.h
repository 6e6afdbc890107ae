#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// Three coordinates: a vector, a point, a direction or an RGB triple.
template <class T>
struct VEKMathTriple {
    T x = 0, y = 0, z = 0;

    constexpr VEKMathTriple() = default;
    constexpr VEKMathTriple(T first, T second, T third) : x(first), y(second), z(third) {}
    template <class U>
    constexpr explicit VEKMathTriple(const VEKMathTriple<U>& other)
        : x(static_cast<T>(other.x)), y(static_cast<T>(other.y)), z(static_cast<T>(other.z)) {}

    // From three consecutive values.
    template <class U>
    static constexpr VEKMathTriple From(const U* values) {
        return {static_cast<T>(values[0]), static_cast<T>(values[1]), static_cast<T>(values[2])};
    }
    constexpr std::array<T, 3> ToArray() const { return {x, y, z}; }
    constexpr T operator[](std::size_t axis) const { return ToArray()[axis]; }

    constexpr bool operator==(const VEKMathTriple&) const = default;
    constexpr VEKMathTriple operator-() const { return {-x, -y, -z}; }
    constexpr VEKMathTriple operator+(const VEKMathTriple& v) const { return {x + v.x, y + v.y, z + v.z}; }
    constexpr VEKMathTriple operator-(const VEKMathTriple& v) const { return {x - v.x, y - v.y, z - v.z}; }
    constexpr VEKMathTriple operator*(T factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr VEKMathTriple operator/(T divisor) const { return {x / divisor, y / divisor, z / divisor}; }

    constexpr T Dot(const VEKMathTriple& v) const { return x * v.x + y * v.y + z * v.z; }
    constexpr VEKMathTriple Cross(const VEKMathTriple& v) const {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    constexpr bool IsZero() const { return x == 0 && y == 0 && z == 0; }
    T Norm() const { return std::hypot(x, y, z); }

    // Of length 1, or the zero vector when there is no direction to keep.
    VEKMathTriple Normalized() const {
        const T norm = Norm();
        return norm > 0 && std::isfinite(norm) ? *this / norm : VEKMathTriple();
    }
};

using VEKMathVectorf = VEKMathTriple<float>;
using VEKMathPointf = VEKMathTriple<float>;
using VEKMathDirectionf = VEKMathTriple<float>;
using VEKMathVector = VEKMathTriple<double>;
using VEKMathPoint = VEKMathTriple<double>;

struct VEKMathVector2Df {
    float x = 0, y = 0;

    constexpr bool operator==(const VEKMathVector2Df&) const = default;
};
