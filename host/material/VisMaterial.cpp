/*
 * Keeps what was set for each parameter of a material in one map entry: a value, a texture and the
 * coefficients for that texture's samples. A setter first asks the model for the parameter and
 * writes only when the row fits, so the map holds nothing that the model does not name. The three
 * parts are set independently, and setting one leaves the other two alone. Getters look in the map
 * and not in the model, so an unknown name and a parameter never set give the same empty answer.
 */
#include "host/material/VisMaterial.h"

#include <utility>

#include "host/system/VEKCheck.h"

template <class Value>
bool VisMaterial::SetValue(std::string_view name, VisParameterType type, const Value& value) {
    const VisParameterInfo* info = m_pModel->FindParameter(name);
    if (!CheckTrue(info && info->m_Type == type, "info && info->m_Type == type",
                   "The model has no parameter of that name and type")) {
        return false;
    }
    // The key is the model's own string and not `name`, because the map stores a view and the
    // caller's text may be gone after the call.
    m_Parameters[info->m_Name].m_Value = value;
    return true;
}

template <class Value>
std::optional<Value> VisMaterial::GetValue(std::string_view name) const {
    const Parameter* parameter = Find(name);
    // The variant yields a value only for the type it holds, so GetFloat() on an int parameter
    // gives nothing, as does a parameter that has just a texture.
    const Value* value = parameter ? std::get_if<Value>(&parameter->m_Value) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

bool VisMaterial::SetInt(std::string_view name, int value) {
    return SetValue(name, VisParameterType::eInt, value);
}

std::optional<int> VisMaterial::GetInt(std::string_view name) const {
    return GetValue<int>(name);
}

bool VisMaterial::SetFloat(std::string_view name, float value) {
    return SetValue(name, VisParameterType::eFloat, value);
}

std::optional<float> VisMaterial::GetFloat(std::string_view name) const {
    return GetValue<float>(name);
}

bool VisMaterial::SetColor(std::string_view name, const VEKMaterialColor& color) {
    return SetValue(name, VisParameterType::eColor, color);
}

std::optional<VEKMaterialColor> VisMaterial::GetColor(std::string_view name) const {
    return GetValue<VEKMaterialColor>(name);
}

bool VisMaterial::SetTexture(std::string_view name, VisMaterialTexture texture) {
    const VisParameterInfo* info = m_pModel->FindParameter(name);
    // The || stops at a failed first check, so the second one never reads through a null info.
    if (!CheckTrue(info && info->m_Texturable, "info && info->m_Texturable",
                   "The model has no parameter of that name that takes a texture") ||
        !CheckTrue(info->m_UvTransformName || texture.m_UvTransform == kIdentityUvTransform,
                   "info->m_UvTransformName",
                   "In this model the application's mapping holds the transform")) {
        return false;
    }
    m_Parameters[info->m_Name].m_Texture = std::move(texture);
    return true;
}

const VisMaterialTexture* VisMaterial::GetTexture(std::string_view name) const {
    const Parameter* parameter = Find(name);
    // Points into the map's entry, so a later SetTexture() for the same name changes what the
    // caller sees.
    return parameter && parameter->m_Texture ? &*parameter->m_Texture : nullptr;
}

bool VisMaterial::SetMADCoefficients(std::string_view name, std::vector<float> coefficients) {
    const VisParameterInfo* info = m_pModel->FindParameter(name);
    // The test for emptiness matters: the expected count is 0 for a parameter that is a map or
    // takes no texture, and an empty list would match it. A float takes 2 numbers and a colour 6.
    if (!CheckTrue(info && !coefficients.empty() && coefficients.size() == info->GetMADCoefficientCount(),
                   "coefficients.size() == info->GetMADCoefficientCount()")) {
        return false;
    }
    m_Parameters[info->m_Name].m_MADCoefficients = std::move(coefficients);
    return true;
}

std::span<const float> VisMaterial::GetMADCoefficients(std::string_view name) const {
    const Parameter* parameter = Find(name);
    // The span views the stored vector, so setting the coefficients again can leave it dangling.
    return parameter ? parameter->m_MADCoefficients : std::span<const float>();
}

const VisMaterial::Parameter* VisMaterial::Find(std::string_view name) const {
    const auto found = m_Parameters.find(name);
    return found == m_Parameters.end() ? nullptr : &found->second;
}
