#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "host/math/VEKMathVector.h"
#include "host/system/VEKHostApi.h"

// A map of row vectors, stored row by row: three axes, then the translation in elements 12 to 14. So
// `a * b` applies `a` first, and `child * parent` places a child. The identity by default.
class VEK_HOST_API VEK4x4Matrix {
public:
    constexpr VEK4x4Matrix() = default;
    explicit VEK4x4Matrix(std::span<const double, 16> elements) {
        std::copy(elements.begin(), elements.end(), m_Elements.begin());
    }
    explicit VEK4x4Matrix(std::span<const float, 16> elements) {
        std::copy(elements.begin(), elements.end(), m_Elements.begin());
    }
    VEK4x4Matrix(const VEKMathVector& u, const VEKMathVector& v, const VEKMathVector& w,
                 const VEKMathPoint& origin);

    static VEK4x4Matrix Translation(const VEKMathVector& offset);
    static VEK4x4Matrix Scaling(double factor);

    const std::array<double, 16>& GetMatrix() const { return m_Elements; }
    std::array<float, 16> GetMatrixInFloat() const;
    double operator[](std::size_t element) const { return m_Elements[element]; }

    // Axis 0, 1 or 2.
    VEKMathVector GetAxis(std::size_t axis) const { return VEKMathVector::From(&m_Elements[4 * axis]); }
    VEKMathPoint GetTranslation() const { return VEKMathPoint::From(&m_Elements[12]); }

    VEKMathVector TransformVector(const VEKMathVector& vector) const;
    VEKMathPoint TransformPoint(const VEKMathPoint& point) const;

    // No vector is stretched by more than this. Exact unless the matrix shears.
    double GetMaxScale() const;

    bool IsIdentity() const { return *this == VEK4x4Matrix(); }
    bool operator==(const VEK4x4Matrix&) const = default;
    VEK4x4Matrix operator*(const VEK4x4Matrix& then) const;

private:
    std::array<double, 16> m_Elements{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// A placement in space.
using VEKMathTransformation = VEK4x4Matrix;
