#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The one gate between a document's numbers and its bytes: nothing else computes a pointer into a payload.
// A range that is negative or does not lie within `bytes` is reported and gives nothing; an unsigned
// offset or length of 2^63 or more converts to a negative one. The range need not be aligned, so values
// leave it by memcpy.
std::optional<std::span<const char>> GetByteRange(std::span<const char> bytes, std::int64_t offset,
                                                  std::int64_t length);
