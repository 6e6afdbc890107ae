#pragma once

#include "host/image/VEKPixelImage.h"

// A BC1, BC2 or BC3 image as eRGBA, with all its faces and levels. Null for another format.
Ref<VEKPixelImage> DecompressBlocks(const VEKPixelImage& image);
