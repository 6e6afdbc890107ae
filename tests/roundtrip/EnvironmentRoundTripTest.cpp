/*
 * Reads cameras, lights and an ambiance from small scenes written as JSON, exports them again and
 * compares the result with the text or the place they came from. Every test runs on both roads,
 * and reader and writer share the road within a test. Two tests compare the exported JSON itself;
 * the others write a file and open it again, which also covers the conversion of units and values
 * at the edge of what a float holds.
 */
#include "VEKExportTo4QVR.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSupport.h"
#include "support/EmptyScene.h"
#include "support/JsonNear.h"
#include "support/MathNear.h"
#include "support/Road.h"

namespace {

class EnvironmentRoundTrip : public RoadTest {};

TEST_P(EnvironmentRoundTrip, CamerasComeBackAsTheyWere) {
    // Sixteen numbers by columns, with the place (1, 2, 3) in the last four. The first three
    // columns are unit vectors at right angles, so the matrix is a pure rotation that a camera can
    // hold without loss.
    const std::string matrix = R"("matrix": [0,0.6,0.8,0, 0,-0.8,0.6,0, 1,0,0,0, 1,2,3,1])";
    const std::string cameras = R"([
        {"type": "perspective", "focalLength": 85, "focusDistance": 120, "aperture": 2.8, "blades": 5,
         "bladeRotation": 0.5, "autoNearFar": false, "nearFar": [0.5, 900], )" +
                                matrix + R"(},
        {"type": "orthographic", "scale": [4, 4], )" +
                                matrix + "}]";
    std::vector<VEK3DViewpoint*> viewpoints;
    ASSERT_TRUE(VEK4QVRReader().LoadCamera(EmptySceneFile(R"("cameras": )" + cameras).Path(), viewpoints));
    // The reader hands over raw pointers. The owners must outlive the export, which still uses the
    // same viewpoints.
    const auto owners = AdoptAll(viewpoints);

    VEKSupport support;
    VisJSONValue json;
    ASSERT_EQ(VEKExportTo4QVR().ExportCamera(viewpoints, support, json, {}), kStatusOk);
    EXPECT_THAT(json["cameras"], JsonNear(cameras));
}

TEST_P(EnvironmentRoundTrip, TheLightsOfAnAmbianceKeepTheirMatrices) {
    // Lights are named by their index in the "lights" array, 0 for the environment and 1 for the
    // directional one, so the export has to keep that order as well.
    const std::string ambiance = R"({"name": "DefaultAmbiance",
        "environmentLight": {"light": 0, "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 0,0,0,1]},
        "directionalLights": [{"light": 1, "castShadows": true, "matrix": [0,0.6,0.8,0, 1,0,0,0, 0,0.8,-0.6,0, 1,2,3,1]}]})";
    const std::string lights = R"([
        {"type": "environment", "name": "environment0", "projection": "latlong", "image": 0,
         "emissionColor": [1, 1, 1], "emissionValue": 9},
        {"type": "directional", "emissionColor": [1, 0.5, 0], "emissionValue": 10}])";
    const EmptyScene scene(R"("ambiance": )" + ambiance + R"(, "lights": )" + lights);
    ASSERT_TRUE(scene.m_spAmbiance);

    VisJSONValue json;
    std::vector<VEKExportTo4QVR::BinaryBuffer> binaries;
    ASSERT_EQ(VEKExportTo4QVR().ExportAmbiance(*scene.m_spAmbiance, json, binaries, {}), kStatusOk);
    // The buffers are the caller's and come from malloc, so they are released with free and not
    // delete. Only the JSON is compared.
    for (const VEKExportTo4QVR::BinaryBuffer& binary : binaries) std::free(binary.m_pData);
    EXPECT_THAT(json["ambiance"], JsonNear(ambiance));
    EXPECT_THAT(json["lights"], JsonNear(lights));
}

