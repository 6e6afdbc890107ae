#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "host/material/VEKMaterialApplication.h"
#include "host/math/VEK4x4Matrix.h"
#include "host/scene/VEKGraphicAttributeSet.h"
#include "host/system/VEKUnicodeString.h"

// What the rep being written takes from its ancestors. A rep changes it for its subtree, and the walk puts
// it back on leaving the rep.
struct RepWalkState {
    VEK4x4Matrix m_CurrentMatrix;
    std::optional<VEKGraphicAttributeSet> m_InheritedAttributes;
    const VEKMaterialApplication* m_pPrevailingMaterial = nullptr;

    const VEKMaterialApplication* m_pLightMapApplication = nullptr;
    int m_LightMapTexture = -1;          // Its position in "textures".
    VEKUnicodeString m_LightMapSetName;  // The texture coordinate set that it is looked up with.
};

// What a subtree's nodes and drawing groups take from the state in which the walk enters it. A rep entered
// under two equal looks is written alike, so it is written once and referred to. Materials count by value,
// since a rep keeps a copy of each application that it is given.
struct RepLook {
    // The prevailing application: its material decides the entry written, its layer and inheritance where it
    // gives way to one further down.
    const VEKGraphicMaterial* m_pMaterial = nullptr;
    std::uint32_t m_MaterialLayer = 0;
    std::uint32_t m_MaterialInheritance = 0;
    std::optional<VEKGraphicAttributeSet> m_InheritedAttributes;

    // Compared by value: it decides the light map and the coordinate set. Its entry in "textures" does not
    // count, since every rep that brings the application writes an equal one.
    const VEKMaterialApplication* m_pLightMapApplication = nullptr;
    VEKUnicodeString m_LightMapSetName;

    static RepLook Of(const RepWalkState& state);
    bool operator==(const RepLook& other) const;
    std::size_t Hash() const;  // Equal looks have equal hashes.
};

// Which of two applications holds where they meet; either may be null. The lower layer prevails, and on
// equal layers the candidate, except in the default layer, where it must be the more strongly inherited.
inline const VEKMaterialApplication* PrevailingMaterialApplication(const VEKMaterialApplication* candidate,
                                                                   const VEKMaterialApplication* current) {
    if (!candidate || !current) return candidate ? candidate : current;
    if (candidate->GetLayer() != current->GetLayer()) {
        return candidate->GetLayer() < current->GetLayer() ? candidate : current;
    }
    if (candidate->GetLayer() != VEKMaterialApplication::kDefaultLayer) return candidate;
    return candidate->GetMaterialInheritance() > current->GetMaterialInheritance() ? candidate : current;
}
