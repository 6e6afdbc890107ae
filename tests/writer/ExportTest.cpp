/*
 * Drives the exporter through its file, memory, text and JSON entry points and compares documents,
 * payloads, statuses and reported checks on the template-based and the streamer-based road. The
 * fixture holds a textured mesh, an ambiance, an active viewpoint and a light. An export's status
 * goes to FromFile or FromText, which turn the output into an Exported that the tests query. The
 * writer keeps its support and its observer between calls, so the order of calls within a test
 * matters. ByRoad takes the template road's value first.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <limits>
#include <span>
#include <type_traits>

#include "host/material/VEKTexturePixelImage.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKSupport.h"
#include "host/system/VEKRecord.h"
#include "support/CheckCapture.h"
#include "support/CommaLocale.h"
#include "support/Meshes.h"
#include "support/ModelMaterials.h"
#include "support/Road.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "writer/Exported.h"
#include "writer/template/SerializerCtx.h"

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using BinaryBuffer = VEKExportTo4QVR::BinaryBuffer;

namespace {

// Answers each question with a URI of its own, which makes the document refer to it as extUri and
// leave out the payload. The flag is gathered with |=, so a single call under the comma locale is
// enough to set it.
struct Observer : VEKI4QVRHandler {
    void OnImageExport(VEK4QVRImageInfo& info) override {
        ++m_Questions;
        m_SawCommaLocale |= CommaLocale::IsInForce();
        info.m_Uri = "elsewhere.png";
    }

    int m_Questions = 0;
    bool m_SawCommaLocale = false;
};

Ref<VEKGraphicMaterial> MakeTexturedMaterial() {
    auto material = MakeRef<VEKGraphicMaterial>();
    material->SetTextureImage(VEKTexturePixelImage::Create(*MakeImage()).Get());
    return material;
}

class Export : public RoadTest {
protected:
    Export() {
        m_spAmbiance->SetBackground(VEKVisAmbiance::Background::LatLong{{MakeTexture()}});
        m_spViewpoint->SetActive(true);
        m_Support.AddViewpoint(m_spViewpoint);
    }

    // The export runs while the argument is evaluated, so its file is there when the body starts.
    // After a failure nothing is read, since a refused export leaves no file. The file is opened
    // as m_Settings says, so m_ZipOutput must match the settings that the export was given.
    Exported FromFile(VEKStatus status) const {
        if (Failed(status)) return {status, {}, {}};
        return m_Settings.m_ZipOutput ? Unzip(m_Path) : Unpack(ReadFile(m_Path));
    }
    // The exchange empties m_Text once its content is taken over, so a later export that writes no
    // text cannot pass this one off as its own. After an export to a JSON value m_Text holds
    // nothing, and the test has to put m_Json into the result itself.
    Exported FromText(VEKStatus status) { return Adopt(status, std::exchange(m_Text, {}), m_Binaries); }

    VEKExportTo4QVR m_Writer;
    VEK4QVRExportSettings m_Settings;
    TempDir m_Directory;
    std::string m_Path = m_Directory / "document.4qvr";
    VEKUnicodeString m_Text;
    VisJSONValue m_Json;
    std::vector<BinaryBuffer> m_Binaries;
    CheckCapture m_Checks;

    VEKMaterialApplication m_Material{MakeTexturedMaterial().Get()};
    Ref<VEKRep> m_spMesh = MakeMesh(GridData(), &m_Material);
    Ref<VEKVisAmbiance> m_spAmbiance = VEKVisAmbiance::Create(nullptr);
    Ref<VEK3DViewpoint> m_spViewpoint = MakeRef<VEK3DViewpoint>();
    Ref<VEKRep> m_spLight = VEK3DLightSourceRep::CreateRep(VEKLightSourceType::eDirectional,
                                                           VEKLightSourceMode::eModel, {}, {0, 0, 1});
    VEKSupport m_Support;
};
RUN_ON_BOTH_ROADS(Export);

TEST_P(Export, EveryOutputOfASceneHoldsTheSameDocument) {
    const Exported expected = ExportScene(m_Writer, *m_spMesh);
    EXPECT_EQ(expected["header"],
              ParseJson(R"({"version": " 3.2", "generator": "Vantrel Real-time Native"})"));
    EXPECT_THAT(expected.m_Payloads,
                ElementsAre(Key("ImageData_0.bin"), Key("IndexData_0.bin"), Key("PrimitiveData_0.bin"),
                            Key("VertexData_0.bin"), Key("VertexData_1.bin"), Key("VertexData_2.bin")));

    // This export gets no settings, which fits FromFile only while m_Settings still has its
    // defaults. The change of m_ZipOutput therefore has to come after it. The second file then
    // replaces the first at the same path, which is harmless because FromFile has already read
    // that one.
    std::vector<Exported> outputs = {FromFile(m_Writer.Export(m_Path, *m_spMesh))};
    m_Settings.m_ZipOutput = false;
    outputs.push_back(FromFile(m_Writer.Export(m_Path, *m_spMesh, m_Settings)));

    char* text = nullptr;
    BinaryBuffer* buffers = nullptr;
    unsigned count = 0;
    ASSERT_EQ(m_Writer.Export(*m_spMesh, m_Settings, text, buffers, count), kStatusOk);
    EXPECT_THAT(text, testing::EndsWith("}\n"));
    ASSERT_EQ(count, expected["binaries"].Size());
    // Entry i of the array belongs to entry i of the document's binaries, and the names tie the
    // two together.
    for (unsigned i = 0; i < count; ++i) EXPECT_EQ(expected["binaries"][i]["uri"], buffers[i].m_Name.Utf8());
    // The copies carry the m_pData pointers on to m_Binaries. The delete[] below then releases
    // only the array itself, since payload memory is separate and is released with std::free.
    m_Binaries.assign(buffers, buffers + count);
    outputs.push_back(Adopt(kStatusOk, text, m_Binaries));
    delete[] text;
    delete[] buffers;

    for (const Exported& output : outputs) {
        EXPECT_EQ(output.m_Json, expected.m_Json);
        EXPECT_EQ(output.m_Payloads, expected.m_Payloads);
    }
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_P(Export, AnEmptySceneIsADocumentButNoMemoryExport) {
    const Exported exported = ExportScene(*m_spLight);
    EXPECT_EQ(exported["root"], 0);
    EXPECT_EQ(exported["nodes"].Size(), 1u);
    // The light brings no geometry, so its node is the only one and has no children array. What
    // differs by road is whether an empty scene still gets a "buffers" member.
    EXPECT_FALSE(exported["nodes"][0]["children"].IsArray());
    const std::vector<std::string> keys = exported.m_Json.GetMemberNames();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "buffers"), ByRoad(0, 1));

    char unrelated = 0;
    BinaryBuffer other;
    // The outputs start out pointing at real objects with a count of 1, so the nulls and the zero
    // expected below can only come from the failed call.
    char* text = &unrelated;
    BinaryBuffer* buffers = &other;
    unsigned count = 1;
    EXPECT_EQ(m_Writer.Export(*MakeBag(), m_Settings, text, buffers, count), kStatusFailed);
    EXPECT_EQ(std::tuple(static_cast<void*>(text), buffers, count), std::tuple(nullptr, nullptr, 0u));
}

TEST_P(Export, TheSupportIsRememberedUntilANullOneIsGiven) {
    EXPECT_EQ(FromFile(m_Writer.Export(m_Path, *m_spMesh, m_Support, m_Settings))["activeRenderFrame"], 0);

    // No support is passed here, yet the camera and the ambiance are still written, because the
    // writer kept the support from the call before.
    const Exported later = FromFile(m_Writer.Export(m_Path, *m_spMesh));
    EXPECT_EQ(later["cameras"].Size(), 1u);
    EXPECT_TRUE(later["ambiance"].IsObject());

    // The remembered support is used at 3.0 as well. The template road writes its camera there,
    // the streamer road does not, and neither names an active render frame.
    const Exported old = FromFile(m_Writer.Export(m_Path, *m_spMesh, SettingsOfVersion(3.0f)));
    EXPECT_EQ(old["cameras"].Size(), ByRoad(1u, 0u));
    EXPECT_TRUE(!old["activeRenderFrame"]);

    // The explicit null support makes the writer forget the earlier one. The export after it
    // passes none either, and so shows that the change lasts.
    ExportScene(m_Writer, *m_spMesh, m_Settings, nullptr);
    const Exported forgotten = FromFile(m_Writer.Export(m_Path, *m_spMesh));
    for (const char* key : {"cameras", "activeRenderFrame", "ambiance"}) EXPECT_TRUE(!forgotten[key]) << key;
}

TEST_P(Export, TheMaximumBinarySizeSplitsPayloads) {
    const auto scene = MakeBag({MakeMesh(), MakeMesh()});
    m_Settings.m_MaxBinarySize = 72;  // Two triangles' positions.
    EXPECT_EQ(ExportScene(*scene, m_Settings).m_Payloads.count("VertexData_1.bin"), 1u);
    // The limit is now 4294967368, whose low 32 bits are still 72. The template road splits as
    // before, while the streamer road takes the full value and has no need for a second vertex
    // file.
    m_Settings.m_MaxBinarySize += std::uint64_t{1} << 32;
    EXPECT_EQ(ExportScene(*scene, m_Settings).m_Payloads.count("VertexData_1.bin"), ByRoad(1u, 0u));
}

TEST_P(Export, OnlyTheStreamerRoadRefusesUnknownVersions) {
    for (const float version : {2.3f, 3.0f, 3.1f, 3.25f}) {
        EXPECT_EQ(ExportScene(*m_spMesh, SettingsOfVersion(version)).m_Status, kStatusOk) << version;
    }
    // The template-based road writes any finite version, also one whose integer part no int holds.
    const std::pair<float, const char*> unknown[] = {{1.0f, " 1.0"},
                                                     {2.4f, " 2.4"},
                                                     {2.5f, " 2.5"},
                                                     {3.3f, " 3.3"},
                                                     {0x1p31f, "2147483648.0"},
                                                     {3e9f, "3000000000.0"},
                                                     {-3e9f, "-3000000000.0"},
                                                     {-0x1p31f, "-2147483648.0"}};
    for (const auto& [version, header] : unknown) {
        // Drops what earlier exports reported, so that the count below belongs to this version
        // alone.
        m_Checks.Take();
        Exported exported;
        EXPECT_NO_THROW(exported = ExportScene(*m_spMesh, SettingsOfVersion(version))) << version;
        EXPECT_EQ(exported.m_Status, ByRoad(kStatusOk, kStatusFailed)) << version;
        if (GetParam() == Road::eTemplate) {
            EXPECT_EQ(exported["header"]["version"], header);
        }
        EXPECT_THAT(m_Checks.Take(), Contains("m_spSerializer").Times(ByRoad(0, 1))) << version;
    }
}

TEST_P(Export, TheStreamerRoadsHeaderNamesTheVersionThatItWrites) {
    // The template road rounds to one decimal. 3.25 is exact in binary, so it is a tie that goes
    // to the even digit, 3.2, while 3.15f is stored slightly above 3.15 and becomes 3.2. The
    // streamer road names the version of the serializer it chose, so 3.26 is still 3.2 there
    // although 3.3 itself is refused.
    const std::tuple<float, const char*, const char*> cases[] = {
        {3.25f, " 3.2", " 3.2"}, {3.26f, " 3.3", " 3.2"}, {3.15f, " 3.2", " 3.1"}};
    for (const auto& [version, rounded, written] : cases) {
        EXPECT_EQ(ExportScene(*m_spMesh, SettingsOfVersion(version))["header"]["version"],
                  ByRoad(rounded, written))
            << version;
    }
    const std::vector<VEKRep*> reps = {m_spLight.Get()};
    EXPECT_EQ(FromFile(m_Writer.ExportLight(m_Path, reps, SettingsOfVersion(3.26f)))["header"]["version"],
              ByRoad(" 3.3", " 3.2"));
}

// The streamer-based road refuses every version that it has no serializer for, the template-based road only
// one that is not a number, and a ready document none, since it writes no version of its own. A refused
// export writes no file, hands out nothing and leaves the caller's text and JSON value alone.
TEST_P(Export, EveryExportRefusesAVersionThatItsRoadCannotWrite) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const std::vector<VEK3DViewpoint*> viewpoints = {m_spViewpoint.Get()};
    const std::vector<VEKRep*> reps = {m_spLight.Get()};
    const VEKUnicodeString ready = R"({"header": {"version": " 3.2"}})";
    const VisJSONValue readyJson = ParseJson(ready.Utf8());
    const VisJSONValue callersJson = ParseJson(R"({"mine": true})");
    char* text = nullptr;
    BinaryBuffer* buffers = nullptr;
    unsigned count = 0;
    char* packed = nullptr;
    unsigned size = 0;
    // The lambdas below capture this by reference, so setting m_Version in the loop reaches every
    // one of them without building the table again.
    VEK4QVRExportSettings settings;
    // Which road an export takes: the writer's, always the template-based one, or none for a ready document.
    enum Taken { eByRoad, eTemplateBased, eReady };
    const std::tuple<const char*, Taken, std::function<VEKStatus()>> exports[] = {
        {"scene file", eByRoad, [&] { return m_Writer.Export(m_Path, *m_spMesh, settings); }},
        {"scene file with support", eByRoad,
         [&] { return m_Writer.Export(m_Path, *m_spMesh, m_Support, settings); }},
        {"scene", eByRoad, [&] { return m_Writer.Export(*m_spMesh, settings, text, buffers, count); }},
        {"packed scene", eByRoad,
         [&] { return m_Writer.Export(*m_spMesh, &m_Support, settings, packed, size); }},
        {"ready text", eReady, [&] { return m_Writer.Export(m_Path, ready, {}, settings); }},
        {"ready json", eReady, [&] { return m_Writer.Export(m_Path, readyJson, {}, settings); }},
        {"ambiance file", eByRoad, [&] { return m_Writer.ExportAmbiance(m_Path, *m_spAmbiance, settings); }},
        {"ambiance text", eByRoad,
         [&] { return m_Writer.ExportAmbiance(*m_spAmbiance, m_Text, m_Binaries, settings); }},
        {"ambiance", eByRoad,
         [&] { return m_Writer.ExportAmbiance(*m_spAmbiance, m_Json, m_Binaries, settings); }},
        {"camera file", eByRoad,
         [&] { return m_Writer.ExportCamera(m_Path, viewpoints, m_Support, settings); }},
        {"camera text", eByRoad,
         [&] { return m_Writer.ExportCamera(viewpoints, m_Support, m_Text, settings); }},
        {"camera", eByRoad, [&] { return m_Writer.ExportCamera(viewpoints, m_Support, m_Json, settings); }},
        {"light file", eByRoad, [&] { return m_Writer.ExportLight(m_Path, reps, settings); }},
        {"light text", eByRoad, [&] { return m_Writer.ExportLight(reps, m_Text, settings); }},
        {"light", eByRoad, [&] { return m_Writer.ExportLight(reps, m_Json, settings); }},
        {"material file", eByRoad, [&] { return m_Writer.ExportMaterial(m_Path, m_Material, settings); }},
        {"materials", eByRoad,
         [&] { return m_Writer.ExportMaterials({&m_Material}, m_Text, m_Binaries, settings); }},
        {"textures", eTemplateBased,
         [&] { return m_Writer.ExportTexture({MakeTexture()}, m_Text, m_Binaries, settings); }}};
    // None of these has a serializer, so the streamer road refuses all seven. The template road
    // refuses just the last three, which are not finite.
    for (const float version : {2.4f, 0x1p31f, 3e9f, -3e9f, std::nanf(""), kInfinity, -kInfinity}) {
        settings.m_Version = version;
        for (const auto& [name, taken, run] : exports) {
            SCOPED_TRACE(testing::Message() << name << " at " << version);
            const bool isStreamerBased = GetParam() == Road::eStreamer && taken == eByRoad;
            // With textures at 2.4 on the streamer road, isStreamerBased is false because that
            // export is always template-based, and 2.4 is finite, so it succeeds. At infinity it
            // is refused, and the report is the template road's. A ready document passes at every
            // version.
            const bool isRefused = taken != eReady && (isStreamerBased || !std::isfinite(version));
            // Marks the caller's values before each run, so that a refused export which touched
            // them would show below.
            m_Text = "mine";
            m_Json = callersJson;
            m_Checks.Take();
            VEKStatus status = kStatusOk;
            EXPECT_NO_THROW(status = run());
            EXPECT_EQ(status, isRefused ? kStatusFailed : kStatusOk);
            const char* const report =
                isStreamerBased ? "m_spSerializer" : "std::isfinite(settings.m_Version)";
            EXPECT_THAT(m_Checks.Take(), Contains(report).Times(isRefused ? 1 : 0));
            if (isRefused) {
                EXPECT_THAT(m_Directory.List(), IsEmpty());
                EXPECT_EQ(m_Json, callersJson);
                EXPECT_EQ(m_Text, "mine");
                EXPECT_THAT(m_Binaries, IsEmpty());
                EXPECT_EQ(
                    std::tuple(static_cast<void*>(text), buffers, count, static_cast<void*>(packed), size),
                    std::tuple(nullptr, nullptr, 0u, nullptr, 0u));
            }

            // A file left by an accepted export would make the empty directory expected after the
            // next refusal fail. When there is no file, remove does nothing.
            std::filesystem::remove(m_Path);
            // The payloads must be freed before the delete[] of buffers, since the pointers to
            // them are stored in that array. After a refusal buffers is null and count is 0, which
            // gives an empty span. The exchanges set the pointers back to null, as the next
            // comparison with nullptr needs and so that no block is released twice.
            for (const BinaryBuffer& binary : std::span(buffers, count)) std::free(binary.m_pData);
            for (const BinaryBuffer& binary : std::exchange(m_Binaries, {})) std::free(binary.m_pData);
            delete[] std::exchange(text, nullptr);
            delete[] std::exchange(buffers, nullptr);
            delete[] std::exchange(packed, nullptr);
            count = size = 0;
        }
    }
}

TEST_P(Export, AReplayWritesTheRecordedVersionOnTheTemplateRoad) {
    // Exports anew at each call, so the result follows whatever mode and level the record has at
    // that moment.
    const auto version = [this] { return ExportScene(*m_spMesh)["header"]["version"].AsString(); };
    VEKRecord record(VEKRecord::Mode::eReplay);
    // Nothing has been recorded yet, and the template road then replays as 3.0. The streamer road
    // does not consult the record and stays at 3.2 throughout.
    EXPECT_EQ(version(), ByRoad(" 3.0", " 3.2"));

    record.SetMode(VEKRecord::Mode::eCapture);
    EXPECT_EQ(version(), " 3.2");
    // A level is ten times the version, so 31 stands for 3.1, which is what the replay below
    // writes. On the streamer road the capture leaves the level at 0.
    EXPECT_EQ(record.GetSoftwareRecordLevel("VERSION4QVR"), ByRoad(31, 0));

    record.SetMode(VEKRecord::Mode::eReplay);
    EXPECT_EQ(version(), ByRoad(" 3.1", " 3.2"));
    record.SetSoftwareRecordLevel("VERSION4QVR", 32);
    EXPECT_EQ(version(), " 3.2");
}

TEST_P(Export, PartialDocumentsNameTheirContentInEveryLocale) {
    const CommaLocale locale;
    // The lists show how repeats and misfits count. The same viewpoint twice gives two cameras,
    // the mesh among the reps gives no light, and the same material application twice gives one
    // material.
    const std::vector<VEK3DViewpoint*> viewpoints(2, m_spViewpoint.Get());
    const std::vector<VEKRep*> reps = {m_spMesh.Get(), m_spLight.Get()};
    // Braced initializers run from left to right, so each FromFile has read m_Path before the next
    // export writes to it.
    const std::tuple<Exported, std::string, const char*, unsigned, unsigned> cases[] = {
        {FromFile(m_Writer.ExportAmbiance(m_Path, *m_spAmbiance, m_Settings)), "ambiance", "images", 1, 1},
        {FromText(m_Writer.ExportAmbiance(*m_spAmbiance, m_Text, m_Binaries, m_Settings)), "ambiance",
         "images", 1, 1},
        {FromFile(m_Writer.ExportCamera(m_Path, viewpoints, m_Support, m_Settings)), "camera", "cameras", 2,
         0},
        {FromText(m_Writer.ExportCamera(viewpoints, m_Support, m_Text, m_Settings)), "camera", "cameras", 2,
         0},
        {FromFile(m_Writer.ExportLight(m_Path, reps, m_Settings)), "light", "lights", 1, 0},
        {FromText(m_Writer.ExportLight(reps, m_Text, m_Settings)), "light", "lights", 1, 0},
        {FromFile(m_Writer.ExportMaterial(m_Path, m_Material, m_Settings)), "material", "materials", 1, 1},
        {FromText(m_Writer.ExportMaterials({&m_Material, &m_Material}, m_Text, m_Binaries, m_Settings)),
         "material", "materials", 1, 1},
        {FromText(m_Writer.ExportTexture({MakeTexture(), MakeTexture()}, m_Text, m_Binaries, m_Settings)),
         "textures", "textures", 2, 2}};
    for (const auto& [exported, content, section, entries, payloads] : cases) {
        EXPECT_EQ(exported.m_Status, kStatusOk) << content;
        // The point in the version is what the comma locale would spoil if the number were
        // formatted under it.
        EXPECT_EQ(exported["header"],
                  ParseJson(R"({"version": " 3.2", "generator": "Vantrel Real-time Native", "content": ")" +
                            content + "\"}"));
        EXPECT_EQ(exported[section].Size(), entries) << content;
        EXPECT_EQ(exported.m_Payloads.size(), payloads) << content;
    }
    EXPECT_TRUE(CommaLocale::IsInForce());
}

TEST_P(Export, ABadItemFailsInEveryFormAndDeliversNothing) {
    // The null comes after a valid item, so the exporter cannot deliver the part that it could
    // have written.
    const std::vector<VEK3DViewpoint*> viewpoints = {m_spViewpoint.Get(), nullptr};
    const std::vector<VEKRep*> reps = {m_spLight.Get(), nullptr};
    VEKMaterialApplication bare;
    m_Text = "before";
    // ElementsAre demands exactly one report, and taking it leaves the list empty for the next
    // call. The expected text is the failing expression itself, so a renamed parameter in the
    // exporter breaks these tests.
    const auto expectFailure = [this](VEKStatus status, const char* report) {
        EXPECT_EQ(status, kStatusFailed) << report;
        EXPECT_THAT(m_Checks.Take(), ElementsAre(report));
    };
    const char* const nullViewpoint = ByRoad("vpList[i]", "iVP[i]");
    expectFailure(m_Writer.ExportCamera(m_Path, viewpoints, m_Support, m_Settings), nullViewpoint);
    expectFailure(m_Writer.ExportCamera(viewpoints, m_Support, m_Text, m_Settings), nullViewpoint);
    expectFailure(m_Writer.ExportCamera(viewpoints, m_Support, m_Json, m_Settings), nullViewpoint);
    expectFailure(m_Writer.ExportLight(m_Path, reps, m_Settings), "iRep[i]");
    expectFailure(m_Writer.ExportLight(reps, m_Text, m_Settings), "iRep[i]");
    expectFailure(m_Writer.ExportLight(reps, m_Json, m_Settings), "iRep[i]");
    expectFailure(m_Writer.ExportMaterial(m_Path, bare, m_Settings),
                  ByRoad("pMatList[i]->GetGraphicMaterial()", "iMatList[i]->GetGraphicMaterial()"));
    expectFailure(m_Writer.ExportMaterials({&m_Material, nullptr}, m_Text, m_Binaries, m_Settings),
                  ByRoad("pMatList[i]", "iMatList[i]"));
    EXPECT_EQ(m_Text, "before");
    EXPECT_THAT(m_Binaries, IsEmpty());
    EXPECT_THAT(m_Directory.List(), IsEmpty());
}

TEST_P(Export, TheStreamerRoadHasNoAmbianceBelowVersion31) {
    m_Settings.m_Version = 3.0f;
    // The template road succeeds with 0 and writes the file. The streamer road fails with -1 and
    // leaves the directory empty.
    EXPECT_EQ(m_Writer.ExportAmbiance(m_Path, *m_spAmbiance, m_Settings), ByRoad(0, -1));
    EXPECT_EQ(m_Directory.List().size(), ByRoad(1u, 0u));
    EXPECT_EQ(FromText(m_Writer.ExportAmbiance(*m_spAmbiance, m_Json, m_Binaries, m_Settings)).m_Status,
              ByRoad(0, -1));
}

TEST_P(Export, OnlyTheStreamerRoadKeepsTheCallersPayloadsAfterAFailure) {
    // Runs an export on a vector that holds a payload, and gives the names that it holds afterwards.
    const auto namesAfter = [this](auto exportTo) {
        // The entry has no data, only a name that tells whether the caller's own payload survived.
        // Freeing its null pointer later does nothing.
        std::vector<BinaryBuffer> binaries = {{nullptr, 0, "mine"}};
        exportTo(m_Text, binaries);
        std::string names;
        for (const BinaryBuffer& binary : binaries) {
            names += binary.m_Name.Utf8();
            std::free(binary.m_pData);
        }
        return names;
    };
    const auto afterMaterials = [&](const std::vector<VEKMaterialApplication*>& applications) {
        // The pack stands for the text and the vector that namesAfter passes on, in the order that
        // the exports expect them.
        return namesAfter([&](auto&... out) { m_Writer.ExportMaterials(applications, out..., m_Settings); });
    };
    EXPECT_EQ(afterMaterials({&m_Material}), "ImageData_0.bin");
    // A success replaces the caller's payload on both roads. After the null application the
    // template road leaves the vector empty, while the streamer road has not touched it.
    EXPECT_EQ(afterMaterials({&m_Material, nullptr}), ByRoad("", "mine"));

    // For an ambiance the streamer road fails at both versions, at 2.4 for want of a serializer
    // and at 3.0 because ambiance starts at 3.1. The template road writes both.
    for (const float version : {2.4f, 3.0f}) {
        m_Settings.m_Version = version;
        EXPECT_EQ(
            namesAfter([&](auto&... out) { m_Writer.ExportAmbiance(*m_spAmbiance, out..., m_Settings); }),
            ByRoad("ImageData_0.bin", "mine"));
    }
}

TEST_P(Export, CamerasAndTheTemplateRoadsLightsRunInTheCallersLocale) {
    const CommaLocale locale;
    std::vector<bool> sawCommaLocale;
    // The null items make each export report a check, and the sink notes the locale in force at
    // that moment. It refers to a local vector, so the previous sink has to be put back before the
    // test ends.
    const VEKCheckSink previous =
        VEKSetCheckSink([&](const VEKCheckReport&) { sawCommaLocale.push_back(CommaLocale::IsInForce()); });
    m_Writer.ExportCamera({nullptr}, m_Support, m_Json, m_Settings);
    m_Writer.ExportLight({nullptr}, m_Json, m_Settings);
    VEKSetCheckSink(previous);
    // The first entry comes from the camera export, the second from the light export. The streamer
    // road has already left the caller's locale when it checks a light.
    EXPECT_THAT(sawCommaLocale, ElementsAre(true, ByRoad(true, false)));
    EXPECT_TRUE(CommaLocale::IsInForce());
}

TEST_P(Export, TheTemplateRoadAddsToAJsonValueAndTheStreamerRoadReplacesIt) {
    m_Json = ParseJson(R"({"binaries": [{"uri": "mine"}], "images": [{"binary": 0}]})");
    // Three empty entries stand for payloads the caller already had. Neither road keeps them, as
    // the single payload expected below shows.
    m_Binaries.resize(3);
    Exported exported = FromText(m_Writer.ExportAmbiance(*m_spAmbiance, m_Json, m_Binaries, m_Settings));
    // The document went into m_Json and not into m_Text, so FromText could collect only the
    // payloads.
    exported.m_Json = m_Json;
    EXPECT_THAT(exported.m_Payloads, ElementsAre(Key("ImageData_0.bin")));
    EXPECT_EQ(exported["binaries"][0]["uri"], ByRoad("mine", "ImageData_0.bin"));
    // The caller's image keeps index 0 on the template road, so the new one gets 1. The payload is
    // still named ImageData_0.bin, as that number counts the images of this export and not those
    // in the value.
    EXPECT_EQ(exported["ambiance"]["background"]["image"], ByRoad(1, 0));
    EXPECT_THAT(exported.BytesOf(exported["images"][ByRoad(1, 0)]), testing::StartsWith("\x89PNG"));
}

TEST_P(Export, TexturesAreAppendedToTheCallersPayloadsEvenAfterAFailure) {
    const IVisTexturePtr texture = MakeTexture();
    ASSERT_EQ(m_Writer.ExportTexture({texture, MakeTexture(), texture}, m_Text, m_Binaries, m_Settings),
              kStatusOk);
    const VEKUnicodeString first = m_Text;
    // The first texture is appended before the null is reached, which makes 2 + 1 = 3 payloads.
    // The text is written only on success and so remains that of the first export.
    EXPECT_EQ(m_Writer.ExportTexture({texture, nullptr, MakeTexture()}, m_Text, m_Binaries, m_Settings),
              kStatusFailed);
    EXPECT_EQ(m_Text, first);
    EXPECT_EQ(m_Binaries.size(), 3u);
    // A texture given twice keeps both of its entries but shares one image, hence the indices 0,
    // 1, 0.
    EXPECT_EQ(FromText(kStatusOk)["textures"], ParseJson(R"([{"image": 0}, {"image": 1}, {"image": 0}])"));
}

TEST_P(Export, OnlyTheMemoryExportsOfAmbianceAndMaterialsAskTheObserver) {
    const CommaLocale locale;
    Observer observer;
    EXPECT_TRUE(m_Writer.RegisterCallBack(observer));
    EXPECT_EQ(ExportScene(m_Writer, *m_spMesh).m_Payloads.count("ImageData_0.bin"), 1u);
    EXPECT_EQ(m_Writer.ExportAmbiance(m_Path, *m_spAmbiance, m_Settings), kStatusOk);
    EXPECT_EQ(m_Writer.ExportMaterial(m_Path, m_Material, m_Settings), kStatusOk);
    EXPECT_EQ(
        FromText(m_Writer.ExportTexture({MakeTexture()}, m_Text, m_Binaries, m_Settings)).m_Payloads.size(),
        1u);
    // Scene, file and texture exports have run with the observer registered, and none of them has
    // asked it.
    EXPECT_EQ(observer.m_Questions, 0);

    for (const Exported& exported :
         {FromText(m_Writer.ExportAmbiance(*m_spAmbiance, m_Text, m_Binaries, m_Settings)),
          FromText(m_Writer.ExportMaterials({&m_Material}, m_Text, m_Binaries, m_Settings))}) {
        EXPECT_EQ(exported["binaries"][0]["extUri"], "elsewhere.png");
        EXPECT_THAT(exported.m_Payloads, IsEmpty());
    }
    EXPECT_EQ(observer.m_Questions, 2);
    // The comma locale is in force for the whole test, so false means that the exporter calls the
    // observer under another one.
    EXPECT_FALSE(observer.m_SawCommaLocale);

    Observer stranger;
    EXPECT_EQ(m_Writer.GetObserver(), &observer);
    // Whichever handler is passed, the registered one is removed. This also has to happen before
    // the end of the test, because the writer is a fixture member and outlives the local observer.
    EXPECT_TRUE(m_Writer.DeregisterCallBack(stranger));
    EXPECT_EQ(m_Writer.GetObserver(), nullptr);
}

// Two writers must never share the implementation that one of them owns.
static_assert(!std::is_copy_constructible_v<VEKExportTo4QVR> && !std::is_copy_assignable_v<VEKExportTo4QVR>);

TEST(ExportEnvironment, OnlyANumberAboveZeroSwitchesOn) {
    const CheckCapture checks;
    const std::pair<const char*, bool> values[] = {{"1", true},   {"7", true}, {"0", false},
                                                   {"-2", false}, {"", false}, {"yes", false}};
    for (const auto& [value, isOn] : values) {
        const ScopedEnv batch("VisuBatch4QV", value);
        EXPECT_EQ(VEK4QVRExportSettings().m_Batch, isOn) << value;

        // The road is fixed at construction, and shows in what becomes of version 2.4.
        auto road = std::make_optional<ScopedEnv>("Visu4QVR_ExporterNew", value);
        VEKExportTo4QVR writer;
        // The variable is gone before the export starts, so the result can only come from what the
        // constructor read. Version 2.4 then fails on the streamer road alone, which makes the
        // failure equal to isOn.
        road.reset();
        EXPECT_EQ(Failed(ExportScene(writer, *MakeBag(), SettingsOfVersion(2.4f)).m_Status), isOn) << value;
    }
    // A null value removes the variable, and batch mode is then on, unlike with an empty value.
    const ScopedEnv batch("VisuBatch4QV", nullptr);
    EXPECT_TRUE(VEK4QVRExportSettings().m_Batch);
}

// Each road writes a version just off its decimal as the decimal that its header names, and the whole
// document follows it: just below 3.0 it has vertex layouts, just below 3.1 an active render frame, and just
// above 3.1 the earlier physically based model in its extension.
TEST_P(Export, AVersionJustOffItsDecimalWritesThatDecimalsDocument) {
    const VEKMaterialApplication material = Apply(MakeFullMaterial(VisMaterialModel::KWPBR19()));
    const Ref<VEKRep> scene = MakeBag({MakeMesh(GridData(), &material)});
    for (const float decimal : {2.3f, 3.0f, 3.1f, 3.2f}) {
        const Exported named = ExportScene(m_Writer, *scene, SettingsOfVersion(decimal), &m_Support);
        ASSERT_EQ(named.m_Status, kStatusOk);
        // These are the floats directly below and above the decimal. The precision of 9 digits in
        // the messages is enough to tell neighbouring floats apart.
        for (const float near : {std::nextafter(decimal, 0.0f), std::nextafter(decimal, 4.0f)}) {
            const Exported written = ExportScene(m_Writer, *scene, SettingsOfVersion(near), &m_Support);
            EXPECT_EQ(written.m_Json, named.m_Json) << std::setprecision(9) << near;
            EXPECT_EQ(written.m_Payloads, named.m_Payloads) << std::setprecision(9) << near;
        }
    }
}

TEST(SceneAssembly, AGeometryThatDrawsNothingLeavesWithItsLightMap) {
    const VEK4QVRExportSettings settings;
    VisJSONValue root;
    SerializerCtx document(ExportCall(settings, root));
    RecordStore& records = document.GetRecords();
    // Geometries 0 and 2 have no drawing groups and will be dropped. The others move up: 1 becomes
    // 0, 3 becomes 1 and 4 becomes 2.
    for (const int groups : {0, 1, 0, 2, 3}) {
        VEK4QVRStructs::Geometry geometry;
        geometry.m_DrawingGroups.resize(groups);
        records.AddGeometry(geometry);
    }
    VEK4QVRStructs::Node group;
    group.m_Children = {1};
    VEK4QVRStructs::Node mesh;
    mesh.m_IsMesh = true;
    mesh.m_Children = {0, 3, 2, 1, 4};
    // Light maps belong to the children by position, and the fifth child has none. The order of
    // the children differs from that of the geometries, so a mix-up of position and index would
    // show.
    mesh.m_LightMaps = {10, 13, 12, 11};
    records.m_Nodes = {group, mesh};

    document.WriteSceneGraph(0);
    EXPECT_EQ(root["geometries"].Size(), 3u);
    EXPECT_EQ(root["geometries"][1]["drawingGroups"].Size(), 2u);
    EXPECT_EQ(root["nodes"][0]["children"], ParseJson("[1]"));
    // Children 0, 3, 2, 1, 4 lose 0 and 2, and the remaining 3, 1, 4 are renumbered to 1, 0, 2.
    EXPECT_EQ(root["nodes"][1]["geometries"], ParseJson("[1, 0, 2]"));
    // 10 and 12 leave with geometries 0 and 2, while 13 and 11 stay with 3 and 1.
    EXPECT_EQ(root["nodes"][1]["lightmaps"], ParseJson("[13, 11]"));
    EXPECT_EQ(root["nodes"][2]["children"], ParseJson("[0]"));
    // The two recorded nodes keep their indices. An added node that has the given node 0 as its
    // child comes last and becomes the root.
    EXPECT_EQ(root["root"], 2);
}

}  // namespace
