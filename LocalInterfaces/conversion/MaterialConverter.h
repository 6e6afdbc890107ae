#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/MaterialExportContext.h"
#include "host/json/VisJSONValue.h"
#include "host/material/VEKTextureTransform.h"
#include "host/material/VisMaterialApplication.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"

// Turns one host material document (see VisMaterialSerializer) into one "materials" entry, or back.
//
// A converter is a model crossed with a family. The model (PhongConverter, PhysicalConverter,
// PhysicallyBasedConverter) walks its parameters. The family (l_VisMaterial4QVRSerializer,
// l_VisMaterialSerializer4QVR) knows where its road keeps the document. This base of both holds the way of
// values, textures and mappings.
class MaterialConverter {
public:
    // Lets the facade find the image of an imported texture.
    struct TextureInfo {
        int m_ImageIndex = -1;
        int m_TextureIndex = -1;  // In the host document.
        bool m_IsTransparent = true;
    };

    virtual ~MaterialConverter() = default;

    // Fills `entry`, and adds its textures and their images to the document being written. `textures` runs
    // parallel to those of the host document.
    void Stream(const VisJSONValue& document, const std::vector<IVisTexturePtr>& textures,
                const VisJSONValue& mappingInfo, VisJSONValue& entry, MaterialExportContext* context);

    // Fills the host document with the material, its textures and, for each slot that they are read on, the
    // mapping of the first of them there.
    void UnStream(const VisJSONValue& root, const VisJSONValue& entry, VisJSONValue& document);

    const std::vector<TextureInfo>& GetTextureInfo() const { return m_TextureInfos; }

    // Whether an exported entry is wrapped in "EXT_Material_PBR". Only the physically based models ask.
    void SetUseExtension(bool useExtension) { m_UseExtension = useExtension; }

    // The name under which the reader's meshes hold their second texture coordinate set, which textures on
    // the second slot are imported as reading.
    void SetSecondSetName(std::string name) { m_SecondSetName = std::move(name); }

protected:
    // How an entry refers to a texture: {"texture": 3}, or just 3.
    enum class TextureForm { eObject, ePlain };

    // The model's part.
    virtual void StreamMaterial() = 0;
    virtual void UnStreamMaterial() = 0;

    // The family's part.
    virtual const VisJSONValue& GetTextures(const VisJSONValue& root) const = 0;
    virtual VisJSONValue& GetTexturesMutable() = 0;
    virtual VisJSONValue& GetExtensionsUsedMutable() = 0;

    // The host's material on export, the entry on import; and the other way round.
    const VisJSONValue& Source() const { return *m_pSrcMatJson; }
    VisJSONValue& Destination() { return *m_pDestMatJson; }

    // Both copy a plain value whole, and of an object the value and the coefficients. They make no member
    // when there is nothing to copy.
    void StreamValue(const char* hostKey, const char* formatKey);
    void UnStreamValue(const char* formatKey, const char* hostKey);

    // Export the parameter's texture, if it has one, and return the new entry of "textures".
    VisJSONValue* StreamTextureParam(const char* hostKey, const char* formatKey, bool transparent);
    VisJSONValue* StreamTextureIndex(const char* hostKey, const char* formatKey, bool transparent);

    // Appends a copy of a host texture to "textures" and returns its index there.
    int CopyHostTexture(int hostIndex);

    // Adds the image of a host texture, which must be in m_pTextures, and sets the entry's "image".
    void StreamImage(int hostIndex, bool transparent, const std::string& name, VisJSONValue& texture);

    void UnStreamTextureParam(const char* formatKey, const char* hostKey, bool transparent, TextureForm form);

    // The texture that an entry's parameter refers to. A bad reference is reported.
    static std::optional<int> ReadTextureIndex(const VisJSONValue& parameter, TextureForm form);

    // Reports a document without "textures", where no reference leads anywhere.
    bool HasSourceTextures() const;

    // The host's six numbers, and the sixteen of a mapping's "uvTransform".
    static VEKUvTransform ReadUvTransform(const VisJSONValue& hostTransform);
    static VisJSONValue WriteUvTransform(const VEKUvTransform& transform);
    static VisJSONValue ToHostUvTransform(const VisJSONValue& matrix);  // Null unless it has sixteen.

    // Whether every parameter has a uv transform of its own, which its texture's mapping then carries in
    // place of the mapping's.
    virtual bool HasOwnUvTransforms() const { return false; }

    // A uv transform that the entry gives the mapping of a slot, once a texture is read on that slot.
    virtual std::optional<VEKUvTransform> GetSlotUvTransform(VisUVSlot /*slot*/) const {
        return std::nullopt;
    }

    // Whether an alpha test threshold, or the host's switch for it, counts as set.
    static bool IsAlphaTestOn(const VisJSONValue& value);

    // Borrowed for the length of Stream() or UnStream().
    const VisJSONValue* m_pSrcMatJson = nullptr;
    const VisJSONValue* m_pSrcTexJson = nullptr;
    VisJSONValue* m_pDestMatJson = nullptr;
    const VisJSONValue* m_pMappings = nullptr;                 // Export.
    const std::vector<IVisTexturePtr>* m_pTextures = nullptr;  // Export.

    // Borrowed. The host document on import; on export, the format's root if the family needs it.
    VisJSONValue* m_pDestRootJson = nullptr;

    bool m_UseExtension = false;

private:
    std::optional<int> StreamTexture(const VisJSONValue& parameter, bool transparent,
                                     const std::string& name);
    void StreamMapping(const VisJSONValue& parameter, VisJSONValue& texture) const;
    void UnStreamSlotMapping(VisUVSlot slot, const VisJSONValue& source);

    MaterialExportContext* m_pCtx = nullptr;
    std::vector<TextureInfo> m_TextureInfos;
    std::map<VisUVSlot, std::uint64_t> m_SlotMappings;  // Import: the host mapping that each slot got first.
    std::string m_SecondSetName = VEKVisTextureCoordinateSet::s_ExternalTCSet0.Utf8();
};
