#pragma once

#include <string>
#include <vector>

#include "host/image/VEKPixelImage.h"
#include "host/material/VEKMappingType.h"
#include "host/material/VEKTextureSampler.h"
#include "host/material/VEKTextureTransform.h"

class VisJSONValue;

// Answers the loader's questions about the textures that a stored material names. An id is the
// stored texture number as decimal text.
class VEKPhysicalMaterialCB {
public:
    virtual ~VEKPhysicalMaterialCB() = default;

    // Null when it cannot be decoded. Without `keepFormat` an alpha channel may be dropped.
    virtual Ref<VEKPixelImage> GetTexturePixelImage(const char* id, bool keepFormat) = 0;

    // The path of a file that holds the image, or an empty text. Asked when there is no pixel image.
    virtual std::string ExtractTextureImage(const char* id) = 0;

    virtual VEKTextureSampler GetTextureSampler(const char* id) = 0;
    virtual VEKMappingType GetTextureMappingType(const char* id) = 0;

    // These return whether the texture exists, and leave `transform` alone when it has none.
    virtual bool GetTextureUVTransform(const char* id, VEKTextureMatrix& transform) = 0;
    virtual bool GetTextureMappingTransform(const char* id, VEKTextureMatrix& transform) = 0;
};

// Collects the textures met while a material is written. Storing them is left to the caller.
class VEKPhysicalMaterialWriteCB {
public:
    enum class ParameterKind : std::uint32_t { eScalar = 0, eColor = 1, eMap = 2 };

    struct TextureHandler {
        // The texture's number belongs in the "texture" member of a scalar or a colour, and takes
        // the place of a map.
        ParameterKind m_Kind = ParameterKind::eScalar;
        VisJSONValue* m_pParameter = nullptr;  // Inside the entry that was written.
        VEKTextureSampler m_Sampler;
        Ref<VEKPixelImage> m_spImage;
        std::string m_ImagePath;  // Used when there is no image.
        VEKTextureMatrix m_UvTransform = kIdentityTextureMatrix;
        bool m_HasUvTransform = false;
    };

    void AddTextureHandler(TextureHandler handler) { m_Handlers.push_back(std::move(handler)); }
    const std::vector<TextureHandler>& GetTextureHandler() const { return m_Handlers; }

private:
    std::vector<TextureHandler> m_Handlers;
};
