/*
 * Turns the bytes of one input into a repeatable series of opens and exports, and throws when a
 * promised result does not hold. The constructor seeds a generator with the input's hash, and
 * later choices draw on it in turn, so adding, removing or moving a draw changes what a stored
 * input exercises. Whole scenes go from the caller's opener through the index check to
 * ExportScene, while the part loaders pass what they read to the partial exports. Environment
 * variables, set for a scope, select the roads of the reader and the writer.
 */
#include "Exercise.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "VEKExportTo4QVR.h"
#include "host/json/VisJSONReader.h"
#include "host/scene/VEKSupport.h"
#include "host/scene/VEKSurfacicRep.h"
#include "support/TempDir.h"

namespace {

constexpr const char* kReaderRoad = "Visu4QVR_ImporterNew";
constexpr const char* kWriterRoad = "Visu4QVR_ExporterNew";

// FNV-1a. std::hash would take a stored input another way under another standard library.
std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325;
    // The cast keeps a signed char from extending its sign: byte 0x80 must change only the low
    // bits before the multiplication, on every platform.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001B3;
    return hash;
}

template <class T>
void ReleaseAll(const std::vector<T*>& objects) {
    for (T* object : objects) {
        // Null entries are allowed, as OpenAndExport passes its pointers here after a failed open
        // too.
        if (object) object->Release();
    }
}

void RequireSafeIndices(const VEKSurfacicRep& mesh) {
    for (const VEKSurfacicRep::Face& face : mesh.GetFaces()) {
        const std::size_t vertexCount = face.m_spPrimitive->GetVertexBuffer().GetVertexCount();
        for (const std::uint32_t index : face.m_spPrimitive->GetIndices()) {
            // The restart index names no vertex, so it passes whatever the count. In a buffer
            // without vertices it is the only value that does.
            Require(index < vertexCount || index == VEK3DFaceGP::kRestartIndex, "indices name vertices");
        }
    }
}

void RequireSafeIndicesBelow(const VEKRep& root) {
    // The pending list replaces recursion, so deep nesting costs heap rather than call stack, and
    // the set keeps shared subtrees from being walked again.
    std::unordered_set<const VEKRep*> seen;
    for (std::vector<const VEKRep*> pending{&root}; !pending.empty();) {
        const VEKRep* rep = pending.back();
        pending.pop_back();
        if (const auto* mesh = RepCast<VEKSurfacicRep>(rep)) RequireSafeIndices(*mesh);
        for (const VEKRep* child : rep->GetChildren()) {
            if (seen.insert(child).second) pending.push_back(child);
        }
    }
}

// The outputs of a partial export.
struct Part {
    ~Part() {
        // The vector frees only its own array, not the payloads it points to. Do not copy a Part,
        // since both copies would free the same payloads.
        for (const VEKExportTo4QVR::BinaryBuffer& binary : m_Binaries) std::free(binary.m_pData);
    }

    void RequireJson(VEKStatus status) const {
        VisJSONValue root;
        // An export may fail; only a text reported as written has to parse.
        Require(Failed(status) || VisJSONReader::Parse(m_Text.Utf8(), root), "exported texts are JSON");
    }

    VEKUnicodeString m_Text;
    std::vector<VEKExportTo4QVR::BinaryBuffer> m_Binaries;
};

template <class... Input>
void RequireOpens(Input... input) {
    const ScopedEnv road(kReaderRoad, "0");  // The other road refuses a scene without geometry.
    VEKRep* root = nullptr;
    Require(VEK4QVRReader().Open(input..., root), "exported scenes open");
    root->Release();
}

}  // namespace

void Require(bool isKept, const char* promise) {
    if (!isKept) throw std::logic_error(std::string("broken promise: ") + promise);
}

// Members are initialised in the order of their declaration, so m_Choices must stay declared ahead
// of those whose initialisers call OneIn.
Exercise::Exercise(std::string_view input)
    : m_Choices(Hash(input)),
      m_ImageDirectory("VEKTemp", OneIn(8) ? nullptr : (OneIn(8) ? GetPath("missing") : GetPath("")).c_str()),
      m_Quantization("_4QVR_QUANTIZATION", OneIn(2) ? "1" : nullptr),
      m_PreviousSink(VEKSetCheckSink([](const VEKCheckReport&) {})) {}

Exercise::~Exercise() {
    // The sink is process-wide and the directory serves later inputs, so both are put back as they
    // were found: the old sink returns and the files go.
    VEKSetCheckSink(std::move(m_PreviousSink));
    for (const auto& file : std::filesystem::directory_iterator(GetPath("")))
        std::filesystem::remove_all(file);
}

// One directory serves all inputs: setenv keeps every value for good, which libFuzzer would take for a leak.
std::string Exercise::GetPath(std::string_view name) {
    static const TempDir s_Directory;
    return s_Directory / name;
}

// A linear congruential generator, of which only the high bits are any good.
unsigned Exercise::Pick(unsigned count) {
    m_Choices = m_Choices * 6364136223846793005 + 1442695040888963407;
    // The shift leaves 31 bits, which fit in an unsigned. Pick(8) gives 0 to 7, and a count of
    // zero would divide by zero.
    return static_cast<unsigned>(m_Choices >> 33) % count;
}

VEK4QVRExportSettings Exercise::PickSettings() {
    // Version 3.2 fills four of the eight slots, so it comes up about half the time and each other
    // version about one time in eight.
    constexpr float kVersions[] = {2.3f, 2.4f, 3.0f, 3.1f, 3.2f, 3.2f, 3.2f, 3.2f};
    VEK4QVRExportSettings settings;
    settings.m_Version = kVersions[Pick(std::size(kVersions))];
    settings.m_Batch = OneIn(2);
    settings.m_ZipOutput = OneIn(2);
    settings.m_PositionCompression = OneIn(2);
    settings.m_NormalCompression = OneIn(2);
    // The limit ranges from 0 to 255, zero included; otherwise the default stays.
    if (OneIn(4)) settings.m_MaxBinarySize = Pick(256);
    return settings;
}

