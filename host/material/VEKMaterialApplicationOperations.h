#pragma once

#include <optional>
#include <string>

#include "host/material/VEKMaterialApplication.h"

// Reaches what an application holds beside its material: channel textures, mappings and properties.
class VEKMaterialApplicationOperations {
public:
    static VisMaterialApplication& GetImpl(VEKMaterialApplication& application) { return application.m_Impl; }
    static const VisMaterialApplication& GetImpl(const VEKMaterialApplication& application) {
        return application.m_Impl;
    }

    static void SetChannelTexture(VEKMaterialApplication& application, VisUVSlot channel,
                                  IVisTexturePtr texture) {
        application.m_Impl.SetChannelTexture(channel, std::move(texture));
    }
    static IVisTexturePtr GetChannelTexture(const VEKMaterialApplication& application, VisUVSlot channel) {
        return application.m_Impl.GetChannelTexture(channel);
    }

    // Feeds the slot from the geometry's texture coordinate set of that name.
    static void SetExplicitMapping(VEKMaterialApplication& application, VisUVSlot slot, std::string setName) {
        VisMapping mapping;
        mapping.m_SetName = std::move(setName);
        application.m_Impl.SetMapping(slot, std::move(mapping));
    }

    // The name of the set that feeds the slot. Empty when there is none.
    static std::string GetExpliciteMappingInfo(const VEKMaterialApplication& application, VisUVSlot slot) {
        const VisMapping* mapping = application.m_Impl.GetMapping(slot);
        return mapping ? mapping->m_SetName : std::string();
    }

    static void SetPropertyValue(VEKMaterialApplication& application, VisApplicationProperty property,
                                 int value) {
        application.m_Impl.SetPropertyValue(property, value);
    }
    static std::optional<int> GetPropertyValue(const VEKMaterialApplication& application,
                                               VisApplicationProperty property) {
        return application.m_Impl.GetPropertyValue(property);
    }
};
