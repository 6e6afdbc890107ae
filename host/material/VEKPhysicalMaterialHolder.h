/*
 * Carries a physically based material by value inside a reference-counted graphic material. The
 * colours, coefficients and texture of the base class are separate state: nothing here copies them
 * to or from the carried material.
 */
#pragma once

#include <utility>

#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKSGPhysicalMaterial.h"

// The graphic material that carries a physically based material through the scene.
class VEK_HOST_API VEKPhysicalMaterialHolder : public VEKGraphicMaterial {
public:
    VEKPhysicalMaterialHolder() = default;
    explicit VEKPhysicalMaterialHolder(VEKSGPhysicalMaterial material) : m_Material(std::move(material)) {}

    VEKMaterialType GetMatType() const final;

    VEKSGPhysicalMaterial& GetPhysicalMaterial() { return m_Material; }
    const VEKSGPhysicalMaterial& GetPhysicalMaterial() const { return m_Material; }

private:
    VEKSGPhysicalMaterial m_Material;
};
