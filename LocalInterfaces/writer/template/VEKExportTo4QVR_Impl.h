#pragma once

#include "host/material/IVisTexture.h"
#include "writer/ExportRoad.h"

class SerializerCtx;

// The template-based writer. It lives for one export, and adds to what the call's root holds.
class VEKExportTo4QVR_Impl final : public ExportRoad {
public:
    VEKStatus ExportScene(const VEKRep& rep, VEKSupport* support, ExportCall& call) override;
    VEKStatus ExportAmbiance(const VEKVisAmbiance& ambiance, ExportCall& call) override;
    VEKStatus ExportCameras(std::span<VEK3DViewpoint* const> viewpoints, ExportCall& call) override;
    VEKStatus ExportLights(std::span<VEKRep* const> reps, ExportCall& call) override;
    VEKStatus ExportMaterials(std::span<VEKMaterialApplication* const> applications,
                              ExportCall& call) override;
    bool DropsPayloadsOnFailure() const override { return true; }

    // After a failure the call holds the binaries made so far.
    VEKStatus ExportTextures(std::span<const IVisTexturePtr> textures, ExportCall& call);

private:
    // Makes the records of a rep tree. Gives the rep's node, or -1 when it yields none.
    int ProcessRep(const VEKRep& rep, SerializerCtx& iCtx);
};
