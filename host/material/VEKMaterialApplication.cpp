/*
 * Wraps a material with its inheritance and layer; unlike a default-constructed application, this
 * one is inherited unless told otherwise.
 */
#include "host/material/VEKMaterialApplication.h"

VEKMaterialApplication::VEKMaterialApplication(VEKGraphicMaterial* material, std::uint32_t inheritance,
                                               std::uint32_t layer)
    : m_Inheritance(inheritance), m_Layer(layer) {
    m_Impl.SetGraphicMaterial(material);
}

VEKMaterialApplication::~VEKMaterialApplication() = default;
