/*
 * Forms a single inheritance chain of serializers, one for each format version, in which a method
 * overridden for one version also holds for the later ones until one of them overrides it again.
 * The 2.3 class implements everything that the base leaves pure virtual, so a later class holds
 * only differences. A change to a 2.3 method therefore reaches 3.2 unless a class between them
 * replaces it.
 */
#pragma once

#include "writer/streamer/Vis4QVRSerializer.h"

// Each version overrides what it changed. Keys that a version lacks are refused by its streamer.

class Vis4QVRSerializer_2_3 : public Vis4QVRSerializer {
public:
    // Passes on the settings only. The version comes from Create, and the streamer and resource
    // exporter from their setters, so a new object cannot write yet.
    explicit Vis4QVRSerializer_2_3(const VEK4QVRExportSettings& settings) : Vis4QVRSerializer(settings) {}

    void WriteHeader() override;
    void WriteMaterialHeader() override;
    void WriteLightHeader() override;
    void WriteCameraHeader() override;

    VEKStatus WriteCameras(std::span<VEK3DViewpoint* const> viewpoints) override;
    VEKStatus WriteLights(std::span<VEKRep* const> reps) override;
    VEKStatus WriteMaterials(std::span<VEKMaterialApplication* const> applications) override;

    int WriteBuffer(const VEK4QVRStructs::Buffer& buffer) override;

    int WriteMaterialApplication(const VEKMaterialApplication* application, bool doubleSided) override;
    int WriteVisMaterial(const VisMaterialApplication* application, bool doubleSided) override;
    int WriteGraphicMaterial(const VEKGraphicMaterial* material, bool doubleSided) override;
    int WriteAttributeSetMaterial(const VEKGraphicAttributeSet& attributes, VEK4QVRStructs::DrawingMode kind,
                                  float size) override;
    int WriteLightMapTexture(const VEKRep* rep) override;

    bool WriteLight(const VEKRep* rep) override;
    int WriteSupportLights(const VEKSupport& support) override;
    int WriteCamera(const VEK3DViewpoint& viewpoint) override;
    int WriteSupportCamera(const VEKSupport& support) override;

protected:
    // Not virtual: later versions can call it but not override it.
    void WriteContentHeader(const char* content);
};

// Changes nothing against 2.3 and serves as a link in the chain; Create gives no serializer for
// 2.4.
class Vis4QVRSerializer_2_4 : public Vis4QVRSerializer_2_3 {
public:
    using Vis4QVRSerializer_2_3::Vis4QVRSerializer_2_3;
};

// Also a plain link, which Create does not make either. 3.0 inherits the 2.3 behaviour through it.
class Vis4QVRSerializer_2_5 : public Vis4QVRSerializer_2_4 {
public:
    using Vis4QVRSerializer_2_4::Vis4QVRSerializer_2_4;
};

// Vertex layouts and drawing groups say what buffers used to, and textures have a mapping.
class Vis4QVRSerializer_3_0 : public Vis4QVRSerializer_2_5 {
public:
    using Vis4QVRSerializer_2_5::Vis4QVRSerializer_2_5;

    // Holds for 3.1 and 3.2 too, as neither overrides it.
    int WriteBuffer(const VEK4QVRStructs::Buffer& buffer) override;
};

// Adds the ambiance and the blades of a camera.
class Vis4QVRSerializer_3_1 : public Vis4QVRSerializer_3_0 {
public:
    using Vis4QVRSerializer_3_0::Vis4QVRSerializer_3_0;

    // The base's version is empty, so before 3.1 this call writes nothing.
    void WriteAmbianceHeader() override;

    int WriteCamera(const VEK3DViewpoint& viewpoint) override;
    // Before 3.1 the base's version answers -1.
    int WriteAmbiance(const VEKVisAmbiance& ambiance) override;
};

// Adds the post effects.
class Vis4QVRSerializer_3_2 : public Vis4QVRSerializer_3_1 {
public:
    using Vis4QVRSerializer_3_1::Vis4QVRSerializer_3_1;

    // Replaces the 2.3 version, which 3.0 and 3.1 still use.
    int WriteSupportCamera(const VEKSupport& support) override;

private:
    void WritePostEffects(VisJSONValue& camera, const VEKVisPostEffects& effects);
};
