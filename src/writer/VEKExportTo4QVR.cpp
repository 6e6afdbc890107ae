/*
 * Turns a scene, ambiance, cameras, lights, materials or textures into JSON plus binary blocks,
 * then delivers them as a file, as text, as a JSON value or as buffers the caller takes over. An
 * ExportCall gathers the JSON and binaries of one run while a road fills it in; the delivery
 * helpers then move the result out, so they must run after the road has finished. Text overloads
 * build on the JSON overloads where these exist. The letter, the support and the observer are kept
 * between calls.
 */
#include "VEKExportTo4QVR.h"

#include <algorithm>

#include "format/NumericLocaleGuard.h"
#include "host/json/VisFancyJSONWriter.h"
#include "host/json/VisJSONArena.h"
#include "host/system/VEKSystem.h"
#include "writer/OutputContainers.h"
#include "writer/streamer/l_VisExportTo4QVR.h"
#include "writer/template/VEKExportTo4QVR_Impl.h"

using BinaryBuffer = VEKExportTo4QVR::BinaryBuffer;
using VEK4QVRStructs::Binary;

namespace {

// The road of one export: the writer's letter, or else a template-based writer of its own.
class ChosenRoad {
public:
    // Borrows the letter, so the exporter that owns it must outlive the road. A road written as a
    // temporary lives to the end of its full expression, which includes the delivery wrapped
    // around the export.
    explicit ChosenRoad(const std::unique_ptr<l_VisExportTo4QVR>& letter) : m_pLetter(letter.get()) {}

    ExportRoad* operator->() { return m_pLetter ? static_cast<ExportRoad*>(m_pLetter) : &m_TemplateRoad; }

private:
    // Declared first, so it is built before m_TemplateRoad and destroyed after it.
    VisJSONArena m_Arena;
    l_VisExportTo4QVR* m_pLetter;
    VEKExportTo4QVR_Impl m_TemplateRoad;
};

// The call's JSON values are gone afterwards, which leaves their memory to the container.
std::string TakeText(ExportCall& call) {
    // The root leaves the call here and dies on return, so the text of a call can be taken once.
    const VisJSONValue root = std::move(call.m_Root);
    return VisFancyJSONWriter::Write(root);
}

// Gives one payload per binary, in the same order. The bytes are not taken from the binaries, so
// these must stay in place until the container is written.
std::vector<Payload> ViewPayloads(const std::vector<Binary>& binaries) {
    std::vector<Payload> payloads;
    for (const Binary& binary : binaries) payloads.push_back({binary.GetBytes(), binary.m_Uri});
    return payloads;
}

VEKStatus WriteContainer(const VEKUnicodeString& path, std::string_view text,
                         std::span<const Payload> payloads, const VEK4QVRExportSettings& settings) {
    return settings.m_ZipOutput ? WriteZip(path, text, payloads) : WritePackedFile(path, text, payloads);
}

// These two pass on the `status` of a document that could not be made.
VEKStatus DeliverFile(VEKStatus status, ExportCall& call, const VEKUnicodeString& path) {
    // Stops before TakeText and WriteContainer, so a failed export starts no file.
    if (Failed(status)) return status;
    return WriteContainer(path, TakeText(call), ViewPayloads(call.m_Binaries), call.m_Settings);
}

// On failure the caller's text keeps its old value. The export runs as an argument, so it has
// already filled the JSON when this body prints it.
VEKStatus DeliverText(VEKStatus status, const VisJSONValue& json, VEKUnicodeString& text) {
    if (Succeeded(status)) text = VisFancyJSONWriter::Write(json);
    return status;
}

// Cannot throw, so a block always has an owner.
BinaryBuffer HandOut(Binary& binary) noexcept {
    // Read before the block is taken: the braces evaluate from left to right, so a size read
    // inside them would come after TakeBlock.
    const std::size_t size = binary.GetBytes().size();
    return {binary.TakeBlock().release(), size, std::move(binary.m_Uri)};
}

void HandOutAll(std::vector<Binary>& binaries, std::vector<BinaryBuffer>& buffers) {
    // With room reserved up front, push_back does not have to allocate while a released block is
    // held by nothing but a raw pointer. With 2 buffers present and 3 binaries, there is room for
    // 5 before the first block is released.
    buffers.reserve(buffers.size() + binaries.size());
    for (Binary& binary : binaries) buffers.push_back(HandOut(binary));
}

// Success replaces the old entries. After a failure the road decides whether they go, and whatever
// binaries the call holds are handed out either way. With 2 old entries and 1 new binary, success
// leaves 1; a failure on a road that keeps payloads leaves 3.
VEKStatus ReplacePayloads(VEKStatus status, ChosenRoad& road, ExportCall& call,
                          std::vector<BinaryBuffer>& buffers) {
    if (Succeeded(status) || road->DropsPayloadsOnFailure()) buffers.clear();
    HandOutAll(call.m_Binaries, buffers);
    return status;
}

}  // namespace

