#pragma once

#include "format/VEK4QVRStructs.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DLightSourceRep.h"

// The light source of a light, at the origin and looking along -Z. Null for the kinds that only an ambiance
// can have.
Ref<VEK3DLightSourceRep> CreateLightSource(const VEK4QVRStructs::Light& light, bool castShadows);

// Attaches the light to the root, in a bag of its own. Gives the bag.
VEK3DBagRep& AttachLight(Ref<VEK3DLightSourceRep> light, VEKRep& root);
