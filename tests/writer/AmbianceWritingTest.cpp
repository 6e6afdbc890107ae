/*
 * Checks the JSON that ExportAmbiance writes, with each test run once per road. The tests shape or
 * replace m_spAmbiance, call Export and compare parts of the document with JSON text. Meanwhile
 * m_Checks collects the reports made during the export, which tell what the document could not
 * carry. The final test looks at these reports alone.
 */
#include <functional>

#include "host/scene/VEKVisAmbiance.h"
#include "support/CheckCapture.h"
#include "support/JsonNear.h"
#include "support/Road.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "writer/Exported.h"

using testing::IsEmpty;

namespace {

using Background = VEKVisAmbiance::Background;
using BackgroundGeometry = VEKVisAmbiance::BackgroundGeometry;
using EnvironmentLightType = VEKVisAmbiance::EnvironmentLightType;
using Ground = VEKVisAmbiance::Ground;

// The base class sets the road before the members here are built and keeps it until they are gone.
class AmbianceWriting : public RoadTest {
protected:
    // Makes a new writer for each call, so that a test can export several times and find its
    // indices starting from 0 again. The status is only expected, not asserted, because the method
    // returns a value.
    Exported Export() {
        VEKUnicodeString text;
        std::vector<VEKExportTo4QVR::BinaryBuffer> binaries;
        const VEKStatus status = VEKExportTo4QVR().ExportAmbiance(*m_spAmbiance, text, binaries, {});
        EXPECT_EQ(status, kStatusOk);
        return Adopt(status, text, binaries);
    }

