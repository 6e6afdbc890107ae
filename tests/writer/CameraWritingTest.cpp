/*
 * Exports one 3D viewpoint to JSON on both export roads and checks the camera entry, its render
 * frame and the active frame. The fixture's viewpoint goes out either alone through ExportCamera,
 * where the sensor is square, or with an empty scene through the support, whose viewport gives the
 * sensor its shape and the frame its resolution. Tests change that viewpoint and export again. In
 * ByRoad the first value is for the template road, the second for the streamer road.
 */
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKSupport.h"
#include "support/CheckCapture.h"
#include "support/ClippedViewpoint.h"
#include "support/JsonNear.h"
#include "support/Road.h"
#include "support/TestImages.h"
#include "writer/Exported.h"

using testing::Contains;
using testing::IsEmpty;

namespace {

class CameraWriting : public RoadTest {
protected:
    CameraWriting() {
        // Position, view direction and up vector. They return as the rows of the expected
        // matrices: direction cross up, (0,1,0), then up, then the reversed direction (1,0,0),
        // then the position.
        m_spView->Set({1, 2, 3}, {-1, 0, 0}, {0, 0, 1});
        m_spView->SetAngle(45);
        m_spView->SetFocus(120);
        m_spView->SetAperture(2.8f);
        m_spView->SetBlades(5);
        m_spView->SetBladeRotation(0.5f);
        m_spView->SetActive(true);

        // Neither an active flat viewpoint nor an inactive 3D one is the support's camera.
        const auto overlay = MakeRef<VEKViewpoint>();
        overlay->SetActive(true);
        m_Support.AddViewpoint(overlay);
        m_Support.AddViewpoint(MakeRef<VEK3DViewpoint>());
        m_Support.AddViewpoint(m_spView);
        // The fractions tell cutting from rounding: the resolution is expected as 1920 by 960,
        // where rounding would give 1921. The shape is 2:1 before and after the cut.
        m_Support.SetViewport({1920.9f, 960.45f});
    }

    // The value goes in as a copy and the extended copy comes back, so a result can be passed in
    // again to see what a second export does with entries already there.
    VisJSONValue ExportAlone(VisJSONValue json = {}, float version = 3.2f) {
        EXPECT_EQ(
            VEKExportTo4QVR().ExportCamera({m_spView.Get()}, m_Support, json, SettingsOfVersion(version)),
            kStatusOk);
        return json;
    }

    Exported ExportWithScene(float version = 3.2f) {
        return ExportScene(*VEK3DBagRep::CreateRep(), SettingsOfVersion(version), &m_Support);
    }

    CheckCapture m_Checks;
    Ref<VEK3DViewpoint> m_spView = MakeRef<VEK3DViewpoint>();
    VEKSupport m_Support;
};

TEST_P(CameraWriting, ACameraAloneHasNoViewport) {
    const VisJSONValue json = ExportAlone();
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    // The focal length is half the sensor width over the tangent of the angle: 36 / 2 / tan 45 =
    // 18. No sensorSize appears while the viewpoint keeps its default sensor.
    EXPECT_THAT(json["cameras"], JsonNear(R"([{
        "type": "perspective", "focalLength": 18, "focusDistance": 120, "aperture": 2.8, "blades": 5,
        "bladeRotation": 0.5, "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 1,2,3,1]}])"));
    EXPECT_EQ(json["cameras"][0]["focalLength"].IsFloat(), ByRoad(true, false));
    EXPECT_THAT(json["renderFrames"], JsonNear(R"([{"camera": 0}])"));

    m_spView->SetSensorSize(35.99f);
    EXPECT_THAT(ExportAlone()["cameras"][0]["sensorSize"], JsonNear("[35.99, 35.99]"));
}

TEST_P(CameraWriting, ARenderFrameNamesItsCameraInAValueThatHasSomeAlready) {
    const VisJSONValue json = ExportAlone(ExportAlone());
    // The template road appends a second camera, so the new frame has to name index 1. The
    // streamer road starts afresh and ends with one camera at index 0.
    EXPECT_THAT(json["renderFrames"],
                JsonNear(ByRoad(R"([{"camera": 0}, {"camera": 1}])", R"([{"camera": 0}])")));
}

TEST_P(CameraWriting, TheSupportsCameraTakesTheViewportsShape) {
    m_spView->SetSensorSize(10);
    const Exported scene = ExportWithScene();
    ASSERT_EQ(scene["cameras"].Size(), 1u);
    EXPECT_THAT(scene["cameras"][0]["sensorSize"], JsonNear("[20, 10]"));
    // At 2:1 the height of 10 gives a width of 20, and half of that over tan 45 is 10.
    EXPECT_THAT(scene["cameras"][0]["focalLength"], JsonNear("10"));
    EXPECT_THAT(scene["renderFrames"], JsonNear(R"([{"camera": 0, "resolution": [1920, 960]}])"));
    EXPECT_EQ(scene["activeRenderFrame"], VisJSONValue(0));

    m_spView->SetActive(false);
    const Exported without = ExportWithScene();
    EXPECT_TRUE(!without["cameras"] && !without["renderFrames"] && !without["activeRenderFrame"]);
}

TEST_P(CameraWriting, AnOrthographicCameraHasItsScale) {
    m_spView->SetProjectionType(VEKProjectionType::eOrthographic);
    const std::string common = R"({"type": "orthographic", "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 1,2,3,1])";
    EXPECT_THAT(ExportWithScene()["cameras"][0], JsonNear(common + R"(, "scale": [13.33333, 10]})"));

    // The scale would be misread without the height that it refers to.
    m_spView->SetSensorSize(18);
    EXPECT_THAT(ExportWithScene()["cameras"][0],
                JsonNear(common + R"(, "scale": [13.33333, 13.33333], "sensorSize": [36, 18]})"));
}

