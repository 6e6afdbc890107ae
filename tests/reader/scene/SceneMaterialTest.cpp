/*
 * Checks how material, texture and light map entries turn into attribute words, graphic materials
 * and material applications. Most tests put entries into the fixture's lists, open the document
 * and inspect the node or face that names the entry. Where the two roads differ, ByRoad states the
 * template's result first and the streamer's second. Two environment variables also steer the
 * outcome and are cached within a process, so the tests that vary them do their opening in a child
 * process and pass the result back as its exit code. The last test calls the loaders for materials
 * and textures directly, without building a tree.
 */
#include <cstdlib>
#include <optional>

#include "SceneTest.h"
#include "VEK4QVRReader.h"
#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VEKTexturePixelImage.h"
#include "reader/BasicAppearance.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Operations = VEKMaterialApplicationOperations;
using Reports = std::vector<std::string>;

class SceneMaterials : public SceneTest {
protected:
    // Replaces the material and node lists but keeps textures and images, so AddTexture has to run
    // before this. The tree is a temporary that dies with the return statement, and ShareRef takes
    // the reference that lets the material outlive it. The result can be null.
    Ref<VEKGraphicMaterial> OpenMaterial(const std::string& entry) {
        m_Materials = {entry};
        m_Nodes = {Group({}, R"("material": 0,)")};
        return ShareRef(Open()->GetGraphicMaterial());
    }

    // Reads the attributes from a face, not from the node. "visible" is set because the template
    // would otherwise hide the face, and word 0 would then differ between the roads. The set is
    // returned by value because the mesh is gone afterwards, and at(0) throws if the mesh has no
    // face.
    VEKGraphicAttributeSet OpenAttributes(const std::string& members) {
        m_Materials = {R"({"visible": true, )" + members + "}"};
        return ToVector(OpenMesh({AddTriangle(R"("graphicAttributes": 0,)")})->GetFaces()).at(0).m_Attributes;
    }
};

// Null means either that the node has no material application or that its application has no light
// map, so callers need not tell these apart.
IVisTexturePtr LightMapOf(const VEKRep& rep) {
    const VEKMaterialApplication* application = rep.GetMaterialApplication();
    return application ? Operations::GetChannelTexture(*application, VisUVSlot::eLightMap) : nullptr;
}

TEST_P(SceneMaterials, BasicKeysBecomeAttributeWords) {
    struct Case {
        const char* m_Members;
        std::uint32_t m_Word0, m_Word1;
    };
    // The line width shows as one hex digit of word 0, and only for LineBasic: 3.9 is cut to 3 and
    // gives 0xFD043430. The widths 56, -1 and 1e30 all fall back to 1. The range has to be tested
    // before the conversion, since casting 1e30 to an integer is undefined.
    for (const Case& test : std::initializer_list<Case>{
             {R"("type": "MeshBasic", "color": [1, 0.5, 0], "opacity": 0.5)", 0xFF040430, 0xFF7F007F},
             {R"("type": "MeshBasic", "color": [1.2, -0.2, 1e30], "opacity": 1.5)", 0xFF040430, 0xFF00FFFF},
             {R"("type": "MeshBasic", "color": [0, 0, 0], "opacity": -1)", 0xFF040430, 0x00000000},
             {R"("type": "MeshBasic", "color": [0, 0, 0], "transparent": true)", 0xFF0404B0, 0x000000B3},
             {R"("type": "MeshBasic", "opacity": 0.5, "transparent": true)", 0xFD0404B0, 0x000000B3},
             {R"("type": "MeshBasic", "lineWidth": 3)", 0xFD040430, 0xFF},
             {R"("type": "LineBasic", "lineWidth": 3.9)", 0xFD043430, 0xFF},
             {R"("type": "LineBasic", "lineWidth": 56)", 0xFD041430, 0xFF},
             {R"("type": "LineBasic", "lineWidth": -1)", 0xFD041430, 0xFF},
             {R"("type": "LineBasic", "lineWidth": 1e30)", 0xFD041430, 0xFF}}) {
        VEKGraphicAttributeSet attributes = OpenAttributes(test.m_Members);
        attributes.SetDoubleSided(false);  // The roads differ in their default.
        EXPECT_EQ(attributes.GetWord0(), test.m_Word0) << test.m_Members;
        EXPECT_EQ(attributes.GetWord1(), test.m_Word1) << test.m_Members;
    }
}

