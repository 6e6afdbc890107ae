/*
 * Takes textures through the export and the import of materials and compares the JSON, samplers,
 * mappings and images that come out. An export goes from a host material over an application with
 * one mapping per UV slot to a document; an import goes from JSON text to a material application.
 * Failed checks gather in m_Checks as the text of their conditions, and a test that takes them
 * after each case keeps the reports of one case out of the next. The tests are parameterized, so
 * their expectations have to hold for each parameter the suite runs with.
 */
#include "ConversionTest.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"

namespace {

using CoordinateSet = VEKVisTextureCoordinateSet;
using Reports = std::vector<std::string>;

class TextureConversionTest : public ConversionTest {
protected:
    // Puts the texture on slot 5 and not on the default slot, so the result shows whether the
    // export looked up the mapping by the slot of the parameter.
    VisJSONValue ExportTexture(const VisMapping& mapping) {
        const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
        material->SetTexture(g_albedo, {MakeTexture(), kUnusualSampler, VisUVSlot{5}});
        VEKMaterialApplication application = Apply(material);
        // The default slot gets a mapping of its own, which must not turn up in the result when
        // the parameter names slot 5.
        ImplOf(application).SetMapping(VisUVSlot::eDefault, {});
        ImplOf(application).SetMapping(VisUVSlot{5}, mapping);
        const VisJSONValue textures = Export(application)["textures"];
        // Exports within one test append to one document, so the entry of this call is the last
        // one. Reading index 0 would return the first texture again when a test calls this more
        // than once, as slotOf below does.
        return textures[textures.Size() - 1];
    }

