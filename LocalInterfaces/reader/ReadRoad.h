#pragma once

#include <vector>

#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKRep.h"
#include "host/scene/VEKVisAmbiance.h"
#include "host/scene/VEKVisPostEffects.h"
#include "reader/Container.h"

// What a scene build makes. A slot stays empty when the document yields nothing for it.
struct SceneSlots {
    Ref<VEKRep> m_pRootOut;
    Ref<VEKVisAmbiance> m_pAmbianceOut;
    Ref<VEK3DViewpoint> m_pViewpointOut;
    Ref<VEKVisPostEffects> m_pPostEffectsOut;
};

// What the two implementations behind VEK4QVRReader do differently: turning a document into host objects.
// Where it comes from, and how the objects reach the caller, is the same for both.
class ReadRoad {
public:
    virtual ~ReadRoad() = default;

    virtual bool Open(const DocumentInput& input, SceneSlots& scene) const = 0;
    virtual bool LoadCamera(const DocumentInput& input,
                            std::vector<Ref<VEK3DViewpoint>>& viewpoints) const = 0;
    virtual bool LoadLight(const DocumentInput& input,
                           std::vector<Ref<VEK3DLightSourceRep>>& lights) const = 0;
};
