#pragma once

#include <optional>

#include "host/math/VEKMathVector.h"
#include "host/scene/VEKGraphicAttributeSet.h"

// What a material says about the look of a rep or primitive. Each road fills it with its own defaults;
// as it is made, it stands for a material that does not exist.
struct BasicAppearance {
    bool m_Visible = true;
    bool m_DoubleSided = false;
    bool m_Transparent = false;
    std::optional<VEKMathVectorf> m_Color;
    float m_Opacity = 1.0f;  // Only counts beside a colour.
    std::optional<float> m_LineWidth;
};

void FillGraphicAttributes(VEKGraphicAttributeSet& attributes, const BasicAppearance& appearance);
