#pragma once

#include <cstdint>

// How a display shows graphic attributes.
class VEKVizDisplayContext {
public:
    // The width of lines whose attribute set has this line-width index. Index 0, which a fresh set has,
    // stands for the thinnest line that can be seen.
    int GetThicknessInPixel(std::uint32_t lineWidthIndex) const {
        return lineWidthIndex == 0 ? 1 : static_cast<int>(lineWidthIndex);
    }
};