TEST_P(CameraWriting, ASensorOfItsOwnAndExplicitPlanesAreWritten) {
    // Each is as wide as the default sensor: alone a camera is square, and the support's is twice as wide.
    const struct {
        float m_Height;
        bool m_HasViewport;
        const char* m_SensorSize;
    } cases[] = {{36, false, "[36, 36]"}, {18, true, "[36, 18]"}};
    // A height that was set is written even when it equals the default, as 36 does here. The
    // viewport turns 18 into 36 by 18.
    for (const auto& sensor : cases) {
        SCOPED_TRACE(sensor.m_Height);
        m_spView->SetSensorSize(sensor.m_Height);
        const VisJSONValue camera =
            sensor.m_HasViewport ? ExportWithScene()["cameras"][0] : ExportAlone()["cameras"][0];
        EXPECT_THAT(camera["sensorSize"], JsonNear(sensor.m_SensorSize));
        EXPECT_TRUE(!camera["autoNearFar"] && !camera["nearFar"]);
    }

    const Ref<VEK3DViewpoint> clipped = MakeRef<ClippedViewpoint>(VEK3DViewpoint::NearFar{0.5f, 900});
    VisJSONValue json;
    ASSERT_EQ(VEKExportTo4QVR().ExportCamera({clipped.Get()}, m_Support, json, SettingsOfVersion(3.2f)),
              kStatusOk);
    EXPECT_EQ(json["cameras"][0]["autoNearFar"], VisJSONValue(false));
    EXPECT_THAT(json["cameras"][0]["nearFar"], JsonNear("[0.5, 900]"));
    EXPECT_FALSE(json["cameras"][0]["sensorSize"]);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

TEST_P(CameraWriting, PostEffectsGoOnTheSupportsCamera) {
    const Ref<VEKVisPostEffects> effects = VEKVisPostEffects::Create();
    // The numbers all differ, so the JSON below shows where each one lands. The fourth colour
    // component is not written.
    effects->SetToneMapping({1, 2, 3, 4, 5, 6, {0.25f, 0.5f, 0.75f, 1}});
    effects->SetBloom({7, 8});
    effects->SetColorGrading({MakeTexture()});
    m_Support.GetLetter().SetPostEffects(effects);

    const Exported scene = ExportWithScene();
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
    EXPECT_THAT(scene["cameras"][0], JsonNear(R"({
        "type": "perspective", "focalLength": 18, "focusDistance": 120, "aperture": 2.8, "blades": 5,
        "bladeRotation": 0.5, "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 1,2,3,1],
        "exposure": 1, "vignetting": {"power": 2}, "gammaCorrection": 3, "colorGrading": 0,
        "toneMapper": {"type": "Photographic", "crushBlack": 4, "burnHighlight": 5, "saturation": 6,
                       "colorCorrection": [0.25, 0.5, 0.75]},
        "bloom": {"intensity": 7, "lightThreshold": 8}})"));
    EXPECT_THAT(scene.BytesOf(scene["images"][0]), testing::StartsWith("\x89PNG"));

    const Exported older = ExportWithScene(3.1f);
    EXPECT_EQ(older["cameras"][0]["blades"], VisJSONValue(5));
    // Blades reach a 3.1 document on both roads, but the streamer road writes no bloom there.
    EXPECT_EQ(older["cameras"][0]["bloom"].IsObject(), ByRoad(true, false));
}

TEST_P(CameraWriting, OnlyTheTemplateRoadWritesCamerasBelow3_1) {
    const VisJSONValue json = ExportAlone({}, 3.0f);
    // The template road writes one camera and one frame, hence 2. The streamer road still succeeds
    // and writes the header, but reports that the camera list is empty.
    EXPECT_EQ(json["cameras"].Size() + json["renderFrames"].Size(), ByRoad(2u, 0u));
    EXPECT_EQ(json["header"]["content"], "camera");
    EXPECT_THAT(m_Checks.Take(), Contains("cameraJSON.Size() >= 1").Times(ByRoad(0, 1)));
}

RUN_ON_BOTH_ROADS(CameraWriting);

}  // namespace
