/*
 * Feeds one small triangle document to the reader in the forms it accepts: a packed block, a
 * packed file, a zip file and a list of named entries. Triangle() builds the document, the Open
 * helpers turn raw outputs into owned references, and PositionsOf() reads the vertices back to
 * compare them with kPositions. Damaged variants show which bytes may be missing or wrong before a
 * document fails to open or merely loses its mesh. Other tests cover who owns the outputs, the
 * locale during a read and the moment at which a reader settles on its road.
 */
#include <gmock/gmock.h>

#include "VEK4QVRReader.h"
#include "host/scene/VEKSurfacicRep.h"
#include "support/CheckCapture.h"
#include "support/CommaLocale.h"
#include "support/Document.h"
#include "support/EmptyScene.h"
#include "support/Road.h"
#include "support/TempDir.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The corners (0, 0, 0), (7, 0, 0) and (0, 9, 0): nine floats, so the 36 bytes that the manifest
// declares.
const std::vector<float> kPositions{0, 0, 0, 7, 0, 0, 0, 9, 0};

constexpr const char* kBinaries =
    R"({"uri": "indices", "byteLength": 3}, {"uri": "positions", "byteLength": 36})";

// One triangle, a camera and a light. The indices need padding before the positions; `first` is their binary.
Document Triangle(const std::string& binaries = kBinaries, int first = 0) {
    // The payloads keep the names "indices" and "positions" whatever `binaries` says. In the
    // entries form its names have to match them, while the packed form goes by order alone.
    return {R"({"header": {"version": " 3.2"}, "root": 0, "binaries": [)" + binaries + R"(],
        "buffers": [{"binary": )" +
                std::to_string(first) + R"(, "byteOffset": 0, "byteLength": 3, "format": "UNSIGNED_BYTE"},
                    {"binary": )" +
                std::to_string(first + 1) + R"(, "byteOffset": 0, "byteLength": 36}],
        "vertexLayouts": [[[{"attribute": "POSITION", "format": "FLOAT", "dimension": 3}]]],
        "geometries": [{"indexBuffer": 0, "vertexBuffers": [1], "vertexLayout": 0,
            "drawingGroups": [{"start": 0, "count": 3, "mode": "TRIANGLES", "geometricType": "FACE"}]}],
        "nodes": [{"type": "Mesh3D", "geometries": [0]}], "images": [], "textures": [], "materials": [],
        "lights": [{"type": "point", "emissionColor": [1, 1, 1], "emissionValue": 1}],
        "lightInstances": [{"light": 0}],
        "cameras": [{"type": "perspective", "matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,5,1],
            "bloom": {"intensity": 1, "lightThreshold": 1}}],
        "renderFrames": [{"camera": 0}], "activeRenderFrame": 0})",
            {{"indices", {0, 1, 2}}, {"positions", BytesOf(kPositions)}}};
}

// The positions of the root's mesh. Empty when it has no face.
std::vector<float> PositionsOf(const Ref<VEKRep>& root) {
    // A document that fails to open must not pass for one without a face, so it throws. A test
    // that expects an empty result thereby also shows that the document did open.
    if (!root) throw std::logic_error("the document did not open");
    for (const VEKRep* child : root->GetChildren()) {
        if (const auto* mesh = RepCast<VEKSurfacicRep>(child); mesh && !mesh->GetFaces().empty()) {
            // Only the first face of the first mesh that has one is read, which is enough for a
            // single triangle.
            const auto positions = mesh->GetFaces()[0].m_spPrimitive->GetVertexBuffer().GetPositions();
            return {positions.begin(), positions.end()};
        }
    }
    return {};
}

class ContainerTest : public RoadTest {
protected:
    // Fits the overloads that end in the root. The sources are taken by value, so literals and
    // pointers pass through unchanged.
    template <class... Source>
    static Ref<VEKRep> Open(Source... source) {
        VEKRep* root = nullptr;
        const bool opened = VEK4QVRReader().Open(source..., root);
        // Success and a root have to come together: neither a root after a failure nor a success
        // without one is accepted.
        EXPECT_EQ(opened, root != nullptr);
        return AdoptRef(root);
    }

