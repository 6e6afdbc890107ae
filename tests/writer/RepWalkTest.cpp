/*
 * Exports small hand-built scenes and compares the resulting document with the nodes, materials,
 * colours, lights and draw requests that the walk should give. Nodes are numbered children first,
 * and a root node follows the scene's own top, so an expected outline reads from left to right in
 * the order of writing. Helpers shorten the document to a string or follow its indices, and the
 * fixture checks after a test that no report is left over. Its tests run on both roads, while a
 * table at the end checks the choice between two material applications by itself.
 */
#include <gmock/gmock.h>

#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "support/CheckCapture.h"
#include "support/Road.h"
#include "support/TestImages.h"
#include "writer/Exported.h"
#include "writer/RepWalk.h"
#include "writer/RepWalkState.h"
#include "writer/ScriptedDrawable.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Pool = vMaterialCode::Pool;
constexpr std::uint32_t kDefaultLayer = VEKMaterialApplication::kDefaultLayer;

class RepWalkTest : public RoadTest {
protected:
    // A test that expects a report has to take it out before it ends, or it fails here.
    void TearDown() override { EXPECT_THAT(m_Reports.Take(), IsEmpty()); }

    CheckCapture m_Reports;
};

// The nodes in order, each as its type's initial and what it lists: "M0 N0" is a mesh and its parent.
std::string Outline(const Exported& document) {
    std::string outline;
    for (const VisJSONValue& node : document["nodes"].Elements()) {
        const bool isMesh = node["type"] == "Mesh3D";
        if (!outline.empty()) outline += ' ';
        outline += isMesh ? 'M' : 'N';
        // Indices run together without a separator, so from ten on they need care: N134681011
        // lists 1, 3, 4, 6, 8, 10 and 11. A node that lists nothing leaves its bare initial.
        for (const VisJSONValue& item : node[isMesh ? "geometries" : "children"].Elements())
            outline += item.AsString();
    }
    return outline;
}

// The x of 1 comes back in element 12 of a light instance's matrix, where the placement tests add
// it to the translations of the bags.
Ref<VEKRep> MakeLight() {
    return VEK3DLightSourceRep::CreateRep(VEKLightSourceType::ePositional, VEKLightSourceMode::eModel,
                                          {1, 0, 0}, {0, 0, 1});
}

Ref<VEKRep> Hidden(Ref<VEKRep> rep) {
    VEKGraphicAttributeSet attributes;
    attributes.SetHidden(true);
    rep->SetGraphicAttributeSet(attributes);
    return rep;
}

// The key holds an index into the document's materials. Without an integer there the result is the
// null value, so a test can check for a missing material with a plain negation. The reference
// points into the document, which has to outlive it.
const VisJSONValue& MaterialOf(const Exported& document, const VisJSONValue& owner,
                               const char* key = "material") {
    return owner[key].IsInt() ? document["materials"][owner[key].AsInt()] : VisJSONValue::theNULL;
}

const VisJSONValue& Group(const Exported& document, int geometry, int group = 0) {
    return document["geometries"][geometry]["drawingGroups"][group];
}

// A group's colour is found through its graphicAttributes index, which is separate from its
// material index although both lead into the same array.
const VisJSONValue& ColorOf(const Exported& document, int geometry, int group = 0) {
    return MaterialOf(document, Group(document, geometry, group), "graphicAttributes")["color"];
}

TEST_P(RepWalkTest, WritesBagsWithTheirMatrixAndSphere) {
    const auto bag = MakeBag(VEK4x4Matrix::Translation({7, 8, 9}), {MakeMesh(), VEKSurfacicRep::CreateRep()});
    bag->SetBoundingSphere({{1, 2, 3}, 4});
    const Exported document = ExportScene(*bag);

    // The mesh is node 0, the empty rep node 1, the bag node 2 and the root node 3.
    EXPECT_EQ(Outline(document), "M0 N N01 N2");
    EXPECT_EQ(document["root"], 3);
    EXPECT_EQ(document["nodes"][2]["matrix"], ParseJson("[1,0,0,0, 0,1,0,0, 0,0,1,0, 7,8,9,1]"));
    EXPECT_EQ(document["nodes"][2]["boundingSphere"], ParseJson(R"({"center": [1, 2, 3], "radius": 4})"));
    EXPECT_TRUE(!document["nodes"][0]["matrix"]);
}

