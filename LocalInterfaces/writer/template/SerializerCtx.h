#pragma once

#include "format/VEK4QVRTemplate.h"
#include "host/scene/VEKGraphicAttributeSet.h"
#include "writer/DocumentWriter.h"
#include "writer/ExportRoad.h"

class VEKGraphicMaterial;
class VEKVisPostEffects;
class VisMaterialApplication;

// The template-based writer's document: records in memory, and all else straight in the call's JSON root.
class SerializerCtx final : public DocumentWriter {
public:
    // Writes the header. A replayed recording overrides the settings' version.
    explicit SerializerCtx(const ExportCall& call);

    // The settings' version, or a replayed one, as the header prints it: 2.9999998 is 3.0.
    float GetFormatVersion() const override { return GetSettings().m_Version; }

    VisJSONValue& GetRoot() override { return m_RootJson; }
    RecordStore& GetRecords() override { return m_4QVRTemplate; }

    // An image that was added before keeps its index.
    int AddPixelImage(VEKPixelImage* image, ImageSlot slot) override;

    // Materials. Each gives the position of the entry in "materials", or -1.
    int AddMaterialApplication(const VEKMaterialApplication* application, bool doubleSided);
    int AddVisMaterial(const VisMaterialApplication* application, bool doubleSided);
    int AddGraphicMaterial(const VEKGraphicMaterial* material, bool doubleSided);
    int AddPhysicalMaterial(const VEKGraphicMaterial* material, bool doubleSided);
    int AddAttributeSetMaterial(const VEKGraphicAttributeSet& attributes, VEK4QVRStructs::DrawingMode kind,
                                float size);

    // Updates the walk's light map for the subtree of `rep`. Gives the texture written, or -1.
    int AddLightMapTexture(const VEKRep* rep);

    // Whether the rep was written as a light.
    bool ExportLight(const VEKRep* rep);

    // Writes nothing for a support without an active 3D viewpoint.
    void ExportSupportCamera(const VEKSupport* support);

    // Both fill `entry`, the newest entry of "cameras". A camera also gets a render frame.
    bool ExportCamera(VisJSONValue& entry, const VEK3DViewpoint* viewpoint);
    void ExportPostEffects(VisJSONValue& entry, const VEKVisPostEffects& effects);

    void ExportAmbiance(const VEKVisAmbiance& ambiance);

    VEK4QVRTemplate m_4QVRTemplate;
    VisJSONValue& m_RootJson;

protected:
    // This road creates the "VEKTemp" directory when it is missing.
    void PrepareTempDirectory() const override;
    void CheckTempFileRemoved(bool isRemoved) const override;
};
