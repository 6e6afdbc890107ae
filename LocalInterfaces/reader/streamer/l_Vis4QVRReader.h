#pragma once

#include "reader/ReadRoad.h"

// The streamer-based reader: builds straight from the JSON, through the key access of its version.
class l_Vis4QVRReader final : public ReadRoad {
public:
    bool Open(const DocumentInput& input, SceneSlots& scene) const override;
    bool LoadCamera(const DocumentInput& input, std::vector<Ref<VEK3DViewpoint>>& viewpoints) const override;
    bool LoadLight(const DocumentInput& input, std::vector<Ref<VEK3DLightSourceRep>>& lights) const override;
};
