/*
 * Stores the faces and lines of a drawable rep in the order in which they are added. Both ways of
 * adding a face end in AddGPWithMaterials, so the null check, the copying of materials and the
 * flag behind HasFaceMaterials sit in one place. Nothing here removes an entry, so that flag never
 * goes back to false.
 */
#include "host/scene/VEKSurfacicRep.h"

#include "host/system/VEKCheck.h"

VEKMaterialApplication* VEKSurfacicRep::Face::GetMaterialApplication() const {
    for (const Ref<VEKMaterialApplication>& application : m_Applications) {
        // Order counts: if the first application has no graphic material and the second has one,
        // the second is returned.
        if (application->GetGraphicMaterial()) return application.Get();
    }
    return nullptr;
}

VEKSurfacicRep::VEKSurfacicRep() = default;

VEKSurfacicRep::~VEKSurfacicRep() = default;

Ref<VEKSurfacicRep> VEKSurfacicRep::CreateRep() {
    return AdoptRef(new VEKSurfacicRep);
}

const VEKMetaClass& VEKSurfacicRep::MetaObject() {
    static const VEKMetaClass s_MetaClass{"VEKSurfacicRep", &VEK3DRep::MetaObject()};
    return s_MetaClass;
}

const VEKMetaClass& VEKSurfacicRep::GetMetaObject() const {
    return MetaObject();
}

void VEKSurfacicRep::AddGP(Ref<const VEK3DFaceGP> face, const VEKGraphicAttributeSet& attributes) {
    AddGPWithMaterials(std::move(face), attributes, {});
}

void VEKSurfacicRep::AddGPWithMaterials(Ref<const VEK3DFaceGP> face, const VEKGraphicAttributeSet& attributes,
                                        std::initializer_list<const VEKMaterialApplication*> applications) {
    if (!CheckPointer(face, "face")) return;
    Face entry{std::move(face), attributes, {}};
    for (const VEKMaterialApplication* application : applications) {
        if (application) entry.m_Applications.push_back(MakeRef<VEKMaterialApplication>(*application));
    }
    // Must come before the move below, which takes the applications out of `entry`. A list of
    // nulls leaves the flag as it was.
    m_HasFaceMaterials = m_HasFaceMaterials || !entry.m_Applications.empty();
    m_Faces.push_back(std::move(entry));
}

void VEKSurfacicRep::AddLineGP(VEKLineType type, Ref<const VEK3DLineGP> line,
                               const VEKGraphicAttributeSet& attributes) {
    if (CheckPointer(line, "line")) m_Lines.push_back({std::move(line), attributes, type});
}
