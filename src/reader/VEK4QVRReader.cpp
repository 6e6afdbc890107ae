/*
 * Gives callers one reader for files, memory buffers, arrays of entries and parsed JSON. The Open
 * overloads bring their source into a common input and pass it to the road chosen at construction,
 * which fills a set of slots. Loads of cameras and lights from a path take the same road, whereas
 * those from JSON go straight to a scene graph. Results are held by references inside and are
 * detached only when they are handed to the caller as raw pointers.
 */
#include "VEK4QVRReader.h"

#include "format/NumericLocaleGuard.h"
#include "host/json/VisJSONReader.h"
#include "host/system/VEKSystem.h"
#include "reader/DocumentFile.h"
#include "reader/streamer/l_Vis4QVRReader.h"
#include "reader/template/TemplateReadRoad.h"
#include "reader/template/VEK4QVRJSONReaderHelper.h"
#include "reader/template/VEK4QVRSceneGraph.h"

namespace {

// The caller's variables. What is built for a null one is released.
struct SceneOutputs {
    // The root has no default, so each caller must name it; the others stay null when an overload
    // does not offer them.
    VEKRep** m_ppRoot;
    VEKVisAmbiance** m_ppAmbiance = nullptr;
    VEK3DViewpoint** m_ppViewpoint = nullptr;
    VEKVisPostEffects** m_ppPostEffects = nullptr;
};

// Only a value above zero selects l_Vis4QVRReader; unset, zero and negative values give the
// template road. The choice is made once for each reader, so a later change of the variable
// affects new readers only.
std::unique_ptr<const ReadRoad> ChooseRoad() {
    if (VEKGetEnvAsInt("Visu4QVR_ImporterNew", 0) > 0) return std::make_unique<l_Vis4QVRReader>();
    return std::make_unique<TemplateReadRoad>();
}

// Leaves the caller's variable as it was when the slot is empty, so callers should set it to null
// beforehand. A pointer already there is overwritten, not released.
template <class T>
void HandOut(Ref<T>& slot, T** output) {
    if (slot && output) *output = slot.Detach();
}

bool OpenScene(const ReadRoad& road, const DocumentInput& input, const SceneOutputs& outputs) {
    const NumericLocaleGuard guard;
    SceneSlots scene;
    // On failure no output is touched, and whatever the road had put into the slots is released
    // with them.
    if (!road.Open(input, scene)) return false;
    HandOut(scene.m_pRootOut, outputs.m_ppRoot);
    HandOut(scene.m_pAmbianceOut, outputs.m_ppAmbiance);
    HandOut(scene.m_pViewpointOut, outputs.m_ppViewpoint);
    HandOut(scene.m_pPostEffectsOut, outputs.m_ppPostEffects);
    return true;
}

// A file that could not be opened gives false. The file belongs to the calling expression and so
// outlives the whole load, which its input may need.
bool OpenScene(const ReadRoad& road, const std::optional<DocumentFile>& file, const SceneOutputs& outputs) {
    return file && OpenScene(road, file->GetInput(), outputs);
}

// A null buffer becomes an empty span whatever size was passed.
DocumentInput Packed(const char* buffer, std::uint64_t size) {
    return std::span(buffer, buffer ? size : 0);
}

// Runs a load on a list of references that stands for the caller's list, and hands out what it appends. The
// stand-in starts as long as the caller's, because the loads check the length of the whole list.
template <class T, class Load>
bool LoadInto(std::vector<T*>& list, Load load) {
    std::vector<Ref<T>> loaded(list.size());
    const bool result = load(loaded);
    // Reserving first means that no push_back has to allocate after a Detach, where an exception
    // would lose the detached object. What was appended is handed out even if the load returned
    // false.
    list.reserve(loaded.size());
    while (list.size() < loaded.size()) list.push_back(loaded[list.size()].Detach());
    return result;
}

template <class T>
bool LoadFromFile(const ReadRoad& road, const char* path, std::vector<T*>& list,
                  bool (ReadRoad::*load)(const DocumentInput&, std::vector<Ref<T>>&) const) {
    const NumericLocaleGuard guard;
    const std::optional<DocumentFile> file = DocumentFile::OpenFile(path);
    // If the file does not open, the load does not run and the list stays unchanged. The lambda
    // lends the file's input to the road, so the file must live until LoadInto returns.
    return file && LoadInto(list, [&](auto& loaded) { return (road.*load)(file->GetInput(), loaded); });
}

template <class T>
bool LoadFromJson(const VisJSONValue& json, const std::vector<VEK4QVRReader::BinaryBuffer>& binaries,
                  std::vector<Ref<T>>& list, bool (VEK4QVRSceneGraph::*load)(std::vector<Ref<T>>&)) {
    VEK4QVRJSONReaderHelper reader;
    return reader.Read(json, binaries) && (VEK4QVRSceneGraph(reader.m_4QVTemplate).*load)(list);
}

// For lists of raw pointers: LoadInto supplies the references, and the overload above does the
// reading.
template <class T>
bool LoadFromJson(const VisJSONValue& json, const std::vector<VEK4QVRReader::BinaryBuffer>& binaries,
                  std::vector<T*>& list, bool (VEK4QVRSceneGraph::*load)(std::vector<Ref<T>>&)) {
    return LoadInto(list, [&](auto& loaded) { return LoadFromJson(json, binaries, loaded, load); });
}

}  // namespace

VEK4QVRReader::VEK4QVRReader() : m_pLetter(ChooseRoad()) {}

