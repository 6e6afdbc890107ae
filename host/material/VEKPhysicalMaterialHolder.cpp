/*
 * Reports the type that tells a holder from a classic material.
 */
#include "host/material/VEKPhysicalMaterialHolder.h"

VEKMaterialType VEKPhysicalMaterialHolder::GetMatType() const {
    return ePhysicalMaterial;
}
