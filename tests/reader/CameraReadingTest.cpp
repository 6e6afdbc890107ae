/*
 * Opens small documents through the reader and compares the viewpoint and the post effects that
 * come out, on the template-based and on the streamer-based road. Open() wraps a test's camera
 * keys in a document whose active frame leads to the second camera, and OpenIn() does the same for
 * a chosen unit. Where the roads differ, ByRoad() takes the value of the template-based road first
 * and that of the streamer-based road second. m_Checks gathers the failed checks that a read
 * reports, and Take() hands them over and starts afresh, so its place among the reads decides
 * which of them an expectation covers.
 */
#include <gmock/gmock.h>

#include "support/CheckCapture.h"
#include "support/EmptyScene.h"
#include "support/MathNear.h"
#include "support/Road.h"

using testing::Contains;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Optional;

namespace {

// Rows of four: the view looks against the third row, so along (-1, 0, 0), has the second row (0,
// 0, 1) as its up direction, and stands at (1, 2, 3).
const std::string kMatrix = R"("matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 1,2,3,1])";

class CameraReading : public RoadTest {
protected:
    // The second render frame is active, and names the second camera, which has these keys.
    static EmptyScene Open(const std::string& keys, const std::string& header = R"("version": " 3.2")") {
        // The keys follow the matrix directly, so they have to start with a comma unless they are
        // empty. The first frame and the first camera are decoys: a reader that ignored
        // "activeRenderFrame" would find a camera without a matrix.
        return EmptyScene(R"("header": {)" + header + R"(}, "activeRenderFrame": 1,
            "renderFrames": [{"camera": 0}, {"camera": 1}], "cameras": [{}, {)" +
                          kMatrix + keys + "}]");
    }

    // The viewpoint of such a camera in a document of that unit.
    static Ref<VEK3DViewpoint> OpenIn(const std::string& keys, const std::string& unit) {
        // The character at the end closes the string that holds the unit. The scene is a
        // temporary, and the returned Ref keeps the viewpoint beyond it.
        return Open(keys, R"("version": " 3.2", "unit": ")" + unit + '"').m_spViewpoint;
    }

    CheckCapture m_Checks;
};

// An inch is 25.4 mm, so the origin (1, 2, 3) becomes (25.4, 50.8, 76.2) and the focus distance 10
// becomes 254. Near and far stay as written.
TEST_P(CameraReading, PerspectiveCameraIsScaledToMillimetres) {
    const Ref<VEK3DViewpoint> view =
        Open(R"(, "focalLength": 50, "focusDistance": 10, "aperture": 2, "blades": 5,
        "bladeRotation": 0.5, "autoNearFar": false, "nearFar": [0.25, 500])",
             R"("version": " 3.1", "unit": "inch")")
            .m_spViewpoint;
    ASSERT_TRUE(view);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    EXPECT_TRUE(view->IsActive());
    EXPECT_EQ(view->GetProjectionType(), VEKProjectionType::ePerspective);
    EXPECT_THAT(view->GetOrigin(), TripleNear(25.4, 50.8, 76.2));
    EXPECT_THAT(view->GetSightDirection(), TripleNear(-1, 0, 0));
    EXPECT_THAT(view->GetUpDirection(), TripleNear(0, 0, 1));
    // Half the angle over the default sensor's width: atan(36 / 2 / 50) is 19.7989 degrees. Sensor
    // and focal length share a unit, so the unit cancels out.
    EXPECT_NEAR(view->GetAngle(), 19.7989, 1e-4);
    EXPECT_FLOAT_EQ(view->GetFocusDistance(), 254);
    // Without "sensorSize" the default height of 24 counts in document units: 24 * 25.4 = 609.6.
    EXPECT_NEAR(view->GetSensorSize(1).m_Height, 609.6, 1e-3);
    EXPECT_EQ(view->GetAperture(), 2);
    EXPECT_EQ(view->GetBlades(), 5);
    EXPECT_EQ(view->GetBladeRotation(), 0.5);
    EXPECT_THAT(view->GetExplicitNearFar(), Optional(FieldsAre(0.25, 500)));
}