    // Both arguments are JSON text that is pasted in as it stands, so a string value needs its own
    // quotes. The document has a single texture, which makes 0 the one index that refers to
    // something.
    VisMaterialApplication ImportAlbedo(const std::string& albedo, const std::string& texture) {
        return Import(MaterialKind::eKWPBR21,
                      R"({"materials": [{"albedo": )" + albedo + R"(}], "textures": [)" + texture + "]}");
    }
};
RUN_ON_BOTH_ROADS(TextureConversionTest);

// The six numbers of the UV transform spread over a 4x4 matrix: 2, 4 go to elements 0 and 1, then
// 5, 3 to elements 4 and 5, and the offset 0.5, 0.25 to elements 12 and 13. Elements 10 and 15 are
// 1. The operator's matrix is written as it is, so the thirteen numbers that were not given stay
// 0.
TEST_P(TextureConversionTest, ExportsTheSamplerAndTheMappingOfTheParametersSlot) {
    EXPECT_EQ(ExportTexture({"", VEKMappingType::eFiniteCylindrical, VEKTextureMatrix{1, 2, 3},
                             VEKUvTransform{2, 4, 5, 3, 0.5f, 0.25f}}),
              ParseJson(R"({"image": 100, "magFilter": "NEAREST", "minFilter": "NEAREST_MIPMAP_NEAREST",
        "uWrap": "CLAMP_TO_EDGE", "vWrap": "MIRRORED_REPEAT", "borderColor": [0.25, 0.5, 0.75, 0],
        "mapping": {"operator": {"type": "FINITE_CYLINDRICAL", "transform": [1,2,3,0, 0,0,0,0, 0,0,0,0, 0,0,0,0]},
                    "uvTransform": [2,4,0,0, 5,3,0,0, 0,0,1,0, 0.5,0.25,0,1]}})"));
}

// Four host sets share TEX_COORD_1, so the name of the set is lost on export. An import can only
// pick one of them, and picks s_ExternalTCSet0.
TEST_P(TextureConversionTest, ExportsCoordinateSetsAsSlots) {
    const auto slotOf = [this](const VEKUnicodeString& set) {
        return ExportTexture({set.Utf8(), {}, {}, {}})["mapping"]["slot"].AsString();
    };
    EXPECT_EQ(slotOf(CoordinateSet::s_DefaultTCSet), "TEX_COORD_0");
    for (const VEKUnicodeString& set : {CoordinateSet::s_LegacyUVSet, CoordinateSet::s_ExternalTCSet0,
                                        CoordinateSet::s_ExternalTCSet1, CoordinateSet::s_ExternalTCSet2}) {
        EXPECT_EQ(slotOf(set), "TEX_COORD_1");
    }
    // A set that is not known reads back as no slot. The one report taken below belongs to this
    // call, which also proves that the five known sets report nothing.
    EXPECT_EQ(slotOf("other"), "");
    EXPECT_THAT(m_Checks.Take(), ElementsAre("0"));
}

// The source document has one texture, {"extra": 7}, so texture index 0 is valid, 1 is just past
// the end and -1 is below the range.
TEST_P(TextureConversionTest, ReportsFaultyHostDocumentsAndGoesOn) {
    // The material names its slot "A"; uvSlots turns that into index 0, which selects the entry of
    // mappings. With "{}" in its place each stage of this lookup fails, which gives the chain of
    // reports in the third case.
    const char* const planar = R"({"uvSlots": {"A": 0}, "mappings": [{"operator": {"type": "PLANAR"}}]})";
    const struct {
        const char* m_Texture;
        const char* m_MappingInfo;
        // Index 1 still yields an entry, with the mapping alone. The index 0.5 is reported and
        // then used as 0, so the source texture's members are kept. The short uvTransform [2] is
        // reported too and counts as 2, 0, 0, 0, 0, 0, which leaves element 5 at 0 and not at 1.
        const char* m_Textures;
        // In the order in which the checks fail, since the lists are compared element by element.
        Reports m_Reports;
    } cases[] = {
        {"-1", planar, "null", {"texIndex >= 0"}},
        {"1",
         planar,
         R"([{"mapping": {"operator": {"type": "PLANAR"}}}])",
         {"srcTexIndex < m_pTextures->size()"}},
        {"0.5",
         "{}",
         R"([{"extra": 7, "image": 100}])",
         {"srcParam[g_texture].IsInt()", "srcUVslotIndex.IsInt()", "srcMapppings.IsArray()",
          "!!currSrcMapping && currSrcMapping.IsObject()", "0"}},
        {"0",
         R"({"uvSlots": {"A": 0}, "mappings": [{"slot": 1, "uvTransform": [2]}]})",
         R"([{"extra": 7, "image": 101, "mapping": {"uvTransform": [2,0,0,0, 0,0,0,0, 0,0,1,0, 0,0,0,1]}}])",
         {"currSrcMapping[g_slot].IsString()", "0", "uvTransform.Size() == 6"}},
    };
    // The textures start afresh in each case, but image numbers run on through the test: the third
    // case gets 100 and the fourth 101. Moving a case that has an image changes these numbers.
    for (const auto& test : cases) {
        const std::string document =
            R"({"textures": [{"extra": 7}], "materials": [{"albedo": {"UVSlot": "A", "texture": )" +
            std::string(test.m_Texture) + "}}]}";
        EXPECT_EQ(ExportDocument(MaterialKind::eKWPBR19, document, test.m_MappingInfo)["textures"],
                  ParseJson(test.m_Textures));
        EXPECT_EQ(m_Checks.Take(), test.m_Reports);
    }
}

TEST_P(TextureConversionTest, AnImageThatFailsLeavesTheRestIntact) {
    // Has to be set before the export, which is when the image is requested. It stays set for the
    // import below.
    m_FailImages = true;
    const VisJSONValue texture = ExportTexture({});
    EXPECT_TRUE(texture["image"].IsNULL());
    EXPECT_EQ(texture["mapping"]["slot"], "TEX_COORD_0");
    EXPECT_THAT(m_Checks.Take(), ElementsAre("retIndex >= 0"));

    // The colour given next to the texture must survive although its image does not, so both are
    // in the same parameter.
    const VisMaterialApplication application =
        ImportAlbedo(R"({"value": [1, 0, 0], "texture": 0})", R"({"image": 3})");
    EXPECT_EQ(ImageOf(application, g_albedo), -1);
    EXPECT_EQ(application.GetPerformanceMaterial()->GetColor(g_albedo), (VEKMaterialColor{1, 0, 0}));
}

// Roughness refers to texture 0, whose mapping names no slot and goes to the default one. Albedo
// refers to texture 1, whose TEX_COORD_1 becomes the light map slot. The references cross the
// order of the members, so taking textures by position would swap images 7 and 9.
TEST_P(TextureConversionTest, ImportsEachTextureOntoTheSlotThatItsMappingNames) {
    const VisMaterialApplication application = Import(MaterialKind::eKWPBR21, R"({
        "materials": [{"roughness": {"texture": 0}, "albedo": {"texture": 1}}],
        "textures": [
            {"image": 7, "mapping": {"operator": {"type": "CUBIC"}}},
            {"image": 9, "magFilter": "NEAREST", "minFilter": "NEAREST_MIPMAP_NEAREST", "uWrap": "CLAMP_TO_EDGE",
             "vWrap": "MIRRORED_REPEAT", "borderColor": [0.25, 0.5, 0.75, 0],
             "mapping": {"slot": "TEX_COORD_1", "operator": {"type": "PLANAR"},
                         "uvTransform": [2,4,0,0, 5,3,0,0, 0,0,1,0, 0.5,0.25,0,1]}}]})");

