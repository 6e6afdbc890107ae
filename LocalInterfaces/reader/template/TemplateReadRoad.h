#pragma once

#include "reader/ReadRoad.h"

// The template-based reader: reads the whole document into records, then builds from them.
class TemplateReadRoad final : public ReadRoad {
public:
    bool Open(const DocumentInput& input, SceneSlots& scene) const override;
    bool LoadCamera(const DocumentInput& input, std::vector<Ref<VEK3DViewpoint>>& viewpoints) const override;
    bool LoadLight(const DocumentInput& input, std::vector<Ref<VEK3DLightSourceRep>>& lights) const override;
};
