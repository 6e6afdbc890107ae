#pragma once

#include <cstdint>

// The projection that computes texture coordinates. With eNone they come from the geometry.
enum class VEKMappingType : std::uint32_t {
    eNone = 0,
    ePlanar = 1,
    eSpherical = 2,
    eCubic = 3,
    eFiniteCylindrical = 4,
    eInfiniteCylindrical = 5,
};
