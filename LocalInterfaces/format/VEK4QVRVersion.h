#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace VEK4QVRStructs {

struct Version {
    constexpr Version() = default;
    constexpr Version(std::int32_t majorNumber, std::int32_t minorNumber)
        : major(majorNumber), minor(minorNumber) {}

    // The integer part and the first of six decimals: 2.3f is {2, 3} and 3.25f is {3, 2}. A value that is
    // not finite, or beyond 32 bits, is the caller's error: it throws what std::stoi throws.
    explicit Version(float version);

    auto operator<=>(const Version&) const = default;

    std::int32_t major = 0;
    std::int32_t minor = 0;
};

// The header's "version": four characters with one decimal, " 3.2", in every locale. A float is rounded to
// its decimal; a Version is printed as it stands, so that 3.26 made into {3, 2} reads " 3.2".
std::string FormatVersion(float version);
std::string FormatVersion(Version version);

}  // namespace VEK4QVRStructs
