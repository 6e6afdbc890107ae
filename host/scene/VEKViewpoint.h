#pragma once

#include "host/scene/VEKRep.h"

class VEK3DViewpoint;

// A way of looking at a scene. One that is no VEK3DViewpoint shows a flat layer, such as an overlay.
class VEK_HOST_API VEKViewpoint : public VEKRefCounted {
public:
    // Null unless this is a 3D viewpoint.
    virtual const VEK3DViewpoint* As3DViewpoint() const { return nullptr; }

    // A support draws its active viewpoints only. A new viewpoint is not active.
    bool IsActive() const { return m_Active; }
    void SetActive(bool active) { m_Active = active; }

    // The scene that is looked at. Null until it is set.
    VEKRep* GetRootRep() const { return m_spRootRep.Get(); }
    void SetRootRep(Ref<VEKRep> root) { m_spRootRep = std::move(root); }

private:
    Ref<VEKRep> m_spRootRep;
    bool m_Active = false;
};
