#include "ConversionTest.h"

namespace {

constexpr VEKUvTransform kMappingTransform{2, 4, 5, 3, 0.5f, 0.25f};
constexpr VEKUvTransform kOwnTransform{6, 0, 0, 7, 8, 9};
constexpr char kOwnMatrix[] = "[6,0,0,0, 0,7,0,0, 0,0,1,0, 8,9,0,1]";
constexpr char kIdentityMatrix[] = "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]";

using Reports = std::vector<std::string>;

class PhysicalConverterTest : public ConversionTest {
protected:
    const Ref<VisMaterial> m_spMaterial = MakeRef<VisMaterial>(VisMaterialModel::Physical());
};
RUN_ON_BOTH_ROADS(PhysicalConverterTest);

TEST_P(PhysicalConverterTest, AnEmptyEntryImportsAsTheDefaults) {
    EXPECT_EQ(ImportEntry(MaterialKind::ePhysical, "{}"), ParseJson(R"({"type": "Physical",
        "DiffuseAlphaMultiplier": 0, "glossiness": {"value": 1}, "diffuse": {"value": [0, 0, 0]},
        "fresnelCoefficient": {"value": [0.04, 0.04, 0.04]}, "emissive": {"value": [0, 0, 0]},
        "transparency": {"value": 0}, "opacity": {"value": 1}, "anisotropy": {"value": 0},
        "anisotropyAngle": {"value": 0}, "bumpScale": {"value": 1}, "displacement": {"value": 0},
        "Flakes": 0, "flakesColor": [0, 0, 0], "flakesScale": 0.5, "flakesBump": 1, "flakesRoughness": 0.25,
        "flakesDensity": 1, "pearlFlakesColor": [0, 0, 0], "pearlFlakesBump": 1, "pearlFlakesDensity": 1,
        "Coating": 0, "ProceduralCoating": 0, "coatingGlossiness": 1, "coatingBump": 0, "coatingScale": 0,
        "NormalMapConventionPositiveY": 0, "RepeatU": 1, "RepeatV": 1})"));
    EXPECT_THAT(Import(MaterialKind::ePhysical, R"({"materials": [{}]})").GetMappings(), IsEmpty());
}

TEST_P(PhysicalConverterTest, ExportsValuesUnderTheFormatsNames) {
    m_spMaterial->SetColor(g_fresnelCoefficient, {0.5f, 0.25f, 1});
    m_spMaterial->SetFloat(g_transparency, 0.1f);
    m_spMaterial->SetFloat(g_bumpScale, 0.3f);
    m_spMaterial->SetInt(g_UseAlphaDiffuseChannel, 1);
    m_spMaterial->SetFloat(g_DiffuseAlphaMultiplier, 0.2f);
    m_spMaterial->SetInt(g_NormalMapConventionPositiveY, 1);
    for (const char* flag : {g_Flakes, g_Coating, g_ProceduralCoating}) m_spMaterial->SetInt(flag, 1);
    m_spMaterial->SetColor(g_pearlFlakesColor, {1, 0, 1});
    m_spMaterial->SetFloat(g_coatingBump, 2);
    m_spMaterial->SetFloat(g_coatingScale, 3);

    const std::string common = R"({"type": "Physical", "specular": {"value": [0.5, 0.25, 1]},
        "fresnelTransparency": {"value": 0.1}, "diffuseAlpha": 0.2, "flakes": 1, "coating": 1, "proceduralCoating": 1,
        "pearlFlakesColor": {"value": [1, 0, 1]}, "coatingNormalBump": 2, "coatingNormalScale": 3, )";
    EXPECT_EQ(Export(Apply(m_spMaterial))["materials"][0],
              ParseJson(common +
                        ByRoad(R"("normalScale": {"value": 0.3}, "alphatTest": 0.5, "normalMapFlipY": true})",
                               R"("bumpScale": {"value": 0.3}, "alphatTest": 1, "normalMapFlipY": 1})")));
}