    // From a block of the exact size, so that the sanitizer sees any read past it.
    static Ref<VEKRep> OpenPacked(const std::string& packed) {
        const std::vector<char> block(packed.begin(), packed.end());
        return Open(block.data(), block.size());
    }

    // Splits the entries into the three parallel arrays that the reader takes. The data pointers
    // lead into `entries`, which has to stay unchanged during the call. Further outputs come back
    // as raw pointers that the caller has to adopt.
    template <class... Outputs>
    static Ref<VEKRep> OpenEntries(const std::vector<Document::Payload>& entries, Outputs&... outputs) {
        std::vector<VEKUnicodeString> names;
        std::vector<const char*> datas;
        std::vector<std::uint64_t> sizes;
        for (const Document::Payload& entry : entries) {
            names.emplace_back(entry.m_Uri);
            datas.push_back(entry.m_Bytes.data());
            sizes.push_back(entry.m_Bytes.size());
        }
        VEKRep* root = nullptr;
        const bool opened = VEK4QVRReader().Open(names.data(), datas.data(), sizes.data(),
                                                 static_cast<unsigned>(entries.size()), root, outputs...);
        EXPECT_EQ(opened, root != nullptr);
        return AdoptRef(root);
    }

    // Each call overwrites the same file, so a test can hold only one document on disk at a time.
    Ref<VEKRep> OpenFile(const std::string& bytes) {
        WriteFile(m_Path, bytes);
        return Open(m_Path.c_str());
    }

    // Stored without compression, so that a test can find the payload bytes in the archive and
    // alter them in place.
    std::string StoredZip(const Document& document) {
        document.WriteZip(m_Path, "-0");
        return ReadFile(m_Path);
    }

    CheckCapture m_Checks;
    TempDir m_Dir;
    // Built from m_Dir, which therefore has to be declared before it.
    const std::string m_Path = m_Dir / "document";
};
RUN_ON_BOTH_ROADS(ContainerTest);