TEST_P(RepWalkTest, LeavesOutHiddenSubtreesAndRefersToSharedOnes) {
    const auto shared = MakeMesh();
    const auto scene =
        MakeBag({shared, Hidden(MakeBag({MakeMesh(), MakeLight()})), MakeBag({shared, shared})});
    const Exported document = ExportScene(*scene);
    // The hidden bag takes its mesh and its light with it. The shared mesh stays node 0: the inner
    // bag, node 1, lists it twice and the scene, node 2, once more.
    EXPECT_EQ(Outline(document), "M0 N00 N01 N2");
    EXPECT_TRUE(document["lights"].IsEmpty());
    EXPECT_EQ(Outline(ExportScene(*Hidden(scene))), "N");
}

// Each bag copies the application it is given, so the third wears the first's material by value alone, and
// the last two write light map entries of their own, alike.
TEST_P(RepWalkTest, WritesASharedRepOnceForEachLookThatReachesIt) {
    const auto shared = MakeMesh();
    const VEKMaterialApplication first = Shiny(1);
    VEKMaterialApplication lit = Shiny(4);
    VEKMaterialApplicationOperations::SetChannelTexture(lit, VisUVSlot::eLightMap, MakeTexture());
    const Exported document = ExportScene(*MakeBag({
        Wearing(first, MakeBag({shared})),
        Wearing(Shiny(2), MakeBag({shared})),
        Wearing(first, MakeBag({shared})),
        MakeBag({shared}),
        Painting(Colored(255, 0, 0), MakeBag({shared})),
        Wearing(lit, MakeBag({shared})),
        Wearing(lit, MakeBag({shared})),
    }));
    // Nodes 0, 2, 5, 7 and 9 are the one mesh in five looks: Shiny(1), Shiny(2), plain, red and
    // lit. The third bag, node 4, goes back to node 0, and the seventh, node 11, to node 9.
    EXPECT_EQ(Outline(document), "M0 N0 M1 N2 N0 M2 N5 M3 N7 M4 N9 N9 N134681011 N12");
    EXPECT_EQ(document["textures"].Size(), 2u);
    const auto material = [&](int node) { return MaterialOf(document, document["nodes"][node]); };
    EXPECT_EQ(material(0)["shininess"], 1);
    EXPECT_EQ(material(2)["shininess"], 2);
    // The red look has its colour on the geometry's group, so its node goes without a material
    // just like the plain one.
    EXPECT_TRUE(!material(5) && !material(7));
    EXPECT_EQ(ColorOf(document, 3), ParseJson("[1, 0, 0]"));
}

// Of the sets passed down to the shared mesh it takes the colour alone, which is the same on both paths.
TEST_P(RepWalkTest, RefersToASharedRepWhoseInheritedSetsGiveItTheSameColour) {
    const auto shared = MakeMesh();
    VEKGraphicAttributeSet wide = Colored(255, 0, 0);
    wide.SetLineWidth(5);
    wide.SetDoubleSided(false);
    const Exported document = ExportScene(
        *MakeBag({Painting(Colored(255, 0, 0), MakeBag({shared})), Painting(wide, MakeBag({shared}))}));
    // Node 0 serves both painted bags, nodes 1 and 2. If whole sets were compared, the line width
    // of 5 would bring a second mesh node.
    EXPECT_EQ(Outline(document), "M0 N0 N0 N12 N3");
    EXPECT_EQ(ColorOf(document, 0), ParseJson("[1, 0, 0]"));
}

