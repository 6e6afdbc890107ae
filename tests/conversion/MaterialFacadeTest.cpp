#include "ConversionTest.h"

namespace {

using namespace VisMaterialModelVersion;

class MaterialFacadeTest : public ConversionTest {};
RUN_ON_BOTH_ROADS(MaterialFacadeTest);

TEST_P(MaterialFacadeTest, WrapsTheEarlierModelUpToVersion31) {
    const VEKMaterialApplication earlier = Apply(MakeRef<VisMaterial>(VisMaterialModel::KWPBR19()));
    for (const float version : {2.3f, 3.1f, 3.2f}) {
        m_Version = version;
        Export(earlier);
    }
    m_Version = 3.1f;
    const VisJSONValue root = Export(Apply(MakeRef<VisMaterial>(VisMaterialModel::KWPBR21())));

    const VisJSONValue& materials = root["materials"];
    for (const int wrapped : {0, 1}) {
        EXPECT_THAT(materials[wrapped].GetMemberNames(), ElementsAre("extensions"));
        EXPECT_EQ(materials[wrapped]["extensions"]["EXT_Material_PBR"]["type"], "Physical");
    }
    EXPECT_EQ(materials[2]["type"], "KWPBR19");
    EXPECT_EQ(materials[3]["type"], "KWPBR21");
    EXPECT_EQ(root["extensionsUsed"], ParseJson(R"(["EXT_Material_PBR", "EXT_Material_PBR"])"));
}

TEST_P(MaterialFacadeTest, ChoosesTheConverterByTypeAndRelease) {
    const std::pair<TypeDesc, const char*> cases[] = {
        {{3, 421}, ""}, {{5, 421}, ""}, {{1, 7}, "Phong"}, {{2, 423}, "Physical"}, {{4, 420}, "KWPBR21"}};
    int index = 0;
    for (const auto& [typeDesc, type] : cases) {
        const VisMaterialModel model(typeDesc, {});
        const VisJSONValue materials = Export(Apply(MakeRef<VisMaterial>(model)))["materials"];
        EXPECT_EQ(materials[index]["type"].AsString(), type);
        EXPECT_EQ(MakeExportFacade()->GetModelName(typeDesc).Utf8(), type);
        if (*type) ++index;
        EXPECT_EQ(materials.Size(), index);
    }
}

TEST_P(MaterialFacadeTest, ConvertsNothingButAModelMaterial) {
    EXPECT_TRUE(Export(VEKMaterialApplication(MakeRef<VEKGraphicMaterial>().Get())).IsEmpty());
    EXPECT_TRUE(Export({}).IsEmpty());
    MakeExportFacade()->StreamMappingInfo(nullptr);
    MakeExportFacade()->UnStreamApplication(nullptr, MaterialKind::ePhysical);
    EXPECT_FALSE(Import(MaterialKind::eMeshBasic, R"({"materials": [{}]})").GetGraphicMaterial());
    EXPECT_THAT(m_Checks.Take(),
                ElementsAre("ipMat->GetGraphicMaterial()", "ipMat", "opMat", "m_pLetter", "vm"));
}

TEST_P(MaterialFacadeTest, AnEmptyTextureLeavesOnlyItsOwnEntryWithoutImage) {
    const IVisTexturePtr metallic = MakeTexture();
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR21());
    material->SetTexture(g_albedo, {});
    material->SetTexture(g_metallic, {metallic});

    const VisJSONValue root = Export(Apply(material));
    const auto textureOf = [&](const char* key) {
        return root["textures"][root["materials"][0][key]["texture"].AsInt()];
    };
    EXPECT_FALSE(textureOf("albedo").IsEmpty());
    EXPECT_TRUE(textureOf("albedo")["image"].IsNULL());
    EXPECT_EQ(textureOf("metallic")["image"], 100);
    EXPECT_THAT(m_AddedTextures, ElementsAre(metallic));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("opTex", "retIndex >= 0"));
}

TEST_P(MaterialFacadeTest, TranslatesNames) {
    const std::unique_ptr<MaterialFacade> facade = MakeExportFacade();
    EXPECT_EQ(facade->GetModelTypeDesc("TarnPBR"), (TypeDesc{4, 421}));
    EXPECT_EQ(facade->GetModelTypeDesc("KWPBR21"), (TypeDesc{4, 423}));
    EXPECT_EQ(facade->GetModelTypeDesc("3.7"), ByRoad(TypeDesc{3, 7}, TypeDesc::InvalidTypeDesc()));
    EXPECT_EQ(facade->GetModelName({4, 421}), "KWPBR19");

    std::vector<std::string> names;
    for (int mode = -1; mode <= 5; ++mode) names.push_back(facade->GetWrapModeName(mode));
    EXPECT_THAT(names, ElementsAre("REPEAT", "REPEAT", "CLAMP_TO_EDGE", "CLAMP_TO_EDGE", "MIRRORED_REPEAT",
                                   "MIRRORED_REPEAT", "REPEAT"));
    // Clamping to the border and the mirrored clamp are written as the nearest wrap.
    EXPECT_THAT(m_Checks.Messages(),
                ElementsAre("The format has no name for a wrap, which is written as CLAMP_TO_EDGE",
                            "The format has no name for a wrap, which is written as MIRRORED_REPEAT"));
    m_Checks.Take();
    EXPECT_EQ(facade->GetWrapMode("CLAMP_TO_EDGE"), 1);
    EXPECT_EQ(facade->GetWrapMode("MIRRORED_REPEAT"), 3);
    EXPECT_EQ(facade->GetWrapMode("clamp_to_edge"), 0);
}

TEST_P(MaterialFacadeTest, RenamesOnlyTheHostsExactCylindricalOperator) {
    VisJSONValue mappingInfo = ParseJson(R"({"mappings": [{"operator": {"type": "CYLINDRICAL"}},
        {"operator": {"type": "cylindrical"}}, {"operator": {"type": "CYLINDRICALLY"}}, {"slot": "CYLINDRICAL"}]})");
    MakeExportFacade()->WriteJSON(mappingInfo);
    EXPECT_EQ(mappingInfo, ParseJson(R"({"mappings": [{"operator": {"type": "FINITE_CYLINDRICAL"}},
        {"operator": {"type": "cylindrical"}}, {"operator": {"type": "CYLINDRICALLY"}}, {"slot": "CYLINDRICAL"}]})"));
}

TEST(StreamerMaterialFacade, WithoutASerializerWrapsAndAddsNoImage) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::KWPBR19());
    material->SetTexture(g_albedo, {MakeTexture()});
    VEKMaterialApplication application = Apply(material);
    const auto streamer = Vis4QVRStreamer::Create(VEK4QVRStructs::Version(3.2f));

    CheckCapture checks;
    VisMaterialSerializer4QVR facade;
    facade.SetStreamer(streamer.get());
    facade.SetSerializer(nullptr);
    facade.StreamMappingInfo(&ImplOf(application));
    EXPECT_THAT(checks.Expressions(), ElementsAre("iSerializer", "m_pSerializer", "retIndex >= 0"));
    EXPECT_EQ(streamer->GetRoot()["extensionsUsed"].Size(), 1u);
}

}  // namespace
