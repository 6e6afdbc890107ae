#pragma once

#include <vector>

#include "host/scene/VEKViewpoint.h"
#include "host/scene/VEKViewport.h"
#include "host/scene/VEKVisAmbiance.h"
#include "host/scene/VEKVisPostEffects.h"

// The look of a support: what surrounds the scene, and what is done to the picture.
class VEK_HOST_API l_VEKSupport {
public:
    // What GetAmbiance gives for a support that has no ambiance.
    enum class Fallback { eNone = 0, eBackgroundColor = 1 };

    // Fills `ambiance` with a copy of the support's own, or else with the fallback.
    void GetAmbiance(VEKVisAmbiance& ambiance, Fallback fallback) const;
    void SetAmbiance(Ref<VEKVisAmbiance> ambiance) { m_spAmbiance = std::move(ambiance); }

    const VEKVisColorf& GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const VEKVisColorf& color) { m_BackgroundColor = color; }

    // Null when there are none.
    const VEKVisPostEffects* GetResultPostEffects() const { return m_spPostEffects.Get(); }
    void SetPostEffects(Ref<VEKVisPostEffects> effects) { m_spPostEffects = std::move(effects); }

private:
    Ref<VEKVisAmbiance> m_spAmbiance;
    Ref<VEKVisPostEffects> m_spPostEffects;
    VEKVisColorf m_BackgroundColor;
};

// What a scene is shown on: a viewport, the viewpoints that are drawn in it, and their look.
class VEK_HOST_API VEKSupport {
public:
    const VEKViewport& GetViewport() const { return m_Viewport; }
    void SetViewport(const VEKViewport& viewport) { m_Viewport = viewport; }

    // In the order they were added. A null viewpoint is reported and refused.
    const std::vector<Ref<VEKViewpoint>>& GetViewpoints() const { return m_Viewpoints; }
    bool AddViewpoint(Ref<VEKViewpoint> viewpoint);

    l_VEKSupport& GetLetter() { return m_Letter; }
    const l_VEKSupport& GetLetter() const { return m_Letter; }

private:
    VEKViewport m_Viewport;
    std::vector<Ref<VEKViewpoint>> m_Viewpoints;
    l_VEKSupport m_Letter;
};
