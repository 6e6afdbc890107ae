#pragma once

#include "host/material/IVisTexture.h"

// Makes host textures of the images of a document that is being read.
class ImageTextureSource {
public:
    // Empty on failure. Without `keepFormat` the image loses its alpha channel.
    virtual IVisTexturePtr GetImageTexture(int image, bool keepFormat) = 0;

protected:
    ~ImageTextureSource() = default;
};
