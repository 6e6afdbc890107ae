/*
 * Hands a material to one of two deserializers, made anew for each call, that work on the
 * importer's streamer and JSON root. Both are dereferenced here, so SetStreamer and SetJSONRoot
 * have to come first.
 */
#include "reader/streamer/Vis4QVRMaterialDeSerializerSGPhysical.h"
#include "reader/streamer/Vis4QVRMaterialDeSerializerVis.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

Ref<VEKMaterialApplication> Vis4QVRResourceImporter::LoadSGPhysicalMaterial(const VisJSONValue& material) {
    return Vis4QVRMaterialDeSerializerSGPhysical(*m_spStreamer, *m_spJSONRoot, *this)
        .DeserializeGraphicMaterial(material);
}

Ref<VEKMaterialApplication> Vis4QVRResourceImporter::LoadVisMaterial(const VisJSONValue& material,
                                                                     VEK4QVRStructs::MaterialKind kind) {
    return Vis4QVRMaterialDeSerializerVis(*m_spStreamer, *m_spJSONRoot, *this)
        .DeserializeVisMaterial(material, kind);
}
