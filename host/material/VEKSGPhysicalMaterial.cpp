/*
 * Gives a new material the defaults that differ from the zeros of the member initialisers.
 */
#include "host/material/VEKSGPhysicalMaterial.h"

VEKSGPhysicalMaterial::VEKSGPhysicalMaterial() {
    using enum VEKPhysicalScalar;
    // Scalars missing from this list and from the two calls below stay at 0, and colours not set
    // below stay black.
    for (const VEKPhysicalScalar parameter :
         {eGlossiness, eBumpScale, eOpacity, eFlakesWeight, eFlakesStrength, eFlakesBump, eFlakesDensity,
          ePearlFlakesBump, ePearlFlakesDensity, eCoatingGlossiness}) {
        SetParameter(parameter, 1.0f);
    }
    SetParameter(eFlakesScale, 0.5f);
    SetParameter(eFlakesRoughness, 0.25f);

    constexpr VEKMaterialColor kDielectricReflectance{0.04f, 0.04f, 0.04f};
    SetParameter(VEKPhysicalColor::eSpecular, kDielectricReflectance);
    SetParameter(VEKPhysicalColor::eCoatingSpecular, kDielectricReflectance);
}
