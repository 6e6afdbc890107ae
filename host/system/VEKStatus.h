#pragma once

#include <cstdint>

// The outcome of an operation: negative on failure. Exactly 32 bits wide, since the failure codes
// would be positive in a 64-bit long.
using VEKStatus = std::int32_t;

inline constexpr VEKStatus kStatusOk = 0;
inline constexpr VEKStatus kStatusNotImplemented = static_cast<VEKStatus>(0x80004001u);
inline constexpr VEKStatus kStatusFailed = static_cast<VEKStatus>(0x80004005u);
static_assert(kStatusFailed < 0 && kStatusNotImplemented < 0, "A failure must read as negative");

constexpr bool Succeeded(VEKStatus status) {
    return status >= 0;
}

constexpr bool Failed(VEKStatus status) {
    return status < 0;
}

constexpr VEKStatus StatusOf(bool succeeded) {
    return succeeded ? kStatusOk : kStatusFailed;
}
