#pragma once

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "host/material/IVisTexture.h"
#include "host/material/VEKTextureSampler.h"
#include "host/material/VEKTextureTransform.h"
#include "host/material/VisMaterialApplication.h"
#include "host/material/VisMaterialModel.h"
#include "host/material/VisMaterialStrings.h"

// A texture as one parameter uses it.
struct VisMaterialTexture {
    IVisTexturePtr m_Texture;
    VEKTextureSampler m_Sampler{};
    VisUVSlot m_UVSlot = VisUVSlot::eDefault;  // The application says where its coordinates come from.
    VEKUvTransform m_UvTransform = kIdentityUvTransform;  // The physical model alone takes another one.

    bool operator==(const VisMaterialTexture&) const = default;
};

// A material of one of the host's models: values and textures for the parameters that the model names.
//
//     using namespace VisMaterialStrings;
//     auto paint = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
//     paint->SetColor(g_albedo, {0.8f, 0.1f, 0.1f});
//     paint->SetFloat(g_roughness, 0.3f);
//     paint->SetTexture(g_normal, {texture});
//     auto wrapper = VisMaterialFactory::CreateGraphicMaterialWrapper(paint.Get());
//     rep->AddMaterialApplication(VEKMaterialApplication(wrapper.Get()));
//
// A setter that does not fit the model reports, changes nothing and returns false. A getter gives nothing
// for what was never set.
class VEK_HOST_API VisMaterial final : public VEKRefCounted {
public:
    explicit VisMaterial(const VisMaterialModel& model) : m_pModel(&model) {}

    const VisMaterialModel& GetMaterialModel() const { return *m_pModel; }

    bool SetInt(std::string_view name, int value);
    std::optional<int> GetInt(std::string_view name) const;

    bool SetFloat(std::string_view name, float value);
    std::optional<float> GetFloat(std::string_view name) const;

    bool SetColor(std::string_view name, const VEKMaterialColor& color);
    std::optional<VEKMaterialColor> GetColor(std::string_view name) const;

    bool SetTexture(std::string_view name, VisMaterialTexture texture);
    const VisMaterialTexture* GetTexture(std::string_view name) const;

    // What the texture's samples are multiplied by, and then what is added to them: two numbers for a float
    // parameter, two triples for a colour.
    bool SetMADCoefficients(std::string_view name, std::vector<float> coefficients);
    std::span<const float> GetMADCoefficients(std::string_view name) const;

    bool operator==(const VisMaterial& other) const {
        return m_pModel == other.m_pModel && m_Parameters == other.m_Parameters;
    }

private:
    struct Parameter {
        std::variant<std::monostate, int, float, VEKMaterialColor> m_Value;
        std::optional<VisMaterialTexture> m_Texture;
        std::vector<float> m_MADCoefficients;

        bool operator==(const Parameter&) const = default;
    };

    template <class Value>
    bool SetValue(std::string_view name, VisParameterType type, const Value& value);
    template <class Value>
    std::optional<Value> GetValue(std::string_view name) const;

    const Parameter* Find(std::string_view name) const;

    const VisMaterialModel* m_pModel;
    std::map<std::string_view, Parameter> m_Parameters;  // The keys view the model's own names.
};