// One material reaches the shared mesh on both paths, but gives way to the mesh's own on the second alone.
TEST_P(RepWalkTest, TellsLooksApartByTheLayerAndInheritanceOfTheirMaterial) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetCoefficient(VEKCoefficientKind::eShininess, 1);
    const auto applied = [&](std::uint32_t inheritance, std::uint32_t layer) {
        return VEKMaterialApplication(material.Get(), inheritance, layer);
    };
    constexpr std::uint32_t kInherited = VEKMaterialApplication::kInherited;
    // In each case the first application beats the mesh's own and the second loses to it. Both
    // hold the same material object, so looks told apart by the material alone would merge the two
    // paths. In the layer case the mesh's layer 2 loses to 1 but beats the default layer.
    const struct {
        const char* m_Name;
        VEKMaterialApplication m_Prevailing, m_GivingWay, m_Own;
    } cases[] = {
        {"inheritance", applied(kInherited, kDefaultLayer),
         applied(VEKMaterialApplication::kNotInherited, kDefaultLayer), Shiny(3)},
        {"layer", applied(kInherited, 1), applied(kInherited, kDefaultLayer), Shiny(3, 2)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_Name);
        const auto shared = Wearing(test.m_Own, MakeMesh());
        const Exported document = ExportScene(*MakeBag(
            {Wearing(test.m_Prevailing, MakeBag({shared})), Wearing(test.m_GivingWay, MakeBag({shared}))}));
        EXPECT_EQ(Outline(document), "M0 N0 M1 N2 N13 N4");
        EXPECT_EQ(MaterialOf(document, document["nodes"][0])["shininess"], 1);
        EXPECT_EQ(MaterialOf(document, document["nodes"][2])["shininess"], 3);
    }
}

TEST_P(RepWalkTest, GivesDrawInformationsNodesOfTheirOwnUnlessOneIsTheRep) {
    const auto several = VEKSurfacicRep::CreateRep();
    // The reference reaches into the drawable, which the rep keeps alive after On() returns. The
    // second script is null and yields no draw information, yet it has a placement.
    auto& placements = ScriptedDrawable::On(*several, {&Sketch::AddTriangle, nullptr}).m_Placements;
    placements[0].m_Sphere = {{1, 2, 3}, 4};
    placements[1].m_Matrix = VEK4x4Matrix::Scaling(2);
    const Exported document = ExportScene(*several);
    // The second placement still gets a mesh node, a bare M without geometries. Both hang below
    // node 2, which stands for the rep.
    EXPECT_EQ(Outline(document), "M0 M N01 N2");
    EXPECT_EQ(document["nodes"][0]["boundingSphere"]["radius"], 4);
    EXPECT_TRUE(!document["nodes"][0]["matrix"]);
    EXPECT_EQ(document["nodes"][1]["matrix"][0], 2);

    const auto single = VEKSurfacicRep::CreateRep();
    single->AddChild(MakeMesh());
    ScriptedDrawable& drawable = ScriptedDrawable::On(*single);
    // A lone draw information without a matrix goes on the rep's own node. The child mesh gets no
    // node, as its parent draws itself.
    EXPECT_EQ(Outline(ExportScene(*single)), "M0 N0");
    // With a matrix of its own the draw information needs a node below the rep's.
    drawable.m_Placements[0].m_Matrix = VEK4x4Matrix::Scaling(2);
    EXPECT_EQ(Outline(ExportScene(*single)), "M0 N0 N1");
}

TEST_P(RepWalkTest, MakesNoNodesBelowABagThatDrawsItself) {
    const auto before = MakeMesh(), after = MakeMesh();
    const auto inner = MakeBag({after});
    const ScriptedDrawable& innerDrawable = ScriptedDrawable::On(*inner);
    const auto covering = MakeBag({before, inner});
    ScriptedDrawable::On(*covering);

    // Node 1 is what the covering bag draws, and node 2 is the bag, which lists neither of its
    // children. The last mesh also sits below that bag, yet it is written in full as node 3 for
    // the path outside it.
    EXPECT_EQ(Outline(ExportScene(*MakeBag({before, covering, after}))), "M0 M1 N1 M2 N023 N4");
    EXPECT_THAT(innerDrawable.m_Requests, IsEmpty());
}

