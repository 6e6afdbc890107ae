#pragma once

#include "host/scene/VEKRep.h"

// Every scene is made of curved grids with normals and texture coordinates, no two of them alike.

// Grids of 128 x 128 quads, which draw on 100 Phong materials.
Ref<VEKRep> MakeDense(unsigned gridCount);

// Grids of 4 x 4 quads, each under a bag with a matrix, which draw on 100 Phong materials.
Ref<VEKRep> MakeAssembly(unsigned gridCount);

// Single quads, each with a material and an 8 x 8 texture of its own.
Ref<VEKRep> MakeTextured(unsigned materialCount);