// The float nearest to value / 255 can lie just below it, so simply cutting off the product with
// 255 could give value - 1. Rounding to the nearest integer is no way out, because the case above
// needs 0.5 to give 127 and not 128. This is a plain TEST, as it calls the conversion directly and
// involves no road.
TEST(BasicAppearance, AByteWrittenAsAFractionComesBackUnchanged) {
    for (int value = 0; value <= 255; ++value) {
        BasicAppearance appearance;
        appearance.m_Color = VEKMathVectorf(static_cast<float>(value / 255.0), 0, 0);
        VEKGraphicAttributeSet attributes;
        FillGraphicAttributes(attributes, appearance);
        EXPECT_EQ(attributes.GetRed(), value);
    }
}

// Transparency is one minus the opacity, so 0.25 gives 0.75, and an opacity of 1.2 is clamped and
// gives 0. The roads disagree on the diffuse color only when "color" and "diffuse" are both
// present.
TEST_P(SceneMaterials, PhongColorsAndCoefficients) {
    const auto material = OpenMaterial(R"({"type": "Phong", "ambient": [0, 0, 0.25], "specular": [0, 0.5, 0],
        "color": [1, 0, 0], "diffuse": [0, 0, 1], "opacity": 0.25, "shininess": 8})");
    EXPECT_THAT(material->GetColor(VEKColorKind::eAmbient), ElementsAre(0, 0, 0.25));
    EXPECT_THAT(material->GetColor(VEKColorKind::eSpecular), ElementsAre(0, 0.5, 0));
    EXPECT_EQ(material->GetColor(VEKColorKind::eDiffuse), ByRoad<VEKMaterialColor>({1, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(material->GetCoefficient(VEKCoefficientKind::eTransparency), 0.75f);
    EXPECT_EQ(material->GetCoefficient(VEKCoefficientKind::eShininess), 8);
    EXPECT_TRUE(material->GetMaterialPropertiesActivation());

    const auto other = OpenMaterial(R"({"type": "Phong", "diffuse": [0, 1, 0], "opacity": 1.2})");
    EXPECT_THAT(other->GetColor(VEKColorKind::eDiffuse), ElementsAre(0, 1, 0));
    EXPECT_EQ(other->GetCoefficient(VEKCoefficientKind::eTransparency), 0);
}

TEST_P(SceneMaterials, PhongTextures) {
    // Texture 0 states its wrapping and filters. Texture 1 states none, so it shows the defaults
    // of each road.
    AddTexture(R"("uWrap": "CLAMP_TO_EDGE", "vWrap": "MIRRORED_REPEAT", "magFilter": "LINEAR",
                  "minFilter": "LINEAR_MIPMAP_LINEAR",)");
    AddTexture();
    auto material = OpenMaterial(R"({"type": "Phong", "diffuseMap": 0})");
    EXPECT_TRUE(material->GetTextureImage());
    EXPECT_EQ(material->GetMappingFunction(), VEKMappingFunction::eCoordinates);
    EXPECT_EQ(material->GetTextureWrapping(VEKTextureAxis::eU), VEKTextureWrap::eClampToEdge);
    EXPECT_EQ(material->GetTextureWrapping(VEKTextureAxis::eV), VEKTextureWrap::eMirroredRepeat);
    EXPECT_EQ(material->GetTextureFilter().m_Magnification, VEKTextureFilter::eLinear);
    EXPECT_EQ(material->GetTextureFilter().m_Minification, VEKTextureFilter::eLinearMipMapLinear);

    material = OpenMaterial(R"({"type": "Phong", "envMap": 1})");
    EXPECT_EQ(material->GetMappingFunction(), VEKMappingFunction::eEnvironment);
    EXPECT_EQ(material->GetTextureFilter().m_Minification,
              ByRoad(VEKTextureFilter::eNearestMipMapNearest, VEKTextureFilter::eNearest));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());

    // With both maps, the wrapping comes from texture 0 on either road, but the template switches
    // the mapping to the environment while the streamer keeps coordinates and reports the second
    // map.
    material = OpenMaterial(R"({"type": "Phong", "diffuseMap": 0, "envMap": 1})");
    EXPECT_EQ(material->GetTextureWrapping(VEKTextureAxis::eU), VEKTextureWrap::eClampToEdge);
    EXPECT_EQ(material->GetMappingFunction(),
              ByRoad(VEKMappingFunction::eEnvironment, VEKMappingFunction::eCoordinates));
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"envMap < 0"}));

    // Only textures 0 and 1 exist. The material itself is still made, just without an image.
    EXPECT_FALSE(OpenMaterial(R"({"type": "Phong", "diffuseMap": 7})")->GetTextureImage());
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"texJSON.IsObject()"}));
}