TEST_P(ContainerTest, EveryFormGivesTheSameScene) {
    Document document = Triangle();
    // A character takes two bytes in the packed text, so one more space moves its end by 2. One of
    // the two passes thus needs padding before the first payload and the other does not.
    for (int padding = 0; padding < 2; ++padding, document.m_Manifest += ' ') {
        EXPECT_EQ(PositionsOf(OpenPacked(document.Packed())), kPositions);
    }
    EXPECT_EQ(PositionsOf(OpenEntries(document.Entries())), kPositions);
    EXPECT_EQ(PositionsOf(OpenFile(document.Packed())), kPositions);
    document.WriteZip(m_Path);
    VEKRep* root = nullptr;
    // This constructor opens the file itself and has no result to check; the root tells whether it
    // worked.
    const VEK4QVRReader reader(m_Path.c_str(), root);
    EXPECT_EQ(PositionsOf(AdoptRef(root)), kPositions);
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_P(ContainerTest, WhatHoldsNoJsonTextDoesNotOpen) {
    EXPECT_FALSE(Open((m_Dir / "missing").c_str()) || Open(m_Dir.Path().c_str()));
    EXPECT_FALSE(Open(static_cast<const char*>(nullptr)) || Open(nullptr, std::uint64_t{100}));
    // The signature of a zip's end record and 18 zero bytes: a valid archive without any entry.
    EXPECT_FALSE(OpenFile(std::string("PK\5\6") + std::string(18, '\0')));

    // The packed form starts with a length of 4 bytes, and "{}" takes 4 more. Three bytes cut the
    // length itself, seven cut the text, and the length of all ones promises far more text than
    // follows.
    const std::string packed = Document{"{}"}.Packed();
    for (const std::string& bytes : {std::string(), packed.substr(0, 3), packed.substr(0, 7),
                                     Document{"{"}.Packed(), "\xFF\xFF\xFF\xFF" + packed.substr(4)}) {
        EXPECT_FALSE(OpenFile(bytes));
        // Drops the reports of the file form, so that the next Take() holds those of the packed
        // form alone.
        m_Checks.Take();
        EXPECT_FALSE(OpenPacked(bytes));
        EXPECT_EQ(m_Checks.Take(), ByRoad<std::vector<std::string>>({}, {"0", "jsonRoot.get()"}));
    }

    // The name has to be exactly "manifest.json": neither a folder in front nor a capital letter
    // is accepted.
    EXPECT_FALSE(OpenEntries({{"folder/manifest.json", "{}"}, {"Manifest.json", "{}"}}));
    EXPECT_EQ(m_Checks.Take(),
              ByRoad<std::vector<std::string>>({}, {"-1 != jsonIndex", "m_pJSONRoot", "m_pJSONRoot"}));
}

TEST_P(ContainerTest, OfEntriesWithOneNameTheFirstCounts) {
    std::vector<Document::Payload> entries = Triangle().Entries();
    // Either duplicate would show if it won: this one does not parse, and the next would put every
    // corner at the origin.
    entries.push_back({"manifest.json", "no JSON"});
    entries.push_back({"positions", std::string(36, '\0')});
    EXPECT_EQ(PositionsOf(OpenEntries(entries)), kPositions);
}

// A text of an odd number of bytes ends in a lone byte, and the payloads still start at a multiple of 4.
TEST_P(ContainerTest, APackedTextOfOddLengthKeepsItsLastByteAndThePayloadsAligned) {
    const Document document = Triangle();
    std::string text;
    for (const char character : document.m_Manifest) text += {character, '\0'};
    // Drops the high byte of the closing brace, which leaves the text with an odd number of bytes.
    text.pop_back();
    // The length counts bytes, not characters, and excludes its own four.
    std::string packed = BytesOf<std::uint32_t>({static_cast<std::uint32_t>(text.size())}) + text;
    for (const Document::Payload& payload : document.m_Payloads) {
        // The outer remainder turns a full step of 4 into none: a size of 7 gets 1 byte, a size of
        // 8 gets 0 rather than 4.
        packed.append((4 - packed.size() % 4) % 4, '\0');
        packed += payload.m_Bytes;
    }
    EXPECT_EQ(PositionsOf(OpenPacked(packed)), kPositions);
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_P(ContainerTest, APayloadHoldsOnlyTheBytesThatAreThere) {
    Document document = Triangle();
    const std::string packed = document.Packed();
    // The payload area ends in 3 index bytes, 1 byte of padding and 36 position bytes. Cutting 1
    // shortens the positions, 37 leaves just the indices, and 40 leaves no payload at all.
    for (const std::size_t missing : {1, 37, 40}) {
        EXPECT_THAT(PositionsOf(OpenPacked(packed.substr(0, packed.size() - missing))), IsEmpty());
    }
    // The length is the largest signed 64-bit number, so adding it to an offset would overflow.
    // The reader has to compare it with the bytes that remain instead.
    const char* endless =
        R"({"uri": "a", "byteLength": 9223372036854775807}, {"uri": "b", "byteLength": 36})";
    EXPECT_THAT(PositionsOf(OpenPacked(Triangle(endless).Packed())), IsEmpty());

    document.m_Payloads[1].m_Bytes.pop_back();
    EXPECT_THAT(PositionsOf(OpenEntries(document.Entries())), IsEmpty());
    // The entry has 35 bytes where the manifest says 36, and only the streamer-based road reports
    // the difference.
    EXPECT_THAT(m_Checks.Take(), Contains("bin.m_Size == m_pFilesSize[j]").Times(ByRoad(0, 1)));
}

TEST_P(ContainerTest, OnlyTheTemplateRoadTakesABinaryWithoutALength) {
    const Ref<VEKRep> root = OpenEntries(Triangle(R"({"uri": "indices"}, {"uri": "positions"})").Entries());
    // The root is tested first because PositionsOf() throws without one.
    EXPECT_EQ(root && PositionsOf(root) == kPositions, ByRoad(true, false));
}

// The external binary comes first and declares 8 bytes that the block does not hold. If they
// counted, the payloads after it would be read 8 bytes too late. Passing 1 as `first` moves the
// buffers to the binaries behind it.
TEST_P(ContainerTest, AnExternalBinaryTakesNoBytes) {
    const Document document =
        Triangle(R"({"extUri": "elsewhere.png", "byteLength": 8}, )" + std::string(kBinaries), 1);
    EXPECT_EQ(PositionsOf(OpenPacked(document.Packed())), kPositions);
    EXPECT_EQ(PositionsOf(OpenEntries(document.Entries())), kPositions);
}

// The byte E9 on its own is not valid UTF-8. The entries form has to find the payload by that
// name, so the name in the manifest and the one in the list must be read alike.
TEST_P(ContainerTest, NamesNeedNotBeUtf8) {
    Document document =
        Triangle("{\"uri\": \"caf\xE9 !\", \"byteLength\": 3}, {\"uri\": \"positions\", \"byteLength\": 36}");
    document.m_Payloads[0].m_Uri = "caf\xE9 !";
    EXPECT_EQ(PositionsOf(OpenEntries(document.Entries())), kPositions);

    // A unit with a high byte gives both of its bytes.
    std::string packed = document.Packed();
    // Sets the high byte of the two that stand for the exclamation mark. The name changes, but
    // packed payloads are found by their order, so the mesh remains.
    packed[packed.find('!') + 1] = '?';
    EXPECT_EQ(PositionsOf(OpenPacked(packed)), kPositions);
}

TEST_P(ContainerTest, ADamagedZipEntryIsReportedAndHasNoBytes) {
    const std::string zip = StoredZip(Triangle());
    std::string damaged = zip;
    // The first position is 0, so this changes its lowest byte. The size stays right and only the
    // checksum of the entry can reveal it. The document still opens, without the mesh.
    damaged[zip.find(BytesOf(kPositions))] = 1;
    EXPECT_THAT(PositionsOf(OpenFile(damaged)), IsEmpty());
    EXPECT_THAT(m_Checks.Take(), Contains("zip.ReadBufferInZip()"));

    damaged = zip;
    // "joint" for "point" leaves the manifest valid JSON, so it has to be refused for its checksum
    // and not for its syntax.
    damaged[zip.find("point")] = 'j';
    EXPECT_FALSE(OpenFile(damaged));
}

TEST_P(ContainerTest, OutputsThatTheDocumentDoesNotYieldKeepTheirValue) {
    const Ref<VEKVisAmbiance> mine = VEKVisAmbiance::Create(nullptr);
    VEKRep* root = nullptr;
    // Lent to the reader without a reference of its own. The document has no ambiance, so the
    // pointer has to come back as it was.
    VEKVisAmbiance* ambiance = mine.Get();
    VEK3DViewpoint* viewpoint = nullptr;
    VEKVisPostEffects* postEffects = nullptr;
    WriteFile(m_Path, Triangle().Packed());
    ASSERT_TRUE(VEK4QVRReader().Open(m_Path.c_str(), root, ambiance, viewpoint, postEffects));

    EXPECT_EQ(ambiance, mine.Get());
    const std::vector<Ref<VEKRefCounted>> outputs{mine, AdoptRef(root), AdoptRef(viewpoint),
                                                  AdoptRef(postEffects)};
    // One reference is held by `mine` and one by the list. Another count would mean that the
    // reader had added or released one.
    EXPECT_EQ(mine->GetReferenceCount(), 2);
    // Starts behind `mine`. The others were adopted, so a count of 1 shows that the reader passed
    // on its single reference and kept none.
    for (std::size_t i = 1; i < outputs.size(); ++i)
        EXPECT_TRUE(outputs[i] && outputs[i]->GetReferenceCount() == 1) << i;
}

TEST_P(ContainerTest, EveryFormHandsOutTheAmbianceAndTheViewpoint) {
    Document document = Triangle();
    // Position 1 is right behind the opening brace, so the new member becomes the first one.
    document.m_Manifest.insert(1, R"("ambiance": {"name": "DarkStudio"}, )");
    const std::string packed = document.Packed();
    WriteFile(m_Path, packed);

    // There are only two roots for three forms, because OpenEntries() adopts its root itself.
    std::vector<VEKRep*> roots(2);
    std::vector<VEKVisAmbiance*> ambiances(3);
    std::vector<VEK3DViewpoint*> viewpoints(3);
    EXPECT_TRUE(VEK4QVRReader().Open(m_Path.c_str(), roots[0], ambiances[0], viewpoints[0]));
    EXPECT_TRUE(VEK4QVRReader().Open(packed.data(), packed.size(), roots[1], ambiances[1], viewpoints[1]));
    EXPECT_TRUE(OpenEntries(document.Entries(), ambiances[2], viewpoints[2]));

    for (const auto& root : AdoptAll(roots)) EXPECT_EQ(PositionsOf(root), kPositions);
    for (const auto& ambiance : AdoptAll(ambiances))
        EXPECT_TRUE(ambiance && ambiance->GetName() == "DarkStudio");
    // The 5 is the z of the origin in the camera's matrix.
    for (const auto& viewpoint : AdoptAll(viewpoints))
        EXPECT_TRUE(viewpoint && viewpoint->GetOrigin().z == 5);
}

TEST_P(ContainerTest, OpenCTakesEveryFileForPacked) {
    // Makes OpenC() public for this test. Unlike Open() with a path, it does not accept a zip
    // file.
    struct PackedReader : VEK4QVRReader {
        using VEK4QVRReader::OpenC;
    };
    VEKRep* root = nullptr;
    Triangle().WriteZip(m_Path);
    EXPECT_FALSE(PackedReader().OpenC(m_Path.c_str(), root));
    WriteFile(m_Path, Triangle().Packed());
    EXPECT_TRUE(PackedReader().OpenC(m_Path.c_str(), root));
    EXPECT_EQ(PositionsOf(AdoptRef(root)), kPositions);
}

// The streamer-based road would refuse this version, and has no area lights.
TEST_P(ContainerTest, LoadsFromATextOrAValueAreTemplateBased) {
    const std::string text = R"({"header": {"version": " 4.0"}, "cameras": [{"aperture": 2}],
        "lights": [{"type": "disk", "emissionValue": 3}], "lightInstances": [{"light": 0}]})";
    // Generic, so that the same expectations run for a text and for a parsed value.
    const auto expectLoads = [](const auto& json) {
        std::vector<VEK3DViewpoint*> viewpoints;
        std::vector<VEK3DLightSourceRep*> lights;
        EXPECT_TRUE(VEK4QVRReader().LoadCamera(viewpoints, json));
        EXPECT_TRUE(VEK4QVRReader().LoadLight(lights, json));
        // The function at() throws on an empty list, so a failed load ends the test instead of
        // reading past the end.
        EXPECT_EQ(AdoptAll(viewpoints).at(0)->GetAperture(), 2);
        EXPECT_EQ(AdoptAll(lights).at(0)->GetPhysicalPower(), 3);
    };
    expectLoads(VEKUnicodeString(text));
    expectLoads(ParseJson(text));

    std::vector<VEK3DViewpoint*> viewpoints;
    std::vector<VEK3DLightSourceRep*> lights;
    EXPECT_FALSE(VEK4QVRReader().LoadCamera(viewpoints, VEKUnicodeString("{")));
    EXPECT_FALSE(VEK4QVRReader().LoadLight(lights, VEKUnicodeString("{")));
}

