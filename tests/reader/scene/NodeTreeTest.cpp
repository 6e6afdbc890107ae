/*
 * Checks the tree that the reader builds from node entries: matrices, shared and dropped children,
 * cycles, depth, and where a material ends up. A test fills the fixture's node, material, header
 * and root members, and Open packs them into a document and returns the root bag. Child then takes
 * positions in the resulting tree, not indexes into m_Nodes. The tests run once per road, and
 * ByRoad takes the template's expected value first and the streamer's second. Reports gather in
 * m_Checks until Take hands them over and leaves it empty.
 */
#include "SceneTest.h"

namespace {

using testing::Contains;
using testing::IsEmpty;
using Reports = std::vector<std::string>;

class NodeTree : public SceneTest {};

// The translation sits in the last four of the sixteen numbers, so this equals Translation({5, 6,
// 7}). The trailing comma lets more members follow directly.
constexpr const char* kShift = R"("matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1],)";

TEST_P(NodeTree, TheRootScalesToMillimetresUnlessItHasAMatrix) {
    m_Nodes = {Group({})};
    // A unit other than mm, m and inch, such as cm here, gets the scale 1.
    for (const auto& [unit, scale] : {std::pair{"mm", 1.0f}, {"m", 1000.0f}, {"inch", 25.4f}, {"cm", 1.0f}}) {
        m_Header = R"("version": " 3.2", "unit": ")" + std::string(unit) + '"';
        EXPECT_EQ(*Open()->GetMatrix(), VEK4x4Matrix::Scaling(scale)) << unit;
    }

    m_Header = R"("version": " 3.2", "unit": "m")";
    m_Nodes = {Group({}, kShift + std::string(R"("boundingSphere": {"center": [1, 2, 3], "radius": 4},)"))};
    // A negative root index still opens the only node, whose own matrix then stands in place of
    // the scale by 1000.
    m_Root = -3;
    const auto root = Open();
    EXPECT_EQ(*root->GetMatrix(), VEK4x4Matrix::Translation({5, 6, 7}));
    EXPECT_EQ(root->GetBoundingSphere(), VEK3DBoundingSphere({1, 2, 3}, 4));
}

// A mesh has no matrix of its own, so the root keeps the scale and a bag between them places the mesh.
TEST_P(NodeTree, AMeshAtTheRootIsPlacedBelowTheUnitScale) {
    m_Header = R"("version": " 3.2", "unit": "m")";
    m_Nodes = {Mesh({AddTriangle()}, kShift)};
    const auto root = Open();
    EXPECT_EQ(*root->GetMatrix(), VEK4x4Matrix::Scaling(1000.0f));
    ASSERT_EQ(root->GetChildCount(), 1u);
    const auto& placed = Child<VEK3DBagRep>(*root, 0);
    EXPECT_EQ(*placed.GetMatrix(), VEK4x4Matrix::Translation({5, 6, 7}));
    EXPECT_EQ(Child<VEKSurfacicRep>(placed, 0).GetFaces().size(), 1u);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

TEST_P(NodeTree, ANodeListedAgainIsSharedWithItsMatrix) {
    // Node 2 is the root and lists node 1, mesh 0 and node 1 again. The bag that holds the mesh's
    // shift is reached both from the root and from inside node 1, and equal addresses show that it
    // was built once.
    m_Nodes = {Mesh({AddTriangle()}, kShift), Group({0}), Group({1, 0, 1})};
    m_Root = 2;
    const auto root = Open();
    ASSERT_EQ(root->GetChildCount(), 3u);
    EXPECT_EQ(&Child(*root, 0), &Child(*root, 2));
    EXPECT_FALSE(Child<VEK3DBagRep>(*root, 0).GetMatrix());

    const auto& placed = Child<VEK3DBagRep>(*root, 1);
    EXPECT_EQ(&Child(Child(*root, 0), 0), &placed);
    EXPECT_EQ(*placed.GetMatrix(), VEK4x4Matrix::Translation({5, 6, 7}));
    EXPECT_EQ(Child<VEKSurfacicRep>(placed, 0).GetFaces().size(), 1u);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

TEST_P(NodeTree, ChildrenThatGiveNothingAreLeftOut) {
    // Indexes -1 and 9 lie outside the three nodes, and node 2 has a type that is neither Mesh3D
    // nor Node3D.
    m_Nodes = {Group({-1, 1, 9, 2, 1}), Mesh({}), R"({"type": "External", "uri": "elsewhere"})"};
    EXPECT_EQ(Open()->GetChildCount(), 1u);
    EXPECT_EQ(
        m_Checks.Take(),
        ByRoad<Reports>({}, {"0", "type == VEK4QVRStructs::eMesh3D || type == VEK4QVRStructs::eNode3D"}));
}

TEST_P(NodeTree, OnlyTheStreamerFailsWithoutARootNodeOrForAnUnknownVersion) {
    // No node is listed yet, so root 0 names nothing.
    EXPECT_EQ(Open() != nullptr, ByRoad(true, false));
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"!!currNode && currNode.IsObject()"}));

    m_Nodes = {Group({})};
    m_Header = R"("version": " 4.0")";
    EXPECT_EQ(Open() != nullptr, ByRoad(true, false));
    if (GetParam() == Road::eStreamer) {
        // Other reports may accompany this one, so the list is not compared as a whole.
        EXPECT_THAT(m_Checks.Take(), Contains("m_pStreamer"));
    }
}

