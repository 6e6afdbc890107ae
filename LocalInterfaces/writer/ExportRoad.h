#pragma once

#include <span>
#include <vector>

#include "VEK4QVRExportSettings.h"
#include "format/Binary.h"
#include "host/json/VisJSONValue.h"
#include "host/system/VEKStatus.h"

class VEK3DViewpoint;
class VEKExportTo4QVR;
class VEKMaterialApplication;
class VEKRep;
class VEKSupport;
class VEKVisAmbiance;

// One export: what it is given, and the document that it makes.
struct ExportCall {
    ExportCall(const VEK4QVRExportSettings& settings, VisJSONValue& root,
               const VEKExportTo4QVR* exporter = nullptr)
        : m_Settings(settings), m_pExporter(exporter), m_Root(root) {}

    const VEK4QVRExportSettings& m_Settings;
    const VEKExportTo4QVR* m_pExporter;  // Whose observer is asked about images. Null embeds them all.
    VisJSONValue& m_Root;
    std::vector<VEK4QVRStructs::Binary> m_Binaries;  // Those with bytes, in the order of "binaries".
};

// What the two implementations behind VEKExportTo4QVR do differently: making a document. Where it goes
// afterwards is the same for both.
class ExportRoad {
public:
    virtual VEKStatus ExportScene(const VEKRep& rep, VEKSupport* support, ExportCall& call) = 0;
    virtual VEKStatus ExportAmbiance(const VEKVisAmbiance& ambiance, ExportCall& call) = 0;
    virtual VEKStatus ExportCameras(std::span<VEK3DViewpoint* const> viewpoints, ExportCall& call) = 0;
    virtual VEKStatus ExportLights(std::span<VEKRep* const> reps, ExportCall& call) = 0;
    virtual VEKStatus ExportMaterials(std::span<VEKMaterialApplication* const> applications,
                                      ExportCall& call) = 0;

    // Whether an export that replaces the caller's payloads empties their vector even when it fails.
    virtual bool DropsPayloadsOnFailure() const = 0;

protected:
    ExportRoad() = default;
    ExportRoad(const ExportRoad&) = delete;
    ExportRoad& operator=(const ExportRoad&) = delete;
    ~ExportRoad() = default;

    // Set by the walk once a bag has refused batched draw information. It lasts as long as the object does.
    bool m_NoBatch = false;
};
