/*
 * Creates light reps and keeps their colours and area shape. CreateRep passes type and mode to the
 * protected constructor, then fills in the location and the cut-off angle; the rest holds its
 * defaults until a setter runs. The four area setters share one record, so the last call decides
 * the shape.
 */
#include "host/scene/VEK3DLightSourceRep.h"

Ref<VEK3DLightSourceRep> VEK3DLightSourceRep::CreateRep(VEKLightSourceType type, VEKLightSourceMode mode,
                                                        const VEKMathPointf& position,
                                                        const VEKMathDirectionf& direction,
                                                        float cutoffAngle) {
    Ref<VEK3DLightSourceRep> light = AdoptRef(new VEK3DLightSourceRep(type, mode));
    light->SetLocationParameters(position, direction);
    // Touches only the angle, so the exponent keeps its default of 1.
    light->m_Spot.m_CutoffAngle = cutoffAngle;
    return light;
}

const VEKMetaClass& VEK3DLightSourceRep::MetaObject() {
    static const VEKMetaClass s_MetaClass{"VEK3DLightSourceRep", &VEK3DRep::MetaObject()};
    return s_MetaClass;
}

const VEKMetaClass& VEK3DLightSourceRep::GetMetaObject() const {
    return MetaObject();
}

void VEK3DLightSourceRep::SetColorParameters(const VEKVisColorf* ambient, const VEKVisColorf* diffuse,
                                             const VEKVisColorf* specular) {
    if (ambient) m_Colors.m_Ambient = *ambient;
    if (diffuse) m_Colors.m_Diffuse = *diffuse;
    if (specular) m_Colors.m_Specular = *specular;
}

void VEK3DLightSourceRep::SetSphereArea(float radius) {
    // Replaces the whole record, which puts the sizes not named back to 0: SetTubeArea(4, 1) and
    // then SetSphereArea(2) leaves a width of 0 and a radius of 2.
    m_Area = {.m_Type = VEKLightAreaType::eSphere, .m_Radius = radius};
}

void VEK3DLightSourceRep::SetDiskArea(float radius) {
    m_Area = {.m_Type = VEKLightAreaType::eDisk, .m_Radius = radius};
}

void VEK3DLightSourceRep::SetTubeArea(float width, float radius) {
    m_Area = {.m_Type = VEKLightAreaType::eTube, .m_Width = width, .m_Radius = radius};
}

void VEK3DLightSourceRep::SetRectangleArea(float width, float height) {
    m_Area = {.m_Type = VEKLightAreaType::eRectangle, .m_Width = width, .m_Height = height};
}
