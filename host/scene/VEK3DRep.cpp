/*
 * Links the class to VEKRep's meta object, so that IsAKindOf and RepCast can climb from it.
 */
#include "host/scene/VEK3DRep.h"

const VEKMetaClass& VEK3DRep::MetaObject() {
    static const VEKMetaClass s_MetaClass{"VEK3DRep", &VEKRep::MetaObject()};
    return s_MetaClass;
}

const VEKMetaClass& VEK3DRep::GetMetaObject() const {
    return MetaObject();
}
