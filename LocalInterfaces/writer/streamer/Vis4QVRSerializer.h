#pragma once

#include <memory>
#include <span>

#include "format/PooledMap.h"
#include "format/VEK4QVRVersion.h"
#include "host/scene/VEKGraphicAttributeSet.h"
#include "host/system/VEKStatus.h"
#include "writer/DocumentWriter.h"
#include "writer/streamer/Vis4QVRResourceExporter.h"

class VEK3DViewpoint;
class VEKGraphicMaterial;
class VEKMaterialApplication;
class VEKRep;
class VEKSupport;
class VEKVisAmbiance;
class VEKVisPostEffects;
class Vis4QVRStreamer;
class VisMaterialApplication;

// The streamer-based writer's document. Each format version has a class of its own, which writes through the
// streamer of that version. It needs its streamer and its resource exporter before anything is written.
class Vis4QVRSerializer : public DocumentWriter {
public:
    // The serializer of version 2.3, 3.0, 3.1 or 3.2. Any other is reported and gives none, as does a
    // settings version that no Version holds.
    static std::shared_ptr<Vis4QVRSerializer> Create(const VEK4QVRExportSettings& settings);

    // The version that this serializer writes. The header names it, and every rule of the document follows
    // it, also where the settings' float is just off it: 2.9999998 is written as 3.0, in all of 3.0's rules.
    VEK4QVRStructs::Version GetVersion() const { return m_Version; }
    float GetFormatVersion() const final { return VEK4QVRStructs::ToNumber(m_Version); }

    void SetStreamer(std::shared_ptr<Vis4QVRStreamer> streamer) { m_spStreamer = std::move(streamer); }
    void SetResourceHandler(std::shared_ptr<Vis4QVRResourceExporter> resources);
    const std::shared_ptr<Vis4QVRStreamer>& GetStreamer() const { return m_spStreamer; }
    const std::shared_ptr<Vis4QVRResourceExporter>& GetResourceHandler() const { return m_spResourceHandler; }

    VisJSONValue& GetRoot() final;
    RecordStore& GetRecords() final { return *m_spResourceHandler; }

    // Every call adds an image, but pixels that come again, as a light map does for each rep, are encoded
    // once.
    int AddPixelImage(VEKPixelImage* image, ImageSlot slot) final;

    // The header of a scene, and those of the partial documents.
    virtual void WriteHeader() = 0;
    virtual void WriteMaterialHeader() = 0;
    virtual void WriteLightHeader() = 0;
    virtual void WriteCameraHeader() = 0;
    virtual void WriteAmbianceHeader() {}

    // Partial documents, header included. They fail at the first item that is null or has no material.
    virtual VEKStatus WriteCameras(std::span<VEK3DViewpoint* const> viewpoints) = 0;
    virtual VEKStatus WriteLights(std::span<VEKRep* const> reps) = 0;
    virtual VEKStatus WriteMaterials(std::span<VEKMaterialApplication* const> applications) = 0;

    // Appends an entry to "buffers" and gives its position.
    virtual int WriteBuffer(const VEK4QVRStructs::Buffer& buffer) = 0;

    // Materials. Each gives the position of the entry in "materials", or -1.
    virtual int WriteMaterialApplication(const VEKMaterialApplication* application, bool doubleSided) = 0;
    virtual int WriteVisMaterial(const VisMaterialApplication* application, bool doubleSided) = 0;
    virtual int WriteGraphicMaterial(const VEKGraphicMaterial* material, bool doubleSided) = 0;
    virtual int WriteAttributeSetMaterial(const VEKGraphicAttributeSet& attributes,
                                          VEK4QVRStructs::DrawingMode kind, float size) = 0;

    // Updates the walk's light map for the subtree of `rep`. Gives the texture written, or -1.
    virtual int WriteLightMapTexture(const VEKRep* rep) = 0;

    // Whether the rep was written as a light.
    virtual bool WriteLight(const VEKRep* rep) = 0;

    // The lights right under the root of what the support shows. 1, or -1 when it shows no scene.
    virtual int WriteSupportLights(const VEKSupport& support) = 0;

    // Each gives the position of the entry in "cameras", or -1.
    virtual int WriteCamera(const VEK3DViewpoint& viewpoint) = 0;
    virtual int WriteSupportCamera(const VEKSupport& support) = 0;

    // 1, or -1 in a version without ambiance.
    virtual int WriteAmbiance(const VEKVisAmbiance&) { return -1; }

protected:
    explicit Vis4QVRSerializer(const VEK4QVRExportSettings& settings) : DocumentWriter(settings) {}

    // Sets a buffer's "geometricType". A code without a name is reported.
    void WriteGeometricType(VisJSONValue& owner, std::int32_t code);

    std::shared_ptr<Vis4QVRStreamer> m_spStreamer;
    std::shared_ptr<Vis4QVRResourceExporter> m_spResourceHandler;

private:
    struct KnownImage {
        Ref<VEKPixelImage> m_spImage;  // Keeps the address of the pixels from being used again.
        EncodedImage m_Encoded;
    };

    VEK4QVRStructs::Version m_Version;                     // Set by Create.
    PooledHashMap<const char*, KnownImage> m_KnownImages;  // By the address of the pixels.
};
