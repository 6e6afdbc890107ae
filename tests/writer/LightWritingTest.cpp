/*
 * Checks how light sources are written as "lights" entries and as "lightInstances" with a
 * placement matrix, for lists of reps, for whole scenes and for the lights of a support's active
 * viewpoint. The parameterised tests export on both roads, and ByRoad holds the template road's
 * expectation first and the streamer road's second. The roads differ in matrix axes, falloff
 * angle, area lights and the lowest version they write. The last test drives the serializer
 * directly.
 */
#include "format/keys/Vis4QVRStreamerVersions.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKSupport.h"
#include "support/CheckCapture.h"
#include "support/JsonNear.h"
#include "support/Road.h"
#include "writer/Exported.h"
#include "writer/streamer/Vis4QVRSerializer.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Every light sits at {1, 2, 3}, which is why that position ends the matrices below. A positional
// light without a cutoff angle is written as "point", one with a cutoff as "spot".
Ref<VEK3DLightSourceRep> MakeLight(VEKLightSourceType type, const VEKMathDirectionf& direction = {0, 0, -1},
                                   float cutoffAngle = VEK3DLightSourceRep::kNoCutoff) {
    return VEK3DLightSourceRep::CreateRep(type, VEKLightSourceMode::eModel, {1, 2, 3}, direction,
                                          cutoffAngle);
}

class LightWriting : public RoadTest {
protected:
    static VisJSONValue Export(const std::vector<VEKRep*>& reps, float version = 3.2f) {
        VisJSONValue json;
        // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a
        // value. The status is kStatusOk even when a road writes no light at all.
        EXPECT_EQ(VEKExportTo4QVR().ExportLight(reps, json, SettingsOfVersion(version)), kStatusOk);
        return json;
    }

    CheckCapture m_Checks;
};

// The bag in the list is passed over without a check and takes no index, so the spot is light 1.
// Its direction of length 5 still gives unit rows. The third matrix row is the negated direction,
// except for directional lights on the template road, where it is the direction itself: {0, 0, -1}
// gives 0,0,-1 for the sun there but 0,0,1 on the streamer road.
TEST_P(LightWriting, WritesAnEntryAndAnInstancePerLight) {
    const auto point = MakeLight(VEKLightSourceType::ePositional);
    const auto spot = MakeLight(VEKLightSourceType::ePositional, {0, 0, -5}, 45);
    const auto sun = MakeLight(VEKLightSourceType::eDirectional);
    const VEKVisColorf orange{1, 0.5f, 0, 1};
    spot->SetColorParameters(nullptr, &orange, nullptr);
    spot->SetPhysicalPower(60);
    spot->SetSpotLightInnerParameters(30);
    spot->SetShadowFlag(true);

    // The reps are passed as raw pointers. The temporary bag lives until the end of this full
    // expression, so the call has to stay inside it.
    const VisJSONValue json = Export({point.Get(), VEK3DBagRep::CreateRep().Get(), spot.Get(), sun.Get()});
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    EXPECT_THAT(json["lights"], JsonNear(R"([
        {"type": "point", "emissionColor": [1, 1, 1], "emissionValue": 1},
        {"type": "spot", "emissionColor": [1, 0.5, 0], "emissionValue": 60, "cutoffAngle": 45, "falloffAngle": )" +
                                         std::to_string(ByRoad(30, 0)) + R"(},
        {"type": "directional", "emissionColor": [1, 1, 1], "emissionValue": 1}])"));
    EXPECT_THAT(json["lightInstances"], JsonNear(ByRoad(R"([
        {"light": 0, "castShadows": false, "matrix": [1,0,0,0, 0,-1,0,0, 0,0,1,0, 1,2,3,1]},
        {"light": 1, "castShadows": true, "matrix": [1,0,0,0, 0,-1,0,0, 0,0,1,0, 1,2,3,1]},
        {"light": 2, "castShadows": false, "matrix": [-1,0,0,0, 0,-1,0,0, 0,0,-1,0, 1,2,3,1]}])",
                                                        R"([
        {"light": 0, "castShadows": false, "matrix": [0,1,0,0, -1,0,0,0, 0,0,1,0, 1,2,3,1]},
        {"light": 1, "castShadows": true, "matrix": [0,1,0,0, -1,0,0,0, 0,0,1,0, 1,2,3,1]},
        {"light": 2, "castShadows": false, "matrix": [0,1,0,0, -1,0,0,0, 0,0,1,0, 1,2,3,1]}])")));
}

// The second matrix row comes from a reference vector, Y on the template road and X on the
// streamer road. A direction parallel to it, either way round, spans no plane with it, so the
// other axis steps in: the template road's second row changes from 0,-1,0 to -1,0,0, and the
// streamer road's the opposite way.
TEST_P(LightWriting, ALightAlongTheReferenceVectorTakesTheOtherOne) {
    const VEKMathDirectionf reference = ByRoad<VEKMathDirectionf>({0, 1, 0}, {1, 0, 0});
    const auto along = MakeLight(VEKLightSourceType::eDirectional, reference);
    const auto against = MakeLight(VEKLightSourceType::eDirectional, -reference);
    const VisJSONValue instances = Export({along.Get(), against.Get()})["lightInstances"];
    EXPECT_THAT(instances[0]["matrix"], JsonNear(ByRoad("[0,0,1,0, -1,0,0,0, 0,1,0,0, 1,2,3,1]",
                                                        "[0,0,-1,0, 0,-1,0,0, -1,0,0,0, 1,2,3,1]")));
    EXPECT_THAT(instances[1]["matrix"], JsonNear(ByRoad("[0,0,-1,0, -1,0,0,0, 0,-1,0,0, 1,2,3,1]",
                                                        "[0,0,1,0, 0,-1,0,0, 1,0,0,0, 1,2,3,1]")));
}

