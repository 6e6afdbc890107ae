#include "host/scene/VEK3DBagRep.h"

Ref<VEK3DBagRep> VEK3DBagRep::CreateRep() {
    return AdoptRef(new VEK3DBagRep);
}

const VEKMetaClass& VEK3DBagRep::MetaObject() {
    static const VEKMetaClass s_MetaClass{"VEK3DBagRep", &VEK3DRep::MetaObject()};
    return s_MetaClass;
}

const VEKMetaClass& VEK3DBagRep::GetMetaObject() const {
    return MetaObject();
}
