#include "ConversionTest.h"

namespace {

class PhongConverterTest : public ConversionTest {};
RUN_ON_BOTH_ROADS(PhongConverterTest);

TEST_P(PhongConverterTest, ExportsScaledColorsAndATextureWithoutMapping) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::Phong());
    material->SetColor(g_DiffuseColor, {0.5f, 0.25f, 1});
    material->SetFloat(g_DiffuseCoeff, 0.8f);
    material->SetColor(g_SpecularColor, {0.1f, 0.2f, 0.3f});
    material->SetFloat(g_AmbientCoeff, 0.5f);
    material->SetFloat(g_TransparencyCoeff, 0.25f);
    material->SetFloat(g_ShininessCoeff, 12);
    material->SetTexture(g_Texture, {MakeTexture()});

    EXPECT_EQ(Export(Apply(material)), ParseJson(R"({
        "materials": [{"type": "Phong", "color": [0.4, 0.2, 0.8], "specular": [0.1, 0.2, 0.3], "opacity": 0.75,
                       "shininess": 12, "diffuseMap": 0}],
        "textures": [{"image": 100, "magFilter": "LINEAR", "minFilter": "LINEAR_MIPMAP_LINEAR",
                      "uWrap": "REPEAT", "vWrap": "REPEAT"}]})"));
    EXPECT_THAT(m_Images, ElementsAre("+alpha"));
}

TEST_P(PhongConverterTest, AnOpaqueMaterialDropsAlphaAndMappingThreeIsAnEnvironmentMap) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::Phong());
    material->SetTexture(g_Texture, {MakeTexture()});
    material->SetInt(g_TextureMapping, 2);
    Export(Apply(material));
    material->SetInt(g_TextureMapping, 3);
    material->SetFloat(g_TransparencyCoeff, 0);

    EXPECT_EQ(
        Export(Apply(material))["materials"],
        ParseJson(R"([{"type": "Phong", "diffuseMap": 0}, {"type": "Phong", "opacity": 1, "envMap": 1}])"));
    EXPECT_THAT(m_Images, ElementsAre("+alpha", ""));
}

TEST_P(PhongConverterTest, ATextureOutsideTheListGetsNoImage) {
    for (const std::string index : {"1", "-1"}) {
        const VisJSONValue root = ExportDocument(
            MaterialKind::ePhong, R"({"materials": [{"Texture": {"texture": )" + index + "}}]}", "{}");
        EXPECT_TRUE(root["textures"][0]["image"].IsNULL());
        EXPECT_THAT(m_Checks.Take(), ElementsAre("texIndex < iTextures.size()"));
    }
}

TEST_P(PhongConverterTest, ImportsTheColorsAlone) {
    EXPECT_EQ(
        ImportEntry(MaterialKind::ePhong, R"({"ambient": [1, 0, 0], "color": [0, 1, 0], "specular": [0, 0, 1],
                                                    "opacity": 0.5, "shininess": 3, "diffuseMap": 0})"),
        ParseJson(R"({"type": "Phong", "AmbientColor": [1, 0, 0], "DiffuseColor": [0, 1, 0],
                            "SpecularColor": [0, 0, 1]})"));
}

}  // namespace
