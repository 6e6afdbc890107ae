#include "host/math/VEK4x4Matrix.h"

#include "host/math/VEKMathCasts.h"

VEK4x4Matrix::VEK4x4Matrix(const VEKMathVector& u, const VEKMathVector& v, const VEKMathVector& w,
                           const VEKMathPoint& origin)
    : m_Elements{u.x, u.y, u.z, 0, v.x, v.y, v.z, 0, w.x, w.y, w.z, 0, origin.x, origin.y, origin.z, 1} {}

VEK4x4Matrix VEK4x4Matrix::Translation(const VEKMathVector& offset) {
    return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, offset};
}

VEK4x4Matrix VEK4x4Matrix::Scaling(double factor) {
    return {{factor, 0, 0}, {0, factor, 0}, {0, 0, factor}, {}};
}

std::array<float, 16> VEK4x4Matrix::GetMatrixInFloat() const {
    std::array<float, 16> elements;
    std::transform(m_Elements.begin(), m_Elements.end(), elements.begin(), SaturatingCast<float>);
    return elements;
}

VEKMathVector VEK4x4Matrix::TransformVector(const VEKMathVector& vector) const {
    return GetAxis(0) * vector.x + GetAxis(1) * vector.y + GetAxis(2) * vector.z;
}

VEKMathPoint VEK4x4Matrix::TransformPoint(const VEKMathPoint& point) const {
    return TransformVector(point) + GetTranslation();
}

double VEK4x4Matrix::GetMaxScale() const {
    // The largest row sum of the axes' dot products bounds the largest eigenvalue of that matrix.
    double bound = 0;
    for (std::size_t row = 0; row < 3; ++row) {
        double sum = 0;
        for (std::size_t column = 0; column < 3; ++column) sum += std::abs(GetAxis(row).Dot(GetAxis(column)));
        bound = std::max(bound, sum);
    }
    return std::sqrt(bound);
}

VEK4x4Matrix VEK4x4Matrix::operator*(const VEK4x4Matrix& then) const {
    VEK4x4Matrix product;
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            double sum = 0;
            for (std::size_t k = 0; k < 4; ++k) sum += m_Elements[4 * row + k] * then[4 * k + column];
            product.m_Elements[4 * row + column] = sum;
        }
    }
    return product;
}
