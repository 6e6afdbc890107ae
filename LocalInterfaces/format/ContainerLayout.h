#pragma once

#include <cstdint>
#include <string_view>

// The entry of a zip container that holds the JSON text.
inline constexpr std::string_view kManifestName = "manifest.json";

// What a piece of a packed container takes, with the zeros that fill it up to a multiple of 4.
constexpr std::uint64_t PaddedSize(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}
