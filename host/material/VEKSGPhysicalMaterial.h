/*
 * Holds the parameters of a physically based material in fixed arrays, one each for scalars,
 * colours and maps. The enumerations serve directly as indices into those arrays, and the
 * overloads of Get pick the array from the type of the enumerator. Scalars and colours pair a
 * value with coefficients and an optional texture, while a map is a texture alone. Copying a
 * material copies all of this but shares the images through their references.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/image/VEKPixelImage.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKMappingType.h"
#include "host/material/VEKTextureSampler.h"
#include "host/material/VEKTextureTransform.h"

// The numbers left out of the three parameter enumerations are reserved.
enum class VEKPhysicalScalar : std::uint32_t {
    // The numbers are array indices. 0 and 7 are reserved, yet still have a slot in m_Scalars.
    eGlossiness = 1,
    eAnisotropy = 2,
    eAnisotropyAngle = 3,
    eBumpScale = 4,
    eFresnelTransparency = 5,
    eOpacity = 6,
    eDisplacement = 8,
    eFlakesWeight = 9,
    eFlakesStrength = 10,
    eFlakesScale = 11,
    eFlakesBump = 12,
    eFlakesRoughness = 13,
    eFlakesDensity = 14,
    ePearlFlakesBump = 15,
    ePearlFlakesDensity = 16,
    eCoatingGlossiness = 17,
    eCoatingNormalBump = 18,
    eCoatingNormalScale = 19,
};

enum class VEKPhysicalColor : std::uint32_t {
    eDiffuse = 0,
    eSpecular = 1,
    eEmissive = 2,
    eFlakes = 4,
    ePearlFlakes = 5,
    eCoatingSpecular = 6,
};

enum class VEKPhysicalMap : std::uint32_t { eNormal = 0, eHeight = 1, eCoatingNormal = 2, eOcclusion = 3 };

// A physically based material: a plain value, whose copies share only the images.
class VEK_HOST_API VEKSGPhysicalMaterial {
public:
    struct Texture {
        // A texture counts as used by the serializer only when this is set and there is an image
        // or a file as well.
        bool m_Enabled = false;
        Ref<VEKPixelImage> m_spImage;
        std::string m_File;  // Stands in for the image while there is none.
        VEKTextureSampler m_Sampler;
        VEKUvTransform m_UvTransform = kIdentityUvTransform;
    };

    // A texel is multiplied by the first coefficient, and the second is added.
    struct Scalar {
        // With coefficients {2, 0.1}, a texel of 0.5 becomes 0.5 * 2 + 0.1 = 1.1.
        float m_Value = 0.0f;
        std::array<float, 2> m_MADCoefficients{1.0f, 0.0f};
        Texture m_Texture;
    };

    struct Color {
        VEKMaterialColor m_Value{};
        // Three factors come first, then three offsets, so the default leaves a texel as it is.
        std::array<float, 6> m_MADCoefficients{1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
        Texture m_Texture;
    };

    // What holds for the whole material.
    struct Settings {
        bool m_AlphaTest = false;
        bool m_NormalMapFlipY = false;
        bool m_Coating = false;
        bool m_ProceduralCoating = false;
        bool m_Flakes = false;
        float m_DiffuseAlpha = 0.0f;
        VEKMappingType m_MappingType = VEKMappingType::eNone;
        // Belongs to m_MappingType; the loader replaces the two together.
        VEKTextureMatrix m_MappingTransform = kIdentityTextureMatrix;
        // Applies to the material as a whole; each texture has a transform of its own.
        VEKUvTransform m_UvTransform = kIdentityUvTransform;
    };

    // An opaque, glossy, black dielectric.
    VEKSGPhysicalMaterial();

    // The index is not checked, so a number cast to the enumeration must be below the matching
    // count.
    Scalar& Get(VEKPhysicalScalar parameter) { return m_Scalars[static_cast<std::size_t>(parameter)]; }
    Color& Get(VEKPhysicalColor parameter) { return m_Colors[static_cast<std::size_t>(parameter)]; }
    Texture& Get(VEKPhysicalMap parameter) { return m_Maps[static_cast<std::size_t>(parameter)]; }
    Settings& GetSettings() { return m_Settings; }

    const Scalar& Get(VEKPhysicalScalar parameter) const {
        return m_Scalars[static_cast<std::size_t>(parameter)];
    }
    const Color& Get(VEKPhysicalColor parameter) const {
        return m_Colors[static_cast<std::size_t>(parameter)];
    }
    const Texture& Get(VEKPhysicalMap parameter) const { return m_Maps[static_cast<std::size_t>(parameter)]; }
    const Settings& GetSettings() const { return m_Settings; }

    void SetParameter(VEKPhysicalScalar parameter, float value) { Get(parameter).m_Value = value; }
    void SetParameter(VEKPhysicalColor parameter, const VEKMaterialColor& value) {
        Get(parameter).m_Value = value;
    }

    // Each count is the highest enumerator plus one, for example eCoatingNormalScale = 19 gives
    // 20. A new enumerator past the end needs a larger count.
    static constexpr std::uint32_t kScalarCount = 20;
    static constexpr std::uint32_t kColorCount = 7;
    static constexpr std::uint32_t kMapCount = 4;

private:
    std::array<Scalar, kScalarCount> m_Scalars;
    std::array<Color, kColorCount> m_Colors;
    std::array<Texture, kMapCount> m_Maps;
    Settings m_Settings;
};