TEST_P(LightWriting, ALightInASceneIsPlacedByTheBagsAboveIt) {
    const auto light = MakeLight(VEKLightSourceType::ePositional, {0, 0, -1}, 45);
    light->SetUpAndRightParameters({0, 1, 0}, {1, 0, 0});
    const auto inner = VEK3DBagRep::CreateRep(), outer = VEK3DBagRep::CreateRep();
    inner->SetMatrix(VEK4x4Matrix::Translation({10, 0, 0}));
    inner->AddChild(light);
    outer->SetMatrix(VEK4x4Matrix::Scaling(2));
    outer->AddLightRep(inner);
    // The inner bag applies first: {1, 2, 3} moves to {11, 2, 3} and is then doubled to {22, 4,
    // 6}. The scale also shows in the axes. The template road takes the given right and up vectors
    // as its first two rows, while the streamer road writes the same axes as for a light without
    // them.
    EXPECT_THAT(
        ExportScene(*outer)["lightInstances"][0]["matrix"],
        JsonNear(ByRoad("[2,0,0,0, 0,2,0,0, 0,0,2,0, 22,4,6,1]", "[0,2,0,0, -2,0,0,0, 0,0,2,0, 22,4,6,1]")));
}

TEST_P(LightWriting, OnlyTheTemplateRoadWritesAreaLights) {
    std::array<Ref<VEK3DLightSourceRep>, 5> areas;
    std::vector<VEKRep*> reps;
    // The array keeps the lights alive, as reps holds raw pointers only.
    for (auto& area : areas) reps.push_back((area = MakeLight(VEKLightSourceType::eArea)).Get());
    areas[0]->SetSphereArea(1);
    areas[1]->SetTubeArea(2, 3);
    areas[2]->SetDiskArea(4);
    areas[3]->SetRectangleArea(5, 6);

    // The fifth light was given no shape, so the template road writes it without a "type". The
    // streamer road writes none of them and raises one check per light.
    EXPECT_THAT(Export(reps)["lights"], JsonNear(ByRoad(R"([
        {"emissionColor": [1, 1, 1], "emissionValue": 1, "type": "sphere", "radius": 1},
        {"emissionColor": [1, 1, 1], "emissionValue": 1, "type": "tube", "width": 2, "radius": 3},
        {"emissionColor": [1, 1, 1], "emissionValue": 1, "type": "disk", "radius": 4},
        {"emissionColor": [1, 1, 1], "emissionValue": 1, "type": "rectangle", "width": 5, "height": 6},
        {"emissionColor": [1, 1, 1], "emissionValue": 1}])",
                                                        "null")));
    EXPECT_EQ(m_Checks.Take().size(), ByRoad(0u, 5u));
}

TEST_P(LightWriting, OnlyTheTemplateRoadWritesLightsBelow3_1) {
    const VisJSONValue json = Export({MakeLight(VEKLightSourceType::ePositional).Get()}, 3.0f);
    // One light plus one instance makes 2. The streamer road writes neither and raises a check,
    // yet the header is still filled in.
    EXPECT_EQ(json["lights"].Size() + json["lightInstances"].Size(), ByRoad(2u, 0u));
    EXPECT_EQ(json["header"]["content"], "light");
    EXPECT_EQ(m_Checks.Take().empty(), ByRoad(true, false));
}

RUN_ON_BOTH_ROADS(LightWriting);

TEST(SupportLights, AreThoseRightUnderTheRootOfTheActiveViewpoint) {
    CheckCapture checks;
    const auto serializer = Vis4QVRSerializer::Create({});
    serializer->SetStreamer(std::make_shared<Vis4QVRStreamer3_2>());
    VEKSupport support;
    // Without a viewpoint there is nothing to write, which counts as success; an active viewpoint
    // without a root rep is an error.
    EXPECT_EQ(serializer->WriteSupportLights(support), 1);

    const auto viewpoint = MakeRef<VEK3DViewpoint>();
    viewpoint->SetActive(true);
    support.AddViewpoint(viewpoint);
    EXPECT_EQ(serializer->WriteSupportLights(support), -1);
    EXPECT_THAT(checks.Take(), ElementsAre("rootRep"));

    const auto root = VEK3DBagRep::CreateRep(), bag = VEK3DBagRep::CreateRep();
    // This light lies one level too deep, inside a bag, so only the directional light directly
    // under the root is expected.
    bag->AddChild(MakeLight(VEKLightSourceType::ePositional));
    root->AddChild(bag);
    root->AddChild(MakeLight(VEKLightSourceType::eDirectional));
    viewpoint->SetRootRep(root);
    EXPECT_EQ(serializer->WriteSupportLights(support), 1);
    EXPECT_THAT(serializer->GetRoot()["lights"],
                JsonNear(R"([{"type": "directional", "emissionColor": [1, 1, 1], "emissionValue": 1}])"));
}

}  // namespace
