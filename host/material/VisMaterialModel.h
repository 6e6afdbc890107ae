#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "host/material/VisMaterialModelVersion.h"
#include "host/system/VEKHostApi.h"

enum class VisParameterType {
    eInt,
    eFloat,
    eColor,
    eMap,  // A texture alone, without a value.
};

// The values of "emissionMode", which says what "emissionValue" measures.
enum VisEmissionMode : int { eLuminousEmittanceMode = 0, eLuminousPowerMode = 1 };

// One parameter of a material model.
struct VisParameterInfo {
    const char* m_Name;  // One of VisMaterialStrings.
    VisParameterType m_Type;
    bool m_Texturable = false;
    const char* m_UvTransformName = nullptr;  // Set when its texture has a transform of its own.

    constexpr std::size_t GetMADCoefficientCount() const {
        if (!m_Texturable || m_Type == VisParameterType::eMap) return 0;
        return m_Type == VisParameterType::eColor ? 6 : 2;
    }
};

// Says which parameters a material has. VisMaterialModel.cpp lists those of the four built-in models.
class VEK_HOST_API VisMaterialModel {
public:
    static const VisMaterialModel& Phong();
    static const VisMaterialModel& Physical();
    static const VisMaterialModel& KWPBR19();
    static const VisMaterialModel& KWPBR21();

    // The built-in model of exactly that type and release, or null.
    static const VisMaterialModel* Find(const VisMaterialModelVersion::TypeDesc& typeDesc);

    // A model of the program's own. The parameters must outlive it, and it must outlive its materials.
    constexpr VisMaterialModel(const VisMaterialModelVersion::TypeDesc& typeDesc,
                               std::span<const VisParameterInfo> parameters)
        : m_TypeDesc(typeDesc), m_Parameters(parameters) {}

    const VisMaterialModelVersion::TypeDesc& GetTypeDesc() const { return m_TypeDesc; }
    std::span<const VisParameterInfo> GetParameters() const { return m_Parameters; }

    // An element of GetParameters(), or null.
    const VisParameterInfo* FindParameter(std::string_view name) const;

private:
    VisMaterialModelVersion::TypeDesc m_TypeDesc;
    std::span<const VisParameterInfo> m_Parameters;
};