TEST_P(CameraReading, EachRoadHasItsOwnDefaults) {
    const EmptyScene scene = Open(R"(, "nearFar": [1, 2])");
    ASSERT_TRUE(scene.m_spViewpoint);
    const VEK3DViewpoint& view = *scene.m_spViewpoint;
    // The template-based road leaves the angle of a fresh viewpoint, while the streamer-based one
    // computes it as for a focal length of 50.
    EXPECT_NEAR(view.GetAngle(), ByRoad(VEK3DViewpoint().GetAngle(), 19.7989f), 1e-4);
    EXPECT_EQ(view.GetAperture(), ByRoad(5.6f, 0.0f));
    EXPECT_EQ(view.GetFocusDistance(), 10000);
    EXPECT_THAT(view.GetSensorSize(1), FieldsAre(36, 24));
    // "nearFar" alone has no effect; it takes "autoNearFar": false, as in the test above, to make
    // the range explicit.
    EXPECT_FALSE(view.GetExplicitNearFar());
    EXPECT_FALSE(scene.m_spEffects);
    EXPECT_FALSE(scene.m_spAmbiance);
}

TEST_P(CameraReading, OrthographicCameraHasAScaleOrALens) {
    const Ref<VEK3DViewpoint> view =
        Open(R"(, "type": "orthographic", "scale": [7, 5], "focalLength": 18, "aperture": 3)").m_spViewpoint;
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetProjectionType(), VEKProjectionType::eOrthographic);
    // Only the second entry of "scale" shows here: the default sensor height 24 times 5, halved,
    // puts the top at 60.
    EXPECT_NEAR(view->GetFrustum({}).m_Top, 24 * 5 / 2, 1e-4);
    // The streamer-based road also reads the lens of an orthographic camera, and atan(36 / 2 / 18)
    // is 45 degrees. The template-based road leaves angle and aperture at their defaults.
    EXPECT_NEAR(view->GetAngle(), ByRoad(VEK3DViewpoint().GetAngle(), 45.0f), 1e-4);
    EXPECT_EQ(view->GetAperture(), ByRoad(VEK3DViewpoint().GetAperture(), 3.0f));
}

// A sensor that comes to 36 x 24 mm after scaling counts as the default one: [0.036, 0.024] in
// metres does, [36, 24] in metres is 24000 mm high and does not. Leaving the key out in metres
// gives 24000 too, as the default numbers are scaled like written ones.
TEST_P(CameraReading, OnlyTheDefaultSensorGivesNoHeightOfItsOwn) {
    const struct {
        const char* m_Keys;
        const char* m_Unit;
        float m_Height;  // 0 for none of its own.
    } cases[] = {
        {R"(, "sensorSize": [36, 18])", "mm", 18},   {R"(, "sensorSize": [40, 24])", "mm", 24},
        {R"(, "sensorSize": [36, 24])", "mm", 0},    {R"(, "sensorSize": [0.036, 0.024])", "m", 0},
        {R"(, "sensorSize": [36, 24])", "m", 24000}, {"", "m", 24000},
    };
    for (const auto& sensor : cases) {
        SCOPED_TRACE(testing::Message() << sensor.m_Keys << " in " << sensor.m_Unit);
        const Ref<VEK3DViewpoint> view = OpenIn(sensor.m_Keys, sensor.m_Unit);
        ASSERT_TRUE(view);
        // Asking for a ratio of 1 tells the two apart: a view with a height of its own answers
        // with a square of that height, the others with the plain 36 x 24.
        const VEK3DViewpoint::SensorSize square = view->GetSensorSize(1);
        if (sensor.m_Height == 0) {
            EXPECT_THAT(square, FieldsAre(36, 24));
        } else {
            const auto height = testing::DoubleNear(sensor.m_Height, 1e-3);
            EXPECT_THAT(square, FieldsAre(height, height));
        }
    }
}

