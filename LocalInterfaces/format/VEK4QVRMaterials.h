/*
 * Derives three material classes from the host's, adding nothing of their own beyond constructors.
 */
#pragma once

#include "host/material/VEKMaterialApplication.h"
#include "host/material/VEKPhysicalMaterialHolder.h"

// The host's material classes, as the readers make them.

class VEK4QVRGraphicMaterial : public VEKGraphicMaterial {};

class VEK4QVRPhysicalMaterialHolder : public VEKPhysicalMaterialHolder {
public:
    using VEKPhysicalMaterialHolder::VEKPhysicalMaterialHolder;
};

class VEK4QVRMaterialApplication : public VEKMaterialApplication {
public:
    using VEKMaterialApplication::VEKMaterialApplication;
    VEK4QVRMaterialApplication() = default;
    // Inheriting constructors leaves out the base's copy constructor, so building from a base
    // object needs this one.
    explicit VEK4QVRMaterialApplication(const VEKMaterialApplication& other)
        : VEKMaterialApplication(other) {}
};