TEST_P(SceneMaterials, AnImageThatCannotBeDecodedIsReported) {
    const std::string junk = "not a picture";
    m_Textures = {R"({"image": 0})"};
    // The offset is the payload's size before the junk is appended, so the range covers exactly
    // those 13 bytes. Appending first would point past the end.
    m_Images = {R"({"format": "png", "binary": 0, "byteOffset": )" + std::to_string(m_Payload.size()) +
                R"(, "byteLength": )" + std::to_string(junk.size()) + "}"};
    m_Payload += junk;
    EXPECT_FALSE(OpenMaterial(R"({"type": "Phong", "diffuseMap": 0})")->GetTextureImage());
    // Both roads report here, unlike in most tests. Expressions and Messages look at the same
    // reports, so Take must not come between them.
    EXPECT_EQ(m_Checks.Expressions(), ByRoad<Reports>({"0"}, {"0", "pxImg", "tex"}));
    EXPECT_THAT(m_Checks.Messages(), testing::Contains("An image cannot be decoded"));
}

TEST_P(SceneMaterials, OnlyTheTemplateSharesAMaterialBetweenANodeAndAFace) {
    m_Materials = {R"({"type": "Phong"})"};
    const auto mesh =
        OpenMesh({AddTriangle(R"("material": 0,)"), AddTriangle(R"("material": 0,)")}, R"("material": 0,)");
    ASSERT_EQ(mesh->GetFaces().size(), 2u);
    // The two faces share one material on either road. Only the comparison with the mesh's own
    // material depends on the road.
    const VEKGraphicMaterial* ofFace = mesh->GetFaces()[0].GetMaterialApplication()->GetGraphicMaterial();
    EXPECT_EQ(mesh->GetFaces()[1].GetMaterialApplication()->GetGraphicMaterial(), ofFace);
    EXPECT_EQ(mesh->GetGraphicMaterial() == ofFace, ByRoad(true, false));
}

TEST_P(SceneMaterials, PhysicalEntriesGoThroughTheMaterialModels) {
    // In the second entry the type inside the extension decides, not the outer "Phong". The
    // expected type holds while the switch for physical materials is not set, see
    // ThePhysicalSwitchIsReadForTheFirstMaterial.
    for (const char* entry :
         {R"({"type": "Physical"})",
          R"({"type": "Phong", "extensions": {"EXT_Material_PBR": {"type": "Physical"}}})"}) {
        const auto material = OpenMaterial(entry);
        ASSERT_TRUE(material) << entry;
        EXPECT_EQ(material->GetMatType(), OmbraMaterial) << entry;
    }
}

TEST_P(SceneMaterials, ANodesLightMapJoinsItsMaterial) {
    AddTexture();
    m_Materials = {R"({"type": "Phong"})"};
    const std::string lit = Mesh({AddTriangle()}, R"("material": 0, "lightmaps": [0],)");
    // Nodes 1 and 2 have the same text, node 3 has the material without a light map, and node 4
    // has a light map without a material.
    m_Nodes = {Group({1, 2, 3, 4}), lit, lit, Mesh({0}, R"("material": 0,)"),
               Mesh({0}, R"("lightmaps": [0],)")};
    const auto root = Open();

    const VEKRep& first = Child(*root, 0);
    ASSERT_EQ(first.GetMaterialApplications().size(), 1u);
    EXPECT_TRUE(first.GetGraphicMaterial());
    EXPECT_TRUE(LightMapOf(first));
    EXPECT_EQ(Operations::GetExpliciteMappingInfo(*first.GetMaterialApplication(), VisUVSlot::eLightMap),
              VEKVisTextureCoordinateSet::s_ExternalTCSet0.Utf8());
    EXPECT_EQ(LightMapOf(Child(*root, 1)) == LightMapOf(first), ByRoad(true, false));
    // The light map of the first two nodes must not leak into another node through the material
    // they have in common.
    EXPECT_FALSE(LightMapOf(Child(*root, 2)));
    EXPECT_EQ(LightMapOf(Child(*root, 3)) != nullptr, ByRoad(true, false));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());

    // With version 3.0 the streamer no longer gives the node its light map, while the template
    // still does.
    m_Header = R"("version": " 3.0")";
    EXPECT_EQ(LightMapOf(Child(*Open(), 0)) != nullptr, ByRoad(true, false));
}

