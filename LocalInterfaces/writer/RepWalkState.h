#pragma once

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
