/*
 * Answers questions about textures by looking them up in the document's template. Ids arrive as
 * text and are turned into indices, and an unknown texture gives a default, a null or false.
 * Extracted images are remembered for the life of the object.
 */
#include "reader/template/VEK4QVRPhysicalMaterialCB.h"

#include <cstdlib>

#include "format/ImageDecoding.h"
#include "format/TextureCodes.h"
#include "format/VEK4QVRTemplate.h"

using VEK4QVRStructs::Texture;

namespace {

// A null id becomes -1, which is no valid index.
int ToIndex(const char* id) {
    return id ? std::atoi(id) : -1;
}

}  // namespace

const Texture* VEK4QVRPhysicalMaterialCB::FindTexture(const char* id) const {
    return m_Document.GetTexture(ToIndex(id));
}

Ref<VEKPixelImage> VEK4QVRPhysicalMaterialCB::GetTexturePixelImage(const char* id, bool keepFormat) {
    return m_Document.GetTexturePixelImage(ToIndex(id), keepFormat);
}

std::string VEK4QVRPhysicalMaterialCB::ExtractTextureImage(const char* id) {
    return m_Document.ExtractTextureImage(ToIndex(id));
}

Ref<VEKPixelImage> VEK4QVRPhysicalMaterialCB::LoadExtractedImage(const char* id) {
    const auto [loaded, isNew] = m_LoadedImages.try_emplace(ExtractTextureImage(id));
    // The cache is keyed by the extraction result, so textures that share it share one image. A
    // failed load is remembered as null and not tried again.
    if (isNew) loaded->second = VEK4QVRStructs::LoadPixelImage(loaded->first);
    return loaded->second;
}

VEKTextureSampler VEK4QVRPhysicalMaterialCB::GetTextureSampler(const char* id) {
    const Texture* texture = FindTexture(id);
    if (!texture) return {};
    VEKTextureSampler sampler =
        ToSampler(texture->m_MinFilter, texture->m_MagFilter, texture->m_WrapU, texture->m_WrapV);
    // Without a border colour of its own, the texture keeps the one ToSampler gave.
    if (texture->m_HasBorderColor) sampler.m_BorderColor = VEKVisColorf::From(texture->m_BorderColor.data());
    return sampler;
}

VEKMappingType VEK4QVRPhysicalMaterialCB::GetTextureMappingType(const char* id) {
    const Texture* texture = FindTexture(id);
    // m_Type is read as an operator only when m_IsOperator says so.
    if (!texture || !texture->m_Mapping.m_IsOperator) return VEKMappingType::eNone;
    return ToMappingType(static_cast<VEK4QVRStructs::MappingOperator>(texture->m_Mapping.m_Type));
}

bool VEK4QVRPhysicalMaterialCB::GetTextureUVTransform(const char* id, VEKTextureMatrix& transform) {
    const Texture* texture = FindTexture(id);
    if (texture) transform = texture->m_Mapping.m_UvTransform;
    return texture != nullptr;
}

// True means that the texture exists, not that transform was written: without an operator it keeps
// the caller's value, so set it beforehand.
bool VEK4QVRPhysicalMaterialCB::GetTextureMappingTransform(const char* id, VEKTextureMatrix& transform) {
    const Texture* texture = FindTexture(id);
    if (texture && texture->m_Mapping.m_Type != VEK4QVRStructs::eNoOperator) {
        transform = texture->m_Mapping.m_Transform;
    }
    return texture != nullptr;
}