TEST_P(SceneMaterials, OnTheTemplateEveryMeshBelowAMaterialGetsItsLightMap) {
    AddTexture();
    m_Materials = {R"({"type": "Phong", "lightMap": 0})"};
    // Node 1 carries the material for meshes 2 and 3, which name none. Mesh 4 stands outside that
    // group and names the same material itself.
    m_Nodes = {Group({1, 4}), Group({2, 3}, R"("material": 0,)"), Mesh({AddTriangle()}), Mesh({0}),
               Mesh({0}, R"("material": 0,)")};
    const auto root = Open();
    const VEKRep& group = Child(*root, 0);
    ASSERT_TRUE(group.GetGraphicMaterial());
    EXPECT_EQ(Child(*root, 1).GetMaterialApplications().size(), 1u);
    for (const VEKRep* mesh : {&Child(group, 0), &Child(group, 1), &Child(*root, 1)}) {
        EXPECT_EQ(LightMapOf(*mesh) != nullptr, ByRoad(true, false));
        if (LightMapOf(*mesh)) {
            // The light map arrives together with the material, so a mesh that names nothing still
            // ends up with the group's material object.
            EXPECT_EQ(mesh->GetGraphicMaterial(), group.GetGraphicMaterial());
        }
    }
}

TEST_P(SceneMaterials, ANodesLightMapReplacesTheInheritedOneOnlyOnTheMaterialItNames) {
    AddTexture();
    m_Materials = {R"({"type": "Phong", "lightMap": 0})"};
    const std::string lit = R"("lightmaps": [0],)", named = R"("material": 0,)";
    // Mesh 1 has only a light map, mesh 2 names the material as well, and mesh 4 gets the material
    // from group 3. The node's light map and the material's both use texture 0, so only the
    // addresses of the texture objects tell them apart.
    m_Nodes = {Group({1, 2, 3}), Mesh({AddTriangle()}, lit), Mesh({0}, named + lit), Group({4}, named),
               Mesh({0}, lit)};
    const auto root = Open();
    const IVisTexturePtr ofNodes = LightMapOf(Child(*root, 0));
    EXPECT_EQ(LightMapOf(Child(*root, 1)) == ofNodes, ByRoad(true, false));
    EXPECT_EQ(Child(*root, 1).GetMaterialApplications().size(), 1u);

    const VEKRep& below = Child(Child(*root, 2), 0);
    // Mesh 4 does not name the material, so its own light map gives way to the one that the
    // inherited material brings.
    EXPECT_EQ(below.GetGraphicMaterial() && LightMapOf(below) != ofNodes, ByRoad(true, false));
    EXPECT_EQ(LightMapOf(below) != nullptr, ByRoad(true, false));
    EXPECT_EQ(m_Checks.Take(), ByRoad<std::vector<std::string>>({"cachedMat"}, {}));
}

// Both switches are read once, so each case runs in a new process that starts with its environment.
TEST_P(SceneMaterials, TheLightMapModeIsReadWhenTheLibraryLoads) {
    // This style starts the test program again for each death test, so the library loads anew and
    // sees the variable. The "fast" style only forks, and the child would keep the value that is
    // already cached.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AddTexture();
    m_Materials = {R"({"type": "Phong"})"};
    // An exit code cannot be negative, so everything is shifted by one: a missing property, -1,
    // leaves as 0, mode 0 as 1 and mode 1 as 2.
    const auto modePlusOne = [this] {
        const auto mesh = OpenMesh({AddTriangle()}, R"("material": 0, "lightmaps": [0],)");
        const auto property = VisApplicationProperty::eLightMapMode;
        return Operations::GetPropertyValue(*mesh->GetMaterialApplication(), property).value_or(-1) + 1;
    };
    for (const auto& test : {std::pair<const char*, int>{nullptr, -1}, {"no", 0}, {"-3", 1}}) {
        // The variable has to be in place before EXPECT_EXIT, because the child process inherits
        // its environment when it starts.
        const ScopedEnv mode("4QVR_LightMapMode", test.first);
        EXPECT_EXIT(std::_Exit(modePlusOne()), testing::ExitedWithCode(test.second + 1), "");
    }
}