// The result of Open is dropped, so a caller can notice a failure only by a rep that it had set to
// null before.
VEK4QVRReader::VEK4QVRReader(const char* path, VEKRep*& rep) : VEK4QVRReader() {
    Open(path, rep);
}

// Defined here, where ReadRoad is a complete type, as deleting the road requires.
VEK4QVRReader::~VEK4QVRReader() = default;

bool VEK4QVRReader::Open(const char* path, VEKRep*& rep) {
    return OpenScene(*m_pLetter, DocumentFile::OpenFile(path), {&rep});
}

bool VEK4QVRReader::Open(const char* path, VEKRep*& rep, VEKVisAmbiance*& ambiance,
                         VEK3DViewpoint*& viewpoint) {
    return OpenScene(*m_pLetter, DocumentFile::OpenFile(path), {&rep, &ambiance, &viewpoint});
}

bool VEK4QVRReader::Open(const char* path, VEKRep*& rep, VEKVisAmbiance*& ambiance,
                         VEK3DViewpoint*& viewpoint, VEKVisPostEffects*& postEffects) {
    return OpenScene(*m_pLetter, DocumentFile::OpenFile(path), {&rep, &ambiance, &viewpoint, &postEffects});
}

bool VEK4QVRReader::OpenC(const char* path, VEKRep*& rep) {
    return OpenScene(*m_pLetter, DocumentFile::OpenC(path), {&rep});
}

// The buffer is viewed, not copied, when the input is formed, so it must stay valid during the
// call.
bool VEK4QVRReader::Open(const char* buffer, std::uint64_t size, VEKRep*& rep) {
    return OpenScene(*m_pLetter, Packed(buffer, size), {&rep});
}

bool VEK4QVRReader::Open(const char* buffer, std::uint64_t size, VEKRep*& rep, VEKVisAmbiance*& ambiance,
                         VEK3DViewpoint*& viewpoint) {
    return OpenScene(*m_pLetter, Packed(buffer, size), {&rep, &ambiance, &viewpoint});
}

bool VEK4QVRReader::Open(const VEKUnicodeString* names, const char* const* datas, const std::uint64_t* sizes,
                         unsigned count, VEKRep*& rep) {
    return OpenScene(*m_pLetter, EntryArrays{names, datas, sizes, count}, {&rep});
}

bool VEK4QVRReader::Open(const VEKUnicodeString* names, const char* const* datas, const std::uint64_t* sizes,
                         unsigned count, VEKRep*& rep, VEKVisAmbiance*& ambiance,
                         VEK3DViewpoint*& viewpoint) {
    return OpenScene(*m_pLetter, EntryArrays{names, datas, sizes, count}, {&rep, &ambiance, &viewpoint});
}

bool VEK4QVRReader::LoadCamera(const char* path, std::vector<VEK3DViewpoint*>& viewpoints) {
    return LoadFromFile(*m_pLetter, path, viewpoints, &ReadRoad::LoadCamera);
}

// JSON that does not parse returns false before the list is touched. Otherwise the overload for
// parsed values takes over.
bool VEK4QVRReader::LoadCamera(std::vector<VEK3DViewpoint*>& viewpoints, const VEKUnicodeString& json) {
    VisJSONValue root;
    return VisJSONReader::Parse(json.Utf8(), root) && LoadCamera(viewpoints, root);
}

// Passes an empty list of binaries, so the JSON is read without any accompanying buffers.
bool VEK4QVRReader::LoadCamera(std::vector<VEK3DViewpoint*>& viewpoints, const VisJSONValue& json) {
    return LoadFromJson(json, {}, viewpoints, &VEK4QVRSceneGraph::LoadCameras);
}

bool VEK4QVRReader::LoadLight(const char* path, std::vector<VEK3DLightSourceRep*>& lights) {
    return LoadFromFile(*m_pLetter, path, lights, &ReadRoad::LoadLight);
}

bool VEK4QVRReader::LoadLight(std::vector<VEK3DLightSourceRep*>& lights, const VEKUnicodeString& json) {
    VisJSONValue root;
    return VisJSONReader::Parse(json.Utf8(), root) && LoadLight(lights, root);
}

bool VEK4QVRReader::LoadLight(std::vector<VEK3DLightSourceRep*>& lights, const VisJSONValue& json) {
    return LoadFromJson(json, {}, lights, &VEK4QVRSceneGraph::LoadLights);
}

// Unlike cameras and lights from JSON, materials may come with binaries, which the caller supplies
// beside the text.
bool VEK4QVRReader::LoadMaterials(std::vector<VEKMaterialApplication*>& applications,
                                  const VEKUnicodeString& json, const std::vector<BinaryBuffer>& binaries) {
    VisJSONValue root;
    return VisJSONReader::Parse(json.Utf8(), root) &&
           LoadFromJson(root, binaries, applications, &VEK4QVRSceneGraph::LoadMaterials);
}

// Follows the same steps as LoadMaterials: parse, read with the binaries, then load through the
// scene graph. A failure in one step skips the rest.
bool VEK4QVRReader::LoadTexture(std::vector<IVisTexturePtr>& textures, const VEKUnicodeString& json,
                                const std::vector<BinaryBuffer>& binaries) {
    VisJSONValue root;
    return VisJSONReader::Parse(json.Utf8(), root) &&
           LoadFromJson(root, binaries, textures, &VEK4QVRSceneGraph::LoadTextures);
}
