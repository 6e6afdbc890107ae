#include "reader/BasicAppearance.h"

#include <cstdint>

#include "host/math/VEKMathCasts.h"

namespace {

// What a material gets that is called transparent and would be opaque.
constexpr std::uint8_t kDefaultTransparentAlpha = 179;

// The product stays in single precision, where n / 255 comes back as exactly n.
std::uint8_t ToByte(float fraction) {
    return SaturatingCast<std::uint8_t>(fraction * 255.0f);
}

}  // namespace

void FillGraphicAttributes(VEKGraphicAttributeSet& attributes, const BasicAppearance& appearance) {
    attributes.SetDoubleSided(appearance.m_DoubleSided);
    attributes.SetHidden(!appearance.m_Visible);
    if (appearance.m_LineWidth) {
        // A negative width wraps to a large one, and the set takes both for 1.
        attributes.SetLineWidth(
            static_cast<std::uint32_t>(SaturatingCast<std::int32_t>(*appearance.m_LineWidth)));
    }
    if (const auto& color = appearance.m_Color) {
        attributes.SetColor(ToByte(color->x), ToByte(color->y), ToByte(color->z));
        attributes.SetAlpha(ToByte(appearance.m_Opacity));
    }
    attributes.SetTransparent(appearance.m_Transparent);
    if (appearance.m_Transparent && attributes.GetAlpha() == VEKGraphicAttributeSet::kOpaque) {
        attributes.SetAlpha(kDefaultTransparentAlpha);
    }
}
