#pragma once

#include "format/VEK4QVRStructs.h"
#include "host/math/VEK4x4Matrix.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DLightSourceRep.h"

// The light source of a light, at the origin and looking along -Z. Null for the kinds that only an ambiance
// can have.
Ref<VEK3DLightSourceRep> CreateLightSource(const VEK4QVRStructs::Light& light, bool castShadows);

// Attaches the light to the root, in a bag of its own. Gives the bag.
VEK3DBagRep& AttachLight(Ref<VEK3DLightSourceRep> light, VEKRep& root);

// Turns the light's footprint as its instance matrix does: up along the second axis, right along the first.
void SetUpAndRight(VEK3DLightSourceRep& light, const VEK4x4Matrix& matrix);