TEST_P(PhysicalConverterTest, ANormalMapWithoutATextureIsNullInPlainForm) {
    const VisJSONValue root =
        ExportDocument(MaterialKind::ePhysical,
                       R"({"materials": [{"normalMap": {"value": 2}, "UseAlphaDiffuseChannel": 0.000001}]})",
                       R"({"uvSlots": {"Default": 1}, "mappings": [{}]})");
    EXPECT_EQ(root["materials"][0],
              ParseJson(ByRoad<const char*>(R"({"type": "Physical", "normalMap": null})",
                                            R"({"type": "Physical", "normalMap": {"value": 2}})")));
}

TEST_P(PhysicalConverterTest, ExportsMapsInTheFamilysForms) {
    for (const char* key : {g_heightMap, g_normalMap, g_coatingNormalMap, g_occlusionMap}) {
        m_spMaterial->SetTexture(key, {MakeTexture()});
    }
    const std::string common = R"({"type": "Physical", "uv0Transform": [1,0,0, 0,1,0, 0,0,1], )";
    EXPECT_EQ(Export(Apply(m_spMaterial))["materials"][0],
              ParseJson(common + ByRoad(R"("normalMap": 0, "coatingNormalMap": 1, "occlusionMap": 2})",
                                        R"("bumpMap": {"texture": 0}, "normalMap": {"texture": 1},
                                           "coatingNormalMap": 2, "occlusionMap": 3})")));
    EXPECT_EQ(m_Images,
              ByRoad<std::vector<std::string>>({"normalMap+alpha", "+alpha", "+alpha"},
                                               {"heightMap+alpha", "normalMap+alpha", "+alpha", "+alpha"}));
}

TEST_P(PhysicalConverterTest, ExportsTheMappingsTransformOnceAndEachParametersOnItsTexture) {
    m_spMaterial->SetTexture(g_glossiness, {MakeTexture()});
    m_spMaterial->SetTexture(g_diffuse, {.m_Texture = MakeTexture(), .m_UvTransform = kOwnTransform});
    VEKMaterialApplication application = Apply(m_spMaterial);
    ImplOf(application).SetMapping(VisUVSlot::eDefault, {"", VEKMappingType::ePlanar, {}, kMappingTransform});
    Export(application);
    ImplOf(application).SetMapping(VisUVSlot::eDefault, {"", VEKMappingType::eNone, {}, kMappingTransform});
    const VisJSONValue root = Export(application);

    EXPECT_EQ(root["materials"][0]["uv0Transform"], ParseJson("[2,4,0, 5,3,0, 0.5,0.25,1]"));
    const auto transformOf = [&](int texture) { return root["textures"][texture]["mapping"]["uvTransform"]; };
    EXPECT_EQ(transformOf(0), ParseJson(ByRoad("null", "[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]")));
    EXPECT_EQ(transformOf(1), ParseJson(kOwnMatrix));
    EXPECT_EQ(transformOf(3), ParseJson(kOwnMatrix));  // Mapped by a slot.
    EXPECT_EQ(root["textures"][0]["mapping"]["operator"]["type"], "PLANAR");
    EXPECT_EQ(root["textures"][3]["mapping"]["slot"], "TEX_COORD_0");
}

// A plain map's own transform goes on its texture. The identity is written only where the slot's transform
// would otherwise be read as the map's.
TEST_P(PhysicalConverterTest, ExportsThePlainMapsOwnTransforms) {
    m_spMaterial->SetTexture(g_coatingNormalMap,
                             {.m_Texture = MakeTexture(), .m_UvTransform = kOwnTransform});
    m_spMaterial->SetTexture(g_occlusionMap, {MakeTexture()});
    VEKMaterialApplication application = Apply(m_spMaterial);
    const std::string defaultSet = VEKVisTextureCoordinateSet::s_DefaultTCSet.Utf8();
    const auto transformsOf = [&](const VisJSONValue& root) {
        const VisJSONValue& entry = root["materials"][root["materials"].Size() - 1];
        const auto mappingOf = [&](const char* key) {
            return root["textures"][entry[key].AsInt()]["mapping"];
        };
        EXPECT_EQ(mappingOf("occlusionMap")["slot"], "TEX_COORD_0");
        return std::pair(mappingOf("coatingNormalMap")["uvTransform"],
                         mappingOf("occlusionMap")["uvTransform"]);
    };

    ImplOf(application).SetMapping(VisUVSlot::eDefault, {defaultSet, {}, {}, {}});
    EXPECT_EQ(transformsOf(Export(application)), std::pair(ParseJson(kOwnMatrix), VisJSONValue()));

    ImplOf(application).SetMapping(VisUVSlot::eDefault, {defaultSet, {}, {}, kMappingTransform});
    EXPECT_EQ(transformsOf(Export(application)),
              std::pair(ParseJson(kOwnMatrix), ByRoad(VisJSONValue(), ParseJson(kIdentityMatrix))));
}

TEST_P(PhysicalConverterTest, TheTemplateFamilyPrefersATransformThatTheHostsTextureBrings) {
    const VisJSONValue texture = ExportDocument(
        MaterialKind::ePhysical,
        R"({"materials": [{"diffuse": {"texture": 0, "UVSlot": "A"}, "diffuseUvTransform": [6,0, 0,7, 8,9]}],
            "textures": [{"uWrap": "REPEAT", "extra": 1, "uvTransform": [2,0, 0,2, 0,0]}]})",
        R"({"uvSlots": {"A": 0}, "mappings": [{"operator": {"type": "CUBIC"}}]})")["textures"][0];

    EXPECT_EQ(texture["mapping"]["uvTransform"],
              ParseJson(ByRoad<const char*>("[2,0,0,0, 0,2,0,0, 0,0,1,0, 0,0,0,1]", kOwnMatrix)));
    EXPECT_EQ(texture.Size(), ByRoad(3u, 5u));

    // So does a plain map whose own transform is the identity.
    const VisJSONValue plain = ExportDocument(
        MaterialKind::ePhysical,
        R"({"materials": [{"occlusionMap": {"texture": 0, "UVSlot": "A"}, "occlusionMapUvTransform": [1,0, 0,1, 0,0]}],
            "textures": [{"uvTransform": [2,0, 0,2, 0,0]}]})",
        R"({"uvSlots": {"A": 0}, "mappings": [{"operator": {"type": "CUBIC"}}]})")["textures"][0];
    EXPECT_EQ(plain["mapping"]["uvTransform"],
              ParseJson(ByRoad<const char*>("[2,0,0,0, 0,2,0,0, 0,0,1,0, 0,0,0,1]", kIdentityMatrix)));
}

