/*
 * Sends scenes in which one mesh or bag stands under several parents through a write and a read,
 * and compares what arrives bay by bay. A table holds, for each scene, a function that builds it,
 * the lines expected from DescribeBays and the number of different meshes. The test builds the
 * scene anew for each carrier, passes it to Travel, and turns the result into lines for looks and
 * lights and into a set of mesh addresses. Light lines count from version 3.1, and captured checks
 * are judged once, after the whole table, from 3.2.
 */
#include <gmock/gmock.h>

#include <functional>
#include <set>
#include <sstream>

#include "host/scene/VEK3DLightSourceRep.h"
#include "roundtrip/Picture.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "support/Meshes.h"
#include "writer/ScriptedDrawable.h"

namespace {

using testing::IsEmpty;

// The instances stand in these bays: at x = 0, 100 and 200.
const VEK4x4Matrix kNested = VEK4x4Matrix::Translation({100, 0, 0});
// Both matrices just translate, kMirrored too: a light at (1, 0, 0) arrives at (101, 0, 0) or
// (201, 0, 0).
const VEK4x4Matrix kMirrored = VEK4x4Matrix::Translation({200, 0, 0});

// A blue triangle, and a bag that holds one with a point light at (1, 0, 0).
Ref<VEKRep> MakeBlueMesh() {
    return MakeMesh(TriangleData(), nullptr, Colored(0, 0, 255));
}

Ref<VEKRep> MakeLitBag() {
    return MakeBag(
        {MakeBlueMesh(), VEK3DLightSourceRep::CreateRep(VEKLightSourceType::ePositional,
                                                        VEKLightSourceMode::eModel, {1, 0, 0}, {0, 0, 1})});
}

// A bag in the third bay whose drawable draws its subtree as one grey triangle.
Ref<VEKRep> Covering(const Ref<VEKRep>& child) {
    const Ref<VEKRep> bag = MakeBag(kMirrored, {child});
    // The child stays a real child of the bag, so its light is still expected at 1 + 200 = 201,
    // while its blue triangle gives way to the grey one.
    ScriptedDrawable::On(*bag, {[](Sketch& sketch) {
        sketch.m_Info.m_AttributePool = {Colored(9, 9, 9)};
        sketch.AddTriangle().m_Material = {vMaterialCode::Pool::eAttributes, 0};
    }});
    return bag;
}

// The looks of each bay and a line for each of its lights, as "bay: shininess 2", "bay: color 0 0 255 255" or
// "bay: light 1 0 0".
std::multiset<std::string> DescribeBays(const Picture& picture, bool withLights) {
    // A multiset keeps duplicates, so a bay that arrives twice does not compare equal to one that
    // arrives once.
    std::multiset<std::string> bays;
    const auto add = [&](const std::string& name, const std::string& what, auto first, auto last) {
        std::ostringstream line;
        line << name.substr(0, name.find('/')) << ": " << what;
        for (auto number = first; number != last; ++number) line << ' ' << *number;
        bays.insert(line.str());
    };
    for (const auto& [name, numbers] : picture) {
        // The shininess is the last number of the entry, which must therefore not be empty.
        if (name.ends_with("/material/phong")) add(name, "shininess", numbers.end() - 1, numbers.end());
        if (name.ends_with("/faces/color")) add(name, "color", numbers.begin(), numbers.end());
        if (!withLights || !name.ends_with("/light/position")) continue;
        // Positions lie in one flat list, three numbers a light: six numbers give two lines.
        for (auto light = numbers.begin(); light + 3 <= numbers.end(); light += 3) {
            add(name, "light", light, light + 3);
        }
    }
    return bays;
}

// Visits the tree depth first and gathers addresses, so a rep reached through two parents counts
// once.
void CollectMeshes(const VEKRep& rep, std::set<const VEKRep*>& meshes) {
    if (RepCast<VEKSurfacicRep>(&rep)) meshes.insert(&rep);
    for (const VEKRep* child : rep.GetChildren()) CollectMeshes(*child, meshes);
}

struct InstanceCase {
    const char* m_Name;
    std::function<Ref<VEKRep>()> m_MakeScene;
    // Written for versions with lights; the test drops the light lines for older ones.
    std::multiset<std::string> m_Bays;
    std::size_t m_Meshes;  // Different reps: instances of one look share theirs.
};

const InstanceCase kCases[] = {
    {"red and none",
     [] {
         const auto mesh = MakeBlueMesh();
         return MakeBag({Wearing(Shiny(1), MakeBag({mesh})), MakeBag(kNested, {mesh})});
     },
     {"instance: shininess 1", "nested instance: color 0 0 255 255"},
     2},
    {"red and blue",
     [] {
         const auto mesh = MakeBlueMesh();
         return MakeBag({Wearing(Shiny(1), MakeBag({mesh})), Wearing(Shiny(2), MakeBag(kNested, {mesh}))});
     },
     {"instance: shininess 1", "nested instance: shininess 2"},
     2},
    {"two inherited colours",
     [] {
         // The bag is shared here, not just the mesh, and the colour from above must win over the
         // mesh's own blue in both bays.
         const auto shared = MakeBag({MakeBlueMesh()});
         return MakeBag({Painting(Colored(255, 0, 0), MakeBag({shared})),
                         Painting(Colored(0, 255, 0), MakeBag(kNested, {shared}))});
     },
     {"instance: color 255 0 0 255", "nested instance: color 0 255 0 255"},
     2},
    {"a shared bag with a light",
     [] {
         // The look is the same in both bays, so one mesh is enough, though the light must arrive
         // twice, at x = 1 and x = 101.
         const auto shared = MakeLitBag();
         return MakeBag({MakeBag({shared}), MakeBag(kNested, {shared})});
     },
     {"instance: color 0 0 255 255", "instance: light 1 0 0", "nested instance: color 0 0 255 255",
      "nested instance: light 101 0 0"},
     1},
    {"a bag under a covering bag, then outside it",
     [] {
         const auto shared = MakeLitBag();
         return MakeBag({Covering(shared), MakeBag(kNested, {shared})});
     },
     {"mirrored instance: color 9 9 9 255", "mirrored instance: light 201 0 0",
      "nested instance: color 0 0 255 255", "nested instance: light 101 0 0"},
     2},
    {"a bag outside a covering bag, then under it",
     [] {
         // The same lines as in the case before, with the order turned round: how the shared bag
         // is met first must not settle how it comes out the second time.
         const auto shared = MakeLitBag();
         return MakeBag({MakeBag(kNested, {shared}), Covering(shared)});
     },
     {"mirrored instance: color 9 9 9 255", "mirrored instance: light 201 0 0",
      "nested instance: color 0 0 255 255", "nested instance: light 101 0 0"},
     2},
    // Each bag keeps a copy of the application, so only the material is the same.
    {"one material on both",
     [] {
         const auto mesh = MakeBlueMesh();
         const VEKMaterialApplication red = Shiny(1);
         return MakeBag({Wearing(red, MakeBag({mesh})), Wearing(red, MakeBag(kNested, {mesh}))});
     },
     {"instance: shininess 1", "nested instance: shininess 1"},
     1},
};

class InstanceRoundTrip : public testing::TestWithParam<Trip> {
protected:
    CheckCapture m_Checks;
};

TEST_P(InstanceRoundTrip, EachInstanceKeepsItsLookAndItsLights) {
    const bool hasLights = GetParam().m_Version >= 3.1f;
    for (const InstanceCase& test : kCases) {
        for (const Carrier carrier : {Carrier::eZip, Carrier::ePackedMemory}) {
            SCOPED_TRACE(testing::Message() << test.m_Name << ", carrier " << static_cast<int>(carrier));
            Trip trip = GetParam();
            trip.m_Carrier = carrier;
            const Scene arrived = Travel({test.m_MakeScene()}, trip);
            // A fatal stop, since the root is dereferenced below.
            ASSERT_TRUE(arrived.m_spRoot);

            std::multiset<std::string> expected;
            for (const std::string& bay : test.m_Bays) {
                if (hasLights || bay.find(": light") == std::string::npos) expected.insert(bay);
            }
            EXPECT_EQ(DescribeBays(TakePicture(arrived), hasLights), expected);
            std::set<const VEKRep*> meshes;
            CollectMeshes(*arrived.m_spRoot, meshes);
            EXPECT_EQ(meshes.size(), test.m_Meshes);
        }
    }
    // Earlier versions may raise checks on the way, and nothing is asserted about them.
    if (GetParam().m_Version >= 3.2f) {
        EXPECT_THAT(m_Checks.Take(), IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Trips, InstanceRoundTrip, testing::ValuesIn(ListRoadPairs({2.3f, 3.0f, 3.1f, 3.2f})),
                         testing::PrintToStringParamName());

}  // namespace
