// The camera, the lights and the ambiance of a scene, set as a user sets them, on one trip out and back. What
// a document has no place for comes back changed, and only with a report.
#include <gmock/gmock.h>

#include <functional>

#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "roundtrip/Picture.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "support/ClippedViewpoint.h"
#include "support/TestImages.h"

namespace {

using Ambiance = VEKVisAmbiance;
using Reports = std::vector<std::string>;

constexpr const char* kEnvironmentBesideSky = "The environment light is not written beside the sky light";
constexpr const char* kChangedPreset =
    "A predefined ambiance is read back by its name alone, without the changes made to it";
constexpr const char* kSkyNotRead = "the sky light is not read";
constexpr const char* kGroundMaterialNotRead = "the material of a physical ground is not read";

// A perspective camera, a physical point light with the default colours, and a predefined ambiance.
Scene MakeControl() {
    // A fresh scene on every call, so whatever a case changes stays out of the next one. The
    // effects are null, and only the ambiance is a predefined one.
    const Ref<VEK3DBagRep> root = VEK3DBagRep::CreateRep();
    const Ref<VEK3DLightSourceRep> light = VEK3DLightSourceRep::CreateRep(
        VEKLightSourceType::ePositional, VEKLightSourceMode::eModel, {1, 2, 3}, {0, 0, -1});
    light->SetPhysical(true);
    root->AddChild(light);

    const Ref<VEK3DViewpoint> viewpoint = MakeRef<VEK3DViewpoint>();
    viewpoint->SetActive(true);
    viewpoint->Set({10, -200, 30}, {0, 1, 0}, {0, 0, 1});
    viewpoint->SetAngle(20);
    viewpoint->SetFocus(180);
    viewpoint->SetAperture(2.8f);
    return {root, viewpoint, nullptr, Ambiance::Create("WhiteStudio")};
}

// Keeps the placement of the control's viewpoint.
void Replace(Scene& scene, const Ref<VEK3DViewpoint>& viewpoint) {
    // The sensor size and the projection type are not carried over, so the new viewpoint brings
    // its own.
    viewpoint->SetActive(true);
    const VEK3DViewpoint& old = *scene.m_spViewpoint;
    viewpoint->Set(old.GetOrigin(), old.GetSightDirection(), old.GetUpDirection());
    viewpoint->SetAngle(old.GetAngle());
    viewpoint->SetFocus(old.GetFocusDistance());
    viewpoint->SetAperture(old.GetAperture());
    // Comes last because `old` refers to the viewpoint that the scene holds until this assignment.
    scene.m_spViewpoint = viewpoint;
}

// With a dome, since a reader may give an ambiance without one a dome of another size.
Ref<Ambiance> MakeOwnAmbiance() {
    const Ref<Ambiance> ambiance = Ambiance::Create(nullptr);
    ambiance->SetName("Mine");
    ambiance->SetBackgroundGeometry(Ambiance::BackgroundGeometry{5000});
    ambiance->SetBackgroundGeometry(Ambiance::BackgroundGeometry::Sphere{});
    return ambiance;
}

// Some losses and reports depend on the reader alone; the writer's road makes no difference to
// them.
bool StreamerReads(const Trip& trip) {
    return trip.m_Reader == Road::eStreamer;
}

struct Case {
    const char* m_Name;
    // Gets a scene straight from MakeControl, so each case is a single departure from the control.
    std::function<void(Scene&)> m_Change;
    // Turns the picture of what was sent into that of what arrives.
    std::function<void(Picture&, const Trip&)> m_Loss;
    // The messages of the reports, the writer's first.
    std::function<Reports(const Trip&)> m_Reports;
};

// Leaves the expected picture as it was sent, so any entry that differs on arrival fails the case.
void Keeps(Picture&, const Trip&) {}
Reports Quiet(const Trip&) {
    return {};
}

const Case kCases[] = {
    {"control", [](Scene&) {}, Keeps, Quiet},
    {"a sensor as wide as the default one",
     [](Scene& scene) { scene.m_spViewpoint->SetSensorSize(20.25f); },  // 36 wide at the viewport's shape.
     Keeps, Quiet},
    {"explicit planes",
     [](Scene& scene) {
         // The planes are given at construction, so the whole viewpoint is exchanged and Replace
         // copies the control's placement to it.
         Replace(scene, MakeRef<ClippedViewpoint>(VEK3DViewpoint::NearFar{0.5f, 9000}));
     },
     Keeps, Quiet},
    {"an orthographic camera",
     [](Scene& scene) {
         // The control's aperture of 2.8 is still set here, so the loss below puts the default of
         // a new viewpoint in its place.
         scene.m_spViewpoint->SetProjectionType(VEKProjectionType::eOrthographic);
         scene.m_spViewpoint->SetAngle(10);
         scene.m_spViewpoint->SetFocus(500);
     },
     // A document has no aperture for it.
     [](Picture& picture, const Trip&) { picture["camera/diaphragm"][0] = VEK3DViewpoint().GetAperture(); },
     Quiet},
    {"a sky beside an environment light",
     [](Scene& scene) {
         scene.m_spAmbiance = MakeOwnAmbiance();
         scene.m_spAmbiance->SetEnvironmentLight(
             {2, Ambiance::EnvironmentLightType::eLatLong, {MakeTexture()}});
         scene.m_spAmbiance->SetSkyLight({{0, 1, 0}, true});
     },
     [](Picture& picture, const Trip& trip) {
         // The prefix ends in a slash, so this removes the details of the light but not the entry
         // "ambiance/environment" itself, which is overwritten next.
         std::erase_if(picture,
                       [](const auto& entry) { return entry.first.starts_with("ambiance/environment/"); });
         // The value comes from the same ambiance without the light, so the expectation follows
         // whatever that ambiance holds by default.
         picture["ambiance/environment"] =
             TakePicture({.m_spAmbiance = MakeOwnAmbiance()})["ambiance/environment"];
         if (StreamerReads(trip)) picture.erase("ambiance/sky");
     },
     [](const Trip& trip) {
         // Order and count matter, since the whole list is compared: the streamer-based reader
         // adds two messages after the writer's, the first of them empty.
         return StreamerReads(trip) ? Reports{kEnvironmentBesideSky, "", kSkyNotRead}
                                    : Reports{kEnvironmentBesideSky};
     }},
    {"a changed predefined ambiance",
     [](Scene& scene) { scene.m_spAmbiance->SetTransformation(VEK4x4Matrix::Scaling(2)); },
     [](Picture& picture, const Trip&) {
         // The picture at hand already holds the scaling by 2, so the unchanged matrix is taken
         // from a new control.
         picture["ambiance/transformation"] = TakePicture(MakeControl())["ambiance/transformation"];
     },
     [](const Trip&) { return Reports{kChangedPreset}; }},
    {"a physical ground",
     [](Scene& scene) {
         // Not the predefined ambiance of the control, which would be read back by its name and
         // lose the ground.
         scene.m_spAmbiance = MakeOwnAmbiance();
         scene.m_spAmbiance->SetGround(Ambiance::Ground{5});
         scene.m_spAmbiance->SetGround(Ambiance::Ground::Physical{MakeRef<VEKGraphicMaterial>()});
     },
     [](Picture& picture, const Trip&) {
         // The 5 given to the ground arrives, followed by 0, in line with the report that the
         // material is not read.
         picture["ambiance/physical ground"] = {5, 0};
     },
     [](const Trip&) { return Reports{kGroundMaterialNotRead}; }},
};

class SurroundingsTrip : public testing::TestWithParam<Trip> {
protected:
    // Lives as long as the test, so it gathers messages across all cases and carriers until they
    // are taken.
    CheckCapture m_Checks;
};

TEST_P(SurroundingsTrip, ComeBackAsTheyWereOrWithAReport) {
    for (const Case& sent : kCases) {
        for (const Carrier carrier : {Carrier::eZip, Carrier::ePackedFile}) {
            SCOPED_TRACE(testing::Message() << sent.m_Name << ", carrier " << static_cast<int>(carrier));
            // A copy, as the parameter is constant. Its own carrier is overwritten, so each pair
            // of roads and version is tried with both carriers.
            Trip trip = GetParam();
            trip.m_Carrier = carrier;
            Scene scene = MakeControl();
            sent.m_Change(scene);
            // Taken from the changed scene and then reduced by the loss, so the expectation never
            // depends on what arrived.
            Picture expected = TakePicture(scene);
            sent.m_Loss(expected, trip);

            const Picture arrived = TakePicture(Travel(scene, trip));
            // One failure for each difference, none of which ends the test, so the remaining cases
            // still run.
            for (const std::string& line : ListDifferences(expected, arrived)) ADD_FAILURE() << line;
            EXPECT_EQ(m_Checks.Messages(), sent.m_Reports(trip));
            // Without this, the messages of this trip would count again in the comparison for the
            // next one.
            m_Checks.Take();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trips, SurroundingsTrip, testing::ValuesIn(ListRoadPairs({3.1f, 3.2f})),
                         testing::PrintToStringParamName());

}  // namespace