TEST_P(RepWalkTest, FindsLightsBelowABagThatDrawsItself) {
    const auto covering = MakeBag({MakeMesh(), MakeBag({MakeLight()}), MakeMesh()});
    ScriptedDrawable::On(*covering);
    const Exported document = ExportScene(*covering);
    EXPECT_EQ(document["lightInstances"].Size(), 1u);
    // The light makes no node of its own. Nodes 1 and 2 list nothing, so the search for it adds no
    // second drawing of what node 0 already shows.
    EXPECT_EQ(Outline(document), "M0 N N N012 N3");
}

TEST_P(RepWalkTest, NeitherDoublesNorLosesASharedMeshThatFollowsSuchALight) {
    const auto before = MakeMesh(), after = MakeMesh();
    const auto covering = MakeBag({MakeLight(), before, after, after});
    ScriptedDrawable::On(*covering);
    // The covering bag, node 3, lists its own drawing and twice the bare node 2. Listing node 0
    // there would draw the first mesh twice, and the last mesh needs a geometry of its own at node
    // 4 instead of a reference to the bare node.
    EXPECT_EQ(Outline(ExportScene(*MakeBag({before, covering, after}))), "M0 M1 N N122 M2 N034 N5");
}

// Lights of a shared subtree take each path's matrix, inside a covering bag too, while its nodes are
// referred to or, inside that bag, left out.
TEST_P(RepWalkTest, WritesTheLightsOfASharedSubtreeForEveryPath) {
    const auto shared = MakeBag({MakeMesh(), MakeLight()});
    const auto covering = MakeBag({shared});
    ScriptedDrawable::On(*covering);
    const auto at = [](double x, std::initializer_list<Ref<VEKRep>> children) {
        return MakeBag(VEK4x4Matrix::Translation({x, 0, 0}), children);
    };
    const Exported document =
        ExportScene(*MakeBag({at(10, {shared}), at(20, {shared}), covering, at(30, {MakeBag({shared})})}));

    // The first path writes the shared bag as node 1, and nodes 2, 3 and 6 list it. The covering
    // bag, node 5, lists its own drawing alone.
    EXPECT_EQ(Outline(document), "M0 N0 N1 N1 M1 N4 N1 N6 N2357 N8");
    std::vector<double> places;
    for (const VisJSONValue& instance : document["lightInstances"].Elements())
        places.push_back(instance["matrix"][12].AsDouble());
    // In the order of the paths, each place is the translation plus the light's x: 10 + 1, 20 + 1,
    // 0 + 1 and 30 + 1.
    EXPECT_THAT(places, ElementsAre(11, 21, 1, 31));
    EXPECT_EQ(document["lights"].Size(), 4u);
}

// The paths reach the light through a bag that also holds many without lights.
TEST_P(RepWalkTest, WritesTheLightsOfAWideSharedSubtreeQuickly) {
    // Sixteen doublings make 65,536 paths to the one light. Looking through 10,000 bags without
    // lights on each path would take over 655 million visits, so the walk has to pass such
    // branches by.
    constexpr int kLevels = 16, kWidth = 10'000;
    const auto mesh = MakeMesh();
    Ref<VEKRep> top = MakeBag({MakeLight()});
    for (int child = 0; child < kWidth; ++child) top->AddChild(MakeBag({mesh}));
    for (int level = 0; level < kLevels; ++level) top = MakeBag({top, top});

    const Exported document = ExportScene(*top);
    EXPECT_EQ(document["lightInstances"].Size(), 1u << kLevels);
    // The count is the bags of the mesh, the 16 levels, and three more: the mesh, the bag with the
    // light and the root.
    EXPECT_EQ(document["nodes"].Size(), kWidth + kLevels + 3);
}

