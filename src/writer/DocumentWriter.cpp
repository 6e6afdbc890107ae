#include "writer/DocumentWriter.h"

#include <utility>

#include "VEKExportTo4QVR.h"
#include "format/RecordWriters.h"
#include "host/json/VisJSONValue.h"

using namespace VEK4QVRStructs;

namespace {

constexpr float kRenderFrameVersion = 3.1f;

// Entry i stands for record i. Packing gave each entry its members as the binary grew; printing the finished
// records makes the entries say what the payloads handed out hold. A record without bytes stands for an
// external image, whose entry already says all there is.
void WriteBinaries(const std::vector<Binary>& binaries, VisJSONValue& entries) {
    for (std::size_t i = 0; i < binaries.size(); ++i) {
        if (binaries[i].HasBytes()) WriteBinary(binaries[i], entries[i]);
    }
}

// Gives the position at which each record was written, or -1.
std::vector<std::int32_t> WriteGeometries(const std::vector<Geometry>& geometries, VisJSONValue& root,
                                          float version) {
    VisJSONValue entries = VisJSONValue::WithCapacity(VisJSONValue::eArray, geometries.size());
    std::vector<std::int32_t> positions;
    positions.reserve(geometries.size());
    for (const Geometry& geometry : geometries) {
        const bool draws = !geometry.m_DrawingGroups.empty();
        positions.push_back(draws ? static_cast<std::int32_t>(entries.Size()) : -1);
        if (draws) WriteGeometry(geometry, entries.Append(), version);
    }
    if (!entries.IsEmpty()) root["geometries"] = std::move(entries);
    return positions;
}

// A light map belongs to the geometry at its own position, so it leaves when that one does.
void RenumberGeometries(Node& mesh, const std::vector<std::int32_t>& positions) {
    std::size_t geometries = 0;
    std::size_t lightMaps = 0;
    for (std::size_t i = 0; i < mesh.m_Children.size(); ++i) {
        const std::int32_t position = positions[mesh.m_Children[i]];
        if (position < 0) continue;
        mesh.m_Children[geometries++] = position;
        if (i < mesh.m_LightMaps.size()) mesh.m_LightMaps[lightMaps++] = mesh.m_LightMaps[i];
    }
    mesh.m_Children.resize(geometries);
    mesh.m_LightMaps.resize(lightMaps);
}

}  // namespace

VEKI4QVRHandler* DocumentWriter::GetObserver() const {
    return m_pExporter ? m_pExporter->GetObserver() : nullptr;
}

char* DocumentWriter::AllocateBinaryBuffer(Buffer& ioBuffer) {
    char* const bytes = GetRecords().AllocateBinaryBuffer(ioBuffer, GetRoot()["binaries"]);
    if (!bytes) m_LacksGeometry = true;
    return bytes;
}

void DocumentWriter::WriteSceneGraph(std::int32_t topNode) {
    RecordStore& records = GetRecords();
    VisJSONValue& root = GetRoot();

    Node rootNode;
    if (const Node* top = records.GetNode(topNode)) {
        rootNode.m_Children.push_back(topNode);
        SetSphere(rootNode, m_NodeSpheres.InParent(topNode, *top));
    }
    const std::int32_t rootIndex = records.AddNode(std::move(rootNode));

    // Looking the section up would add it here, ahead of the nodes, in a scene without binaries.
    if (!records.m_Binaries.empty()) WriteBinaries(records.m_Binaries, root["binaries"]);

    const std::vector<std::int32_t> positions =
        WriteGeometries(records.m_Geometries, root, GetFormatVersion());
    VisJSONValue& nodes = root["nodes"] =
        VisJSONValue::WithCapacity(VisJSONValue::eArray, records.m_Nodes.size());
    for (Node& node : records.m_Nodes) {
        if (node.m_IsMesh) RenumberGeometries(node, positions);
        WriteNode(node, nodes.Append());
    }

    if (GetFormatVersion() >= kRenderFrameVersion && !std::as_const(root)["renderFrames"].IsEmpty()) {
        root["activeRenderFrame"] = 0;
    }
    root["root"] = rootIndex;

    // The streamer-based reader refuses a scene without this section, however little it needs one.
    if (VisJSONValue& binaries = root["binaries"]; !binaries) binaries = VisJSONValue(VisJSONValue::eArray);
}

std::vector<Binary> DocumentWriter::TakeBinaries() {
    FinalizeBinaries();
    std::vector<Binary> binaries = std::exchange(GetRecords().m_Binaries, {});
    std::erase_if(binaries, [](const Binary& binary) { return !binary.HasBytes(); });
    return binaries;
}
