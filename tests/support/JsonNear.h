/*
 * Compares two JSON values recursively with some slack for numbers, and offers this as a matcher
 * that takes the expected value as text.
 */
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>

#include "support/Json.h"

// Equality, but for the rounding of single precision.
inline bool IsNear(const VisJSONValue& actual, const VisJSONValue& expected) {
    if (actual.IsNumber() && expected.IsNumber()) {
        // The tolerance is relative above 1 and absolute below: 200 may be off by 0.002, and 0.1
        // by 0.00001.
        const double tolerance = 1e-5 * std::max(1.0, std::abs(expected.AsDouble()));
        return std::abs(actual.AsDouble() - expected.AsDouble()) <= tolerance;
    }
    if (!expected.IsArray() && !expected.IsObject()) return actual == expected;
    if (actual.GetValueType() != expected.GetValueType() || actual.Size() != expected.Size()) return false;

    std::size_t position = 0;
    for (const VisJSONValue& element : expected.Elements()) {
        if (!IsNear(actual[position++], element)) return false;
    }
    // Members are looked up by name, so their order does not matter, unlike that of array
    // elements.
    for (const VisJSONValue::Member& member : expected.Members()) {
        if (!IsNear(actual[member.Name()], member.m_Value)) return false;
    }
    return true;
}

// EXPECT_THAT(value, JsonNear("[1, 0.1]")).
MATCHER_P(JsonNear, text, std::string(text)) {
    return IsNear(arg, ParseJson(text));
}
