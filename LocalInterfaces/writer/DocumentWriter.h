#pragma once

#include <cstdint>
#include <vector>

#include "VEK4QVRExportSettings.h"
#include "format/RecordStore.h"
#include "host/scene/VEKViewport.h"
#include "writer/ImageAdder.h"
#include "writer/NodeSpheres.h"
#include "writer/RepWalkState.h"

class VEKExportTo4QVR;
class VEKI4QVRHandler;
class VisJSONValue;

// A document under construction, on either road: its JSON root, and the records that are printed into it
// once all indices are known.
class DocumentWriter : public ImageAdder {
public:
    static constexpr const char* kGenerator = "Vantrel Real-time Native";

    DocumentWriter(const DocumentWriter&) = delete;
    DocumentWriter& operator=(const DocumentWriter&) = delete;
    virtual ~DocumentWriter() = default;

    const VEK4QVRExportSettings& GetSettings() const { return m_Settings; }
    // The version whose rules the document follows, as each road decides it.
    float GetFormatVersion() const override = 0;

    // Without an exporter there is no observer.
    void SetExporter(const VEKExportTo4QVR* exporter) { m_pExporter = exporter; }
    VEKI4QVRHandler* GetObserver() const final;

    // Reserves a range in the document's binaries, as BinaryPacker::Allocate tells it. After a refusal the
    // document lacks geometry, and must not be delivered.
    char* AllocateBinaryBuffer(VEK4QVRStructs::Buffer& ioBuffer);
    bool LacksGeometry() const { return m_LacksGeometry; }
    // The same for geometry that is refused, with a report, before its buffers are asked for.
    void RefuseGeometry() { m_LacksGeometry = true; }
    void FinalizeBinaries() { GetRecords().FinalizeBinaries(); }

    // Ends a scene: puts a root node above `topNode`, which is -1 for an empty scene, and prints the
    // binaries, the geometries and the nodes. Geometries that draw nothing are left out. The root node's
    // sphere is that of `topNode`, through its matrix.
    void WriteSceneGraph(std::int32_t topNode);

    // Ends a document: gives the binaries that have bytes.
    std::vector<VEK4QVRStructs::Binary> TakeBinaries();

    RepWalkState m_Walk;
    bool m_HasReportedCompression = false;  // That its version cannot hold compressed vertices.
    NodeSpheres m_NodeSpheres;

protected:
    explicit DocumentWriter(const VEK4QVRExportSettings& settings) : m_Settings(settings) {}

    VEKViewport m_Viewport;  // Without a size until a support's camera is written.

private:
    VEK4QVRExportSettings m_Settings;
    const VEKExportTo4QVR* m_pExporter = nullptr;
    bool m_LacksGeometry = false;
};
