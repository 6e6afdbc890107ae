#pragma once

#include <string_view>

#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKRep.h"
#include "host/scene/VEKVisAmbiance.h"
#include "host/scene/VEKVisPostEffects.h"

// All that a document holds. Any part may be null.
struct Scene {
    Ref<VEKRep> m_spRoot{};
    Ref<VEK3DViewpoint> m_spViewpoint{};
    Ref<VEKVisPostEffects> m_spEffects{};
    Ref<VEKVisAmbiance> m_spAmbiance{};
};

inline constexpr VEKViewport kShowroomViewport{1600, 900};

// A scene with something of every kind. Its exhibits stand in a row along x, each in a bay of its own and
// with one look, so an exhibit is known by where it stands, whatever tree a reader builds around it.
Scene MakeShowroom();

// The showroom's light sources alone.
Ref<VEKRep> MakeShowroomLights();

// The name of the bay at that x, in millimetres.
std::string_view GetBayAt(double x);
