/*
 * Holds the documentation to what the code does: the README's C++ example has to equal a file
 * under examples, and the sample document in docs/format.md has to open as one red triangle, with
 * nothing printed and no failed check. Both tests cut their text out of the page as its first
 * fenced block of one language.
 */
#include <gmock/gmock.h>

#include "VEK4QVRReader.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/scene/VEKSurfacicRep.h"
#include "support/CheckCapture.h"
#include "support/Document.h"
#include "support/Road.h"
#include "support/TempDir.h"

namespace {

std::string FirstCodeBlock(const std::string& page, const std::string& language) {
    const std::string text = ReadFile(PROJECT_DIR "/" + page);
    const std::string fence = "```" + language + "\n";
    // Without the opening fence, find gives npos and substr throws std::out_of_range; without a
    // closing one, the rest of the page is returned.
    const std::string rest = text.substr(text.find(fence)).substr(fence.size());
    return rest.substr(0, rest.find("```"));
}

TEST(Documentation, TheReadmeShowsAnExampleThatIsCompiled) {
    EXPECT_EQ(FirstCodeBlock("README.md", "cpp"), ReadFile(PROJECT_DIR "/examples/Convert.cpp"));
}

using DocumentationTest = RoadTest;
RUN_ON_BOTH_ROADS(DocumentationTest);

TEST_P(DocumentationTest, TheSampleDocumentIsARedTriangleWithoutAFault) {
    // Nine floats and three one-byte indices, 39 bytes: corners (0, 0, 0), (1, 0, 0) and (0, 1,
    // 0).
    const std::string payload = BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) + BytesOf<char>({0, 1, 2});
    const std::string packed =
        Document{FirstCodeBlock("docs/format.md", "json"), {{"triangle.bin", payload}}}.Packed();

    const CheckCapture checks;
    testing::internal::CaptureStdout();
    VEKRep* opened = nullptr;
    EXPECT_TRUE(VEK4QVRReader().Open(packed.data(), packed.size(), opened));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_THAT(checks.Expressions(), testing::IsEmpty());

    const Ref<VEKRep> root = AdoptRef(opened);
    ASSERT_TRUE(root);
    const auto* mesh = RepCast<VEKSurfacicRep>(root->GetChildren().at(0));
    ASSERT_TRUE(mesh && mesh->GetFaces().size() == 1 && mesh->GetGraphicMaterial());
    EXPECT_THAT(mesh->GetFaces()[0].m_spPrimitive->GetIndices(), testing::ElementsAre(0, 1, 2));
    EXPECT_THAT(mesh->GetGraphicMaterial()->GetColor(VEKColorKind::eDiffuse), testing::ElementsAre(1, 0, 0));
}

}  // namespace
