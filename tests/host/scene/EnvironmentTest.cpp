/*
 * Checks the geometry of a viewpoint, the direction and matrix of an ambiance light, the
 * predefined environments, and how a support chooses between its own ambiance and a fallback.
 * Values are set on fresh objects and the numbers that follow from them are compared, with a
 * tolerance where they come out of a computation. Several steps pass unusable input, such as
 * parallel or zero directions, which must leave the earlier state standing.
 */
#include <gmock/gmock.h>

#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKSupport.h"
#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"
#include "support/MathNear.h"

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

TEST(Viewpoint, KeepsItsDirectionsOrthonormal) {
    const auto viewpoint = MakeRef<VEK3DViewpoint>();
    // Sight is scaled to (1, 0, 0). Up loses its part along sight, so (3, 0, 4) becomes (0, 0, 4)
    // and then (0, 0, 1). Right is sight cross up, (0, -1, 0).
    viewpoint->Set({1, 2, 3}, {5, 0, 0}, {3, 0, 4});
    EXPECT_THAT(viewpoint->GetSightDirection(), TripleNear(1, 0, 0));
    EXPECT_THAT(viewpoint->GetUpDirection(), TripleNear(0, 0, 1));
    EXPECT_THAT(viewpoint->GetRightDirection(), TripleNear(0, -1, 0));

    // Up is parallel to sight here, so the two span no frame: the origin moves, but both
    // directions stay as the first call left them.
    viewpoint->Set({4, 5, 6}, {0, 1, 0}, {0, -2, 0});
    EXPECT_THAT(viewpoint->GetOrigin(), TripleNear(4, 5, 6));
    EXPECT_THAT(viewpoint->GetSightDirection(), TripleNear(1, 0, 0));
    EXPECT_THAT(viewpoint->GetUpDirection(), TripleNear(0, 0, 1));
}

TEST(Viewpoint, SensorAndFrustumFollowTheViewport) {
    const auto spans = [](double width, double height) {
        return FieldsAre(DoubleNear(-width / 2, 1e-6), DoubleNear(width / 2, 1e-6),
                         DoubleNear(-height / 2, 1e-6), DoubleNear(height / 2, 1e-6));
    };
    const auto viewpoint = MakeRef<VEK3DViewpoint>();
    viewpoint->SetAngle(45);
    viewpoint->SetFocus(30);
    EXPECT_THAT(viewpoint->GetSensorSize(2), FieldsAre(36, 24));
    // The angle is measured from the axis to the side edge: 2 * 30 * tan 45° = 60 wide. The height
    // follows from the sensor, 60 * 24 / 36 = 40, or from a viewport, 60 * 100 / 200 = 30.
    EXPECT_THAT(viewpoint->GetFrustum({}), spans(60, 40));
    EXPECT_THAT(viewpoint->GetFrustum({200, 100}), spans(60, 30));

    viewpoint->SetProjectionType(VEKProjectionType::eOrthographic);
    viewpoint->SetSensorSize(10);
    // The size of 10 is the height, and the ratio 2 gives the width of 20. The perspective sensor
    // above did not depend on the ratio.
    EXPECT_THAT(viewpoint->GetSensorSize(2), FieldsAre(20, 10));
    // Now the height stays at 60 and the width follows the viewport: 60 * 200 / 100 = 120, and
    // with the further 1 and 4, 120 * 1 / 4 = 30.
    EXPECT_THAT(viewpoint->GetFrustum({}), spans(60, 60));
    EXPECT_THAT(viewpoint->GetFrustum({200, 100}), spans(120, 60));
    EXPECT_THAT(viewpoint->GetFrustum({200, 100, 1, 4}), spans(30, 60));
}

TEST(AmbianceLight, ShinesAgainstTheThirdAxisOfItsMatrix) {
    VEKVisAmbiance::Light light;
    for (const VEKMathDirectionf& direction : {VEKMathDirectionf(1, 0, 0), VEKMathDirectionf(0, -1, 0)}) {
        light.SetDirection(direction);
        const VEK4x4Matrix& matrix = light.GetMatrix();
        EXPECT_EQ(light.GetDirection(), direction);
        EXPECT_THAT(matrix.GetAxis(2), TripleNear(-direction.x, -direction.y, -direction.z));
        // The axes stay right-handed, so the light's matrix turns and does not mirror.
        EXPECT_EQ(matrix.GetAxis(0).Cross(matrix.GetAxis(1)), matrix.GetAxis(2));
    }

    const VEK4x4Matrix turned({0, 2, 0}, {-2, 0, 0}, {0, 0, 2}, {7, 8, 9});
    light.SetMatrix(turned);
    light.SetDirection(-light.GetDirection());
    EXPECT_THAT(light.GetDirection(), TripleNear(0, 0, -2));
    EXPECT_EQ(light.GetMatrix(), turned);

    // A zero vector names no direction, so the matrix stays as it was.
    light.SetDirection({});
    EXPECT_EQ(light.GetMatrix(), turned);
}

TEST(Ambiance, EveryPredefinedNameGivesAnEnvironment) {
    EXPECT_THAT(VEKVisInfiniteEnvironmentFactory::GetPredefinedList("Outdoor"), ElementsAre("Daylight"));
    const std::vector<std::string> names = VEKVisInfiniteEnvironmentFactory::GetPredefinedList("All");
    // Without this, an empty list would let the loop pass with nothing checked.
    ASSERT_GT(names.size(), 1u);
    for (const std::string& name : names) {
        const Ref<VEKVisAmbiance> ambiance = VEKVisAmbiance::Create(name.c_str());
        EXPECT_EQ(ambiance->GetName(), name);
        EXPECT_NE(ambiance->GetBackgroundType(), VEKVisAmbiance::BackgroundType::eNone);
        EXPECT_GT(ambiance->GetNumLights(), 0u);
    }
    // A name that is not predefined still gives an object, but one without a background.
    EXPECT_EQ(VEKVisAmbiance::Create("Mine")->GetBackgroundType(), VEKVisAmbiance::BackgroundType::eNone);
}

TEST(Support, GivesItsAmbianceOrTheFallback) {
    VEKSupport support;
    l_VEKSupport& look = support.GetLetter();
    look.SetBackgroundColor({1, 0, 0, 1});
    const Ref<VEKVisAmbiance> ambiance = VEKVisAmbiance::Create(nullptr);

    // The support has a background colour but no ambiance of its own, and eNone does not let the
    // colour stand in.
    look.GetAmbiance(*ambiance, l_VEKSupport::Fallback::eNone);
    EXPECT_EQ(ambiance->GetBackgroundType(), VEKVisAmbiance::BackgroundType::eNone);

    look.GetAmbiance(*ambiance, l_VEKSupport::Fallback::eBackgroundColor);
    // std::get throws if the background is of another kind, so this checks the kind as well as the
    // colour.
    EXPECT_EQ(std::get<VEKVisAmbiance::Background::Color>(ambiance->GetBackgroundKind()).m_Color.r, 1);

    look.SetAmbiance(VEKVisAmbiance::Create("DarkStudio"));
    // The same fallback is permitted again, but the support's own ambiance now goes before it.
    look.GetAmbiance(*ambiance, l_VEKSupport::Fallback::eBackgroundColor);
    EXPECT_EQ(ambiance->GetName(), "DarkStudio");
    EXPECT_EQ(ambiance->GetBackgroundType(), VEKVisAmbiance::BackgroundType::eGradient);
}

}  // namespace
