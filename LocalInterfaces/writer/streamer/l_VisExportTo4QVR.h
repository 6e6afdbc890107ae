#pragma once

#include "writer/ExportRoad.h"

class Vis4QVRSerializer;

// The streamer-based writer. It lives as long as its VEKExportTo4QVR, and makes a streamer, a serializer and
// a resource exporter for each export. One that succeeds replaces the call's root; one that fails leaves it.
class l_VisExportTo4QVR final : public ExportRoad {
public:
    VEKStatus ExportScene(const VEKRep& rep, VEKSupport* support, ExportCall& call) override;
    VEKStatus ExportAmbiance(const VEKVisAmbiance& ambiance, ExportCall& call) override;
    VEKStatus ExportCameras(std::span<VEK3DViewpoint* const> viewpoints, ExportCall& call) override;
    VEKStatus ExportLights(std::span<VEKRep* const> reps, ExportCall& call) override;
    VEKStatus ExportMaterials(std::span<VEKMaterialApplication* const> applications,
                              ExportCall& call) override;
    bool DropsPayloadsOnFailure() const override { return false; }

private:
    // Makes the records of a rep tree. Gives the rep's node, or -1 when it yields none.
    int ProcessRep(const VEKRep& rep, Vis4QVRSerializer& serializer);
};