    // Reports pile up over all exports of a test until Take empties the lists.
    CheckCapture m_Checks;
    Ref<VEKVisAmbiance> m_spAmbiance = VEKVisAmbiance::Create(nullptr);
};

TEST_P(AmbianceWriting, AnEmptyAmbianceHasOnlyAName) {
    const Exported document = Export();
    EXPECT_THAT(document["ambiance"], JsonNear(R"({"name": "DefaultAmbiance"})"));
    // Without any light the member is left out altogether, not written as an empty array.
    EXPECT_THAT(document.m_Json.GetMemberNames(), testing::Not(testing::Contains("lights")));
}

TEST_P(AmbianceWriting, WritesEveryPart) {
    const IVisTexturePtr texture = MakeTexture();
    m_spAmbiance->SetName("Mine");
    m_spAmbiance->SetTransformation(VEK4x4Matrix::Scaling(2));
    // The first call sets the intensity and the second only the kind. The expected text has both,
    // so choosing a kind must keep the intensity. The geometry with its size and the ground with
    // its height are set in two steps in the same way.
    m_spAmbiance->SetBackground(Background{3});
    m_spAmbiance->SetBackground(Background::LatLong{{texture}});
    m_spAmbiance->SetBackgroundGeometry(BackgroundGeometry{4, {5, 6, 7}});
    m_spAmbiance->SetBackgroundGeometry(BackgroundGeometry::Sphere{});
    m_spAmbiance->SetGround(Ground{8});
    m_spAmbiance->SetGround(Ground::Transparent{0.1f, 0.2f, 0.3f});
    m_spAmbiance->SetEnvironmentLight(
        {9, EnvironmentLightType::eLatLong, {texture}, VEK4x4Matrix::Scaling(3)});
    VEKVisAmbiance::Light light;
    light.m_Color = {1, 0.5f, 0, 1};
    light.m_Intensity = 10;
    light.m_CastShadows = true;
    // The third row of the expected matrix is (1, 0, 0), the opposite of this direction.
    light.SetDirection({-1, 0, 0});
    m_spAmbiance->AddLight(light);

    const Exported document = Export();
    // Nothing may be reported, as each part set above has its place in the document.
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    EXPECT_THAT(document["ambiance"], JsonNear(R"({
        "name": "Mine", "transform": [2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1],
        "background": {"intensity": 3, "type": "latlong", "image": 0},
        "backgroundGeometry": {"type": "sphere", "size": 4, "shootPosition": [5, 6, 7]},
        "ground": {"type": "transparent", "height": 8, "reflectivity": 0.1, "glossiness": 0.2, "shadowIntensity": 0.3},
        "environmentLight": {"light": 0, "matrix": [3,0,0,0, 0,3,0,0, 0,0,3,0, 0,0,0,1]},
        "directionalLights": [{"light": 1, "castShadows": true, "matrix": [0,0,-1,0, 0,1,0,0, 1,0,0,0, 0,0,0,1]}]})"));
    // The environment light comes first, so the ambiance refers to it as 0 and to the directional
    // light as 1. The alpha of the light's colour is not written.
    EXPECT_THAT(document["lights"], JsonNear(R"([
        {"type": "environment", "name": "environment0", "projection": "latlong", "image": 0,
         "emissionColor": [1, 1, 1], "emissionValue": 9},
        {"type": "directional", "emissionColor": [1, 0.5, 0], "emissionValue": 10}])"));
    // The background and the environment light share one texture, which must be written once and
    // referred to as image 0 by both.
    EXPECT_EQ(document["images"].Size(), 1u);
}

TEST_P(AmbianceWriting, WritesEveryKindOfBackground) {
    const TempDir directory;
    const std::vector<char> picture = JPEGBytes();
    // Only this picture exists. The cube map names a file that does not, and is expected without
    // an "image" key.
    WriteFile(directory / "plate.jpg", {picture.data(), picture.size()});
    // The alpha of 0.5 shows that background colours keep their fourth component, unlike those of
    // lights.
    const VEKVisColorf red{1, 0, 0, 0.5f}, blue{0, 0, 1, 1};
    const std::pair<Background::Kind, std::string> cases[] = {
        {Background::Color{red}, R"("type": "color", "colors": [[1,0,0,0.5]])"},
        {Background::Gradient{{red, blue}}, R"("type": "gradient", "colors": [[1,0,0,0.5], [0,0,1,1]])"},
        {Background::GradientWithHorizon{{red, blue, blue, red}, 2},
         R"("type": "gradientWithHorizon", "horizonHeight": 2,
            "colors": [[1,0,0,0.5], [0,0,1,1], [0,0,1,1], [1,0,0,0.5]])"},
        {Background::CubeMap{{nullptr, directory / "missing.png"}}, R"("type": "cubemap")"},
        {Background::BackPlate{{nullptr, directory / "plate.jpg"}, VEKVisAmbiance::SizeScaling::eFitWidth},
         R"("type": "backplate", "image": 0, "sizeScaling": "fitWidth")"},
    };
    // Only the kind changes from turn to turn, so the intensity remains at its default of 1.
    for (const auto& [kind, keys] : cases) {
        m_spAmbiance->SetBackground(kind);
        EXPECT_THAT(Export()["ambiance"]["background"], JsonNear(R"({"intensity": 1, )" + keys + "}"));
    }
}

TEST_P(AmbianceWriting, APhysicalGroundNamesItsDoubleSidedMaterial) {
    // Without a material the ground is still written, but has no "material" key.
    m_spAmbiance->SetGround(Ground::Physical{});
    EXPECT_THAT(Export()["ambiance"]["ground"], JsonNear(R"({"type": "physical", "height": 0})"));

    m_spAmbiance->SetGround(Ground::Physical{MakeRef<VEKGraphicMaterial>()});
    const Exported document = Export();
    EXPECT_THAT(document["ambiance"]["ground"],
                JsonNear(R"({"type": "physical", "height": 0, "material": 0})"));
    // The material was given no side of its own, so the 2 comes from its use as a ground.
    EXPECT_EQ(document["materials"][0]["side"], VisJSONValue(2));
}

TEST_P(AmbianceWriting, TheSkyLeavesOutTheEnvironmentLightAndOnlyTheTemplateRoadOmitsAnIdentityMatrix) {
    // The intensity of 2 turns up again as the emission value of the sky light below, although the
    // environment light itself is not written.
    m_spAmbiance->SetEnvironmentLight({2, EnvironmentLightType::eCubeMap});
    m_spAmbiance->SetSkyLight({{0, 1, 0}, true});
    const Exported document = Export();
    EXPECT_THAT(m_Checks.Messages(),
                testing::ElementsAre("The environment light is not written beside the sky light"));
    // The key stays in use beside a sky light and then refers to that one, the only entry in
    // "lights".
    EXPECT_THAT(document["ambiance"]["environmentLight"],
                JsonNear(ByRoad(R"({"light": 0})",
                                R"({"light": 0, "matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]})")));
    EXPECT_THAT(document["lights"], JsonNear(R"([{"emissionColor": [1, 1, 1], "emissionValue": 2,
        "type": "sky", "sun_direction": [0, 1, 0]}])"));
}

