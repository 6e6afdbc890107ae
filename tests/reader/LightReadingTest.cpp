/*
 * Reads lights from small documents in two ways and compares their power, colour and placement on
 * both roads. Open() builds a whole scene and collects the light below each bag, while Load() asks
 * the reader for a bare list of lights. Both replace what the fixture held from the call before,
 * so pointers from an earlier Open() must not be used after the next one. ByRoad() names the value
 * for the template-based road first.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "host/scene/VEK3DBagRep.h"
#include "support/CheckCapture.h"
#include "support/EmptyScene.h"
#include "support/MathNear.h"
#include "support/Road.h"

using testing::Contains;
using testing::FieldsAre;
using testing::IsEmpty;

namespace {

class LightReading : public RoadTest {
protected:
    // The light sources of a scene, each the only child of a bag under the root.
    std::vector<const VEK3DLightSourceRep*> Open(const std::string& lights, const std::string& instances) {
        // The returned pointers own nothing and lead into this tree, which the member keeps alive
        // until the next call.
        m_spRoot = EmptyScene(Members(lights, instances)).m_spRoot;
        std::vector<const VEK3DLightSourceRep*> sources;
        for (const VEKRep* bag : m_spRoot->GetChildren()) {
            EXPECT_EQ(bag->GetChildCount(), 1u);
            for (const VEKRep* child : bag->GetChildren())
                sources.push_back(RepCast<VEK3DLightSourceRep>(child));
        }
        return sources;
    }

    // Null stands for a light that gave no source, which is the expected outcome for some kinds.
    const VEK3DLightSourceRep* OpenOne(const std::string& keys) {
        const auto sources = Open("{" + keys + "}", R"({"light": 0})");
        return sources.empty() ? nullptr : sources[0];
    }

    // `loaded` is what the list holds before the load. Its entries are adopted too, so a caller
    // may pass null ones but none that it still owns.
    bool Load(const std::string& lights, const std::string& instances,
              std::vector<VEK3DLightSourceRep*> loaded = {}) {
        const bool result =
            VEK4QVRReader().LoadLight(EmptySceneFile(Members(lights, instances)).Path(), loaded);
        m_Loaded = AdoptAll(loaded);
        return result;
    }

    static std::string Members(const std::string& lights, const std::string& instances) {
        return R"("lights": [)" + lights + R"(], "lightInstances": [)" + instances + "]";
    }

    CheckCapture m_Checks;
    Ref<VEKRep> m_spRoot;
    std::vector<Ref<VEK3DLightSourceRep>> m_Loaded;
};

constexpr const char* kSpotAndSun = R"(
    {"type": "spot", "emissionColor": [1, 0.5, 0], "emissionValue": 3, "cutoffAngle": 40, "falloffAngle": 30},
    {"type": "directional", "emissionColor": [1, 1, 1], "emissionValue": 1})";
// The third row has length 2, which shows whether a direction gets normalised. Only the first
// instance casts shadows.
constexpr const char* kBothPlaced = R"(
    {"light": 0, "matrix": [0,1,0,0, 0,0,1,0, 2,0,0,0, 7,8,9,1], "castShadows": true},
    {"light": 1, "matrix": [0,1,0,0, 0,0,1,0, 2,0,0,0, 7,8,9,1]})";

// What a value of 100 gives as a luminous intensity, by the rules that stored scenes are lit by: a point
// multiplies it by 4 pi, a spot of angle a by 2 pi (1 - cos(a / 2)) with a taken for radians as it stands;
// a sphere or a disk of radius r divides it by 4 pi^2 r^2, a tube of width w by 4 pi^2 r^2 + 2 pi r w, and a
// rectangle by pi w h. A directional light gives 0.0079 of its value in either mode.
TEST_P(LightReading, PowerDependsOnKindAndMode) {
    // The odd spot rule gives 100 * 2 pi * (1 - cos(30)) with 30 in radians, about 531.4; in
    // degrees it would be about 84.2. For the sphere, 4 pi^2 * 0.25 is pi^2, so 100 becomes about
    // 10.13.
    constexpr double kPi = std::numbers::pi;
    const struct {
        const char* m_Keys;
        double m_Intensity, m_Power;
        bool m_IsArea;
    } cases[] = {
        {R"("type": "point")", 100 * 4 * kPi, 100, false},
        {R"("type": "spot", "cutoffAngle": 60)", 100 * 2 * kPi * (1 - std::cos(60 / 2.0)), 100, false},
        {R"("type": "directional")", 100 * 0.0079, 100 * 0.0079, false},
        {R"("type": "sphere", "radius": 0.5)", 100 / (4 * kPi * kPi * 0.5 * 0.5), 100, true},
        {R"("type": "disk", "radius": 2)", 100 / (4 * kPi * kPi * 2 * 2), 100, true},
        {R"("type": "tube", "width": 2, "radius": 1)", 100 / (4 * kPi * kPi * 1 * 1 + 2 * kPi * 1 * 2), 100,
         true},
        {R"("type": "rectangle", "width": 2, "height": 3)", 100 / (kPi * 2 * 3), 100, true},
    };
    for (const auto& light : cases) {
        SCOPED_TRACE(light.m_Keys);
        const std::string keys = std::string(light.m_Keys) + R"(, "emissionValue": 100)";
        // The streamer-based road has no area lights and gives no source for them.
        if (light.m_IsArea && GetParam() == Road::eStreamer) {
            EXPECT_EQ(OpenOne(keys), nullptr);
            continue;
        }
        const VEK3DLightSourceRep* source = OpenOne(keys);
        ASSERT_TRUE(source);
        EXPECT_NEAR(source->GetPhysicalPower(), light.m_Power, 1e-4);
        // This opens a new scene, so the earlier source is gone and the pointer has to be set
        // again.
        source = OpenOne(keys + R"(, "emissionMode": "LUMINOUS_INTENSITY")");
        // The intensities reach from about 0.6 to 1257, so the tolerance is a share of the value
        // and not a fixed amount.
        EXPECT_NEAR(source->GetPhysicalPower(), light.m_Intensity, light.m_Intensity * 1e-5);
    }
}

TEST_P(LightReading, EachRoadHasItsOwnDefaults) {
    const VEK3DLightSourceRep* light = OpenOne(R"("type": "point")");
    ASSERT_TRUE(light);
    // Without "emissionValue" and "emissionColor" the template-based road gives a black light
    // without power. The streamer-based road takes 1 for both and reports something.
    const float level = ByRoad(0.0f, 1.0f);
    EXPECT_EQ(light->GetPhysicalPower(), level);
    EXPECT_THAT(light->GetColorParameters().m_Diffuse, FieldsAre(level, level, level, 1));
    EXPECT_EQ(light->GetSpotLightParameters().m_CutoffAngle, 180);
    EXPECT_EQ(m_Checks.Take().empty(), ByRoad(true, false));
}

TEST_P(LightReading, SceneLightsArePlacedByTheirMatrix) {
    const auto lights = Open(kSpotAndSun, kBothPlaced);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());

    const VEK3DLightSourceRep &spot = *lights[0], &sun = *lights[1];
    EXPECT_EQ(spot.GetType(), VEKLightSourceType::ePositional);
    EXPECT_EQ(spot.GetSpotLightParameters().m_CutoffAngle, 40);
    EXPECT_EQ(spot.GetSpotLightInnerParameters(), 30);
    EXPECT_THAT(spot.GetColorParameters().m_Diffuse, FieldsAre(1, 0.5, 0, 1));
    EXPECT_TRUE(spot.IsPhysical() && spot.GetShadowFlag() && spot.GetBoundingSphere().IsInfinite());
    EXPECT_EQ(sun.GetType(), VEKLightSourceType::eDirectional);
    EXPECT_FALSE(sun.GetShadowFlag());

    // The roads store the place differently: the template-based one writes it into the light and
    // leaves the bag without a matrix, the streamer-based one puts the matrix on the bag and keeps
    // the light at the local origin.
    const VEK4x4Matrix* bagMatrix = RepCast<VEK3DBagRep>(sun.GetParent())->GetMatrix();
    if (GetParam() == Road::eTemplate) {
        EXPECT_FALSE(bagMatrix);
        // The spot shines against the third row and the sun along it, both with the row's length
        // of 2.
        EXPECT_THAT(spot.GetLocationParameters(), FieldsAre(TripleNear(7, 8, 9), TripleNear(-2, 0, 0)));
        EXPECT_THAT(sun.GetLocationParameters(), FieldsAre(TripleNear(7, 8, 9), TripleNear(2, 0, 0)));
        EXPECT_THAT(sun.GetUpAndRightParameters(), FieldsAre(TripleNear(0, 0, 1), TripleNear(0, 1, 0)));
    } else {
        ASSERT_TRUE(bagMatrix);
        EXPECT_EQ(*bagMatrix, VEK4x4Matrix({0, 1, 0}, {0, 0, 1}, {2, 0, 0}, {7, 8, 9}));
        EXPECT_THAT(sun.GetLocationParameters(), FieldsAre(TripleNear(0, 0, 0), TripleNear(0, 0, -1)));
    }
}

TEST_P(LightReading, LoadedLightsCarryTheirOwnPlace) {
    EXPECT_TRUE(Load(kSpotAndSun, kBothPlaced));
    ASSERT_EQ(m_Loaded.size(), 2u);
    // A loaded light has no bag above it that could carry a matrix, so it has to hold its place
    // itself on both roads.
    EXPECT_EQ(m_Loaded[0]->GetParentCount(), 0u);
    // Here the direction has length 1, unlike the 2 in an opened scene.
    EXPECT_THAT(m_Loaded[0]->GetLocationParameters(), FieldsAre(TripleNear(7, 8, 9), TripleNear(-1, 0, 0)));
    // The roads disagree on the sign for a directional light: along the third row on the
    // template-based one, against it on the streamer-based one.
    EXPECT_THAT(m_Loaded[1]->GetLocationParameters().m_Direction, TripleNear(ByRoad(1, -1), 0, 0));
    // Up along the matrix's second axis and right along its first, as when the scene is opened.
    for (const Ref<VEK3DLightSourceRep>& light : m_Loaded) {
        EXPECT_THAT(light->GetUpAndRightParameters(), FieldsAre(TripleNear(0, 0, 1), TripleNear(0, 1, 0)));
    }
}

// Both lights are loaded, but with the null entry the list has three entries for two instances,
// and that makes the result false. LoadCamera() only reports such a difference.
TEST_P(LightReading, TheResultOfALoadCountsTheWholeList) {
    EXPECT_FALSE(Load(kSpotAndSun, kBothPlaced, {nullptr}));
    EXPECT_THAT(m_Loaded, testing::ElementsAre(testing::IsFalse(), testing::IsTrue(), testing::IsTrue()));
}

TEST_P(LightReading, AMissingLightIsSkippedOrEndsTheList) {
    // Both roads pass over -1. The index 9 is skipped by the template-based road, which gives 3
    // lights, but ends the list on the streamer-based one, which leaves 2.
    const char* instances = R"({"light": 0}, {"light": -1}, {"light": 1}, {"light": 9}, {"light": 0})";
    EXPECT_EQ(Open(kSpotAndSun, instances).size(), ByRoad(3u, 2u));
    if (GetParam() == Road::eStreamer) {
        EXPECT_THAT(m_Checks.Take(), Contains("lightJSON.IsObject()"));
    }
    // Fewer lights than the five instances make the load fail, though the lights found are still
    // handed out.
    EXPECT_FALSE(Load(kSpotAndSun, instances));
    EXPECT_EQ(m_Loaded.size(), ByRoad(3u, 2u));
}

TEST_P(LightReading, AmbianceKindsGiveNoLightSource) {
    const char* lights = R"({"type": "environment"}, {"type": "sky"})";
    const char* instances = R"({"light": 0}, {"light": 1})";
    EXPECT_THAT(Open(lights, instances), IsEmpty());

    EXPECT_EQ(Load(lights, instances), ByRoad(true, false));
    // The template-based road adds a null entry for each of the two, so the count matches the
    // instances and the load succeeds. The streamer-based road adds nothing and fails.
    EXPECT_EQ(m_Loaded, std::vector<Ref<VEK3DLightSourceRep>>(ByRoad(2u, 0u)));
    if (GetParam() == Road::eTemplate) {
        EXPECT_THAT(m_Checks.Take(), Contains("lightRep").Times(2));
    }
}

RUN_ON_BOTH_ROADS(LightReading);

}  // namespace