VEKExportTo4QVR::VEKExportTo4QVR() {
    // The road is settled once per exporter. Without a positive Visu4QVR_ExporterNew the letter
    // stays null and ChosenRoad falls back to its template road.
    if (VEKGetEnvAsInt("Visu4QVR_ExporterNew", 0) > 0) m_pLetter = std::make_unique<l_VisExportTo4QVR>();
}

// Defaulted here, where the full l_VisExportTo4QVR type is included, because unique_ptr needs it
// to delete the letter.
VEKExportTo4QVR::~VEKExportTo4QVR() = default;

VEKStatus VEKExportTo4QVR::Export(const VEKUnicodeString& path, VEKRep& rep) {
    // Builds new settings on each call, so VisuBatch4QV is read again each time.
    return Export(path, rep, VEK4QVRExportSettings());
}

VEKStatus VEKExportTo4QVR::Export(const VEKUnicodeString& path, VEKRep& rep,
                                  const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json);
    return DeliverFile(ChosenRoad(m_pLetter)->ExportScene(rep, m_pSupport, call), call, path);
}

VEKStatus VEKExportTo4QVR::Export(const VEKUnicodeString& path, VEKRep& rep, VEKSupport& support,
                                  const VEK4QVRExportSettings& settings) {
    // The pointer stays set after the call, and a later Export without a support argument passes
    // it on again. The support must therefore outlive those calls too.
    m_pSupport = &support;
    return Export(path, rep, settings);
}

VEKStatus VEKExportTo4QVR::Export(VEKRep& rep, const VEK4QVRExportSettings& settings, char*& text,
                                  BinaryBuffer*& buffers, unsigned& count) {
    // Cleared before any work, so a failed export leaves null pointers and a zero count behind.
    text = nullptr;
    buffers = nullptr;
    count = 0;
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json);
    // A scene without binaries counts as a failure here, while the file overloads still write its
    // JSON.
    if (Failed(ChosenRoad(m_pLetter)->ExportScene(rep, m_pSupport, call)) || call.m_Binaries.empty())
        return kStatusFailed;

    const std::string printed = TakeText(call);
    // Held by a unique_ptr until the end, so the characters are freed if allocating the buffer
    // array throws. The extra character is the terminator: "{}" takes 3.
    std::unique_ptr<char[]> characters(new char[printed.size() + 1]);
    std::copy_n(printed.c_str(), printed.size() + 1, characters.get());
    buffers = new BinaryBuffer[call.m_Binaries.size()];
    // The count serves as the index and ends as the number of buffers. From here on the caller
    // owns the array, each block in it and the text, all as raw pointers.
    for (Binary& binary : call.m_Binaries) buffers[count++] = HandOut(binary);
    text = characters.release();
    return kStatusOk;
}

VEKStatus VEKExportTo4QVR::Export(VEKRep& rep, VEKSupport* support, const VEK4QVRExportSettings& settings,
                                  char*& packed, unsigned& size) {
    packed = nullptr;
    size = 0;
    // Replaces the stored support even when the argument is null, unlike the overloads that take
    // no support and leave it as it was.
    m_pSupport = support;
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json);
    if (Failed(ChosenRoad(m_pLetter)->ExportScene(rep, m_pSupport, call))) return kStatusFailed;

    // A null data pointer from packing is what marks failure, so the status is derived from it
    // after the release. On success the caller owns the packed block.
    PackedBuffer buffer = PackSingleBuffer(TakeText(call), ViewPayloads(call.m_Binaries));
    packed = buffer.m_pData.release();
    size = buffer.m_Size;
    return StatusOf(packed != nullptr);
}

// No road runs here: the caller brings finished text and buffers, and these go straight into the
// container. The buffers stay the caller's.
VEKStatus VEKExportTo4QVR::Export(const VEKUnicodeString& path, const VEKUnicodeString& text,
                                  const std::vector<BinaryBuffer>& binaries,
                                  const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    std::vector<Payload> payloads;
    for (const BinaryBuffer& binary : binaries) {
        // Entries without data are left out, so 3 buffers with one null pointer give 2 payloads.
        if (binary.m_pData) payloads.push_back({{binary.m_pData, binary.m_Size}, binary.m_Name.Utf8()});
    }
    return WriteContainer(path, text.Utf8(), payloads, settings);
}

VEKStatus VEKExportTo4QVR::Export(const VEKUnicodeString& path, const VisJSONValue& json,
                                  const std::vector<BinaryBuffer>& binaries,
                                  const VEK4QVRExportSettings& settings) {
    return Export(path, VEKUnicodeString(VisFancyJSONWriter::Write(json)), binaries, settings);
}

VEKStatus VEKExportTo4QVR::ExportAmbiance(const VEKUnicodeString& path, const VEKVisAmbiance& ambiance,
                                          const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json);
    return DeliverFile(ChosenRoad(m_pLetter)->ExportAmbiance(ambiance, call), call, path);
}

VEKStatus VEKExportTo4QVR::ExportAmbiance(const VEKVisAmbiance& ambiance, VEKUnicodeString& text,
                                          std::vector<BinaryBuffer>& binaries,
                                          const VEK4QVRExportSettings& settings) {
    VisJSONValue json;
    return DeliverText(ExportAmbiance(ambiance, json, binaries, settings), json, text);
}