TEST_P(RepWalkTest, LeavesOutTheLightInstancesPastItsBudget) {
    Ref<VEKRep> top = MakeBag({MakeMesh(), MakeLight()});
    // Seventeen levels make 131,072 paths to the light, which is over the budget, while the 65,536
    // of the wide scene fit without a report.
    for (int level = 0; level < 17; ++level) top = MakeBag({top, top});
    const Exported document = ExportScene(*top);
    EXPECT_EQ(document["lightInstances"].Size(), RepWalk::kLightInstanceBudget);
    // Only light instances are cut. The mesh, its bag, 17 levels and the root are still there.
    EXPECT_EQ(document["nodes"].Size(), 20u);
    EXPECT_THAT(m_Reports.Messages(), ElementsAre(HasSubstr("too many light instances")));
    m_Reports.Take();
}

TEST_P(RepWalkTest, StopsBatchingOnceAMarkedBagRefuses) {
    const auto first = MakeMesh(), last = MakeMesh();
    const auto refusing = MakeBag({last});
    const ScriptedDrawable& firstDrawable = ScriptedDrawable::On(*first);
    const ScriptedDrawable& lastDrawable = ScriptedDrawable::On(*last);
    ScriptedDrawable::On(*refusing).m_Refuses = true;
    const auto scene = MakeBag({first, refusing});

    // One writer serves all three exports, because the request lists below depend on what it keeps
    // from one to the next.
    VEKExportTo4QVR writer;
    EXPECT_EQ(Outline(ExportScene(writer, *scene)), "M0 M1 N1 N02 N3");
    // Before this the refusal concerned the bag alone, and the mesh below it was still asked for
    // batched information. From a marked bag, a refusal also ends batching for what the walk
    // reaches afterwards.
    refusing->SetInheritanceMode(VEKInheritanceMode::kMayRefuseBatch);
    ExportScene(writer, *scene);
    ExportScene(writer, *scene);
    EXPECT_THAT(lastDrawable.m_Requests, ElementsAre(true, false, false));
    // This mesh comes ahead of the refusal, so the second export still asks it for batched
    // information. In the third the roads differ: one starts out batched again, the other stays
    // unbatched.
    EXPECT_THAT(firstDrawable.m_Requests, ElementsAre(true, true, ByRoad(true, false)));
}

TEST_P(RepWalkTest, PlacesLightsByTheirOwnAncestorsOnly) {
    // The zero scaling cannot be inverted, so a walk that undid matrices on the way back up would
    // spoil the lights in the later branches.
    const auto scene = MakeBag(VEK4x4Matrix::Translation({10, 0, 0}),
                               {MakeBag(VEK4x4Matrix::Scaling(0), {MakeMesh()}),
                                MakeBag(VEK4x4Matrix::Scaling(2), {MakeLight()}), MakeLight()});
    const Exported document = ExportScene(*scene);
    // The first light lies at 10 + 2 * 1 = 12, the second at 10 + 1 = 11.
    EXPECT_EQ(document["lightInstances"][0]["matrix"][12], 12);
    EXPECT_EQ(document["lightInstances"][1]["matrix"][12], 11);
}

