// The sections that give a scene its look: images, textures and materials.

#include "reader/MaterialEntry.h"
#include "reader/template/VEK4QVRJSONReaderContext.h"

using namespace VEK4QVRStructs;

void VEK4QVRJSONReaderContext::ReadImages() {
    ReadSection("images", m_pTargetTemplate->m_Images, &VEK4QVRJSONReaderContext::ReadImage);
}

bool VEK4QVRJSONReaderContext::ReadImage(const Json& item, Image& image) {
    // Only an item that is no object makes this false. A missing required key does not stop the
    // remaining keys from being read.
    if (!item.IsObject()) return false;
    GetString(item, "name", image.m_Name);
    GetInt(item, "binary", image.m_Binary, eRequired);
    GetInt(item, "byteOffset", image.m_ByteOffset, eRequired);
    GetInt(item, "byteLength", image.m_ByteLength, eRequired);
    GetEnum(item, "format", kImageFormats, image.m_Format, eRequired);
    return true;
}

void VEK4QVRJSONReaderContext::ReadTextures() {
    ReadSection("textures", m_pTargetTemplate->m_Textures, &VEK4QVRJSONReaderContext::ReadTexture);
}

bool VEK4QVRJSONReaderContext::ReadTexture(const Json& item, Texture& texture) {
    if (!item.IsObject()) return false;
    GetInt(item, "image", texture.m_Image, eRequired);

    // The same presence applies to all four sampler keys, so wraps and filters are required or
    // optional together.
    const Presence presence = AreSamplerKeysOptional() ? eOptional : eRequired;
    // The wrap keys changed their names: uWrap and vWrap from 3.0 on, wrapS and wrapT before. The
    // values come from the same table either way.
    GetEnum(item, IsFrom3_0() ? "uWrap" : "wrapS", kTextureWraps, texture.m_WrapU, presence);
    GetEnum(item, IsFrom3_0() ? "vWrap" : "wrapT", kTextureWraps, texture.m_WrapV, presence);
    // An unknown filter is NEAREST, which is not the default of a missing one.
    TextureFilter minFilter = eNearest;
    // The local variable keeps NEAREST away from a texture without the key, since m_MinFilter is
    // assigned only when GetEnum returns true.
    if (GetEnum(item, "minFilter", kTextureFilters, minFilter, presence)) texture.m_MinFilter = minFilter;
    GetEnum(item, "magFilter", kTextureFilters, texture.m_MagFilter, presence);

    // The flag records whether the color was read, which the color values alone could not show.
    texture.m_HasBorderColor = GetFloatArray(item, "borderColor", texture.m_BorderColor);
    if (const Json& mapping = item["mapping"]; !!mapping) ReadTextureMapping(mapping, texture.m_Mapping);
    return true;
}

void VEK4QVRJSONReaderContext::ReadTextureMapping(const Json& object, TextureMapping& mapping) {
    // A slot wins if both forms are present; the operator is then not read.
    if (const Json& slot = object["slot"]; !!slot) {
        // A name that is not in the table becomes eNoSlot without an error from here.
        mapping.m_Type = FromText(kMappingSlots, slot.AsStringView()).value_or(eNoSlot);
    } else if (const Json& projection = object["operator"]; !!projection) {
        const Json& type = projection["type"];
        // The error does not end the reading: the mapping is still marked as an operator and its
        // transform is read.
        if (!type) AddError("Operator type not present in texture section");
        // m_Type takes its value from one of two tables, so this flag is needed to tell a slot
        // from an operator.
        mapping.m_IsOperator = true;
        mapping.m_Type = FromText(kMappingOperators, type.AsStringView()).value_or(eNoOperator);
        GetFloatArray(projection, "transform", mapping.m_Transform);
    } else {
        AddError("Both slot and operator not present in texture section");
    }
    // Read for both forms, and even after the error for having neither.
    GetFloatArray(object, "uvTransform", mapping.m_UvTransform);
}

void VEK4QVRJSONReaderContext::ReadMaterials() {
    ReadSection("materials", m_pTargetTemplate->m_Materials,
                &VEK4QVRJSONReaderContext::ReadMaterialOrExtension);
}

// The item itself is the fallback for its extension.
bool VEK4QVRJSONReaderContext::ReadMaterialOrExtension(const Json& item, Material& material) {
    if (const Json& extension = GetWrappedMaterial(item); !!extension) {
        // The flag is true only while the extension is being read. The result is stored first so
        // that the flag is cleared on success and on failure alike, and the fallback read below
        // never sees it set by this method.
        m_InExtension = true;
        const bool isRead = ReadMaterial(extension, material);
        m_InExtension = false;
        if (isRead) return true;
    }
    return ReadMaterial(item, material);
}