// A sensor or a scale that is not a positive number would give the view no size, or turn it over.
TEST_P(CameraReading, ASensorOrAScaleThatIsNotPositiveIsReportedAndLeftOut) {
    // Both roads have to report these texts word for word, once for each camera.
    const std::string sensor = "A camera's sensor needs a positive width and height";
    const std::string scale = "An orthographic camera's scale needs to be positive";
    const struct {
        const char* m_Keys;
        const char* m_Unit;
        std::string m_Report;
        float m_Height;  // Of the square sensor, as a camera without "sensorSize" has it.
    } cases[] = {
        {R"(, "sensorSize": [36, 0], "focalLength": 50)", "mm", sensor, 24},
        {R"(, "sensorSize": [-36, -24], "focalLength": 50)", "mm", sensor, 24},
        {R"(, "sensorSize": [36, 1e38], "focalLength": 50)", "m", sensor, 24000},  // Too large once scaled.
        {R"(, "type": "orthographic", "scale": [1, 0])", "mm", scale, 24},
        {R"(, "type": "orthographic", "scale": [1, -3])", "mm", scale, 24},
    };
    // The overflowing case passes a test for positive numbers as written: 1e38 fits a float, but
    // 1e38 * 1000 exceeds its largest value of about 3.4e38. The check therefore has to look at
    // the scaled size.
    for (const auto& camera : cases) {
        SCOPED_TRACE(testing::Message() << camera.m_Keys << " in " << camera.m_Unit);
        const Ref<VEK3DViewpoint> view = OpenIn(camera.m_Keys, camera.m_Unit);
        ASSERT_TRUE(view);
        // Messages() leaves the reports in place, so Take() has to clear them before the next
        // case, which again expects exactly one.
        EXPECT_EQ(m_Checks.Messages(), std::vector<std::string>{camera.m_Report});
        m_Checks.Take();
        EXPECT_EQ(view->GetSensorSize(1).m_Height, camera.m_Height);
        if (view->GetProjectionType() == VEKProjectionType::ePerspective) {
            EXPECT_NEAR(view->GetAngle(), 19.7989, 1e-4);  // From the default sensor's 36 mm.
        } else {
            // A refused scale leaves the focus distance of a fresh viewpoint.
            EXPECT_EQ(view->GetFocusDistance(), VEK3DViewpoint().GetFocusDistance());
        }
    }
}

// The template-based road reads an unknown type like a perspective camera. The streamer-based road
// reports it and still takes focal length and aperture, but neither focus distance nor blades.
TEST_P(CameraReading, OnTheStreamerAnUnknownTypeKeepsOnlyWhatEveryTypeHas) {
    const Ref<VEK3DViewpoint> view =
        Open(R"(, "type": "fisheye", "focalLength": 50, "focusDistance": 7, "aperture": 2, "blades": 5)")
            .m_spViewpoint;
    ASSERT_TRUE(view);
    EXPECT_NEAR(view->GetAngle(), 19.7989, 1e-4);
    EXPECT_EQ(view->GetAperture(), 2);
    EXPECT_EQ(view->GetFocusDistance(), ByRoad(7.0f, VEK3DViewpoint().GetFocusDistance()));
    EXPECT_EQ(view->GetBlades(), ByRoad(5, VEK3DViewpoint().GetBlades()));
    EXPECT_EQ(m_Checks.Take(), ByRoad<std::vector<std::string>>({}, {"0"}));
}

// Breaks the path from "activeRenderFrame" over "renderFrames" to "cameras" at one step after the
// other. An absent or too large frame index passes in silence on both roads, while the later
// faults are reported by one or both.
TEST_P(CameraReading, ABrokenLinkToTheCameraGivesNoView) {
    const struct {
        const char* m_Members;
        std::vector<std::string> m_OnTemplate, m_OnStreamer;
    } cases[] = {
        {R"("renderFrames": [{"camera": 0}])", {}, {}},
        {R"("activeRenderFrame": 1, "renderFrames": [{"camera": 0}])", {}, {}},
        {R"("activeRenderFrame": 0, "renderFrames": 3)", {}, {"renderFrames.IsArray()"}},
        {R"("activeRenderFrame": 0, "renderFrames": [3])", {}, {"currFrame.IsObject()"}},
        {R"("activeRenderFrame": 0, "renderFrames": [{}])", {}, {"0", "0"}},
        {R"("activeRenderFrame": 0, "renderFrames": [{"camera": 2147483647}])", {"cameras"}, {"0", "0"}},
        {R"("activeRenderFrame": 0, "renderFrames": [{"camera": 0}], "cameras": 3)",
         {"cameras"},
         {"cameras.IsArray()", "cameras.IsArray()"}},
        {R"("activeRenderFrame": 0, "renderFrames": [{"camera": 0}], "cameras": [3])",
         {"cameras"},
         {"currCamera.IsObject()", "currCamera.IsObject()"}},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.m_Members);
        // The camera has a matrix and bloom, so a reader that fell back to it would produce a view
        // or effects and fail the test. The last two cases name "cameras" a second time, and the
        // reports they expect are about that second value.
        const EmptyScene scene(R"("cameras": [{"bloom": {}, )" + kMatrix + "}], " + broken.m_Members);
        EXPECT_TRUE(scene.m_spRoot);
        EXPECT_FALSE(scene.m_spViewpoint || scene.m_spEffects);
        EXPECT_EQ(m_Checks.Take(), ByRoad(broken.m_OnTemplate, broken.m_OnStreamer));
    }
}