    EXPECT_EQ(ImageOf(application, g_albedo), 9);
    EXPECT_EQ(ImageOf(application, g_roughness), 7);
    const VisMaterial& material = *application.GetPerformanceMaterial();
    EXPECT_EQ(material.GetTexture(g_albedo)->m_Sampler, kUnusualSampler);
    // Texture 0 has no sampler members at all, and what is absent takes the value of a default
    // sampler.
    EXPECT_EQ(material.GetTexture(g_roughness)->m_Sampler, VEKTextureSampler());
    EXPECT_EQ(material.GetTexture(g_roughness)->m_UVSlot, VisUVSlot::eDefault);
    EXPECT_EQ(material.GetTexture(g_albedo)->m_UVSlot, VisUVSlot::eLightMap);
    const VisMapping cubic{"", VEKMappingType::eCubic, {}, {}};
    // This reverses the layout of the export: elements 0, 1, 4, 5, 12 and 13 of the matrix become
    // 2, 4, 5, 3, 0.5 and 0.25. PLANAR equals the value-initialized mapping type, so it needs no
    // mention here.
    const VisMapping second{
        CoordinateSet::s_ExternalTCSet0.Utf8(), {}, {}, VEKUvTransform{2, 4, 5, 3, 0.5f, 0.25f}};
    EXPECT_THAT(application.GetMappings(), ElementsAre(testing::Pair(VisUVSlot::eDefault, cubic),
                                                       testing::Pair(VisUVSlot::eLightMap, second)));
}

