/*
 * Builds a material application from a Phong description, setting only the colours and the
 * shininess that it gives. The texture comes first, because later steps replace some of what it
 * sets. The finished material is then wrapped in an application with inherited scope and the
 * default layer.
 */
#include "reader/PhongMaterial.h"

#include "format/TextureCodes.h"
#include "format/VEK4QVRMaterials.h"

namespace {

void SetTexture(VEKGraphicMaterial& material, const PhongTexture& texture) {
    material.SetTextureImage(texture.m_spImage.Get());
    material.SetTextureFunction(VEKTextureFunction::eModulate);
    material.SetTextureFilter(ToTextureFilter(texture.m_MagFilter), ToTextureFilter(texture.m_MinFilter));
    material.SetMappingFunction(VEKMappingFunction::eCoordinates);
    material.SetTextureWrapping(VEKTextureAxis::eU, ToTextureWrap(texture.m_WrapU));
    material.SetTextureWrapping(VEKTextureAxis::eV, ToTextureWrap(texture.m_WrapV));
    // A starting value for textured materials; a valid opacity in CreatePhongMaterial replaces it.
    material.SetCoefficient(VEKCoefficientKind::eTransparency, 0.0f);
}

void SetColor(VEKGraphicMaterial& material, VEKColorKind kind, const std::optional<VEKMathVectorf>& color) {
    if (color) material.SetColor(kind, color->x, color->y, color->z);
}

}  // namespace

Ref<VEKMaterialApplication> CreatePhongMaterial(const PhongDescription& description) {
    const Ref<VEKGraphicMaterial> material = MakeRef<VEK4QVRGraphicMaterial>();
    if (description.m_Texture.m_spImage) SetTexture(*material, description.m_Texture);
    // Has to follow SetTexture, which would put the mapping back to coordinates.
    if (description.m_MapsEnvironment) material->SetMappingFunction(VEKMappingFunction::eEnvironment);

    SetColor(*material, VEKColorKind::eAmbient, description.m_Ambient);
    SetColor(*material, VEKColorKind::eDiffuse, description.m_Diffuse);
    SetColor(*material, VEKColorKind::eSpecular, description.m_Specular);
    // Transparency is the complement of opacity, so 0.25 gives 0.75. A value outside 0 to 1, or
    // NaN, is ignored: a textured material then keeps 0, any other keeps its default.
    if (const auto& opacity = description.m_Opacity; opacity && *opacity >= 0.0f && *opacity <= 1.0f) {
        material->SetCoefficient(VEKCoefficientKind::eTransparency, 1.0f - *opacity);
    }
    if (description.m_Shininess)
        material->SetCoefficient(VEKCoefficientKind::eShininess, *description.m_Shininess);
    material->SetMaterialPropertiesActivation(true);

    return MakeRef<VEK4QVRMaterialApplication>(material.Get(), VEKMaterialApplication::kInherited,
                                               VEKMaterialApplication::kDefaultLayer);
}