// The null entry shows that cameras are appended to what the list holds already.
TEST_P(ContainerTest, CamerasAndLightsLoadFromBothKindsOfFile) {
    for (const std::string& bytes : {Triangle().Packed(), StoredZip(Triangle())}) {
        WriteFile(m_Path, bytes);
        std::vector<VEK3DViewpoint*> viewpoints{nullptr};
        std::vector<VEK3DLightSourceRep*> lights;
        EXPECT_TRUE(VEK4QVRReader().LoadCamera(m_Path.c_str(), viewpoints));
        EXPECT_TRUE(VEK4QVRReader().LoadLight(m_Path.c_str(), lights));
        ASSERT_THAT(viewpoints, ElementsAre(nullptr, testing::NotNull()));
        ASSERT_THAT(lights, ElementsAre(testing::NotNull()));
        // The load hands over one reference for each object, which is released by hand here.
        viewpoints[1]->Release();
        lights[0]->Release();
    }
}

TEST_P(ContainerTest, TheLocaleIsCDuringTheReadAndTheCallersAfterIt) {
    const CommaLocale locale;
    std::vector<bool> commaDuringRead;
    // The sink is called in the middle of a read, which makes it the place to sample the locale.
    const VEKCheckSink previous =
        VEKSetCheckSink([&](const VEKCheckReport&) { commaDuringRead.push_back(CommaLocale::IsInForce()); });
    const auto expectReadInC = [&](bool opened, const char* form) {
        EXPECT_TRUE(opened) << form;
        // Each() also holds for an empty list, so Contains() makes sure that at least one report
        // came during the read.
        EXPECT_THAT(commaDuringRead, testing::AllOf(Contains(false), testing::Each(false))) << form;
        EXPECT_TRUE(CommaLocale::IsInForce()) << form;
        commaDuringRead.clear();
    };

    // Short positions make every read of the scene report.
    Document document = Triangle();
    document.m_Payloads[1].m_Bytes.pop_back();
    std::string packed = document.Packed();
    packed.pop_back();
    WriteFile(m_Path, packed);
    expectReadInC(!!OpenPacked(packed), "packed");
    expectReadInC(!!OpenEntries(document.Entries()), "entries");
    expectReadInC(!!Open(m_Path.c_str()), "path");

    // A list that does not start empty is reported.
    std::vector<VEK3DViewpoint*> viewpoints{nullptr};
    expectReadInC(VEK4QVRReader().LoadCamera(m_Path.c_str(), viewpoints), "cameras");
    AdoptAll(viewpoints);

    // A read that fails has to restore the locale as well.
    EXPECT_FALSE(OpenPacked(""));
    // The sink refers to a local variable and has to be gone before the test returns.
    VEKSetCheckSink(previous);
    EXPECT_TRUE(CommaLocale::IsInForce());
}

// Only the streamer-based road refuses a document without a version.
TEST(VEK4QVRReader, ChoosesItsRoadOnceFromTheEnvironment) {
    const CheckCapture checks;
    const std::string packed = Document{"{}"}.Packed();
    // The second value tells whether the streamer-based road is chosen: 1 and 7 do so, while 0, a
    // negative number, a word and an unset variable leave the template-based one.
    const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"0", false}, {"-1", false},
                                                  {"yes", false},   {"1", true},  {"7", true}};
    for (const auto& [value, streamer] : cases) {
        const ScopedEnv atConstruction("Visu4QVR_ImporterNew", value);
        VEK4QVRReader reader;
        // Switches to the opposite road once the reader exists. A reader that asked again on
        // opening would give the other result.
        const ScopedRoad later(streamer ? Road::eTemplate : Road::eStreamer);
        VEKRep* root = nullptr;
        EXPECT_EQ(reader.Open(packed.data(), packed.size(), root), !streamer) << (value ? value : "unset");
        AdoptRef(root);
    }
}

}  // namespace