TEST_P(NodeTree, AChildThatIsItsOwnAncestorIsReportedAndLeftOut) {
    // Node 1 lists itself, and node 2 lists its ancestors 0 and 1. Dropping these three links
    // leaves the single path 0, 1, 2, 3.
    m_Nodes = {Group({1}), Group({1, 2}), Group({0, 1, 3}), Group({})};
    const auto root = Open();
    EXPECT_EQ(Child(*root, 0).GetChildCount(), 1u);
    EXPECT_EQ(Child(Child(*root, 0), 0).GetChildCount(), 1u);
    // A kept link back to the root would add a reference here, and the cycle would keep the tree
    // alive for good.
    EXPECT_EQ(root->GetReferenceCount(), 1u);
    EXPECT_EQ(m_Checks.Take().size(), 3u);
}

// Each link is listed twice, and also names a shared subtree: 2^100000 paths.
TEST_P(NodeTree, AVeryLongChainOpens) {
    constexpr int kLength = 100'000;
    m_Nodes = {Group({}), Group({0})};
    // Link 0 makes node 2, which lists 1, 1, 1. The last link makes node 100,001, which is the
    // root.
    for (int link = 0; link < kLength; ++link) m_Nodes.push_back(Group({link + 1, link + 1, 1}));
    m_Root = kLength + 1;

    const auto root = Open();
    int depth = 0;
    // The loop ends at node 1, which has one child. A recursive walk this deep could exhaust the
    // stack.
    for (const VEKRep* rep = root.Get(); rep->GetChildCount() == 3; rep = &Child(*rep, 0)) ++depth;
    EXPECT_EQ(depth, kLength);
}

TEST_P(NodeTree, TheFirstMaterialOnAPathHoldsUntilADescendantNamesOne) {
    m_Materials = {R"({"type": "Phong", "shininess": 10})", R"({"type": "Phong", "shininess": 20})"};
    // Nodes 2 and 3 are written alike, yet the order of siblings matters: the earlier one has the
    // subtree flag and no material of its own, while the later one holds the material with
    // shininess 20.
    m_Nodes = {Group({1, 2, 3, 4}, R"("material": 0,)"), Group({}), Group({}, R"("material": 1,)"),
               Group({}, R"("material": 1,)"), Mesh({AddTriangle()}, R"("material": 0,)")};
    const auto root = Open();
    EXPECT_EQ(root->GetGraphicMaterial()->GetCoefficient(VEKCoefficientKind::eShininess), 10);
    EXPECT_FALSE(Child(*root, 0).GetSubtreeMaterialFlag());
    EXPECT_TRUE(Child(*root, 1).GetSubtreeMaterialFlag());
    EXPECT_FALSE(Child(*root, 1).GetGraphicMaterial());
    EXPECT_EQ(Child(*root, 2).GetGraphicMaterial()->GetCoefficient(VEKCoefficientKind::eShininess), 20);
    EXPECT_EQ(Child(*root, 3).GetGraphicMaterial(), root->GetGraphicMaterial());
}

TEST_P(NodeTree, ABasicMaterialGivesAttributesAndPutsNothingInForce) {
    // With both keys present, the template takes "color" (red, 0xFF0000FF) and the streamer takes
    // "diffuse" (blue, 0x0000FFFF).
    m_Materials = {R"({"type": "MeshBasic", "color": [1, 0, 0], "diffuse": [0, 0, 1]})",
                   R"({"type": "Phong"})"};
    m_Nodes = {Group({1}, R"("material": 0,)"), Group({}, R"("material": 1,)")};
    const auto root = Open();
    // Without "visible" and "side", the template makes it hidden and double-sided.
    EXPECT_EQ(root->GetGraphicAttributeSet(), ByRoad(VEKGraphicAttributeSet(0xFF040428, 0xFF0000FF),
                                                     VEKGraphicAttributeSet(0xFF040430, 0x0000FFFF)));
    EXPECT_EQ(root->GetInheritanceMode(), 0x1004u);
    // The child holds its Phong material itself, unlike the first such child below a Phong parent
    // in the test above.
    EXPECT_TRUE(Child(*root, 0).GetGraphicMaterial());
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"ret"}));
}

TEST_P(NodeTree, AMissingMaterialGivesEachRoadsDefault) {
    // The material list is empty, so index 5 finds nothing.
    m_Nodes = {Group({}, R"("material": 5,)")};
    const auto root = Open();
    EXPECT_EQ(root->GetGraphicAttributeSet().GetWord0(), ByRoad(0xFD040430, 0xFD040400));
    EXPECT_EQ(root->GetInheritanceMode(), ByRoad(0u, 0x1004u));
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"!!mat", "0"}));
}

RUN_ON_BOTH_ROADS(NodeTree);

}  // namespace
