#pragma once

#include "host/material/VEKMaterialApplication.h"
#include "host/material/VEKTextureTransform.h"
#include "host/scene/VEKSurfacicRep.h"

// Adds to the rep a copy of `application` that shows `texture` as its light map, over the rep's second
// texture coordinates and under `transform`, or under the slot's own transform when `transform` is the
// identity. When `application` is one of the rep's own, the copy replaces it.
void AddLightMap(VEKSurfacicRep& rep, const VEKMaterialApplication& application, IVisTexturePtr texture,
                 const VEKUvTransform& transform = kIdentityUvTransform);