// Two textures on one slot. Only the physical model keeps a texture's transform, on its parameter.
TEST_P(TextureConversionTest, ALaterTextureOnASlotIsReportedWhenItLosesItsMapping) {
    // Scales by 2 and 3, so it differs from the identity that a mapping without a uvTransform has.
    const std::string uvTransform = R"("uvTransform": [2,0,0,0, 0,3,0,0, 0,0,1,0, 0,0,0,1])";
    const struct {
        MaterialKind m_Kind;
        // The mapping of texture 0. The parameter that refers to it comes first in the material.
        std::string m_First;
        std::string m_Later;
        // A "0" stands for a later mapping that differs from the one its slot already has, also
        // when the later texture has none. Equal mappings and mappings on different slots pass
        // silently. The last two later mappings are faulty, yet nothing is reported after a first
        // texture without a mapping, while {"operator": {}} does fail a check in
        // ABadMappingIsReportedAndCostsOnlyTheMapping.
        Reports m_Reports;
    } cases[] = {
        {MaterialKind::eKWPBR21, "null", R"({"slot": "TEX_COORD_0"})", {}},
        {MaterialKind::eKWPBR21, R"({"slot": "TEX_COORD_1"})", R"({"slot": "TEX_COORD_1"})", {}},
        {MaterialKind::eKWPBR21, R"({"operator": {"type": "CUBIC"}})", "null", {"0"}},
        {MaterialKind::eKWPBR21,
         R"({"operator": {"type": "CUBIC"}})",
         R"({"operator": {"type": "PLANAR"}})",
         {"0"}},
        {MaterialKind::eKWPBR19,
         R"({"operator": {"type": "PLANAR"}})",
         R"({"operator": {"type": "PLANAR", "transform": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]}})",
         {"0"}},
        {MaterialKind::eKWPBR21,
         R"({"slot": "TEX_COORD_0"})",
         "{\"slot\": \"TEX_COORD_0\", " + uvTransform + "}",
         {"0"}},
        {MaterialKind::ePhysical,
         R"({"slot": "TEX_COORD_0"})",
         "{\"slot\": \"TEX_COORD_0\", " + uvTransform + "}",
         {}},
        {MaterialKind::eKWPBR21, "null", R"({"slot": "TEX_COORD_1"})", {}},
        {MaterialKind::eKWPBR21, "null", R"({"slot": "TEX_COORD_0", "uvTransform": [1]})", {}},
        {MaterialKind::eKWPBR21, "null", R"({"operator": {}})", {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_First + " then " + test.m_Later);
        const bool isPhysical = test.m_Kind == MaterialKind::ePhysical;
        const std::string members = isPhysical ? R"("glossiness": {"texture": 0}, "diffuse": {"texture": 1})"
                                               : R"("albedo": {"texture": 0}, "roughness": {"texture": 1})";
        Import(test.m_Kind, R"({"materials": [{)" + members + R"(}], "textures": [{"image": 1, "mapping": )" +
                                test.m_First + R"(}, {"image": 2, "mapping": )" + test.m_Later + "}]}");
        EXPECT_EQ(m_Checks.Take(), test.m_Reports);
    }
}

// The numbers that are there go over the sampler's opaque black.
TEST_P(TextureConversionTest, ABorderColourKeepsTheNumbersOfTheSamplerThatItLacks) {
    // With "[0.25]" only red is replaced and 0, 0, 1 remain, so alpha stays opaque. In the last
    // case the text "0.5" is read as a number and the fifth element, 9, is ignored.
    const std::pair<const char*, VEKVisColorf> cases[] = {
        {"[0.25, 0.5, 0.75]", {0.25, 0.5, 0.75, 1}},
        {"[0.25]", {0.25, 0, 0, 1}},
        {"[]", {0, 0, 0, 1}},
        {R"(["0.5", 0.5, 0.75, 0.125, 9])", {0.5, 0.5, 0.75, 0.125}},
    };
    for (const auto& [border, expected] : cases) {
        const VisMaterialApplication application =
            ImportAlbedo(R"({"texture": 0})", R"({"image": 0, "borderColor": )" + std::string(border) + "}");
        EXPECT_EQ(application.GetPerformanceMaterial()->GetTexture(g_albedo)->m_Sampler.m_BorderColor,
                  expected)
            << border;
    }
}

TEST_P(TextureConversionTest, ABadReferenceLeavesTheParameterUntextured) {
    // The texture exists or is past the end, but has no image: both checks fail, first for
    // presence and then for the type.
    const Reports noImage = {"!!srcTexJson[_4QVR_textures_image]",
                             "srcTexJson[_4QVR_textures_image].IsInt()"};
    // A plain colour is no reference and reports nothing. An index given as text is refused,
    // unlike a number in a border colour. A huge index ends like the empty texture at index 0,
    // without the document growing to reach it.
    const std::pair<const char*, Reports> cases[] = {
        {"[1, 0, 0]", {}},
        {R"({"texture": "0"})", {"iSrcParam[_4QVR_materials_FloatParameter_texture].IsInt()"}},
        {R"({"texture": -1})", {"srctexIndex >= 0"}},
        {R"({"texture": 0})", noImage},
        {R"({"texture": 2147483647})", noImage}};
    for (const auto& [albedo, reports] : cases) {
        EXPECT_EQ(ImageOf(ImportAlbedo(albedo, "{}"), g_albedo), -1) << albedo;
        EXPECT_EQ(m_Checks.Take(), reports) << albedo;
    }
    EXPECT_THAT(m_Images, IsEmpty());
}

TEST_P(TextureConversionTest, WithoutTexturesInTheDocumentAReferenceGivesNoTextureNorMapping) {
    const Reports once = {"m_pSrcTexJson"};
    const Reports twice = {"m_pSrcTexJson", "m_pSrcTexJson"};  // By the texture, and by its transform.
    const struct {
        MaterialKind m_Kind;
        const char* m_Key;
        const char* m_Member;
        // A reference, so the two lists have to be declared before the table and outlive it.
        const Reports& m_Reports;
    } cases[] = {{MaterialKind::eKWPBR21, g_albedo, R"("albedo": {"texture": 0})", once},
                 {MaterialKind::ePhysical, g_diffuse, R"("diffuse": {"texture": 0})", twice},
                 {MaterialKind::ePhysical, g_occlusionMap, R"("occlusionMap": 0)", twice}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_Member);
        const VisMaterialApplication application =
            Import(test.m_Kind, std::string(R"({"materials": [{)") + test.m_Member + "}]}");
        EXPECT_FALSE(application.GetPerformanceMaterial()->GetTexture(test.m_Key));
        EXPECT_THAT(application.GetMappings(), IsEmpty());
        EXPECT_EQ(m_Checks.Take(), test.m_Reports);
    }
    // The reference is given up before an image is requested.
    EXPECT_THAT(m_Images, IsEmpty());
}