TEST_P(PhysicalConverterTest, ImportsMapsAndTransforms) {
    const VisMaterialApplication application = Import(MaterialKind::ePhysical, R"({
        "materials": [{"uv0Transform": [2,4,0, 5,3,0, 0.5,0.25,1], "diffuse": {"texture": 0}, "normalMap": 1,
                       "bumpMap": {"texture": 2}, "coatingNormalMap": 2, "occlusionMap": 0, "flakes": true,
                       "normalScale": 0.25, "bumpScale": {"value": 0.5}}],
        "textures": [{"image": 10, "mapping": {"slot": "TEX_COORD_0", "uvTransform": [6,0,0,0, 0,7,0,0, 0,0,1,0, 8,9,0,1]}},
                     {"image": 11, "mapping": {"uvTransform": [3]}}, {"image": 12}]})");
    const VisMaterial& material = *application.GetPerformanceMaterial();

    EXPECT_EQ(ImageOf(application, g_normalMap), 11);
    EXPECT_EQ(ImageOf(application, g_heightMap), ByRoad(-1, 12));
    EXPECT_EQ(ImageOf(application, g_coatingNormalMap), 12);
    EXPECT_EQ(application.GetMapping(VisUVSlot::eDefault)->m_UvTransform, kMappingTransform);
    EXPECT_EQ(material.GetTexture(g_diffuse)->m_UvTransform, kOwnTransform);
    EXPECT_EQ(material.GetTexture(g_occlusionMap)->m_UvTransform, kOwnTransform);
    EXPECT_EQ(material.GetTexture(g_normalMap)->m_UvTransform, kIdentityUvTransform);
    EXPECT_EQ(material.GetFloat(g_bumpScale), ByRoad(0.25f, 0.5f));
    EXPECT_EQ(material.GetInt(g_Flakes), 1);
    EXPECT_EQ(material.GetInt(g_NormalMapConventionPositiveY), 0);
}

