#pragma once

#include "host/material/VEKGraphicMaterial.h"

class VEK_HOST_API VisMaterialFactory {
public:
    // A graphic material of type OmbraMaterial, by which an application wears `material`. It takes a
    // reference of its own, and so shows later changes. Null for a null material.
    static Ref<VEKGraphicMaterial> CreateGraphicMaterialWrapper(VisMaterial* material);
};
