/*
 * Writes materials through the streamer, with one serializer class per kind of input. The base
 * class refuses all three inputs, and each derived class overrides the one it accepts and passes
 * it to a matching Write method. Keys are written back through Set, which calls the streamer's
 * setter for that key.
 */
#include "writer/streamer/Vis4QVRMaterialSerializers.h"

#include "conversion/VisMaterialSerializer4QVR.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/system/VEKCheck.h"
#include "writer/streamer/Vis4QVRSerializer.h"

namespace {

// Reports the refusal and returns -1 in place of a material index.
int RefuseMaterial() {
    ReportFailure();
    return -1;
}

}  // namespace

// The streamer is dereferenced here, so the serializer must have one before any material
// serializer is built.
Vis4QVRMaterialSerializerBase::Vis4QVRMaterialSerializerBase(Vis4QVRSerializer& serializer)
    : MaterialWriter(serializer), m_Serializer(serializer), m_Streamer(*serializer.GetStreamer()) {}

int Vis4QVRMaterialSerializerBase::SerializeVisMaterial(const VisMaterialApplication&, bool) {
    return RefuseMaterial();
}

int Vis4QVRMaterialSerializerBase::SerializeGraphicMaterial(const VEKGraphicMaterial&, bool) {
    return RefuseMaterial();
}

int Vis4QVRMaterialSerializerBase::SerializeAttributeSet(const VEKGraphicAttributeSet&,
                                                         VEK4QVRStructs::DrawingMode, float) {
    return RefuseMaterial();
}

// The key carries a pointer to a streamer member function, so a new key needs its own setter there
// but no change here.
void Vis4QVRMaterialSerializerBase::Set(VisJSONValue& owner, const MaterialKey& key, VisJSONValue value) {
    (m_Streamer.*key.m_Setter)(owner, std::move(value));
}

bool Vis4QVRMaterialSerializerBase::HasTextureMappings() const {
    return m_Streamer.IsTextureMappingSupported();
}

// The setter refuses the null value with a report of its own.
void Vis4QVRMaterialSerializerBase::KeepHoldersWrap(VisJSONValue& texture, const MaterialKey& key) {
    Set(texture, key, VisJSONValue());
}

// Gives a short-lived facade this object's own streamer and serializer before it streams the
// application, so its output goes to the same document.
void Vis4QVRMaterialSerializerBase::Convert(const VisMaterialApplication& application) {
    VisMaterialSerializer4QVR facade;
    facade.SetStreamer(&m_Streamer);
    facade.SetSerializer(&m_Serializer);
    facade.StreamMappingInfo(&application);
}

int Vis4QVRMaterialSerializerBasic::SerializeGraphicMaterial(const VEKGraphicMaterial& material,
                                                             bool doubleSided) {
    return WritePhong(material, doubleSided);
}

int Vis4QVRMaterialSerializerSGPhysical::SerializeGraphicMaterial(const VEKGraphicMaterial& material,
                                                                  bool doubleSided) {
    // The material arrives as its general type. If it is not a physical holder the cast gives
    // null, the check fails and the result is -1, as for a refused material.
    const auto* holder = dynamic_cast<const VEKPhysicalMaterialHolder*>(&material);
    return CheckPointer(holder, "pMat") ? WritePhysical(*holder, doubleSided) : -1;
}

int Vis4QVRMaterialSerializerGAS::SerializeAttributeSet(const VEKGraphicAttributeSet& attributes,
                                                        VEK4QVRStructs::DrawingMode kind, float size) {
    return WriteAttributeSet(attributes, kind, size);
}

int Vis4QVRMaterialSerializerVis::SerializeVisMaterial(const VisMaterialApplication& application,
                                                       bool doubleSided) {
    return WriteModelMaterial(application, doubleSided);
}
