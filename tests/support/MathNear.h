/*
 * Prints coordinate triples in test failures and matches them by their distance from the expected
 * point, not axis by axis.
 */
#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "host/math/VEKMathVector.h"

template <class T>
void PrintTo(const VEKMathTriple<T>& triple, std::ostream* stream) {
    *stream << '(' << triple.x << ", " << triple.y << ", " << triple.z << ')';
}

// EXPECT_THAT(point, TripleNear(1, 2, 3)).
MATCHER_P3(TripleNear, x, y, z, "") {
    return (VEKMathVector(arg) - VEKMathVector(x, y, z)).Norm() < 1e-4;
}
