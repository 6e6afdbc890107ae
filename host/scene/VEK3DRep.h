#pragma once

#include "host/scene/VEKRep.h"

// A rep that has a place in three-dimensional space.
class VEK_HOST_API VEK3DRep : public VEKRep {
public:
    static const VEKMetaClass& MetaObject();
    const VEKMetaClass& GetMetaObject() const override;

    const VEK3DBoundingSphere& GetBoundingElement() const { return GetBoundingSphere(); }

protected:
    VEK3DRep() = default;
};
