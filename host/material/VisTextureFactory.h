#pragma once

#include <string>

#include "host/material/IVisTexture.h"

// Each texture gets an id of its own. Without an image the result is empty.
class VEK_HOST_API VisTextureFactory {
public:
    static IVisTexturePtr CreateTexture(VEKPixelImage* image);

    // The file is read at once and may go afterwards.
    static IVisTexturePtr CreateTextureFromFile(const std::string& path);
};
