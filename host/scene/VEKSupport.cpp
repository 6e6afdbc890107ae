/*
 * Supplies a support's ambiance and collects its viewpoints.
 */
#include "host/scene/VEKSupport.h"

#include "host/system/VEKCheck.h"

void l_VEKSupport::GetAmbiance(VEKVisAmbiance& ambiance, Fallback fallback) const {
    // A support's own ambiance wins over the fallback. With neither, the caller's object stays as
    // it was passed in.
    if (m_spAmbiance) {
        ambiance.CopyFrom(*m_spAmbiance);
    } else if (fallback == Fallback::eBackgroundColor) {
        ambiance.SetBackground(VEKVisAmbiance::Background::Color{m_BackgroundColor});
    }
}

bool VEKSupport::AddViewpoint(Ref<VEKViewpoint> viewpoint) {
    if (!CheckPointer(viewpoint, "viewpoint")) return false;
    m_Viewpoints.push_back(std::move(viewpoint));
    return true;
}
