#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/ImageDecoding.h"
#include "format/ImageTextureSource.h"
#include "format/PooledMap.h"
#include "format/VEK4QVRStructs.h"
#include "host/material/VEKMappingType.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/material/VEKTextureSampler.h"
#include "host/material/VEKTextureTransform.h"

class VEKMaterialApplication;
class VEKUnicodeString;
class Vis4QVRStreamer;
class VisJSONValue;

// Serves the streamer-based reader with what takes more than a key lookup: the bytes of
// binaries, images, textures and host materials. A subclass per kind of container supplies the input.
// Failures are reported and give false, null, an empty text or the default value.
class Vis4QVRResourceImporter : public ImageTextureSource {
public:
    // An importer of named entries, or of a packed buffer.
    static std::shared_ptr<Vis4QVRResourceImporter> Create(bool fromEntries);

    Vis4QVRResourceImporter() = default;
    Vis4QVRResourceImporter(const Vis4QVRResourceImporter&) = delete;
    Vis4QVRResourceImporter& operator=(const Vis4QVRResourceImporter&) = delete;
    virtual ~Vis4QVRResourceImporter() = default;

    // The input is borrowed for the importer's life. Each subclass takes one of the two forms.
    virtual void SetBuffer(const char* buffer, std::uint64_t size);
    virtual void SetFiles(const VEKUnicodeString* names, const char* const* datas, const std::uint64_t* sizes,
                          std::uint32_t count);
    virtual std::shared_ptr<VisJSONValue> LoadJSONRoot() = 0;

    // Finds the bytes of each entry of "binaries". False at the first malformed one; those before it stay.
    bool LoadBinaries(const VisJSONValue* root, Vis4QVRStreamer* streamer);

    // Everything below needs both.
    void SetStreamer(std::shared_ptr<Vis4QVRStreamer> streamer) { m_spStreamer = std::move(streamer); }
    void SetJSONRoot(std::shared_ptr<VisJSONValue> root) { m_spJSONRoot = std::move(root); }

    std::span<const VEK4QVRStructs::Binary> GetBinaries() const { return m_Binaries; }

    // Nothing unless the binary really holds the whole range.
    std::optional<std::span<const char>> GetBinaryData(std::int64_t binary, std::int64_t offset,
                                                       std::int64_t length) const;

    // By index into "images". An image is decoded once: the first request decides about its alpha.
    bool IsDDSImage(int image) const;
    IVisTexturePtr GetImageTexture(int image, bool keepAlpha) override;
    IVisTexturePtr LoadDDSTexture(int image);
    Ref<VEKPixelImage> GetPixelImage(int image, bool keepAlpha);

    // By index into "textures".
    Ref<VEKPixelImage> GetTexturePixelImage(int texture, bool keepAlpha);
    Ref<VEKTexturePixelImage> CreateTexturePixelImage(int texture, bool keepAlpha);

    // The path of a file in the "VEKTemp" directory that holds the image. It is written once, and left there.
    std::string ExtractImage(int image);
    std::string ExtractTextureImage(int texture);

    // Of an entry of "textures".
    VEKTextureSampler GetTextureSampler(const VisJSONValue& texture) const;
    VEKUvTransform GetTextureUVTransform(const VisJSONValue& texture) const;
    VEKTextureMatrix GetTextureMappingTransform(const VisJSONValue& texture) const;
    VEKMappingType GetTextureMappingType(const VisJSONValue& texture) const;

    // Of an entry of "materials".
    Ref<VEKMaterialApplication> LoadSGPhysicalMaterial(const VisJSONValue& material);
    Ref<VEKMaterialApplication> LoadVisMaterial(const VisJSONValue& material,
                                                VEK4QVRStructs::MaterialKind kind);

private:
    struct ImageBytes {
        VEK4QVRStructs::ImageFormat m_Format;
        std::span<const char> m_Bytes;
    };

    // Lends the next binary its bytes.
    virtual void PlaceBytes(VEK4QVRStructs::Binary& binary) = 0;

    std::string WriteToTempFile(VEK4QVRStructs::ImageFormat format, std::span<const char> bytes);

    const VisJSONValue& GetImageEntry(int image) const;
    std::optional<ImageBytes> ReadImage(int image) const;
    std::optional<std::span<const char>> ReadImageBytes(const VisJSONValue& entry) const;
    int ReadTextureImage(int texture, const char* entryCheck) const;
    const VisJSONValue& ReadMapping(const VisJSONValue& texture) const;
    const VisJSONValue& ReadMappingOperator(const VisJSONValue& texture) const;

    std::vector<VEK4QVRStructs::Binary> m_Binaries;
    std::shared_ptr<Vis4QVRStreamer> m_spStreamer;
    std::shared_ptr<VisJSONValue> m_spJSONRoot;
    ImageDecoder m_Decoder{m_Binaries};
    PooledHashMap<int, Ref<VEKPixelImage>> m_PixelImageCache;
    PooledHashMap<int, IVisTexturePtr> m_TextureCache;
};
