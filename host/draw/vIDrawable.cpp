/*
 * Looks up a rep's drawable, letting one set on the rep win over the shared surfacic one.
 */
#include "host/draw/vIDrawable.h"

#include "host/draw/detail/SurfacicDrawable.h"
#include "host/scene/VEKSurfacicRep.h"

const vIDrawable* vIDrawable::Of(const VEKRep& rep) {
    static const SurfacicDrawable s_Surfacic;
    if (const vIDrawable* own = rep.GetDrawable()) return own;
    return RepCast<VEKSurfacicRep>(&rep) ? &s_Surfacic : nullptr;
}
