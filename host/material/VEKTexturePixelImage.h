#pragma once

#include "host/image/VEKPixelImage.h"

// The image that a graphic material shows. It shares the pixels of the image it is made from.
class VEK_HOST_API VEKTexturePixelImage : public VEKPixelImage {
public:
    explicit VEKTexturePixelImage(const VEKPixelImage& image) : VEKPixelImage(image) {}

    static Ref<VEKTexturePixelImage> Create(const VEKPixelImage& image);
};
