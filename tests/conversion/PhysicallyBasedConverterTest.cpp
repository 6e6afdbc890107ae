#include <limits>

#include "ConversionTest.h"

namespace {

using Names = std::vector<std::string>;

class PhysicallyBasedConverterTest : public ConversionTest {
protected:
    VisJSONValue ExportLast(const Ref<VisMaterial>& material) {
        m_Images.clear();
        const VisJSONValue materials = Export(Apply(material))["materials"];
        return materials[materials.Size() - 1];
    }
};
RUN_ON_BOTH_ROADS(PhysicallyBasedConverterTest);

TEST_P(PhysicallyBasedConverterTest, ExportsEachFormOfParameter) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
    material->SetColor(g_albedo, {1, 0.5f, 0});
    material->SetTexture(g_roughness, {MakeTexture()});
    material->SetMADCoefficients(g_roughness, {2, -1});
    material->SetFloat(g_DiffuseAlphaMultiplier, 0.25f);
    material->SetInt(g_emissionMode, 1);
    material->SetInt(g_emissionEnergyNormalization, 0);
    material->SetInt(g_thinWalled, 2);
    material->SetFloat(g_attenuationDistance, 40);
    material->SetFloat(g_subsurfaceAnisotropy, 0.5f);
    EXPECT_EQ(ExportLast(material), ParseJson(R"({"type": "KWPBR21", "albedo": {"value": [1, 0.5, 0]},
        "roughness": {"MADCoefficients": [2, -1], "texture": 0}, "diffuseAlpha": 0.25,
        "emissionMode": "LUMINOUS_POWER", "emissionEnergyNormalization": false, "thinWalled": true,
        "attenuationDistance": 40, "subsurfaceAnisotropy": 0.5})"));

    material->SetInt(g_emissionMode, 2);
    EXPECT_TRUE(ExportLast(material)["emissionMode"].IsNULL());
}

TEST_P(PhysicallyBasedConverterTest, ImportsEachFormAndOnlyTheKeysOfItsModel) {
    const char* const entry = R"({"albedo": {"value": [1, 0.5, 0], "other": 1}, "metallic": 0.5, "normal": {},
        "diffuseAlpha": 0.25, "emissionMode": "LUMINOUS_EMITTANCE", "emissionEnergyNormalization": true,
        "thinWalled": false, "attenuationDistance": 40, "sheenRoughness": {"value": 0.75}, "alphaTest": 0.000001})";
    VisJSONValue expected = ParseJson(R"({"albedo": {"value": [1, 0.5, 0]}, "metallic": 0.5,
        "DiffuseAlphaMultiplier": 0.25, "emissionMode": 0, "emissionEnergyNormalization": 1, "thinWalled": 0,
        "attenuationDistance": 40})");
    expected["type"] = ByRoad("TarnPBR", "KWPBR19");
    EXPECT_EQ(ImportEntry(MaterialKind::eKWPBR19, entry), expected);

    expected["type"] = "KWPBR21";
    expected["sheenRoughness"]["value"] = 0.75;
    EXPECT_EQ(ImportEntry(MaterialKind::eKWPBR21, entry), expected);

    EXPECT_TRUE(
        ImportEntry(MaterialKind::eKWPBR21, R"({"emissionMode": "LUMINOUS_EXITANCE"})")["emissionMode"]
            .IsNULL());
}

TEST_P(PhysicallyBasedConverterTest, OnlyTheTemplateFamilyBoundsTheAttenuationDistance) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR19());
    const auto absent = ByRoad<VisJSONValue>(1e6, {});
    EXPECT_EQ(ExportLast(material)["attenuationDistance"], absent);
    EXPECT_EQ(ImportEntry(MaterialKind::eKWPBR19, "{}")["attenuationDistance"], absent);

    material->SetFloat(g_attenuationDistance, std::numeric_limits<float>::infinity());
    const auto infinite = ByRoad<VisJSONValue>(1e6, "inf");
    EXPECT_EQ(ExportLast(material)["attenuationDistance"], infinite);
    EXPECT_EQ(ImportEntry(MaterialKind::eKWPBR19, R"({"attenuationDistance": "inf"})")["attenuationDistance"],
              infinite);
}

TEST_P(PhysicallyBasedConverterTest, ExportedTexturesKeepAlphaByTheRulesMetBeforeThem) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
    for (const char* key : {g_transparency, g_albedo, g_sheenColor})
        material->SetTexture(key, {MakeTexture()});
    const Names none = {"transparency", "albedo", "sheenColor"};
    const Names afterTransparency = {"transparency", "albedo+alpha", "sheenColor+alpha"};
    const VisJSONValue absent;

    ExportLast(material);
    EXPECT_EQ(m_Images, ByRoad<Names>({"transparency+alpha", "albedo+alpha", "sheenColor+alpha"}, none));

    material->SetFloat(g_transparency, 0);
    material->SetFloat(g_cutoutOpacity, 0.5f);
    EXPECT_EQ(ExportLast(material)["alphaTest"], ByRoad<VisJSONValue>(absent, 0.5));
    EXPECT_EQ(m_Images, ByRoad<Names>(none, {"transparency", "albedo", "sheenColor+alpha"}));

    material->SetFloat(g_cutoutOpacity, 1);
    material->SetInt(g_IsAlphaTestEnabled, 1);
    EXPECT_EQ(ExportLast(material)["alphaTest"], ByRoad<VisJSONValue>(0.5, absent));
    EXPECT_EQ(m_Images, ByRoad(afterTransparency, none));

    material->SetInt(g_IsAlphaTestEnabled, 0);
    material->SetInt(g_UseAlphaDiffuseChannel, 1);
    const VisJSONValue entry = ExportLast(material);
    EXPECT_EQ(entry["cutoutFromAlbedoAlpha"], ByRoad<VisJSONValue>(true, absent));
    EXPECT_EQ(entry["alphaTest"], ByRoad<VisJSONValue>(absent, 0.5));
    EXPECT_EQ(m_Images, afterTransparency);
}

TEST_P(PhysicallyBasedConverterTest, ImportedTexturesKeepAlphaByTheSameRules) {
    const struct {
        std::string m_Members;
        const char* m_Image;
        const char* m_Switch;
    } cases[] = {{R"("transparency": {"value": 0.5})", ByRoad("4+alpha", "4"), ""},
                 {R"("transparency": {"value": 0})", "4", ""},
                 {R"("transparency": {"value": 0}, "alphaTest": 0.5)", "4+alpha",
                  ByRoad<const char*>(g_IsAlphaTestEnabled, g_UseAlphaDiffuseChannel)},
                 {R"("transparency": {"value": 0}, "cutoutFromAlbedoAlpha": true)", ByRoad("4+alpha", "4"),
                  ByRoad<const char*>(g_UseAlphaDiffuseChannel, "")}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.m_Members);
        m_Images.clear();
        const VisMaterialApplication application =
            Import(MaterialKind::eKWPBR19,
                   R"({"textures": [{"image": 4}], "materials": [{"albedo": {"texture": 0}, )" +
                       test.m_Members + "}]}");
        EXPECT_THAT(m_Images, ElementsAre(test.m_Image));
        for (const std::string_view key : {g_IsAlphaTestEnabled, g_UseAlphaDiffuseChannel}) {
            EXPECT_EQ(application.GetPerformanceMaterial()->GetInt(key) == 1, key == test.m_Switch) << key;
        }
    }
}

}  // namespace
