#pragma once

#include <cstdint>

#include "host/material/VisMaterialApplication.h"

// A material as a rep or a primitive wears it. It may be held by value, or shared through Ref.
//
// Where two applications meet on a path through the scene, the lower layer prevails.
class VEK_HOST_API VEKMaterialApplication : public VEKRefCounted {
public:
    static constexpr std::uint32_t kNotInherited = 0;
    static constexpr std::uint32_t kInherited = 1;
    static constexpr std::uint32_t kDefaultLayer = 0xFFFFFFFE;

    VEKMaterialApplication() = default;

    // Takes a reference of its own to the material.
    explicit VEKMaterialApplication(VEKGraphicMaterial* material, std::uint32_t inheritance = kInherited,
                                    std::uint32_t layer = kDefaultLayer);
    VEKMaterialApplication(const VEKMaterialApplication&) = default;
    VEKMaterialApplication& operator=(const VEKMaterialApplication&) = default;
    ~VEKMaterialApplication() override;

    VEKGraphicMaterial* GetGraphicMaterial() const { return m_Impl.GetGraphicMaterial(); }

    void SetMaterialInheritance(std::uint32_t inheritance) { m_Inheritance = inheritance; }
    std::uint32_t GetMaterialInheritance() const { return m_Inheritance; }

    void SetLayer(std::uint32_t layer) { m_Layer = layer; }
    std::uint32_t GetLayer() const { return m_Layer; }

    bool operator==(const VEKMaterialApplication& other) const {
        return m_Inheritance == other.m_Inheritance && m_Layer == other.m_Layer && m_Impl == other.m_Impl;
    }

private:
    friend class VEKMaterialApplicationOperations;

    VisMaterialApplication m_Impl;
    std::uint32_t m_Inheritance = kNotInherited;
    std::uint32_t m_Layer = kDefaultLayer;
};