TEST_P(SceneMaterials, ThePhysicalSwitchIsReadForTheFirstMaterial) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto typeOfPhysical = [this] {
        // Unlike the light map mode, this switch is read at the first material, so setting it
        // inside the child is early enough. The child is needed because an earlier test may
        // already have made a material in this process.
        const ScopedEnv physical("_4QVR_USE_PHYSICALMATERIAL", "");
        return OpenMaterial(R"({"type": "Physical"})")->GetMatType();
    };
    EXPECT_EXIT(std::_Exit(typeOfPhysical()), testing::ExitedWithCode(ePhysicalMaterial), "");
}

// The template road reads the switch afresh for each entry, so an entry may come in either form.
TEST_P(SceneMaterials, APhysicalEntryKeepsItsMaterialWhenTheSwitchChangesLater) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Opens the same entry under two settings in one process and returns the type of the second
    // material, or 0 if there is none.
    const auto typeAfterChange = [this](const char* first, const char* then) {
        std::optional<ScopedEnv> physical(std::in_place, "_4QVR_USE_PHYSICALMATERIAL", first);
        OpenMaterial(R"({"type": "Physical"})");
        // emplace destroys the old ScopedEnv before it builds the new one, so the old one cannot
        // undo the new setting.
        physical.emplace("_4QVR_USE_PHYSICALMATERIAL", then);
        const Ref<VEKGraphicMaterial> material = OpenMaterial(R"({"type": "Physical"})");
        return material ? material->GetMatType() : 0;
    };
    // The template follows the second setting and the streamer stays with the first. The next
    // check swaps the settings, which rules out a road that gives the same type regardless.
    EXPECT_EXIT(std::_Exit(typeAfterChange(nullptr, "")),
                testing::ExitedWithCode(ByRoad(ePhysicalMaterial, OmbraMaterial)), "");
    EXPECT_EXIT(std::_Exit(typeAfterChange("", nullptr)),
                testing::ExitedWithCode(ByRoad(OmbraMaterial, ePhysicalMaterial)), "");
}

TEST_P(SceneMaterials, LoadsGiveWhatTheyCanAndReportTheRest) {
    AddTexture();
    // Only one image exists, so image 5 makes this texture fail while texture 0 loads.
    m_Textures.push_back(R"({"image": 5})");
    m_Materials = {R"({"type": "LineBasic"})", R"({"type": "Phong", "diffuseMap": 0})"};
    const VEKUnicodeString json = MakeDocument().m_Manifest;
    std::vector<VEK4QVRReader::BinaryBuffer> binaries(1);
    // The name repeats the uri that MakeDocument writes for its binary. The pointer below refers
    // into m_Payload, which must not change until both loads are done.
    binaries[0].m_Name = "data";
    binaries[0].m_pData = m_Payload.data();
    binaries[0].m_Size = m_Payload.size();

    std::vector<VEKMaterialApplication*> applications;
    // The LineBasic entry yields no application, so one result comes from two entries. The call
    // still returns true and reports the difference in number.
    EXPECT_TRUE(VEK4QVRReader().LoadMaterials(applications, json, binaries));
    ASSERT_EQ(applications.size(), 1u);
    // The caller owns the raw pointers it receives. AdoptRef takes over that reference and
    // releases it at the end of the statement.
    EXPECT_TRUE(AdoptRef(applications[0])->GetGraphicMaterial()->GetTextureImage());
    EXPECT_THAT(m_Checks.Take(), ElementsAre("nbMat == oMatApp.size()"));

    std::vector<IVisTexturePtr> textures;
    EXPECT_TRUE(VEK4QVRReader().LoadTexture(textures, json, binaries));
    EXPECT_EQ(textures.size(), 1u);
    EXPECT_THAT(m_Checks.Take(), testing::Contains("nbTextures == oTextures.size()"));
}

RUN_ON_BOTH_ROADS(SceneMaterials);

}  // namespace
