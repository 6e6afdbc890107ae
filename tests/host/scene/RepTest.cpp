/*
 * Checks the scene graph: class casts, links between parents and children, material applications
 * and the packing of graphic attributes. A parent holds references to its children, while a
 * child's links to its parents do not keep those alive, so a parent that goes away has to take
 * itself out of its children's lists. The tests follow this through reference and parent counts,
 * and use graphs large enough to expose deep recursion.
 */
#include <gmock/gmock.h>

#include "support/CheckCapture.h"
#include "support/Meshes.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

TEST(Rep, ClassesAreToldApart) {
    const Ref<VEKRep> bag = MakeBag(), mesh = MakeMesh();
    EXPECT_EQ(RepCast<VEK3DBagRep>(bag.Get()), bag.Get());
    EXPECT_EQ(RepCast<VEK3DRep>(mesh.Get()), mesh.Get());
    EXPECT_FALSE(RepCast<VEKSurfacicRep>(bag.Get()));
    EXPECT_FALSE(RepCast<VEK3DBagRep>(static_cast<VEKRep*>(nullptr)));
    EXPECT_FALSE(VEK3DRep::MetaObject().IsAKindOf(VEK3DBagRep::MetaObject()));
}

TEST(Rep, SharedChildKnowsEachParentAndOutlivesThem) {
    const Ref<VEKRep> shared = MakeBag(), other = MakeBag();
    // A child may appear twice under one parent, and each appearance counts as a parent: shared
    // has first, first and second.
    Ref<VEKRep> first = MakeBag({shared, other, shared});
    const Ref<VEKRep> second = MakeBag({shared});
    EXPECT_EQ(shared->GetParentCount(), 3u);
    EXPECT_EQ(shared->GetParent(2), second.Get());
    EXPECT_FALSE(shared->GetParent(3));

    // One call removes one appearance, and it is the later one: shared, other, shared becomes
    // shared, other.
    EXPECT_TRUE(first->RemoveChild(*shared));
    EXPECT_THAT(first->GetChildren(), ElementsAre(shared.Get(), other.Get()));
    EXPECT_FALSE(second->RemoveChild(*other));

    // This was the only reference to that parent, so it is destroyed and its remaining link
    // disappears from shared. The two references left are the variable here and the entry in
    // second.
    first = nullptr;
    EXPECT_EQ(shared->GetParentCount(), 1u);
    EXPECT_EQ(shared->GetParent(), second.Get());
    EXPECT_EQ(shared->GetReferenceCount(), 2u);
    EXPECT_FALSE(other->GetParent());
}

TEST(Rep, CyclesAndNullChildrenAreRefused) {
    const Ref<VEKRep> leaf = MakeBag();
    const Ref<VEKRep> top = MakeBag({MakeBag({leaf})});
    CheckCapture checks;
    // top already reaches leaf through the bag between them, so this link would close a loop of
    // references that could not be released.
    EXPECT_FALSE(leaf->AddChild(top));
    EXPECT_FALSE(top->AddChild(top));
    EXPECT_FALSE(top->AddChild(nullptr));
    EXPECT_THAT(checks.Take(), SizeIs(3));
    EXPECT_TRUE(leaf->AddChild(MakeBag({MakeBag()})));
    // A second path to the same child is no cycle, so top may hold leaf directly as well as
    // through the bag.
    EXPECT_TRUE(top->AddChild(leaf));
}

