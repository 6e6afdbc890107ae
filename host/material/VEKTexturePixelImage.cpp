/*
 * Creates a reference-counted texture image, fit for VEKGraphicMaterial::SetTextureImage.
 */
#include "host/material/VEKTexturePixelImage.h"

Ref<VEKTexturePixelImage> VEKTexturePixelImage::Create(const VEKPixelImage& image) {
    return MakeRef<VEKTexturePixelImage>(image);
}
