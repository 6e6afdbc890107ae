#pragma once

#include "writer/MaterialWriter.h"

class Vis4QVRSerializer;

// Writes one material through the streamer of a serializer. Each derived class takes one kind of material
// and gives the position of its entry, or -1; the operations for the other kinds report and fail.
class Vis4QVRMaterialSerializerBase : protected MaterialWriter {
public:
    explicit Vis4QVRMaterialSerializerBase(Vis4QVRSerializer& serializer);
    virtual ~Vis4QVRMaterialSerializerBase() = default;

    virtual int SerializeVisMaterial(const VisMaterialApplication& application, bool doubleSided);
    virtual int SerializeGraphicMaterial(const VEKGraphicMaterial& material, bool doubleSided);
    virtual int SerializeAttributeSet(const VEKGraphicAttributeSet& attributes,
                                      VEK4QVRStructs::DrawingMode kind, float size);

    using MaterialWriter::WriteLightMap;

private:
    void Set(VisJSONValue& owner, const MaterialKey& key, VisJSONValue value) final;
    bool HasTextureMappings() const final;
    void KeepHoldersWrap(VisJSONValue& texture, const MaterialKey& key) final;
    void Convert(const VisMaterialApplication& application) final;
    VisJSONValue ToOpacity(float transparency) const final { return 1.0 - static_cast<double>(transparency); }
    VisJSONValue ToLineWidth(int pixels) const final { return static_cast<float>(pixels); }

    Vis4QVRSerializer& m_Serializer;
    Vis4QVRStreamer& m_Streamer;
};

// A classic material.
class Vis4QVRMaterialSerializerBasic final : public Vis4QVRMaterialSerializerBase {
public:
    using Vis4QVRMaterialSerializerBase::Vis4QVRMaterialSerializerBase;
    int SerializeGraphicMaterial(const VEKGraphicMaterial& material, bool doubleSided) override;
};

// The holder of a physically based material.
class Vis4QVRMaterialSerializerSGPhysical final : public Vis4QVRMaterialSerializerBase {
public:
    using Vis4QVRMaterialSerializerBase::Vis4QVRMaterialSerializerBase;
    int SerializeGraphicMaterial(const VEKGraphicMaterial& material, bool doubleSided) override;
};

// A graphic attribute set.
class Vis4QVRMaterialSerializerGAS final : public Vis4QVRMaterialSerializerBase {
public:
    using Vis4QVRMaterialSerializerBase::Vis4QVRMaterialSerializerBase;
    int SerializeAttributeSet(const VEKGraphicAttributeSet& attributes, VEK4QVRStructs::DrawingMode kind,
                              float size) override;
};

// A material of the host's material model.
class Vis4QVRMaterialSerializerVis final : public Vis4QVRMaterialSerializerBase {
public:
    using Vis4QVRMaterialSerializerBase::Vis4QVRMaterialSerializerBase;
    int SerializeVisMaterial(const VisMaterialApplication& application, bool doubleSided) override;
};
