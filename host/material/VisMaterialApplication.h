#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "host/material/IVisTexture.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKMappingType.h"
#include "host/material/VEKTextureTransform.h"

// Names the coordinates that a texture is looked up with. An application may use any number.
enum class VisUVSlot : std::uint32_t { eNone = 0, eDefault = 1, eLightMap = 2 };

enum class VisApplicationProperty : std::uint32_t { eLightMapMode = 0 };

// Where the coordinates of a UV slot come from: a projection, or else a set of the geometry.
struct VisMapping {
    std::string m_SetName;
    VEKMappingType m_Operator = VEKMappingType::eNone;
    std::optional<VEKTextureMatrix> m_OperatorTransform;
    std::optional<VEKUvTransform> m_UvTransform;

    bool operator==(const VisMapping&) const = default;
};

// A graphic material and what is particular to one use of it. Copies share the material and the
// textures, and nothing else.
class VisMaterialApplication {
public:
    // The application takes a reference of its own.
    void SetGraphicMaterial(VEKGraphicMaterial* material) { m_spMaterial = ShareRef(material); }
    VEKGraphicMaterial* GetGraphicMaterial() const { return m_spMaterial.Get(); }

    // The model material behind an OmbraMaterial, or null.
    VisMaterial* GetPerformanceMaterial() const {
        return m_spMaterial ? m_spMaterial->GetVisMaterial() : nullptr;
    }

    void SetMapping(VisUVSlot slot, VisMapping mapping) { m_Mappings[slot] = std::move(mapping); }
    const VisMapping* GetMapping(VisUVSlot slot) const { return Find(m_Mappings, slot); }
    const std::map<VisUVSlot, VisMapping>& GetMappings() const { return m_Mappings; }

    void SetChannelTexture(VisUVSlot channel, IVisTexturePtr texture) {
        m_ChannelTextures[channel] = std::move(texture);
    }
    IVisTexturePtr GetChannelTexture(VisUVSlot channel) const {
        const IVisTexturePtr* texture = Find(m_ChannelTextures, channel);
        return texture ? *texture : nullptr;
    }

    void SetPropertyValue(VisApplicationProperty property, int value) { m_Properties[property] = value; }
    std::optional<int> GetPropertyValue(VisApplicationProperty property) const {
        const int* value = Find(m_Properties, property);
        return value ? std::optional(*value) : std::nullopt;
    }

    bool operator==(const VisMaterialApplication&) const = default;

private:
    template <class Key, class Value>
    static const Value* Find(const std::map<Key, Value>& map, Key key) {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : &found->second;
    }

    Ref<VEKGraphicMaterial> m_spMaterial;
    std::map<VisUVSlot, VisMapping> m_Mappings;
    std::map<VisUVSlot, IVisTexturePtr> m_ChannelTextures;
    std::map<VisApplicationProperty, int> m_Properties;
};
