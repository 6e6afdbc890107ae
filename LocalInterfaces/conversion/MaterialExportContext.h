#pragma once

#include <string>

#include "host/material/IVisTexture.h"

// What material conversion needs from a writer.
class MaterialExportContext {
public:
    // The version of the document being written.
    virtual float GetFormatVersion() const = 0;

    // The index of the texture's image in "images", or -1 on failure. Without `keepFormat` the image
    // loses its alpha channel.
    virtual int AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name) = 0;

protected:
    ~MaterialExportContext() = default;
};
