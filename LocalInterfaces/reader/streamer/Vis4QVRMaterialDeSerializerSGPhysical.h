#pragma once

#include "reader/streamer/Vis4QVRMaterialDeSerializerBase.h"

class VEKSGPhysicalMaterial;

// Reads a "Physical" entry as the host's physically based material.
class Vis4QVRMaterialDeSerializerSGPhysical final : public Vis4QVRMaterialDeSerializerBase {
public:
    using Vis4QVRMaterialDeSerializerBase::Vis4QVRMaterialDeSerializerBase;

    // Never null: what cannot be read keeps its default.
    Ref<VEKMaterialApplication> DeserializeGraphicMaterial(const VisJSONValue& material) override;

private:
    void ReadPhysicalParameters(const VisJSONValue& entry, VEKSGPhysicalMaterial& material);
};
