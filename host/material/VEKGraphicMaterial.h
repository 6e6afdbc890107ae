#pragma once

#include <array>
#include <cstdint>

#include "host/system/VEKRefCounted.h"

class VEKTexturePixelImage;
class VisMaterial;

enum VEKMaterialType : std::int32_t {
    eClassicMaterial = 0,
    ePhysicalMaterial = 4,  // A VEKPhysicalMaterialHolder.
    OmbraMaterial = 9,      // The wrapper of a VisMaterial.
};

enum class VEKColorKind : std::uint32_t { eAmbient = 0, eDiffuse = 1, eSpecular = 2 };

// The first three scale the colour of the same name.
enum class VEKCoefficientKind : std::uint32_t {
    eAmbient = 0,
    eDiffuse = 1,
    eSpecular = 2,
    eTransparency = 3,
    eShininess = 4,
};

enum class VEKTextureFunction : std::int32_t { eDecal = 0, eModulate = 1 };
enum class VEKMappingFunction : std::int32_t { eCoordinates = 0, eEnvironment = 3 };
enum class VEKTextureAxis : std::uint32_t { eU = 0, eV = 1 };

enum class VEKTextureFilter : std::int32_t {
    eNearest = 0,
    eLinear = 1,
    eNearestMipMapNearest = 2,
    eNearestMipMapLinear = 3,
    eLinearMipMapNearest = 4,
    eLinearMipMapLinear = 5,
};

enum class VEKTextureWrap : std::int32_t {
    eClamp = 0,
    eRepeat = 1,
    eClampToBorder = 2,
    eClampToEdge = 3,
    eMirroredRepeat = 4,
};

// Red, green and blue, from 0 to 1.
using VEKMaterialColor = std::array<float, 3>;

// A classic material: three colours, their coefficients and at most one texture. It is also the base
// of the other kinds of material.
class VEK_HOST_API VEKGraphicMaterial : public VEKRefCounted {
public:
    struct Filters {
        VEKTextureFilter m_Magnification = VEKTextureFilter::eLinear;
        VEKTextureFilter m_Minification = VEKTextureFilter::eLinear;
    };

    VEKGraphicMaterial();

    virtual VEKMaterialType GetMatType() const { return eClassicMaterial; }

    // The material that an OmbraMaterial wraps, borrowed. Null for every other type.
    virtual VisMaterial* GetVisMaterial() const { return nullptr; }

    void SetColor(VEKColorKind kind, float red, float green, float blue) {
        m_Colors[static_cast<std::size_t>(kind)] = {red, green, blue};
    }
    const VEKMaterialColor& GetColor(VEKColorKind kind) const {
        return m_Colors[static_cast<std::size_t>(kind)];
    }

    void SetCoefficient(VEKCoefficientKind kind, float value) {
        m_Coefficients[static_cast<std::size_t>(kind)] = value;
    }
    float GetCoefficient(VEKCoefficientKind kind) const {
        return m_Coefficients[static_cast<std::size_t>(kind)];
    }

    // Whether the colours and coefficients take part in lighting.
    void SetMaterialPropertiesActivation(bool active) { m_PropertiesActive = active; }
    bool GetMaterialPropertiesActivation() const { return m_PropertiesActive; }

    // The material takes a reference of its own. Null removes the texture.
    void SetTextureImage(VEKTexturePixelImage* image);
    VEKTexturePixelImage* GetTextureImage() const { return m_spTextureImage.Get(); }

    void SetTextureFunction(VEKTextureFunction function) { m_TextureFunction = function; }
    VEKTextureFunction GetTextureFunction() const { return m_TextureFunction; }

    void SetMappingFunction(VEKMappingFunction function) { m_MappingFunction = function; }
    VEKMappingFunction GetMappingFunction() const { return m_MappingFunction; }

    void SetTextureFilter(VEKTextureFilter magnification, VEKTextureFilter minification) {
        m_Filters = {magnification, minification};
    }
    Filters GetTextureFilter() const { return m_Filters; }

    void SetTextureWrapping(VEKTextureAxis axis, VEKTextureWrap wrap) {
        m_Wraps[static_cast<std::size_t>(axis)] = wrap;
    }
    VEKTextureWrap GetTextureWrapping(VEKTextureAxis axis) const {
        return m_Wraps[static_cast<std::size_t>(axis)];
    }

protected:
    ~VEKGraphicMaterial() override;

private:
    std::array<VEKMaterialColor, 3> m_Colors{{{0.2f, 0.2f, 0.2f}, {0.8f, 0.8f, 0.8f}, {0.0f, 0.0f, 0.0f}}};
    std::array<float, 5> m_Coefficients{1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    bool m_PropertiesActive = false;
    Ref<VEKTexturePixelImage> m_spTextureImage;
    VEKTextureFunction m_TextureFunction = VEKTextureFunction::eModulate;
    VEKMappingFunction m_MappingFunction = VEKMappingFunction::eCoordinates;
    Filters m_Filters;
    std::array<VEKTextureWrap, 2> m_Wraps{VEKTextureWrap::eRepeat, VEKTextureWrap::eRepeat};
};
