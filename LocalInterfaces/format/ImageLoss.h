#pragma once

#include "format/VEK4QVREnums.h"
#include "host/image/VEKPixelImage.h"

// Where a writer puts an image, which its report about the image names.
enum class ImageSlot {
    eModelTexture,
    eExportedTexture,
    eColorGrading,
    eClassicTexture,
    ePhysicalTexture,
    eLightMap,
    eAmbianceImage,
};

// Reports what of `image` a file of the stored format cannot hold: for PNG the values outside 0 to 1, the
// faces but the first and the mip levels; for HDR the alpha channel, the faces but the first and the mip
// levels. DDS holds it all. Changes that keep the values, such as decompressed blocks, are no loss, and PNG
// loses an alpha channel only where the writer is told to leave it out. One report for the image, however
// much it loses, and none when it loses nothing.
void ReportImageLoss(const VEKPixelImage& image, VEK4QVRStructs::ImageFormat stored, ImageSlot slot);
