#pragma once

#include "Vis4QVRApi.h"
#include "host/material/IVisTexture.h"
#include "host/system/VEKUnicodeString.h"

class VEKPixelImage;

// An image that a writer is about to store. Valid during the call that shows it. Of m_Texture and m_pImage,
// the one set says what the image is written from; both are null for an image file stored as it is.
struct VEK4QVRImageInfo {
    VEKUnicodeString m_Uri;  // Empty on entry. Set it to keep the image out of the document.

    // Set for the texture of a material model or a colour grading, and for a cube-map or mip-mapped texture.
    IVisTexturePtr m_Texture;

    // Set for every other image that is encoded from pixels: a flat texture's, a light map's, a Phong or
    // VEKSGPhysicalMaterial material's, and an image file's that is not stored as it is.
    VEKPixelImage* m_pImage = nullptr;

    VEKUnicodeString m_Name;  // What the material calls it, if anything.
};

// Decides which images a document embeds and which it only refers to.
class VIS4QVR_API VEKI4QVRHandler {
public:
    virtual ~VEKI4QVRHandler() = default;

    // Called on the exporting thread. When it leaves a text in `info.m_Uri`, the document records that text
    // as the "extUri" of the image's binary, and storing the image there is up to the handler. A pixel image,
    // or a file of a kind that is stored as it is, with no bytes is shown all the same, and then left out of
    // the document, whatever the handler does; the texture of a material model or a colour grading is shown
    // before its image is made, and a text left for it is recorded even when the texture has no image.
    virtual void OnImageExport(VEK4QVRImageInfo& info) = 0;
};
