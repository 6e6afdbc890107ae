#pragma once

#include <map>
#include <string>

#include "format/VEK4QVRStructs.h"
#include "host/material/VEKPhysicalMaterialCB.h"

class VEK4QVRTemplate;

// Serves the textures of an in-memory document to the host's loader of physical materials. An id that
// names no texture gives the neutral answer.
class VEK4QVRPhysicalMaterialCB final : public VEKPhysicalMaterialCB {
public:
    explicit VEK4QVRPhysicalMaterialCB(VEK4QVRTemplate& document) : m_Document(document) {}

    Ref<VEKPixelImage> GetTexturePixelImage(const char* id, bool keepFormat) override;
    std::string ExtractTextureImage(const char* id) override;
    VEKTextureSampler GetTextureSampler(const char* id) override;
    VEKMappingType GetTextureMappingType(const char* id) override;
    bool GetTextureUVTransform(const char* id, VEKTextureMatrix& transform) override;
    bool GetTextureMappingTransform(const char* id, VEKTextureMatrix& transform) override;

    // The image in the file that ExtractTextureImage gives, or null. Each file is decoded once.
    Ref<VEKPixelImage> LoadExtractedImage(const char* id);

private:
    const VEK4QVRStructs::Texture* FindTexture(const char* id) const;

    VEK4QVRTemplate& m_Document;

    std::map<std::string, Ref<VEKPixelImage>> m_LoadedImages;  // By path. Null for a failure.
};
