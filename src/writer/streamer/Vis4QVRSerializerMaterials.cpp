/*
 * Routes a material to the serializer class for its kind and returns that class's result, or -1
 * where nothing fits. DispatchMaterialApplication splits applications into graphic materials and
 * Vis models, and graphic materials are then split by their type. A material serializer is built
 * for one call and works on this object, so it keeps nothing of its own between calls.
 */
#include "host/system/VEKCheck.h"
#include "writer/MaterialWriter.h"
#include "writer/streamer/Vis4QVRMaterialSerializers.h"
#include "writer/streamer/Vis4QVRSerializerVersions.h"

int Vis4QVRSerializer_2_3::WriteMaterialApplication(const VEKMaterialApplication* application,
                                                    bool doubleSided) {
    return DispatchMaterialApplication(
        application,
        [&](const VEKGraphicMaterial* material) { return WriteGraphicMaterial(material, doubleSided); },
        [&](const VisMaterialApplication* model) { return WriteVisMaterial(model, doubleSided); });
}

int Vis4QVRSerializer_2_3::WriteVisMaterial(const VisMaterialApplication* application, bool doubleSided) {
    if (!CheckPointer(application, "vMat")) return -1;
    return Vis4QVRMaterialSerializerVis(*this).SerializeVisMaterial(*application, doubleSided);
}

int Vis4QVRSerializer_2_3::WriteGraphicMaterial(const VEKGraphicMaterial* material, bool doubleSided) {
    if (!CheckPointer(material, "iMat")) return -1;
    const VEKMaterialType type = material->GetMatType();
    if (type == eClassicMaterial) {
        return Vis4QVRMaterialSerializerBasic(*this).SerializeGraphicMaterial(*material, doubleSided);
    }
    if (type == ePhysicalMaterial) {
        return Vis4QVRMaterialSerializerSGPhysical(*this).SerializeGraphicMaterial(*material, doubleSided);
    }
    // Every type but the two above ends in -1; the check adds a report for OmbraMaterial only.
    CheckTrue(type != OmbraMaterial, "matType != OmbraMaterial");
    return -1;
}

int Vis4QVRSerializer_2_3::WriteAttributeSetMaterial(const VEKGraphicAttributeSet& attributes,
                                                     VEK4QVRStructs::DrawingMode kind, float size) {
    return Vis4QVRMaterialSerializerGAS(*this).SerializeAttributeSet(attributes, kind, size);
}

// The streamer knows whether the version's textures have a mapping.
int Vis4QVRSerializer_2_3::WriteLightMapTexture(const VEKRep* rep) {
    // A null rep means no light map and gives -1 without a report.
    return rep ? Vis4QVRMaterialSerializerBase(*this).WriteLightMap(*rep) : -1;
}
