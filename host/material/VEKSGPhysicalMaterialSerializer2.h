#pragma once

#include <string_view>

#include "host/material/VEKPhysicalMaterialCB.h"
#include "host/material/VEKSGPhysicalMaterial.h"
#include "host/system/VEKStatus.h"

// Stores a physically based material as the members of a JSON object, and loads it from them.
class VEK_HOST_API VEKSGPhysicalMaterialSerializer2 {
public:
    // Adds the parameters to `entry` and hands each texture in use to the callback.
    static void Serialize(const VEKSGPhysicalMaterial& material, VisJSONValue& entry,
                          VEKPhysicalMaterialWriteCB& callback);

    // Loads every member it knows; the other parameters keep their values. Fails on a non-object.
    static VEKStatus LoadConfiguration(const VisJSONValue& entry, VEKSGPhysicalMaterial& material,
                                       VEKPhysicalMaterialCB& callback);

    // Loads one member. An unknown name, or a value of an unknown form, changes nothing.
    static void LoadMember(std::string_view name, const VisJSONValue& value, bool keepAlpha,
                           VEKSGPhysicalMaterial& material, VEKPhysicalMaterialCB& callback);
};