// A light's place and direction in millimetres, under the bag and the root above it.
VEK3DLightSourceRep::Location GetWorldLocation(const VEK3DLightSourceRep& light) {
    VEK4x4Matrix world;
    for (const VEKRep* bag = light.GetParent(); bag; bag = bag->GetParent()) {
        // Starts with the nearest bag and multiplies towards the root; a bag without a matrix
        // changes nothing. Every ancestor must be a VEK3DBagRep.
        if (const VEK4x4Matrix* matrix = RepCast<VEK3DBagRep>(bag)->GetMatrix()) world = world * *matrix;
    }
    const VEK3DLightSourceRep::Location& local = light.GetLocationParameters();
    // Normalized because a scale in the matrices would otherwise change the direction's length.
    return {VEKMathPointf(world.TransformPoint(VEKMathPoint(local.m_Position))),
            VEKMathDirectionf(world.TransformVector(VEKMathVector(local.m_Direction)).Normalized())};
}

TEST_P(EnvironmentRoundTrip, ALightKeepsItsPlaceInADocumentOfMetres) {
    const EmptyScene scene(R"("header": {"version": " 3.2", "unit": "m"},
        "lights": [{"type": "directional", "emissionColor": [1, 1, 1], "emissionValue": 1}],
        "lightInstances": [{"light": 0, "matrix": [0,1,0,0, 0,0,1,0, 1,0,0,0, 1,2,3,1]}])");
    const TempDir directory;
    ASSERT_EQ(VEKExportTo4QVR().Export(directory / "copy", *scene.m_spRoot), kStatusOk);
    VEKRep* opened = nullptr;
    ASSERT_TRUE(VEK4QVRReader().Open((directory / "copy").c_str(), opened));

    // The scene as first read and its exported copy must both give the same place: (1, 2, 3) in
    // metres is (1000, 2000, 3000) in millimetres. The direction lies along the matrix's third
    // column, (1, 0, 0), with a sign that depends on the road. The braced list keeps the opened
    // root alive during the loop.
    for (const Ref<VEKRep>& root : {scene.m_spRoot, AdoptRef(opened)}) {
        const auto* light = RepCast<VEK3DLightSourceRep>(root->GetChildren().at(0)->GetChildren().at(0));
        ASSERT_TRUE(light);
        EXPECT_THAT(GetWorldLocation(*light),
                    testing::FieldsAre(TripleNear(1000, 2000, 3000), TripleNear(ByRoad(1, -1), 0, 0)));
    }
}

TEST_P(EnvironmentRoundTrip, DegenerateValuesStillGiveAReadableDocument) {
    // A place of 3e38 metres fits a float, whose limit is about 3.4e38, but not once multiplied by
    // 1000 for millimetres. JSON has no number for infinity or NaN, so such values must not reach
    // the document as they are.
    const EmptyScene scene(R"("header": {"version": " 3.2", "unit": "m"},
        "lights": [{"type": "point", "emissionColor": [1, 1, 1], "emissionValue": 3e38,
                    "emissionMode": "LUMINOUS_INTENSITY"}],
        "lightInstances": [{"light": 0, "matrix": [0,0,0,0, 0,0,0,0, 0,0,0,0, 3e38,0,0,0]}],
        "cameras": [{"focalLength": 0, "sensorSize": [0, 0], "matrix": [0,0,0,0, 0,0,0,0, 0,0,0,0, 3e38,0,0,0]}],
        "renderFrames": [{"camera": 0}], "activeRenderFrame": 0)");
    VEKSupport support;
    support.SetViewport({3e38f, 3e38f});
    ASSERT_TRUE(support.AddViewpoint(scene.m_spViewpoint));
    const TempDir directory;
    ASSERT_EQ(VEKExportTo4QVR().Export(directory / "copy", *scene.m_spRoot, support, {}), kStatusOk);

    std::vector<VEK3DViewpoint*> viewpoints;
    EXPECT_TRUE(VEK4QVRReader().LoadCamera((directory / "copy").c_str(), viewpoints));
    EXPECT_EQ(AdoptAll(viewpoints).size(), 1u);
}

RUN_ON_BOTH_ROADS(EnvironmentRoundTrip);

}  // namespace
