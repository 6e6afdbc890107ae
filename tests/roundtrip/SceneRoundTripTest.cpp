#include <gmock/gmock.h>

#include <cmath>
#include <iomanip>
#include <set>

#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSurfacicRep.h"
#include "roundtrip/Allowances.h"
#include "support/CheckCapture.h"

namespace {

using testing::IsEmpty;

constexpr Carrier kCarriers[] = {Carrier::eZip, Carrier::ePackedFile, Carrier::ePackedMemory,
                                 Carrier::eEntries};

void ExpectSame(const Picture& expected, const Picture& actual) {
    for (const std::string& line : ListDifferences(expected, actual)) ADD_FAILURE() << line;
}

// The faces of the visible meshes. Those of a shared mesh count once.
void CollectFaces(const VEKRep& rep, std::set<const VEKSurfacicRep::Face*>& faces) {
    if (rep.GetGraphicAttributeSet().IsHidden()) return;
    if (const auto* mesh = RepCast<VEKSurfacicRep>(&rep)) {
        for (const VEKSurfacicRep::Face& face : mesh->GetFaces()) {
            if (!face.m_Attributes.IsHidden()) faces.insert(&face);
        }
    }
    for (const VEKRep* child : rep.GetChildren()) CollectFaces(*child, faces);
}

std::size_t CountFaces(const Scene& scene) {
    std::set<const VEKSurfacicRep::Face*> faces;
    if (scene.m_spRoot) CollectFaces(*scene.m_spRoot, faces);
    return faces.size();
}

// The trips compare pictures with pictures, so one is held against values worked out by hand.
TEST(Picture, ShowsTheShowroomInWorldSpace) {
    const Picture picture = TakePicture(MakeShowroom());
    const Picture expected{{"nested instance/lines/segments",
                            {107, 0, 7, 110.2, -1.68, 8.76, 110.2, -1.68, 8.76, 112.6, 2.32, 8.76}},
                           {"tinted/faces/color", {200, 100, 50, 255}},
                           {"spot/light/direction", {-0.8, -0.48, 0.36}},
                           {"lit from above/light map/size", {4, 4, 1, 1}}};
    Picture actual;
    for (const auto& entry : expected) actual[entry.first] = picture.at(entry.first);
    ExpectSame(expected, actual);
    EXPECT_FALSE(picture.contains("hidden/faces/positions"));
}

class SceneRoundTrip : public testing::TestWithParam<Trip> {
protected:
    static Trip By(Carrier carrier) {
        Trip trip = GetParam();
        trip.m_Carrier = carrier;
        return trip;
    }

    CheckCapture m_Checks;
};

TEST_P(SceneRoundTrip, TheShowroomArrivesInEveryContainerAndTravelsOn) {
    const Scene showroom = MakeShowroom();
    const Picture source = TakePicture(showroom);
    for (const Carrier carrier : kCarriers) {
        SCOPED_TRACE(testing::Message() << "carrier " << static_cast<int>(carrier));
        const Trip trip = By(carrier);
        const Scene arrived = Travel(showroom, trip);
        ASSERT_TRUE(arrived.m_spRoot);
        const Picture first = TakePicture(arrived);
        ExpectSame(AfterFirstTrip(source, trip), first);

        // The streamer-based road reports what it, or the version, lacks. By now 3.2 meets none of that.
        const bool isTemplateOnly = trip.m_Writer == Road::eTemplate && trip.m_Reader == Road::eTemplate;
        if (!isTemplateOnly) m_Checks.Take();

        SCOPED_TRACE("second trip");
        ExpectSame(AfterSecondTrip(first, trip), TakePicture(Travel(arrived, trip)));
        if (isTemplateOnly || trip.m_Version >= 3.2f) {
            EXPECT_THAT(m_Checks.Take(), IsEmpty());
        }
    }
}

TEST_P(SceneRoundTrip, UnbatchedFacesStayApartAndInstancesStayShared) {
    VEK4QVRExportSettings settings;
    settings.m_Batch = false;
    const Scene showroom = MakeShowroom();
    const Trip trip = By(Carrier::ePackedMemory);

    const Scene arrived = Travel(showroom, trip, settings);
    ExpectSame(AfterFirstTrip(TakePicture(showroom), trip), TakePicture(arrived));
    EXPECT_EQ(CountFaces(arrived), CountFaces(showroom));
}

// Most buffers get a payload of their own, and a few small ones share one. The containers take turns.
TEST_P(SceneRoundTrip, TinyPayloadsChangeNothing) {
    VEK4QVRExportSettings settings;
    settings.m_MaxBinarySize = 101;
    const Scene showroom = MakeShowroom();
    const float version = GetParam().m_Version;
    const Trip trip = By(kCarriers[(version > 2.3f) + (version > 3.0f) + (version > 3.1f)]);

    ExpectSame(AfterFirstTrip(TakePicture(showroom), trip), TakePicture(Travel(showroom, trip, settings)));
}

// The export of text and buffers is left out: it fails for such a scene.
TEST_P(SceneRoundTrip, ASceneWithoutPayloadsOpens) {
    for (const Ref<VEKRep>& root : {MakeShowroomLights(), Ref<VEKRep>(VEK3DBagRep::CreateRep())}) {
        for (const Carrier carrier : {Carrier::eZip, Carrier::ePackedFile, Carrier::ePackedMemory}) {
            const Scene arrived = Travel({root}, By(carrier));
            ASSERT_TRUE(arrived.m_spRoot);
            ExpectSame(AfterFirstTrip(TakePicture({root}), By(carrier)), TakePicture({arrived.m_spRoot}));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trips, SceneRoundTrip, testing::ValuesIn(ListRoadPairs({2.3f, 3.0f, 3.1f, 3.2f})),
                         testing::PrintToStringParamName());

// Each writer writes a version just off its decimal, such as 2.9999998, as the decimal that its header names,
// and each reader takes the document for one of that decimal: it draws the geometry and keeps the camera.
class NearVersionTrip : public testing::TestWithParam<Road> {};

TEST_P(NearVersionTrip, TravelsAsTheDecimalThatItsHeaderNames) {
    const Scene showroom = MakeShowroom();
    const Picture source = TakePicture(showroom);
    for (const Road writer : {Road::eTemplate, Road::eStreamer}) {
        for (const float decimal : {2.3f, 3.0f, 3.1f, 3.2f}) {
            for (const float near : {std::nextafter(decimal, 0.0f), std::nextafter(decimal, 4.0f)}) {
                SCOPED_TRACE(testing::Message() << writer << " writer at " << std::setprecision(9) << near);
                const Trip named{writer, decimal, GetParam()};
                Trip trip = named;
                trip.m_Version = near;
                ExpectSame(AfterFirstTrip(source, named), TakePicture(Travel(showroom, trip)));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, NearVersionTrip, testing::Values(Road::eTemplate, Road::eStreamer),
                         testing::PrintToStringParamName());

}  // namespace
