/*
 * Fits a run of floats to a given length.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

// Exactly `size` floats: those of `values`, then zeros.
inline std::vector<float> PaddedCopy(std::span<const float> values, std::size_t size) {
    // The minimum keeps first() within the span. With 4 values and a size of 6, all 4 are kept and
    // resize adds 2 zeros.
    const std::span<const float> kept = values.first(std::min(size, values.size()));
    std::vector<float> copy;
    copy.reserve(size);
    copy.assign(kept.begin(), kept.end());
    copy.resize(size);
    return copy;
}
