/*
 * Carries the values of a Phong entry, with its texture image already a host object, to the one
 * function that makes a material application from them.
 */
#pragma once

#include <optional>

#include "format/VEK4QVREnums.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/math/VEKMathVector.h"

struct PhongTexture {
    Ref<VEKTexturePixelImage> m_spImage;  // Without one, the material has no texture.
    // Filters and wraps are plain values, so one left unset reads as nearest or repeat and cannot
    // be told from an explicit choice.
    VEK4QVRStructs::TextureFilter m_MagFilter = VEK4QVRStructs::eNearest;
    VEK4QVRStructs::TextureFilter m_MinFilter = VEK4QVRStructs::eNearest;
    VEK4QVRStructs::TextureWrap m_WrapU = VEK4QVRStructs::eRepeat;
    VEK4QVRStructs::TextureWrap m_WrapV = VEK4QVRStructs::eRepeat;
};

// A "Phong" entry. What it leaves out keeps the host's default.
struct PhongDescription {
    PhongTexture m_Texture;
    bool m_MapsEnvironment = false;
    std::optional<VEKMathVectorf> m_Ambient;
    std::optional<VEKMathVectorf> m_Diffuse;
    std::optional<VEKMathVectorf> m_Specular;
    // Empty means absent; 0.0f is a value given.
    std::optional<float> m_Opacity;
    std::optional<float> m_Shininess;
};

Ref<VEKMaterialApplication> CreatePhongMaterial(const PhongDescription& description);
