#include "format/VEK4QVRVersion.h"

#include <charconv>
#include <cmath>

#include "host/system/VEKCheck.h"

namespace VEK4QVRStructs {
namespace {

// Unlike printf, to_chars knows no locale.
std::string PrintFixed(float value, int decimals) {
    char text[64];  // The largest float has 39 digits.
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr};
}

// The header's width: a version below 10 gets a leading blank.
std::string PadToHeaderWidth(std::string text) {
    constexpr std::size_t kWidth = 4;
    if (text.size() < kWidth) text.insert(0, kWidth - text.size(), ' ');
    return text;
}

}  // namespace

Version::Version(float version) {
    const std::string text = PrintFixed(version, 6);
    const std::size_t point = text.find('.');
    CheckTrue(point != std::string::npos, "point != std::string::npos");
    major = std::stoi(text);
    minor = text[point + 1] - '0';
}

std::optional<Version> ToVersion(float version) {
    // The integer part of every float in this range fits in 32 bits; NaN is in none.
    constexpr float kLowest = -0x1p31f;
    constexpr float kBeyond = 0x1p31f;
    if (!(version >= kLowest && version < kBeyond)) return std::nullopt;
    return Version(version);
}

float ToNumber(Version version) {
    constexpr double kTenths = 10.0;
    return static_cast<float>(version.major + version.minor / kTenths);
}

std::string FormatVersion(float version) {
    return PadToHeaderWidth(PrintFixed(version, 1));
}

std::string FormatVersion(Version version) {
    return PadToHeaderWidth(std::to_string(version.major) + '.' + std::to_string(version.minor));
}

float ToHeaderNumber(float version) {
    if (!std::isfinite(version)) return version;
    const std::string text = PrintFixed(version, 1);
    float number = version;
    // A float printed with one decimal reads back as a float, the largest included.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace VEK4QVRStructs
