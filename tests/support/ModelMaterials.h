#pragma once

#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VisMaterial.h"
#include "host/material/VisMaterialFactory.h"
#include "support/TestImages.h"

inline VisMaterialApplication& ImplOf(VEKMaterialApplication& application) {
    return VEKMaterialApplicationOperations::GetImpl(application);
}

inline VEKMaterialApplication Apply(const Ref<VisMaterial>& material) {
    return VEKMaterialApplication(VisMaterialFactory::CreateGraphicMaterialWrapper(material.Get()).Get());
}

// A sampler with none of the defaults but one: it magnifies without mip maps.
inline constexpr VEKTextureSampler kUnusualSampler{
    VEKSamplerFilter::eNearest,   VEKSamplerFilter::eNearest,      VEKMipMapMode::eNearest,
    VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat, {0.25f, 0.5f, 0.75f, 0.0f}};

// A material with all that its model can hold. Every integer is 1; the other values and the images differ
// from parameter to parameter.
inline Ref<VisMaterial> MakeFullMaterial(const VisMaterialModel& model) {
    auto material = MakeRef<VisMaterial>(model);
    int serial = 0;
    for (const VisParameterInfo& info : model.GetParameters()) {
        const float value = static_cast<float>(++serial) / 64;
        if (info.m_Type == VisParameterType::eInt) material->SetInt(info.m_Name, 1);
        if (info.m_Type == VisParameterType::eFloat) material->SetFloat(info.m_Name, value);
        if (info.m_Type == VisParameterType::eColor) material->SetColor(info.m_Name, {value, 0.5f, 1});
        if (info.m_Texturable) {
            material->SetTexture(info.m_Name,
                                 {MakeTexture({VEKPixelFormat::eRGB, 2, 1}, serial), kUnusualSampler});
        }
        if (const std::size_t count = info.GetMADCoefficientCount()) {
            std::vector<float> coefficients(count, value);
            coefficients.back() = -1;
            material->SetMADCoefficients(info.m_Name, coefficients);
        }
    }
    return material;
}