// A reader restores a predefined ambiance from its name, so only what is written of it counts.
TEST_P(AmbianceWriting, APredefinedAmbianceThatWasChangedIsReported) {
    // Makes a new ambiance for each call, because the cases below change what they are given.
    const auto studio = [] { return VEKVisAmbiance::Create("WhiteStudio"); };
    using Relight = std::function<void(VEKVisAmbiance::Light&)>;
    // Builds by hand an ambiance with the name and the written contents of the predefined one. It
    // must be treated like the original, which shows that the contents are compared and not the
    // way the ambiance was made.
    const auto rebuilt = [](const Relight& relight) {
        Ref<VEKVisAmbiance> ambiance = VEKVisAmbiance::Create(nullptr);
        ambiance->SetName("WhiteStudio");
        ambiance->SetBackground(Background::Color{{1, 1, 1, 1}});
        ambiance->SetGround(Ground::Transparent{.m_ShadowIntensity = 0.5f});
        VEKVisAmbiance::Light light;
        light.m_Color = {1, 1, 1, 0.5f};  // Written without its alpha.
        light.m_CastShadows = true;
        // A direction of length one, as 0.36 + 0.64 = 1.
        light.SetDirection({0, 0.6f, -0.8f});
        relight(light);
        ambiance->AddLight(light);
        return ambiance;
    };
    const Relight keep = [](VEKVisAmbiance::Light&) {};
    // About the direction that it shines along, which it keeps.
    const Relight turnAndMove = [](VEKVisAmbiance::Light& light) {
        const VEK4x4Matrix& matrix = light.GetMatrix();
        // A quarter turn that swaps the first two axes, negates one and keeps the third, along
        // which the light shines. Neither this nor the new position changes a directional light,
        // so no report is expected.
        light.SetMatrix({matrix.GetAxis(1), -matrix.GetAxis(0), matrix.GetAxis(2), {5, 5, 5}});
    };
    // Swaps the two lengths, which gives another unit vector and so a real change.
    const Relight shineElsewhere = [](VEKVisAmbiance::Light& light) { light.SetDirection({0, 0.8f, -0.6f}); };

    const std::vector<std::string> report{
        "A predefined ambiance is read back by its name alone, without the changes made to it"};
    // Expects exactly one report or none, then empties the lists so that the next export is judged
    // by itself.
    const auto expectReport = [this, &report](bool isReported) {
        EXPECT_EQ(m_Checks.Messages(), isReported ? report : std::vector<std::string>{});
        m_Checks.Take();
    };
    // A new name needs no report, since the ambiance then no longer passes for the predefined one.
    // The other changes are made under the old name and would be lost.
    const struct {
        const char* m_Case;
        std::function<void(VEKVisAmbiance&)> m_Change;
        bool m_IsReported;
    } cases[] = {
        {"untouched", [](VEKVisAmbiance&) {}, false},
        {"renamed", [](VEKVisAmbiance& ambiance) { ambiance.SetName("Mine"); }, false},
        {"another background", [](VEKVisAmbiance& ambiance) { ambiance.SetBackground(Background::Color{}); },
         true},
        {"one more light", [](VEKVisAmbiance& ambiance) { ambiance.AddLight({}); }, true},
        {"turned", [](VEKVisAmbiance& ambiance) { ambiance.SetTransformation(VEK4x4Matrix::Scaling(2)); },
         true},
    };
    for (const auto& change : cases) {
        // The list is built anew for each case, so no change carries over to the next. Five cases
        // with three ambiances make 15 exports on each road.
        for (const Ref<VEKVisAmbiance>& ambiance : {studio(), rebuilt(keep), rebuilt(turnAndMove)}) {
            SCOPED_TRACE(change.m_Case);
            change.m_Change(*ambiance);
            m_spAmbiance = ambiance;
            Export();
            expectReport(change.m_IsReported);
        }
    }
    // Stands apart from the table because the difference is built in, with no later change needed
    // to cause the report.
    m_spAmbiance = rebuilt(shineElsewhere);
    Export();
    expectReport(true);
}

RUN_ON_BOTH_ROADS(AmbianceWriting);

}  // namespace
