/*
 * Checks the defaults of a material, and that copying its application shares material and textures
 * while settings stay separate. Values are set and read through the static functions of
 * Operations, since the application is changed from outside.
 */
#include <gtest/gtest.h>

#include "host/material/VEKMaterialApplicationOperations.h"
#include "support/TestImages.h"

namespace {

using Operations = VEKMaterialApplicationOperations;

TEST(MaterialApplication, CopySharesMaterialAndTexturesButChangesAlone) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    const IVisTexturePtr lightMap = MakeTexture();
    auto original = MakeRef<VEKMaterialApplication>(material.Get(), VEKMaterialApplication::kInherited, 7u);
    Operations::SetChannelTexture(*original, VisUVSlot::eLightMap, lightMap);
    Operations::SetExplicitMapping(*original, VisUVSlot::eLightMap, "second");

    VEKMaterialApplication copy = *original;
    EXPECT_TRUE(copy == *original);
    // Setting 0 differs from not setting at all: the original still reports nullopt.
    Operations::SetPropertyValue(copy, VisApplicationProperty::eLightMapMode, 0);
    EXPECT_FALSE(copy == *original);
    EXPECT_EQ(Operations::GetPropertyValue(*original, VisApplicationProperty::eLightMapMode), std::nullopt);

    // Releasing the original shows that the copy holds its own references. Two remain on the
    // material, from `material` and from `copy`.
    original = nullptr;
    EXPECT_EQ(material->GetReferenceCount(), 2u);
    EXPECT_EQ(copy.GetGraphicMaterial(), material.Get());
    EXPECT_EQ(copy.GetLayer(), 7u);
    EXPECT_EQ(Operations::GetChannelTexture(copy, VisUVSlot::eLightMap), lightMap);
    EXPECT_EQ(Operations::GetExpliciteMappingInfo(copy, VisUVSlot::eLightMap), "second");
    // A slot that was never set gives a null texture and an empty mapping name.
    EXPECT_FALSE(Operations::GetChannelTexture(copy, VisUVSlot::eDefault));
    EXPECT_EQ(Operations::GetExpliciteMappingInfo(copy, VisUVSlot::eDefault), "");
}

// A colour read from a document and written again must come out as it went in.
TEST(GraphicMaterial, ScalesItsColoursByOneUntilToldOtherwise) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    using enum VEKCoefficientKind;
    for (const VEKCoefficientKind kind : {eAmbient, eDiffuse, eSpecular}) {
        EXPECT_EQ(material->GetCoefficient(kind), 1.0f) << static_cast<int>(kind);
    }
    // Transparency is the exception among the coefficients checked here and starts at 0, so a new
    // material is opaque.
    EXPECT_EQ(material->GetCoefficient(eTransparency), 0.0f);
    EXPECT_EQ(material->GetMatType(), eClassicMaterial);
    EXPECT_FALSE(material->GetTextureImage());
}

}  // namespace
