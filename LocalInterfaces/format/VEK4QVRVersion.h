#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace VEK4QVRStructs {

struct Version {
    constexpr Version() = default;
    constexpr Version(std::int32_t majorNumber, std::int32_t minorNumber)
        : major(majorNumber), minor(minorNumber) {}

    // The integer part and the first of six decimals: 2.3f is {2, 3} and 3.25f is {3, 2}. A value that is
    // not finite, or beyond 32 bits, is the caller's error: it throws what std::stoi throws. ToVersion
    // does not.
    explicit Version(float version);

    auto operator<=>(const Version&) const = default;

    std::int32_t major = 0;
    std::int32_t minor = 0;
};

// The Version of a float, or none for one that no Version holds: NaN, an infinity, or a value whose
// integer part is beyond 32 bits.
std::optional<Version> ToVersion(float version);

// The float that stands for a version where versions are compared as floats: {3, 1} is 3.1f.
float ToNumber(Version version);

// The header's "version": four characters with one decimal, " 3.2", in every locale. A float is rounded to
// its decimal; a Version is printed as it stands, so that 3.26 made into {3, 2} reads " 3.2".
std::string FormatVersion(float version);
std::string FormatVersion(Version version);

// The number of the decimal that FormatVersion prints, so that a document follows the rules of the version
// its header names: 2.95f and 2.9999998f give 3.0f. A value that is not finite is given back as it is.
float ToHeaderNumber(float version);

}  // namespace VEK4QVRStructs
