#pragma once

#include "host/material/VEKTexturePixelImage.h"

// A texture image that came from, or goes to, a document.
class VEK4QVRTexturePixelImage : public VEKTexturePixelImage {
public:
    explicit VEK4QVRTexturePixelImage(const VEKPixelImage& image) : VEKTexturePixelImage(image) {}
};
