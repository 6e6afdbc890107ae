#pragma once

#include "reader/streamer/Vis4QVRMaterialDeSerializerBase.h"

// Reads an entry as a material of the host's material model, through material conversion.
class Vis4QVRMaterialDeSerializerVis final : public Vis4QVRMaterialDeSerializerBase {
public:
    using Vis4QVRMaterialDeSerializerBase::Vis4QVRMaterialDeSerializerBase;

    Ref<VEKMaterialApplication> DeserializeVisMaterial(const VisJSONValue& material,
                                                       VEK4QVRStructs::MaterialKind kind) override;
};
