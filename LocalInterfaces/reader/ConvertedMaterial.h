#pragma once

#include "conversion/MaterialFacade.h"
#include "format/VEK4QVRMaterials.h"
#include "host/material/VEKMaterialApplicationOperations.h"

// An inherited application of the material that the facade imports. It has no graphic material when the
// import fails.
inline Ref<VEKMaterialApplication> ImportConvertedMaterial(MaterialFacade& facade,
                                                           VEK4QVRStructs::MaterialKind kind) {
    Ref<VEKMaterialApplication> application = MakeRef<VEK4QVRMaterialApplication>();
    facade.UnStreamApplication(&VEKMaterialApplicationOperations::GetImpl(*application), kind);
    application->SetMaterialInheritance(VEKMaterialApplication::kInherited);
    return application;
}