bool Exercise::OpenAndExport(const Opener& open) {
    const bool staysOnRoad = OneIn(2);
    bool bothOpen = true;
    for (const bool isStreamer : {false, true}) {
        const ScopedEnv readerRoad(kReaderRoad, isStreamer ? "1" : "0");
        // If staysOnRoad is true, the pairs of reader and writer are 0, 0 and 1, 1; if it is
        // false, they are 0, 1 and 1, 0. Each input thus takes both reader roads and both writer
        // settings.
        const ScopedEnv writerRoad(kWriterRoad, isStreamer == staysOnRoad ? "1" : "0");
        VEK4QVRReader reader;
        Scene scene;
        const bool opens = open(reader, scene);
        Require(opens == (scene.m_pRoot != nullptr), "an open gives a root exactly when it succeeds");
        if (opens) {
            RequireSafeIndicesBelow(*scene.m_pRoot);
            ExportScene(scene);
        }
        // This stands outside the branch so that whatever a failed open did hand over is released
        // as well.
        ReleaseAll<VEKRefCounted>(
            {scene.m_pRoot, scene.m_pAmbiance, scene.m_pViewpoint, scene.m_pPostEffects});
        bothOpen = bothOpen && opens;
    }
    return bothOpen;
}

void Exercise::ExportScene(const Scene& scene) {
    VEKSupport support;
    // OpenAndExport still releases these objects afterwards, so the support takes a share of them
    // rather than the caller's reference.
    if (scene.m_pViewpoint) support.AddViewpoint(ShareRef(scene.m_pViewpoint));
    support.GetLetter().SetAmbiance(ShareRef(scene.m_pAmbiance));
    support.GetLetter().SetPostEffects(ShareRef(scene.m_pPostEffects));

    VEKExportTo4QVR writer;
    if (OneIn(16)) {
        const std::string path = GetPath("exported.4qvr");
        if (Succeeded(writer.Export(path, *scene.m_pRoot, support, PickSettings())))
            RequireOpens(path.c_str());
    } else {
        char* packed = nullptr;
        unsigned size = 0;
        const VEKStatus status = writer.Export(*scene.m_pRoot, &support, PickSettings(), packed, size);
        // The owner takes the block at once, because RequireOpens may throw.
        const std::unique_ptr<char[]> owner(packed);
        if (Succeeded(status) && OneIn(8)) RequireOpens(packed, size);
    }
    // A scene without an ambiance makes no draw here, because && stops before OneIn.
    if (Part part; scene.m_pAmbiance && OneIn(8)) {
        part.RequireJson(
            writer.ExportAmbiance(*scene.m_pAmbiance, part.m_Text, part.m_Binaries, PickSettings()));
    }
}

void Exercise::LoadPartsOfFile(const std::string& path) {
    const ScopedEnv road(kReaderRoad, PickRoad());
    std::vector<VEK3DViewpoint*> viewpoints;
    std::vector<VEK3DLightSourceRep*> lights;
    // The results of loading are not checked: whatever the lists hold, even nothing, goes on to
    // the exports.
    VEK4QVRReader().LoadCamera(path.c_str(), viewpoints);
    VEK4QVRReader().LoadLight(path.c_str(), lights);
    ExportViewsAndLights(viewpoints, lights);
    ReleaseAll(viewpoints);
    ReleaseAll(lights);
}

void Exercise::LoadPartsOfText(const VEKUnicodeString& text,
                               const std::vector<VEK4QVRReader::BinaryBuffer>& binaries) {
    VEK4QVRReader reader;
    std::vector<VEK3DViewpoint*> viewpoints;
    std::vector<VEK3DLightSourceRep*> lights;
    std::vector<VEKMaterialApplication*> materials;
    std::vector<IVisTexturePtr> textures;
    reader.LoadCamera(viewpoints, text);
    reader.LoadLight(lights, text);
    reader.LoadMaterials(materials, text, binaries);
    reader.LoadTexture(textures, text, binaries);

    ExportViewsAndLights(viewpoints, lights);
    const ScopedEnv road(kWriterRoad, PickRoad());
    VEKExportTo4QVR writer;
    // Each export gets its own Part, so the payloads of materials and textures stay apart. The
    // export runs while RequireJson's argument is evaluated, so the text is filled before it is
    // parsed.
    Part ofMaterials, ofTextures;
    ofMaterials.RequireJson(
        writer.ExportMaterials(materials, ofMaterials.m_Text, ofMaterials.m_Binaries, PickSettings()));
    ofTextures.RequireJson(
        writer.ExportTexture(textures, ofTextures.m_Text, ofTextures.m_Binaries, PickSettings()));

    ReleaseAll(viewpoints);
    ReleaseAll(lights);
    ReleaseAll(materials);
}

void Exercise::ExportViewsAndLights(const std::vector<VEK3DViewpoint*>& viewpoints,
                                    const std::vector<VEK3DLightSourceRep*>& lights) {
    // One road serves both exports, while each draws its own settings. They can share a text
    // because the camera's is parsed before the light export gets it.
    const ScopedEnv road(kWriterRoad, PickRoad());
    VEKExportTo4QVR writer;
    VEKSupport support;
    Part part;
    part.RequireJson(writer.ExportCamera(viewpoints, support, part.m_Text, PickSettings()));
    part.RequireJson(writer.ExportLight({lights.begin(), lights.end()}, part.m_Text, PickSettings()));
}
