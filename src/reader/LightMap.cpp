#include "reader/LightMap.h"

#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "reader/ReaderSwitches.h"

namespace {

// The first set of the rep's faces that is not the default one. A mesh without one keeps the name that
// a second set gets when the vertex layouts give it.
std::string GetSecondSetName(const VEKSurfacicRep& rep) {
    for (const VEKSurfacicRep::Face& face : rep.GetFaces()) {
        for (const Ref<VEKVisTextureCoordinateSet>& set :
             face.m_spPrimitive->GetVertexBuffer().GetTextureCoordinateSets()) {
            if (set->GetIdentifier() != VEKVisTextureCoordinateSet::s_DefaultTCSet)
                return set->GetIdentifier().Utf8();
        }
    }
    return VEKVisTextureCoordinateSet::s_ExternalTCSet0.Utf8();
}

}  // namespace

void AddLightMap(VEKSurfacicRep& rep, const VEKMaterialApplication& application, IVisTexturePtr texture,
                 const VEKUvTransform& transform) {
    using Operations = VEKMaterialApplicationOperations;

    VEKMaterialApplication lit = application;
    rep.RemoveMaterialApplication(application);

    // The material may have given the slot a transform of its own, which stays unless the light map
    // brings another.
    VisMapping mapping;
    mapping.m_SetName = GetSecondSetName(rep);
    if (transform != kIdentityUvTransform) {
        mapping.m_UvTransform = transform;
    } else if (const VisMapping* given = Operations::GetImpl(lit).GetMapping(VisUVSlot::eLightMap)) {
        mapping.m_UvTransform = given->m_UvTransform;
    }
    Operations::GetImpl(lit).SetMapping(VisUVSlot::eLightMap, std::move(mapping));
    if (texture) {
        Operations::SetChannelTexture(lit, VisUVSlot::eLightMap, std::move(texture));
        if (g_LightMapMode >= 0) {
            Operations::SetPropertyValue(lit, VisApplicationProperty::eLightMapMode, g_LightMapMode);
        }
    }
    rep.AddMaterialApplication(lit);
}