TEST(Rep, OrderSurvivesRemovalsAmongVeryManyChildren) {
    const Ref<VEKRep> parent = MakeBag();
    for (int count = 0; count < 100'000; ++count) parent->AddChild(MakeBag());
    const std::vector<VEKRep*> all = parent->GetChildren();

    std::vector<VEKRep*> kept;
    for (std::size_t position = 0; position < all.size(); ++position) {
        // Keeps positions 7, 1007 and so on up to 99007, which makes 100.
        if (position % 1000 == 7) {
            kept.push_back(all[position]);
        } else {
            // Only the parent holds these bags, so a removed one is destroyed and its pointer in
            // all must not be used again.
            ASSERT_TRUE(parent->RemoveChild(*all[position]));
        }
    }
    EXPECT_EQ(parent->GetChildCount(), 100u);
    EXPECT_EQ(parent->GetChildren(), kept);
    for (const VEKRep* child : kept) ASSERT_TRUE(parent->RemoveChild(*child));
    EXPECT_THAT(parent->GetChildren(), IsEmpty());
}

TEST(Rep, ReleasingADeepChainKeepsTheStackAndWhatOthersHold) {
    Ref<VEKRep> top = MakeBag();
    Ref<VEKRep> middle;
    VEKRep* last = top.Get();
    for (int depth = 0; depth < 200'000; ++depth) {
        const Ref<VEKRep> next = MakeBag();
        last->AddChild(next);
        // Adding the same child twice makes the release deal with two links to it at every level.
        last->AddChild(next);
        last = next.Get();
        if (depth == 100'000) middle = next;
    }
    // This releases about 100,000 nested levels, and a destructor that called itself for the
    // children would need as many stack frames. The release has to stop at middle, which is still
    // held here and keeps its own children.
    top = nullptr;
    EXPECT_EQ(middle->GetParentCount(), 0u);
    EXPECT_EQ(middle->GetChildCount(), 2u);
}

TEST(Rep, KeepsCopiesOfApplicationsAndPrefersOneWithAMaterial) {
    const Ref<VEKGraphicMaterial> material = MakeRef<VEKGraphicMaterial>();
    VEKMaterialApplication application(material.Get());
    const Ref<VEKSurfacicRep> mesh = MakeMesh();
    // An application without a material counts as an application but yields no graphic material.
    mesh->AddMaterialApplication({});
    EXPECT_TRUE(mesh->GetMaterialApplication());
    EXPECT_FALSE(mesh->GetGraphicMaterial());

    mesh->AddMaterialApplication(application);
    // The mesh keeps its own copy, so the new layer does not reach it.
    application.SetLayer(3);
    EXPECT_EQ(mesh->GetGraphicMaterial(), material.Get());
    EXPECT_EQ(mesh->GetMaterialApplication()->GetLayer(), VEKMaterialApplication::kDefaultLayer);
    EXPECT_FALSE(mesh->HasFaceMaterials());
    EXPECT_TRUE(MakeMesh(TriangleData(), &application)->HasFaceMaterials());

    // With layer 3 this application no longer equals the stored copy, so there is nothing to
    // remove. The next line passes the stored one, which is the one with the material.
    EXPECT_FALSE(mesh->RemoveMaterialApplication(application));
    EXPECT_TRUE(mesh->RemoveMaterialApplication(*mesh->GetMaterialApplication()));
    EXPECT_FALSE(mesh->GetGraphicMaterial());
}

TEST(GraphicAttributeSet, FieldsLandOnTheirBits) {
    VEKGraphicAttributeSet attributes;
    EXPECT_EQ(attributes, VEKGraphicAttributeSet(0xFD040400, 0x000000FF));
    attributes.SetHidden(true);
    attributes.SetDoubleSided(true);
    attributes.SetTransparent(true);
    attributes.SetLineWidth(55);
    attributes.SetColor(0x11, 0x22, 0x33);
    attributes.SetAlpha(0x44);
    // The second word holds red, green, blue and alpha from the highest byte down: 0x11, 0x22,
    // 0x33 and 0x44 make 0x11223344.
    EXPECT_EQ(attributes, VEKGraphicAttributeSet(0xFF0774A8, 0x11223344));

    VEKGraphicAttributeSet child;
    // The first word of this parent is still the default, which says that no colour was set, so
    // the 0x12345678 beside it is ignored.
    child.InheritColor(VEKGraphicAttributeSet(0xFD040400, 0x12345678));
    EXPECT_EQ(child, VEKGraphicAttributeSet());
    // This parent did set a colour. The child takes it and the mark for it, 0xFD becoming 0xFF,
    // but not the hidden, double-sided, transparent or line width settings.
    child.InheritColor(attributes);
    EXPECT_EQ(child, VEKGraphicAttributeSet(0xFF040400, 0x11223344));
}

}  // namespace
