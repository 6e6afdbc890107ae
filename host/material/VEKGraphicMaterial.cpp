/*
 * Defines the members that handle the texture image where its class is complete, since the header
 * only forward-declares it.
 */
#include "host/material/VEKGraphicMaterial.h"

#include "host/material/VEKTexturePixelImage.h"

VEKGraphicMaterial::VEKGraphicMaterial() = default;
VEKGraphicMaterial::~VEKGraphicMaterial() = default;

void VEKGraphicMaterial::SetTextureImage(VEKTexturePixelImage* image) {
    m_spTextureImage = ShareRef(image);
}
