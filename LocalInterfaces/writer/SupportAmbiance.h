#pragma once

#include "host/scene/VEKSupport.h"

// The ambiance that a scene is written with: the support's own, or else its background colour.
inline Ref<VEKVisAmbiance> GetSupportAmbiance(const VEKSupport& support) {
    Ref<VEKVisAmbiance> ambiance = VEKVisAmbiance::Create(nullptr);
    support.GetLetter().GetAmbiance(*ambiance, l_VEKSupport::Fallback::eBackgroundColor);
    return ambiance;
}
