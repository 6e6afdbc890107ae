#pragma once

#include "Vis4QVRApi.h"
#include "host/material/IVisTexture.h"
#include "host/system/VEKUnicodeString.h"

class VEKPixelImage;

// An image that a writer is about to store. Valid during the call that shows it.
struct VEK4QVRImageInfo {
    VEKUnicodeString m_Uri;             // Empty on entry. Set it to keep the image out of the document.
    IVisTexturePtr m_Texture;           // Set when the image is written from a texture.
    VEKPixelImage* m_pImage = nullptr;  // Set when it is written from a pixel image.
    VEKUnicodeString m_Name;            // What the material calls it, if anything.
};

// Decides which images a document embeds and which it only refers to.
class VIS4QVR_API VEKI4QVRHandler {
public:
    virtual ~VEKI4QVRHandler() = default;

    // Called on the exporting thread. When it leaves a text in `info.m_Uri`, the document records that text
    // as the "extUri" of the image's binary, and storing the image there is up to the handler. An image with
    // no bytes is shown all the same, and then left out of the document, whatever the handler does.
    virtual void OnImageExport(VEK4QVRImageInfo& info) = 0;
};
