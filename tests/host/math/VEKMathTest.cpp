/*
 * Checks the conventions and edge cases of the math types: the order of factors in a matrix
 * product, the normalizing of extreme vectors, and bounding spheres that are built from points,
 * transformed and merged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/math/VEK3DBoundingSphere.h"

namespace {

bool Encloses(const VEK3DBoundingSphere& sphere, const VEKMathPoint& point) {
    return (point - VEKMathPoint(sphere.GetCenter())).Norm() <= sphere.GetRadius();
}

TEST(VEK4x4Matrix, AProductAppliesItsLeftFactorFirst) {
    const VEK4x4Matrix quarterTurn({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {});
    // The point (1, 0, 0) is first moved to (2, 2, 3) and then turned, x to y and y to -x, which
    // gives (-2, 2, 3). The other order would give (1, 3, 3).
    const VEK4x4Matrix product = VEK4x4Matrix::Translation({1, 2, 3}) * quarterTurn;
    EXPECT_EQ(product.TransformPoint({1, 0, 0}), VEKMathPoint(-2, 2, 3));
    EXPECT_EQ(product.TransformVector({1, 0, 0}), VEKMathVector(0, 1, 0));
    EXPECT_EQ(VEKMathPoint(product[12], product[13], product[14]), VEKMathPoint(-2, 1, 3));
}

TEST(VEKMathVector, NormalizingNeverGivesNaN) {
    // The square of 3e30 overflows a float, so a length computed naively in float would be
    // infinite.
    EXPECT_EQ(VEKMathVectorf(0, -3e30f, 0).Normalized(), VEKMathVectorf(0, -1, 0));
    EXPECT_TRUE(VEKMathVectorf().Normalized().IsZero());
    EXPECT_TRUE(VEKMathVectorf(HUGE_VALF, 0, 0).Normalized().IsZero());
}

TEST(VEK3DBoundingSphere, EnclosesItsPointsFarFromTheOriginAndUnderShear) {
    // The fourth point has a NaN coordinate and must be left out; a NaN radius would fail the
    // comparison with 1.
    const std::vector<float> coordinates{1e6f, 0.1f,  0,    1000000.25f, 0.3f, 0.7f,
                                         1e6f, -0.9f, 0.2f, NAN,         0,    0};
    // The axes are nearly parallel and at most 1.5 long, yet the unit vector along (1, 1, 1)
    // becomes about 2.5 long. Scaling the radius by the longest axis would therefore not be
    // enough.
    const VEK4x4Matrix shear({1, 1, 0}, {1, 1.1, 0}, {1, 1, 0.1}, {5, 0, 0});
    const VEK3DBoundingSphere sphere = VEK3DBoundingSphere::Around(coordinates);
    EXPECT_LT(sphere.GetRadius(), 1);
    for (int i = 0; i < 3; ++i) {
        const VEKMathPoint point = VEKMathPoint::From(&coordinates[3 * i]);
        EXPECT_TRUE(Encloses(sphere, point));
        EXPECT_TRUE(Encloses(sphere.Transformed(shear), shear.TransformPoint(point)));
    }
    EXPECT_TRUE(VEK3DBoundingSphere::Around({}).IsEmpty());
}

TEST(VEK3DBoundingSphere, GrowsToEncloseAnother) {
    VEK3DBoundingSphere sphere;
    // The first two spheres span -1 to 5 on the x axis, hence centre 2 and radius 3. The third
    // lies inside that, and the empty one adds nothing.
    sphere += VEK3DBoundingSphere({0, 0, 0}, 1);
    sphere += VEK3DBoundingSphere({4, 0, 0}, 1);
    sphere += VEK3DBoundingSphere({2, 1, 0}, 1);
    sphere += VEK3DBoundingSphere();
    EXPECT_EQ(sphere, VEK3DBoundingSphere({2, 0, 0}, 3));
    sphere += VEK3DBoundingSphere({0, 0, 0}, HUGE_VALF);
    EXPECT_TRUE(sphere.IsInfinite());
}

}  // namespace
