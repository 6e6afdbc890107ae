#include "reader/LightMap.h"

#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "reader/ReaderSwitches.h"

void AddLightMap(VEKRep& rep, const VEKMaterialApplication& application, IVisTexturePtr texture) {
    using Operations = VEKMaterialApplicationOperations;

    VEKMaterialApplication lit = application;
    rep.RemoveMaterialApplication(application);

    Operations::SetExplicitMapping(lit, VisUVSlot::eLightMap,
                                   VEKVisTextureCoordinateSet::s_ExternalTCSet0.Utf8());
    if (texture) {
        Operations::SetChannelTexture(lit, VisUVSlot::eLightMap, std::move(texture));
        if (g_LightMapMode >= 0) {
            Operations::SetPropertyValue(lit, VisApplicationProperty::eLightMapMode, g_LightMapMode);
        }
    }
    rep.AddMaterialApplication(lit);
}
