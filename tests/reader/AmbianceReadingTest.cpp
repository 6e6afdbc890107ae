/*
 * Feeds small JSON ambiances through both reading roads and compares what comes out field by
 * field. The fixture wraps a test's fragment in a scene, opens it and hands back the ambiance or
 * just its background, while a capture gathers the checks that fail on the way. Where the roads
 * differ, ByRoad picks the expected value, template road first and streamer road second. The tests
 * go from complete input to odd colours, a predefined name, incomplete parts and a light of the
 * wrong type.
 */
#include <gmock/gmock.h>

#include "support/CheckCapture.h"
#include "support/EmptyScene.h"
#include "support/MathNear.h"
#include "support/Road.h"

using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::VariantWith;

namespace {

using Background = VEKVisAmbiance::Background;
using BackgroundType = VEKVisAmbiance::BackgroundType;
using EnvironmentLightType = VEKVisAmbiance::EnvironmentLightType;
using Reports = std::vector<std::string>;

// The same matrix as [0,1,0,0, 0,0,1,0, 1,0,0,0, 7,8,9,1] in the documents below: three axes, then
// the translation, each without its fourth number. Its axes are a cyclic swap, so rows read as
// columns would not compare equal.
const VEK4x4Matrix kTurned({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {7, 8, 9});

class AmbianceReading : public RoadTest {
protected:
    // Both arguments are pasted in as raw text, so they must be complete JSON members and array
    // elements with no comma at the end. A "light" index in the keys counts into the lights given
    // here.
    static Ref<VEKVisAmbiance> Open(const std::string& keys, const std::string& lights = "") {
        return EmptyScene(R"("ambiance": {)" + keys + R"(}, "lights": [)" + lights + "]").m_spAmbiance;
    }

    // The name must not be a predefined one, which would replace the background under test. The
    // kind is returned by value, since the ambiance is held here by a temporary alone.
    static Background::Kind OpenBackground(const std::string& keys) {
        return Open(R"("name": "Mine", "background": {)" + keys + "}")->GetBackgroundKind();
    }

    // Being a member, it is in place before a test's first Open. Take() is compared with the text
    // of the failed conditions, Messages() with the words that go with them.
    CheckCapture m_Checks;
};

TEST_P(AmbianceReading, ReadsEveryPart) {
    const Ref<VEKVisAmbiance> ambiance = Open(R"(
        "name": "Mine", "transform": [0,1,0,0, 0,0,1,0, 1,0,0,0, 7,8,9,1],
        "background": {"type": "color", "colors": [[1, 0.5, 0, 0.25]], "intensity": 2},
        "backgroundGeometry": {"type": "sphere", "size": 30, "shootPosition": [1, 2, 3]},
        "ground": {"type": "transparent", "height": -4, "reflectivity": 5, "glossiness": 6, "shadowIntensity": 7},
        "environmentLight": {"light": 1, "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 7,8,9,1]},
        "directionalLights": [{"light": 0, "castShadows": true, "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 7,8,9,1]},
                              {"light": 0}])",
                                              R"(
        {"type": "directional", "emissionColor": [0, 0.5, 1], "emissionValue": 8},
        {"type": "environment", "projection": "latlong", "image": 0, "emissionValue": 9})");
    ASSERT_TRUE(ambiance);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    EXPECT_EQ(ambiance->GetTransformation(), kTurned);
    EXPECT_EQ(ambiance->GetBackground().m_Intensity, 2);
    EXPECT_THAT(ambiance->GetBackgroundKind(),
                VariantWith<Background::Color>(FieldsAre(FieldsAre(1, 0.5, 0, 0.25))));
    EXPECT_EQ(ambiance->GetBackgroundGeometryType(), VEKVisAmbiance::BackgroundGeometryType::eSphere);
    EXPECT_THAT(ambiance->GetBackgroundGeometry(), FieldsAre(30, TripleNear(1, 2, 3)));
    EXPECT_EQ(ambiance->GetGround().m_Height, -4);
    EXPECT_THAT(ambiance->GetGroundKind(),
                VariantWith<VEKVisAmbiance::Ground::Transparent>(FieldsAre(5, 6, 7)));
    // The 9 is the emissionValue of light 1, while the matrix comes from the ambiance's own entry.
    // The picture matches when its first field, the image, is set and its second is an empty
    // string.
    EXPECT_THAT(ambiance->GetEnvironmentLight(),
                FieldsAre(9, EnvironmentLightType::eLatLong, FieldsAre(testing::IsTrue(), ""), kTurned));

    ASSERT_EQ(ambiance->GetNumLights(), 2u);
    const VEKVisAmbiance::Light& light = ambiance->GetLights()[0];
    EXPECT_THAT(light.m_Color, FieldsAre(0, 0.5, 1, 1));
    EXPECT_EQ(light.m_Intensity, 8);
    EXPECT_TRUE(light.m_CastShadows);
    EXPECT_EQ(light.GetMatrix(), kTurned);
    // A light shines against the third axis of its matrix: (1, 0, 0) in kTurned gives (-1, 0, 0).
    // The second light has no matrix, and its (0, 0, -1) is what the identity gives.
    EXPECT_THAT(light.GetDirection(), TripleNear(-1, 0, 0));
    EXPECT_THAT(ambiance->GetLights()[1].GetDirection(), TripleNear(0, 0, -1));
}

TEST_P(AmbianceReading, ReadsEveryKindOfBackground) {
    // One list serves both gradients: the plain one takes the first two colours and ignores the
    // rest and the horizon, the other takes all four and the height. The text ends in a comma
    // because a type follows it.
    const std::string colors =
        R"("colors": [[1,0,0,1], [0,1,0,1], [0,0,1,1], [1,1,1,0]], "horizonHeight": 3, )";
    const VEKVisColorf red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, clear{1, 1, 1, 0};
    EXPECT_THAT(OpenBackground(colors + R"("type": "gradient")"),
                VariantWith<Background::Gradient>(FieldsAre(ElementsAre(red, green))));
    EXPECT_THAT(
        OpenBackground(colors + R"("type": "gradientWithHorizon")"),
        VariantWith<Background::GradientWithHorizon>(FieldsAre(ElementsAre(red, green, blue, clear), 3)));

    const auto picture = FieldsAre(testing::IsTrue(), "");
    EXPECT_THAT(OpenBackground(R"("type": "cubemap", "image": 0)"),
                VariantWith<Background::CubeMap>(FieldsAre(picture)));
    EXPECT_THAT(OpenBackground(R"("type": "latlong", "image": 0)"),
                VariantWith<Background::LatLong>(FieldsAre(picture)));
    EXPECT_THAT(
        OpenBackground(R"("type": "backplate", "image": 0, "sizeScaling": "fitHeight")"),
        VariantWith<Background::BackPlate>(FieldsAre(picture, VEKVisAmbiance::SizeScaling::eFitHeight)));
    // Taken before the faulty backgrounds below, whose reports are not looked at.
    EXPECT_THAT(m_Checks.Take(), IsEmpty());

    // An image index that leads nowhere keeps the kind and leaves its image null, whereas an
    // unknown type leaves no kind at all.
    EXPECT_THAT(OpenBackground(R"("type": "latlong", "image": 5)"),
                VariantWith<Background::LatLong>(FieldsAre(FieldsAre(testing::IsFalse(), ""))));
    EXPECT_THAT(OpenBackground(R"("type": "fog")"), VariantWith<std::monostate>(testing::_));
}

// The template road reads the numbers that are there over an opaque black; the streamer road takes four
// numbers or none.
TEST_P(AmbianceReading, OnlyTheTemplateRoadTakesABackgroundColourOfOtherThanFourNumbers) {
    // The default colour is the opaque black that missing numbers fall back on: "[0.25, 0.5]"
    // becomes 0.25, 0.5, 0, 1. A null also leaves its place at the default, a string such as "0.5"
    // counts as its number, and a fifth entry is ignored.
    const VEKVisColorf black;
    const struct {
        const char* m_Color;
        VEKVisColorf m_OnTemplate;
    } cases[] = {
        {"[0.25, 0.5, 0.75]", {0.25, 0.5, 0.75, 1}},
        {"[0.25, 0.5]", {0.25, 0.5, 0, 1}},
        {"[0.25]", {0.25, 0, 0, 1}},
        {"[]", black},
        {R"(["0.5", null, 0.75])", {0.5, 0, 0.75, 1}},
        {"[0.25, 0.5, 0.75, 0.125, 9]", {0.25, 0.5, 0.75, 0.125}},
        {"[0.25, 0.5, 0.75, null, 9]", {0.25, 0.5, 0.75, 1}},
        {"[0.25, 0.5, 0.75, null]", {0.25, 0.5, 0.75, 1}},
        {R"([0.25, "0.5", 0.75, 0.125])", {0.25, 0.5, 0.75, 0.125}},
    };
    for (const auto& [color, onTemplate] : cases) {
        EXPECT_THAT(OpenBackground(R"("type": "color", "colors": [)" + std::string(color) + "]"),
                    VariantWith<Background::Color>(FieldsAre(ByRoad(onTemplate, black))))
            << color;
        // The reports must be taken in each round, or those of earlier colours would add up. On
        // the streamer road four entries are not enough: a null or a string among them brings the
        // same single report.
        EXPECT_THAT(m_Checks.Take(),
                    ByRoad(Reports{}, Reports{"currColor.IsArray() && currColor.Size() == 4"}))
            << color;
    }

    // Colours are judged one by one, so the short second colour does not cost the first its value.
    EXPECT_THAT(OpenBackground(R"("type": "gradient", "colors": [[1, 1, 1, 0.5], [0, 0.5, 1]])"),
                VariantWith<Background::Gradient>(FieldsAre(
                    ElementsAre(VEKVisColorf{1, 1, 1, 0.5}, ByRoad(VEKVisColorf{0, 0.5, 1, 1}, black)))));
}

TEST_P(AmbianceReading, APredefinedNameStandsForAllElse) {
    // The document asks for a plain white colour, so a gradient can only have come from the
    // predefined ambiance.
    const Ref<VEKVisAmbiance> ambiance =
        Open(R"("name": "DarkStudio", "background": {"type": "color", "colors": [[1, 1, 1, 1]]})");
    ASSERT_TRUE(ambiance);
    EXPECT_EQ(ambiance->GetName(), "DarkStudio");
    EXPECT_EQ(ambiance->GetBackgroundType(), BackgroundType::eGradient);
}

TEST_P(AmbianceReading, OnlyTheTemplateRoadKeepsIncompleteParts) {
    // The cubemap has no image, the sphere no size, and light 0 is a sky light, not an environment
    // or directional one. Of the directional entries, one names a light that does not exist and
    // one is no object.
    const Ref<VEKVisAmbiance> ambiance = Open(R"(
        "name": "Mine", "background": {"type": "cubemap", "intensity": 2}, "backgroundGeometry": {"type": "sphere"},
        "ground": {"type": "physical", "height": 3, "material": 0}, "environmentLight": {"light": 0},
        "directionalLights": [{"light": 7}, {"light": 0}, 5])",
                                              R"({"type": "sky", "sun_direction": [0, 1, 0]})");
    ASSERT_TRUE(ambiance);
    // The streamer-based road reports the other parts too, with no message.
    const std::string ground = "the material of a physical ground is not read";
    if (GetParam() == Road::eTemplate) {
        EXPECT_EQ(m_Checks.Messages(), Reports{ground});
    } else {
        EXPECT_THAT(m_Checks.Messages(),
                    testing::IsSupersetOf({ground, std::string("the sky light is not read")}));
    }
    // The intensity survives on both roads, even where the streamer road drops the background's
    // kind.
    EXPECT_EQ(ambiance->GetBackground().m_Intensity, 2);
    EXPECT_EQ(ambiance->GetBackgroundType(), ByRoad(BackgroundType::eCubeMap, BackgroundType::eNone));
    EXPECT_EQ(ambiance->GetBackgroundGeometryType() == VEKVisAmbiance::BackgroundGeometryType::eSphere,
              ByRoad(true, false));
    // The template road reads the missing size as 0, while the streamer road leaves the default in
    // place.
    EXPECT_EQ(ambiance->GetBackgroundGeometry().m_Size,
              ByRoad(0.0f, VEKVisAmbiance::BackgroundGeometry().m_Size));
    EXPECT_EQ(ambiance->GetGroundType(), VEKVisAmbiance::GroundType::ePhysical);
    EXPECT_EQ(ambiance->GetGround().m_Height, 3);
    EXPECT_EQ(ambiance->GetEnvironmentLight().m_Type, EnvironmentLightType::eNone);
    EXPECT_EQ(ambiance->GetSkyLight().m_On, ByRoad(true, false));
    // The template road makes a light for each of the three entries, even the bare 5. This must
    // stop the test on failure, as the first light is indexed below; the streamer road has none to
    // index.
    ASSERT_EQ(ambiance->GetNumLights(), ByRoad(3u, 0u));
    if (GetParam() == Road::eTemplate) {
        EXPECT_THAT(ambiance->GetSkyLight().m_SunDirection, TripleNear(0, 1, 0));
        EXPECT_EQ(ambiance->GetLights()[0].m_Intensity, VEKVisAmbiance::Light().m_Intensity);
    }
}

TEST_P(AmbianceReading, AnEnvironmentLightOfAnotherKindIsStillMade) {
    const Ref<VEKVisAmbiance> ambiance = Open(R"("name": "Mine", "environmentLight": {"light": 0})",
                                              R"({"type": "point", "projection": "cubemap", "image": 0})");
    ASSERT_TRUE(ambiance);
    EXPECT_EQ(ambiance->GetEnvironmentLight().m_Type, EnvironmentLightType::eCubeMap);
    // With no emissionValue given, the template road reads 0 and the streamer road keeps 1. The
    // kind follows from the projection, not from the light's type, which the streamer road reports
    // but still accepts.
    EXPECT_EQ(ambiance->GetEnvironmentLight().m_Intensity, ByRoad(0, 1));
    EXPECT_THAT(m_Checks.Take(),
                Contains("lightType == VEK4QVRStructs::eEnvironmentLight").Times(ByRoad(0, 1)));
}

RUN_ON_BOTH_ROADS(AmbianceReading);

}  // namespace
