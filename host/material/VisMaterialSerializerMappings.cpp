#include <map>

#include "host/material/VisMaterial.h"
#include "host/material/VisMaterialEnum.h"
#include "host/material/VisMaterialSerializer.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "host/system/VEKCheck.h"

namespace {

using namespace VisMaterialStrings;

struct OperatorName {
    VEKMappingType m_Type;
    const char* m_Name;
};

// The first name of a type is the one written.
constexpr OperatorName kOperatorNames[] = {{VEKMappingType::ePlanar, "PLANAR"},
                                           {VEKMappingType::eSpherical, "SPHERICAL"},
                                           {VEKMappingType::eCubic, "CUBIC"},
                                           {VEKMappingType::eFiniteCylindrical, "CYLINDRICAL"},
                                           {VEKMappingType::eFiniteCylindrical, "FINITE_CYLINDRICAL"},
                                           {VEKMappingType::eInfiniteCylindrical, "INFINITE_CYLINDRICAL"}};

const char* GetOperatorName(VEKMappingType type) {
    for (const OperatorName& row : kOperatorNames) {
        if (row.m_Type == type) return row.m_Name;
    }
    return nullptr;
}

VEKMappingType GetOperatorType(std::string_view name) {
    for (const OperatorName& row : kOperatorNames) {
        if (name == row.m_Name) return row.m_Type;
    }
    return VEKMappingType::eNone;
}

VisJSONValue StreamMapping(const VisMapping& mapping) {
    VisJSONValue entry;
    if (const char* operatorName = GetOperatorName(mapping.m_Operator)) {
        entry[g_operator][g_type] = operatorName;
        if (mapping.m_OperatorTransform) {
            entry[g_operator][g_transform] = VisJSONValue::ArrayOf(*mapping.m_OperatorTransform);
        }
    } else {
        entry[g_slot] =
            mapping.m_SetName.empty() ? VEKVisTextureCoordinateSet::s_DefaultTCSet.Utf8() : mapping.m_SetName;
    }
    if (mapping.m_UvTransform) entry[g_uvTransform] = VisJSONValue::ArrayOf(mapping.m_UvTransform->ToArray());
    return entry;
}

VisMapping UnStreamMapping(const VisJSONValue& entry) {
    VisMapping mapping;
    mapping.m_SetName = entry[g_slot].AsStringView();
    mapping.m_Operator = GetOperatorType(entry[g_operator][g_type].AsStringView());
    if (const VisJSONValue& transform = entry[g_operator][g_transform]; transform.IsArray()) {
        mapping.m_OperatorTransform = transform.AsFloats<16>();
    }
    if (entry[g_uvTransform].IsArray())
        mapping.m_UvTransform = VEKUvTransform::From(entry[g_uvTransform].AsFloats<6>());
    return mapping;
}

// The application's mappings, and a default one for each other slot that its material reads.
std::map<VisUVSlot, VisMapping> GetEffectiveMappings(const VisMaterialApplication& application) {
    std::map<VisUVSlot, VisMapping> mappings = application.GetMappings();
    if (const VisMaterial* material = application.GetPerformanceMaterial()) {
        for (const VisParameterInfo& info : material->GetMaterialModel().GetParameters()) {
            if (const VisMaterialTexture* texture = material->GetTexture(info.m_Name)) {
                mappings.try_emplace(texture->m_UVSlot);
            }
        }
    }
    return mappings;
}

}  // namespace

void VisMaterialSerializer::StreamMappingInfo(const VisMaterialApplication* application) {
    if (!CheckPointer(application, "application")) return;

    VisJSONValue document(VisJSONValue::eObject);
    for (const auto& [slot, mapping] : GetEffectiveMappings(*application)) {
        document[g_uvSlots][VisMaterialEnum::Convert(slot)] = document[g_mappings].Size();
        document[g_mappings].Append(StreamMapping(mapping));
    }
    WriteJSON(document);
}

void VisMaterialSerializer::UnStreamMappingInfo(VisMaterialApplication* application) {
    if (!CheckPointer(application, "application")) return;

    ReadJSON(m_ReadDocument);
    const VisJSONValue& document = m_ReadDocument;
    for (const VisJSONValue::Member& member : document[g_uvSlots].Members()) {
        const VisUVSlot slot = VisMaterialEnum::Convert(member.Name());
        const VisJSONValue& entry = document[g_mappings][member.m_Value.AsInt()];
        if (slot != VisUVSlot::eNone && entry.IsObject())
            application->SetMapping(slot, UnStreamMapping(entry));
    }
}