TEST_P(RepWalkTest, PassesTheOutermostColourDownAndNotAcross) {
    const auto blue = [] { return MakeMesh(TriangleData(), nullptr, Colored(0, 0, 255)); };
    const Exported document = ExportScene(*MakeBag({
        Painting(Colored(255, 0, 0), MakeBag({Painting(Colored(0, 255, 0), blue()), blue()})),
        Painting(Colored(255, 0, 0), MakeLight()),
        blue(),
    }));
    // The outer red replaces the blue of the group even with a green set in between. That green
    // belongs to the mesh rep itself and goes on its node.
    EXPECT_EQ(ColorOf(document, 0), ParseJson("[1, 0, 0]"));
    EXPECT_EQ(ColorOf(document, 1), ParseJson("[1, 0, 0]"));
    // This mesh follows a red bag and a red light and keeps its blue, so a colour has to end with
    // its branch.
    EXPECT_EQ(ColorOf(document, 2), ParseJson("[0, 0, 1]"));
    EXPECT_EQ(MaterialOf(document, document["nodes"][0])["color"], ParseJson("[0, 1, 0]"));
    EXPECT_TRUE(!document["nodes"][1]["material"]);
}

TEST_P(RepWalkTest, PassesNoColourToThePointAndExtendedPools) {
    const auto rep = MakeSketched([](Sketch& sketch) {
        sketch.m_Info.m_PointPool = {{Colored(0, 255, 0), 5}};
        sketch.m_Info.m_ExtendedPool = {Colored(0, 0, 255)};
        sketch.AddTriangle().m_Material = {Pool::ePoint, 0};
        // A second element over assembly 0 gives the one geometry two groups, one for each pool.
        // The bag's red must reach neither.
        sketch.Draw(0).m_Material = {Pool::eExtended, 0};
    });
    const Exported document = ExportScene(*Painting(Colored(255, 0, 0), MakeBag({rep})));
    EXPECT_EQ(ColorOf(document, 0, 0), ParseJson("[0, 1, 0]"));
    EXPECT_EQ(ColorOf(document, 0, 1), ParseJson("[0, 0, 1]"));
}

TEST_P(RepWalkTest, PutsThePrevailingMaterialOnMeshNodes) {
    VEKGraphicAttributeSet bothSides;
    bothSides.SetDoubleSided(true);
    const auto doubleSided = MakeMesh();
    doubleSided->SetGraphicAttributeSet(bothSides);
    const Exported document = ExportScene(*MakeBag({
        Wearing(Shiny(1),
                MakeBag({Wearing(Shiny(2), MakeMesh()), Wearing(Shiny(3, 0), MakeMesh()), doubleSided})),
        MakeMesh(),
    }));
    const auto material = [&](int node) { return MaterialOf(document, document["nodes"][node]); };
    // Shiny(2) gives way to the bag's Shiny(1), while Shiny(3, 0) prevails by its lower layer.
    EXPECT_EQ(material(0)["shininess"], 1);
    EXPECT_EQ(material(0)["side"], 0);
    EXPECT_EQ(material(1)["shininess"], 3);
    EXPECT_EQ(material(2)["shininess"], 1);
    // The side follows the mesh's own set although the material comes from the bag.
    EXPECT_EQ(material(2)["side"], 2);
    EXPECT_TRUE(!material(3) && !material(4));
    EXPECT_TRUE(!Group(document, 0)["material"]);
}

TEST_P(RepWalkTest, PutsMaterialsOnGroupsWhenFacesHaveTheirOwn) {
    const auto face = MakeFace(MakeVertexBuffer(TriangleData()), {0, 1, 2});
    // Against the bag's layer 5, the first prevails as the face's own on an equal layer, and the
    // second gives way because 6 is higher.
    const VEKMaterialApplication strong = Shiny(2, 5), weak = Shiny(3, 6);
    const auto mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(face);
    mesh->AddGPWithMaterials(face, {}, {&strong});
    mesh->AddGPWithMaterials(face, {}, {&weak});
    const Exported document = ExportScene(*Wearing(Shiny(1, 5), MakeBag({mesh})));

    const auto material = [&](int group) { return MaterialOf(document, Group(document, 0, group)); };
    EXPECT_EQ(material(0)["shininess"], 1);
    EXPECT_EQ(material(0)["side"], 2);
    EXPECT_EQ(material(1)["shininess"], 2);
    EXPECT_EQ(material(1)["side"], 0);
    EXPECT_EQ(material(2)["shininess"], 1);
    // Once faces have materials of their own, the bag's can no longer go on the node and is
    // written group by group.
    EXPECT_TRUE(!document["nodes"][0]["material"]);
}

