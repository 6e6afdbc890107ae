#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "format/ImageDecoding.h"
#include "format/ImageTextureSource.h"
#include "format/PooledMap.h"
#include "format/RecordStore.h"
#include "format/VEK4QVRStructs.h"
#include "host/material/VEKTexturePixelImage.h"

// One document in memory. The reader puts its records straight into the sections; the writer goes through the
// adders. Adders, finders and getters behave as those of RecordStore do.
class VEK4QVRTemplate final : public RecordStore, public ImageTextureSource {
public:
    using Ambiance = VEK4QVRStructs::Ambiance;
    using Camera = VEK4QVRStructs::Camera;
    using Light = VEK4QVRStructs::Light;
    using LightInstance = VEK4QVRStructs::LightInstance;
    using Material = VEK4QVRStructs::Material;
    using RenderFrame = VEK4QVRStructs::RenderFrame;
    using Texture = VEK4QVRStructs::Texture;

    std::int32_t AddCamera(const Camera& camera) { return Append(m_Cameras, camera); }
    std::int32_t AddRenderFrame(const RenderFrame& frame) { return Append(m_RenderFrames, frame); }

    // Each of these stores equal records once.
    std::int32_t AddLight(const Light& light);
    std::int32_t AddLightInstance(const LightInstance& instance);
    std::int32_t AddTexture(const Texture& texture);

    const Camera* GetCamera(std::int32_t index) const { return At(m_Cameras, index); }
    const Light* GetLight(std::int32_t index) const { return At(m_Lights, index); }
    const LightInstance* GetLightInstance(std::int32_t index) const { return At(m_LightInstances, index); }
    const Material* GetMaterial(std::int32_t index) const { return At(m_Materials, index); }
    const RenderFrame* GetRenderFrame(std::int32_t index) const { return At(m_RenderFrames, index); }
    const Texture* GetTexture(std::int32_t index) const { return At(m_Textures, index); }

    std::int32_t GetCameraCount() const { return Count(m_Cameras); }
    std::int32_t GetLightInstanceCount() const { return Count(m_LightInstances); }
    std::int32_t GetMaterialCount() const { return Count(m_Materials); }
    std::int32_t GetRenderFrameCount() const { return Count(m_RenderFrames); }
    std::int32_t GetTextureCount() const { return Count(m_Textures); }

    std::int32_t GetRootIndex() const { return m_RootIndex; }
    std::int32_t GetActiveRenderFrame() const { return m_ActiveRenderFrame; }
    const Ambiance* GetAmbiance() const { return m_pAmbiance.get(); }

    // False, and -1, for a position out of range.
    static bool GetDrawingGroup(std::int32_t position, const Geometry& geometry,
                                VEK4QVRStructs::DrawingGroup& group);
    static std::int32_t GetIndexAt(std::int32_t position, const std::vector<std::int32_t>& indices);

    // Appends the whole records of a primitives buffer. False when there is no such buffer, its length is no
    // multiple of 4, or it lies outside its binary.
    bool GetPrimitives(std::int32_t buffer, std::vector<VEK4QVRStructs::Primitive>& primitives) const;

    // Host objects of an image, or null. Without `keepFormat` it loses its alpha channel. A DDS image gives a
    // texture but no pixel image; HDR and DDS need the "VEKTemp" directory, which HDR creates. An image whose
    // bytes were tried and gave no pixels is reported.
    Ref<VEKPixelImage> GetPixelImage(std::int32_t image, bool keepFormat);
    IVisTexturePtr GetImageTexture(int image, bool keepFormat) override;
    IVisTexturePtr LoadDDSTexture(std::int32_t image);

    // The same for the image of a texture record. A DDS image gives a texture pixel image too, with a report
    // that it is used as one.
    Ref<VEKPixelImage> GetTexturePixelImage(std::int32_t texture, bool keepFormat);
    Ref<VEKTexturePixelImage> CreateTexturePixelImage(std::int32_t texture, bool keepFormat);

    // Leaves a texture's PNG, JPEG or DDS image in a file in the "VEKTemp" directory, and gives its path
    // or an empty text.
    std::string ExtractTextureImage(std::int32_t texture);

    // The index under which a host image was written. Images that share their pixels count as one.
    void RegisterImage(const VEKPixelImage& image, std::int32_t index);
    std::int32_t FindImage(const VEKPixelImage* image) const;

    VEK4QVRStructs::Header m_Header;
    std::int32_t m_RootIndex = -1;
    std::int32_t m_ActiveRenderFrame = -1;
    std::vector<Material> m_Materials;
    std::vector<Texture> m_Textures;
    std::vector<LightInstance> m_LightInstances;
    std::vector<Light> m_Lights;
    std::vector<Camera> m_Cameras;
    std::vector<RenderFrame> m_RenderFrames;
    std::unique_ptr<Ambiance> m_pAmbiance;

private:
    // GetPixelImage for an image of any format, DDS too.
    Ref<VEKPixelImage> DecodePixelImage(std::int32_t image, bool keepFormat);

    ImageDecoder m_Decoder{m_Binaries};

    // By image index, and by texture index, with the keep-format flag.
    PooledMap<std::pair<std::int32_t, bool>, Ref<VEKPixelImage>> m_PixelImageCache;
    PooledMap<std::pair<std::int32_t, bool>, Ref<VEKTexturePixelImage>> m_TexturePixelImageCache;

    // By the address of the pixels, which the reference keeps from being used again.
    PooledMap<const char*, std::pair<Ref<const VEKPixelImage>, std::int32_t>> m_PixelImageIndices;

    std::map<Light, std::int32_t> m_LightIndices;
    std::map<LightInstance, std::int32_t> m_LightInstanceIndices;
    std::map<Texture, std::int32_t> m_TextureIndices;
};
