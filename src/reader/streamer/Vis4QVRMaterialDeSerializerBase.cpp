/*
 * Reports a failure and returns null for both kinds of material; a derived deserializer overrides
 * the method it supports.
 */
#include "reader/streamer/Vis4QVRMaterialDeSerializerBase.h"

#include "host/system/VEKCheck.h"

Ref<VEKMaterialApplication> Vis4QVRMaterialDeSerializerBase::DeserializeVisMaterial(
    const VisJSONValue&, VEK4QVRStructs::MaterialKind) {
    ReportFailure();
    return nullptr;
}

Ref<VEKMaterialApplication> Vis4QVRMaterialDeSerializerBase::DeserializeGraphicMaterial(const VisJSONValue&) {
    ReportFailure();
    return nullptr;
}