TEST_P(RepWalkTest, WalksAChainOfAnyDepth) {
    constexpr unsigned kDepth = 100'000;
    Ref<VEKRep> top = MakeMesh();
    for (unsigned i = 0; i < kDepth; ++i) top = MakeBag({top});
    // The mesh is node 0 and the bags are 1 to 100,000, so the root is 100,001. A walk that
    // recursed for each bag could run out of stack here.
    EXPECT_EQ(ExportScene(*top)["root"], kDepth + 1);
}

TEST_P(RepWalkTest, VisitsSharedSubtreesOnce) {
    Ref<VEKRep> top = MakeMesh();
    // The 64 doublings make 2^64 paths to the mesh, far too many to follow singly. What remains is
    // the mesh, 64 bags and the root.
    for (int level = 0; level < 64; ++level) top = MakeBag({top, top});
    EXPECT_EQ(ExportScene(*top)["nodes"].Size(), 66u);

    // The search for lights below a bag that draws itself must not follow every path either.
    ScriptedDrawable::On(*top);
    EXPECT_EQ(Outline(ExportScene(*top)), "M0 N0 N1");
}

// Each bag but the last paints the shared one a colour of its own; the last paints it the first's again.
TEST_P(RepWalkTest, FindsTheNodeOfALookAmongManyQuickly) {
    constexpr unsigned kLooks = 60'000;
    const auto shared = MakeBag();
    const auto top = MakeBag();
    const auto paint = [&](unsigned look) {
        // The low byte becomes red and the rest green. Green ends at 59,999 >> 8 = 234, so it fits
        // a byte and no two looks share a colour.
        top->AddChild(Painting(Colored(look & 0xFF, look >> 8, 0), MakeBag({shared})));
    };
    for (unsigned look = 0; look < kLooks; ++look) paint(look);
    paint(0);

    const Exported document = ExportScene(*top);
    // A copy of the shared bag and its painter for each look, the last painter, the top and the root.
    EXPECT_EQ(document["nodes"].Size(), 2 * kLooks + 3);
    // Look i writes the shared bag as node 2i and its painter as 2i + 1. The last painter is
    // therefore node 120,000, and it finds node 0 again.
    EXPECT_EQ(document["nodes"][2 * kLooks]["children"], ParseJson("[0]"));
}

RUN_ON_BOTH_ROADS(RepWalkTest);

TEST(PrevailingMaterial, IsTheLowerLayerThenTheCandidateOrTheMoreInherited) {
    // Layers decide first, whatever the inheritance: 1 beats 2 in the first two rows. On an equal
    // layer the candidate prevails, as in the third row, but on the default layer it must be
    // strictly more inherited, so 1 against 1 keeps the current one.
    const struct {
        std::uint32_t m_Inheritance, m_Layer, m_CurrentInheritance, m_CurrentLayer;
        bool m_CandidatePrevails;
    } cases[] = {
        {0, 1, 1, 2, true},
        {1, 2, 0, 1, false},
        {0, 1, 1, 1, true},
        {1, kDefaultLayer, 1, kDefaultLayer, false},
        {1, kDefaultLayer, 0, kDefaultLayer, true},
    };
    for (const auto& test : cases) {
        const VEKMaterialApplication candidate(nullptr, test.m_Inheritance, test.m_Layer);
        const VEKMaterialApplication current(nullptr, test.m_CurrentInheritance, test.m_CurrentLayer);
        // The result is one of the two pointers passed in, so comparing addresses is enough and
        // the applications need no material.
        EXPECT_EQ(PrevailingMaterialApplication(&candidate, &current),
                  test.m_CandidatePrevails ? &candidate : &current);
    }
}

}  // namespace