VEKStatus VEKExportTo4QVR::ExportAmbiance(const VEKVisAmbiance& ambiance, VisJSONValue& json,
                                          std::vector<BinaryBuffer>& binaries,
                                          const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    ExportCall call(settings, json, this);
    // Named rather than temporary, because ReplacePayloads must ask the same road afterwards
    // whether a failure drops the old payloads.
    ChosenRoad road(m_pLetter);
    return ReplacePayloads(road->ExportAmbiance(ambiance, call), road, call, binaries);
}

VEKStatus VEKExportTo4QVR::ExportCamera(const VEKUnicodeString& path,
                                        const std::vector<VEK3DViewpoint*>& viewpoints, VEKSupport&,
                                        const VEK4QVRExportSettings& settings) {
    VisJSONValue json;
    ExportCall call(settings, json, this);
    return DeliverFile(ChosenRoad(m_pLetter)->ExportCameras(viewpoints, call), call, path);
}

VEKStatus VEKExportTo4QVR::ExportCamera(const std::vector<VEK3DViewpoint*>& viewpoints, VEKSupport& support,
                                        VEKUnicodeString& text, const VEK4QVRExportSettings& settings) {
    VisJSONValue json;
    return DeliverText(ExportCamera(viewpoints, support, json, settings), json, text);
}

VEKStatus VEKExportTo4QVR::ExportCamera(const std::vector<VEK3DViewpoint*>& viewpoints, VEKSupport&,
                                        VisJSONValue& json, const VEK4QVRExportSettings& settings) {
    ExportCall call(settings, json, this);
    return ChosenRoad(m_pLetter)->ExportCameras(viewpoints, call);
}

VEKStatus VEKExportTo4QVR::ExportLight(const VEKUnicodeString& path, const std::vector<VEKRep*>& reps,
                                       const VEK4QVRExportSettings& settings) {
    VisJSONValue json;
    ExportCall call(settings, json, this);
    return DeliverFile(ChosenRoad(m_pLetter)->ExportLights(reps, call), call, path);
}

VEKStatus VEKExportTo4QVR::ExportLight(const std::vector<VEKRep*>& reps, VEKUnicodeString& text,
                                       const VEK4QVRExportSettings& settings) {
    VisJSONValue json;
    return DeliverText(ExportLight(reps, json, settings), json, text);
}

VEKStatus VEKExportTo4QVR::ExportLight(const std::vector<VEKRep*>& reps, VisJSONValue& json,
                                       const VEK4QVRExportSettings& settings) {
    ExportCall call(settings, json, this);
    return ChosenRoad(m_pLetter)->ExportLights(reps, call);
}

VEKStatus VEKExportTo4QVR::ExportMaterial(const VEKUnicodeString& path, VEKMaterialApplication& application,
                                          const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json);
    // Wraps the single application in an array of one, so it takes the same ExportMaterials route
    // as a whole list.
    VEKMaterialApplication* const applications[] = {&application};
    return DeliverFile(ChosenRoad(m_pLetter)->ExportMaterials(applications, call), call, path);
}

VEKStatus VEKExportTo4QVR::ExportMaterials(const std::vector<VEKMaterialApplication*>& applications,
                                           VEKUnicodeString& text, std::vector<BinaryBuffer>& binaries,
                                           const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json, this);
    ChosenRoad road(m_pLetter);
    // DeliverText passes the status through unchanged, so ReplacePayloads still judges by the
    // outcome of the export itself.
    const VEKStatus status = DeliverText(road->ExportMaterials(applications, call), json, text);
    return ReplacePayloads(status, road, call, binaries);
}

VEKStatus VEKExportTo4QVR::ExportTexture(const std::vector<IVisTexturePtr>& textures, VEKUnicodeString& text,
                                         std::vector<BinaryBuffer>& binaries,
                                         const VEK4QVRExportSettings& settings) {
    const NumericLocaleGuard guard;
    VisJSONValue json;
    ExportCall call(settings, json);
    // Textures take the template road even when a letter exists. New buffers are appended to the
    // caller's list without clearing it, and also after a failure: 2 entries and 1 new binary give
    // 3.
    const VEKStatus status = DeliverText(VEKExportTo4QVR_Impl().ExportTextures(textures, call), json, text);
    HandOutAll(call.m_Binaries, binaries);
    return status;
}

// There is one slot, so a second handler replaces the first. The exporter keeps a plain pointer,
// and the handler must stay alive until it is deregistered or replaced.
bool VEKExportTo4QVR::RegisterCallBack(VEKI4QVRHandler& handler) {
    m_pObserver = &handler;
    return true;
}

// Empties the slot whichever handler is passed in.
bool VEKExportTo4QVR::DeregisterCallBack(VEKI4QVRHandler&) {
    m_pObserver = nullptr;
    return true;
}

VEKI4QVRHandler* VEKExportTo4QVR::GetObserver() const {
    return m_pObserver;
}