// Each fault stops at one check, and the parameter keeps image 3. Six numbers are what a
// uvTransform has in the host's mapping info, but a texture needs sixteen, so the second case
// fails by its length.
TEST_P(TextureConversionTest, ABadMappingIsReportedAndCostsOnlyTheMapping) {
    const std::pair<std::string, const char*> cases[] = {
        {R"({"slot": "TEX_COORD_0", "uvTransform": 1})", "srcUV.IsArray()"},
        {R"({"slot": "TEX_COORD_0", "uvTransform": [1, 0, 0, 1, 0, 0]})", "srcUV.Size() == 16"},
        {R"({"slot": "TEX_COORD_2"})", "0"},
        {"7", "0"},
        {R"({"operator": {}})", "!!srcoperator[_4QVR_textures_mapping_operator_type]"},
        {R"({"operator": {"type": "PLANAR", "transform": [1]}})", "srcoptra.Size() == 16"}};
    for (const auto& [mapping, report] : cases) {
        const VisMaterialApplication application =
            ImportAlbedo(R"({"texture": 0})", R"({"image": 3, "mapping": )" + mapping + "}");
        EXPECT_EQ(ImageOf(application, g_albedo), 3) << mapping;
        EXPECT_THAT(application.GetMappings(), IsEmpty()) << mapping;
        EXPECT_THAT(m_Checks.Take(), ElementsAre(report)) << mapping;
    }
}

TEST_P(TextureConversionTest, ParametersThatShareABloatedTextureDoNotEachCopyIt) {
    VisJSONValue root = ParseJson(R"({"materials": [{"albedo": {"texture": 0}, "normal": {"texture": 0}}],
                                      "textures": [{"image": 0}]})");
    // Large enough to stand out: the limit below is 10000 characters, so a single surviving copy
    // of the ballast fails the test.
    const std::string ballast(100000, 'x');
    VisJSONValue& texture = root["textures"][0];
    // The ballast sits in a string, in an object and in an array, which covers members whose type
    // is wrong as well as those whose text is unknown.
    texture["uWrap"] = texture["minFilter"]["x"] = texture["magFilter"][0] = ballast;
    texture["borderColor"][100000] = 1;
    // Writing to index 15 gives the matrix its sixteen elements, so it gets past the length check
    // and the ballast in the last element is really met.
    texture["mapping"]["operator"]["type"] = texture["mapping"]["operator"]["transform"][15] = ballast;

    EXPECT_LT(VisFancyJSONWriter::Write(ImportDocument(MaterialKind::eKWPBR21, root)).size(),
              ballast.size() / 10);
}

TEST_P(TextureConversionTest, MembersOfAnyTypeStillGiveAMaterial) {
    // The first export's result is dropped because the second holds both materials: 0 is the
    // physical one, 1 the other. Member names come from real exports, so the test follows the
    // writer when it gains a member.
    const VisJSONValue stored = [this] {
        Export(Apply(MakeFullMaterial(VisMaterialModel::Physical())));
        return Export(Apply(MakeFullMaterial(VisMaterialModel::KWPBR21())));
    }();
    // The last value refers to texture 0, so the junk in the texture is read as well.
    for (const char* junk : {"true", "-1e300", "9999999999", R"("text")", "[]", "[[]]", "{}",
                             R"({"value": {}, "texture": 0, "MADCoefficients": [1, 2, 3]})"}) {
        for (const int index : {0, 1}) {
            VisJSONValue root;
            for (const auto& member : stored["materials"][index].Members())
                root["materials"][0][member.Name()] = ParseJson(junk);
            for (const auto& member : stored["textures"][0].Members())
                root["textures"][0][member.Name()] = ParseJson(junk);
            const MaterialKind kind = index == 0 ? MaterialKind::ePhysical : MaterialKind::eKWPBR21;
            EXPECT_TRUE(Import(kind, VisFancyJSONWriter::Write(root)).GetPerformanceMaterial()) << junk;
        }
    }
    // Which checks fail depends on the junk and is left open; the list is only emptied.
    m_Checks.Take();
}

}  // namespace
