/*
 * Builds a document in a fresh serializer and hands it to the call only when it is complete.
 * MakeDocument frames every export here: Init creates the serializer and attaches its
 * collaborators, the given lambda writes the content, and then binaries and JSON root move into
 * the call. For a scene, the walk over the rep comes right after the header, because it yields the
 * top node and the buffer records that the last steps write.
 */
#include "writer/streamer/l_VisExportTo4QVR.h"

#include "format/NumericLocaleGuard.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/system/VEKCheck.h"
#include "writer/SupportAmbiance.h"
#include "writer/streamer/Vis4QVRSerializer.h"

namespace {

// The serializer of the call's version, with its collaborators. None for a version that this road lacks.
std::shared_ptr<Vis4QVRSerializer> Init(const ExportCall& call) {
    auto serializer = Vis4QVRSerializer::Create(call.m_Settings);
    if (!CheckTrue(serializer != nullptr, "m_spSerializer")) return nullptr;
    // The streamer is chosen by the serializer's own version, so the two agree on the keys.
    serializer->SetStreamer(Vis4QVRStreamer::Create(serializer->GetVersion()));
    serializer->SetResourceHandler(std::make_shared<Vis4QVRResourceExporter>());
    serializer->SetExporter(call.m_pExporter);
    return serializer;
}

// Lets `write` fill a new serializer and, unless it fails, moves the document into the call.
template <class Write>
VEKStatus MakeDocument(ExportCall& call, Write write) {
    const auto serializer = Init(call);
    if (!serializer) return kStatusFailed;
    // On failure the call's binaries and root stay as they were.
    if (const VEKStatus status = write(*serializer); Failed(status)) return status;
    call.m_Binaries = serializer->TakeBinaries();
    call.m_Root = std::move(serializer->GetRoot());
    return kStatusOk;
}

}  // namespace

VEKStatus l_VisExportTo4QVR::ExportScene(const VEKRep& rep, VEKSupport* support, ExportCall& call) {
    return MakeDocument(call, [&](Vis4QVRSerializer& serializer) {
        serializer.WriteHeader();
        const int topNode = ProcessRep(rep, serializer);
        // Can be asked only once the walk has run. It ends the export before camera, ambiance and
        // buffers are written.
        if (serializer.LacksGeometry()) return kStatusFailed;
        if (support) {
            serializer.WriteSupportCamera(*support);
            serializer.WriteAmbiance(*GetSupportAmbiance(*support));
        }
        serializer.GetStreamer()->GetBuffersMutable();  // The key exists even without buffers.
        // The records are written in their order, so record 0 becomes the first entry.
        for (const auto& buffer : serializer.GetRecords().m_Buffers) serializer.WriteBuffer(buffer);
        serializer.WriteSceneGraph(topNode);
        return kStatusOk;
    });
}

VEKStatus l_VisExportTo4QVR::ExportAmbiance(const VEKVisAmbiance& ambiance, ExportCall& call) {
    return MakeDocument(call, [&](Vis4QVRSerializer& serializer) {
        serializer.WriteAmbianceHeader();
        return serializer.WriteAmbiance(ambiance);
    });
}

VEKStatus l_VisExportTo4QVR::ExportCameras(std::span<VEK3DViewpoint* const> viewpoints, ExportCall& call) {
    return MakeDocument(call,
                        [&](Vis4QVRSerializer& serializer) { return serializer.WriteCameras(viewpoints); });
}

VEKStatus l_VisExportTo4QVR::ExportLights(std::span<VEKRep* const> reps, ExportCall& call) {
    // The guard lives until the return, so it spans both the setup and the writing of the lights.
    const NumericLocaleGuard guard;
    return MakeDocument(call, [&](Vis4QVRSerializer& serializer) { return serializer.WriteLights(reps); });
}

VEKStatus l_VisExportTo4QVR::ExportMaterials(std::span<VEKMaterialApplication* const> applications,
                                             ExportCall& call) {
    return MakeDocument(
        call, [&](Vis4QVRSerializer& serializer) { return serializer.WriteMaterials(applications); });
}