// The light-map slot's transform reaches that slot's mapping only from nine numbers.
TEST_P(PhysicalConverterTest, ImportsTheLightMapSlotsTransform) {
    const struct {
        const char* m_Rows;
        std::optional<VEKUvTransform> m_Transform;
        Reports m_Reports;
    } cases[] = {{"[0,4,0, -4,0,0, 0.75,0.125,1]", VEKUvTransform{0, 4, -4, 0, 0.75f, 0.125f}, {}},
                 {"[0,4,0, -4,0,0]", std::nullopt, {"uv1Transform.Size() == 9"}},
                 {"[0,4,0, -4,0,0, 0.75,0.125,1, 0]", std::nullopt, {"uv1Transform.Size() == 9"}},
                 {R"("0,4,0")", std::nullopt, {"uv1Transform.IsArray()"}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_Rows);
        const VisMaterialApplication application =
            Import(MaterialKind::ePhysical, std::string(R"({"materials": [{"uv1Transform": )") + test.m_Rows +
                                                R"(, "diffuse": {"texture": 0}}],
                "textures": [{"image": 4, "mapping": {"slot": "TEX_COORD_1"}}]})");
        const VisMapping* mapping = application.GetMapping(VisUVSlot::eLightMap);
        ASSERT_TRUE(mapping);
        EXPECT_EQ(mapping->m_UvTransform, test.m_Transform);
        EXPECT_EQ(m_Checks.Take(), test.m_Reports);
    }
}

TEST_P(PhysicalConverterTest, ImportsTheAlphaSwitchesAndTheNormalConvention) {
    const struct {
        std::string m_Members;
        const char* m_Image;
        std::optional<int> m_UseAlpha;
        int m_PositiveY;
    } cases[] = {{R"("heightMap": 0, "alphatTest": 0.000001, "alphaTest": 1)", "4", std::nullopt, 1},
                 {R"("heightMap": 0, "alphatTest": 0.5, "normalMapFlipY": false)", "4+alpha", 1, 0},
                 {R"("normalMap": {"texture": 0}, "transparent": true)", "4+alpha", std::nullopt, 0}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_Members);
        m_Images.clear();
        const VisMaterialApplication application =
            Import(MaterialKind::ePhysical,
                   R"({"textures": [{"image": 4}], "materials": [{)" + test.m_Members + "}]}");
        EXPECT_THAT(m_Images, ElementsAre(test.m_Image));
        EXPECT_EQ(application.GetPerformanceMaterial()->GetInt(g_UseAlphaDiffuseChannel), test.m_UseAlpha);
        EXPECT_EQ(application.GetPerformanceMaterial()->GetInt(g_NormalMapConventionPositiveY),
                  test.m_PositiveY);
    }
}

TEST_P(PhysicalConverterTest, APlainMapMustBeAnIndex) {
    const VisMaterialApplication application =
        Import(MaterialKind::ePhysical,
               R"({"textures": [{"image": 4}], "materials": [{"occlusionMap": {"texture": 0}}]})");
    EXPECT_EQ(ImageOf(application, g_occlusionMap), -1);
    EXPECT_THAT(m_Checks.Take(), ElementsAre("iSrcParam.IsInt()", "iSrcParam.IsInt()"));
}

}  // namespace