// Opening a scene converts to millimetres, but LoadCamera() does not: in a document in metres the
// origin stays (1, 2, 3) instead of (1000, 2000, 3000).
TEST_P(CameraReading, LoadedCamerasKeepDocumentUnits) {
    const EmptySceneFile file(R"("header": {"version": " 3.2", "unit": "m"}, "cameras": [{}, {)" + kMatrix +
                              "}]");
    std::vector<VEK3DViewpoint*> loaded;
    EXPECT_TRUE(VEK4QVRReader().LoadCamera(file.Path(), loaded));
    const auto views = AdoptAll(loaded);

    // The streamer-based road drops the camera without a matrix and reports that the counts
    // differ, yet the load succeeds. The one with the matrix comes last on both roads.
    ASSERT_EQ(views.size(), ByRoad(2u, 1u));
    EXPECT_THAT(views.back()->GetOrigin(), TripleNear(1, 2, 3));
    EXPECT_THAT(m_Checks.Take(), Contains("cameras.Size() == oViewPoints.size()").Times(ByRoad(0, 1)));
}

// The list starts with one null entry that has to survive in front. One camera then faces a list
// of two, which both roads report without failing the load.
TEST_P(CameraReading, LoadingIntoAUsedListAppendsWithAReport) {
    std::vector<VEK3DViewpoint*> loaded{nullptr};
    // The temporary file object lives until the end of this full expression, so the file is there
    // for the whole load.
    EXPECT_TRUE(
        VEK4QVRReader().LoadCamera(EmptySceneFile(R"("cameras": [{)" + kMatrix + "}]").Path(), loaded));
    EXPECT_THAT(AdoptAll(loaded), testing::ElementsAre(testing::IsFalse(), testing::IsTrue()));
    EXPECT_THAT(m_Checks.Take(),
                testing::ElementsAre(ByRoad<std::string>("nbCameras == oViewPoints.size()",
                                                         "cameras.Size() == oViewPoints.size()")));
}

TEST_P(CameraReading, PostEffectsComeFromTheActiveCamera) {
    const Ref<VEKVisPostEffects> effects = Open(R"(, "exposure": 1.5, "gammaCorrection": 2, "colorGrading": 0,
        "vignetting": {"power": 3}, "bloom": {"intensity": 4, "lightThreshold": 5},
        "toneMapper": {"type": "Photographic", "crushBlack": 6, "burnHighlight": 7, "saturation": 8,
                       "colorCorrection": [0.25, 0.5, 0.75]})")
                                               .m_spEffects;
    ASSERT_TRUE(effects);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    // Exposure, vignetting and gamma sit outside "toneMapper" in the document but end up in the
    // same record, in the order 1.5, 3, 2. The colour correction has three numbers and gets 1 as
    // its fourth.
    EXPECT_THAT(effects->GetToneMapping(),
                Optional(FieldsAre(1.5, 3, 2, 6, 7, 8, FieldsAre(0.25, 0.5, 0.75, 1))));
    EXPECT_THAT(effects->GetBloom(), Optional(FieldsAre(4, 5)));
    EXPECT_TRUE(effects->GetColorGrading().m_spTexture);
}

TEST_P(CameraReading, IncompletePostEffectsKeepWhatTheyHave) {
    const std::string bloom = R"(, "bloom": {"intensity": 4, "lightThreshold": 5})";
    const Ref<VEKVisPostEffects> effects = Open(bloom + R"(, "colorGrading": 2)").m_spEffects;
    ASSERT_TRUE(effects);
    // Index 2 leads to no texture, unlike index 0 in the test above. That costs the colour grading
    // and a report, while the bloom stays.
    EXPECT_THAT(m_Checks.Take(), Contains("iVisTexture"));
    EXPECT_TRUE(effects->GetBloom());
    EXPECT_FALSE(effects->GetToneMapping() || effects->GetColorGrading().m_spTexture);

    // Vignetting alone is enough for effects only on the template-based road, and so is bloom in a
    // document of version 3.1.
    EXPECT_EQ(bool(Open(R"(, "vignetting": {"power": 3})").m_spEffects), ByRoad(true, false));
    EXPECT_EQ(bool(Open(bloom, R"("version": " 3.1")").m_spEffects), ByRoad(true, false));
}

RUN_ON_BOTH_ROADS(CameraReading);

}  // namespace
