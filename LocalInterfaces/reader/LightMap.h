#pragma once

#include "host/material/VEKMaterialApplication.h"
#include "host/scene/VEKRep.h"

// Adds to the rep a copy of `application` that shows `texture` as its light map, over the second texture
// coordinates. When `application` is one of the rep's own, the copy replaces it.
void AddLightMap(VEKRep& rep, const VEKMaterialApplication& application, IVisTexturePtr texture);
