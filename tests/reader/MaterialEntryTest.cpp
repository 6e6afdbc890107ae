#include <gmock/gmock.h>

#include "format/keys/Vis4QVRStreamer.h"
#include "host/image/VEKImageCodecs.h"
#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VisMaterial.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"
#include "reader/template/VEK4QVRJSONReaderContext.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/Road.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using VEK4QVRStructs::MaterialKind;

const std::vector<char>& Payload() {
    static const std::vector<char> s_Payload = [] {
        std::vector<char> bytes = PNGBytes();
        const std::vector<char> dds = WriteToMemoryDDSPixelImage(*MakeImage({VEKPixelFormat::eBC1, 4, 4}));
        bytes.insert(bytes.end(), dds.begin(), dds.end());
        return bytes;
    }();
    return s_Payload;
}

// Textures 0 and 1 show an image with alpha. That of texture 2 cannot be decoded, that of texture 3 is a
// PNG image that passes for a JPEG one, and that of texture 4 is a DDS image.
VisJSONValue DocumentWith(const std::string& materials) {
    VisJSONValue root = ParseJson(R"({"header": {"version": " 3.2"}, "binaries": [{"uri": "images.bin"}],
        "images": [{"format": "png", "binary": 0, "byteOffset": 0},
                   {"format": "png", "binary": 0, "byteOffset": 1, "byteLength": 3},
                   {"format": "jpg", "binary": 0, "byteOffset": 0}, {"format": "dds", "binary": 0}],
        "textures": [
            {"image": 0, "minFilter": "LINEAR_MIPMAP_NEAREST", "magFilter": "NEAREST",
             "uWrap": "MIRRORED_REPEAT", "vWrap": "CLAMP_TO_EDGE", "borderColor": [1, 0.5, 0, 0.25],
             "mapping": {"operator": {"type": "CUBIC", "transform": [2,0,0,0, 0,2,0,0, 0,0,2,0, 7,8,9,1]},
                         "uvTransform": [2,3,0,0, 4,5,0,0, 0,0,1,0, 6,7,0,1]}},
            {"image": 0, "mapping": {"slot": "TEX_COORD_1"}}, {"image": 1}, {"image": 2}, {"image": 3}],
        "materials": [)" + materials +
                                  "]}");
    const std::size_t pngSize = PNGBytes().size();
    root["binaries"][0]["byteLength"] = Payload().size();
    root["images"][0]["byteLength"] = pngSize;
    root["images"][2]["byteLength"] = pngSize;
    root["images"][3]["byteOffset"] = pngSize;
    root["images"][3]["byteLength"] = Payload().size() - pngSize;
    return root;
}

struct TemplateRead {
    explicit TemplateRead(const std::string& materials) {
        const VisJSONValue root = DocumentWith(materials);
        VEK4QVRJSONReaderContext context(root, m_Document);
        testing::internal::CaptureStdout();
        context.Read([](auto& binaries) { binaries[0].Borrow(Payload()); });
        testing::internal::GetCapturedStdout();
        for (const std::string& error : context.GetErrors()) {
            if (!error.starts_with("Mandatory section")) m_Errors.push_back(error);
        }
    }

    const VEK4QVRStructs::Material& operator[](std::size_t index) const {
        return m_Document.m_Materials.at(index);
    }

    VEK4QVRTemplate m_Document;
    std::vector<std::string> m_Errors;
};

class PayloadImporter final : public Vis4QVRResourceImporter {
public:
    explicit PayloadImporter(const VisJSONValue& root) {
        const auto streamer = Vis4QVRStreamer::Create(VEK4QVRStructs::Version(3.2f));
        const VisJSONValue binaries = ParseJson(R"({"binaries": [{"uri": "a", "byteLength": 0}]})");
        LoadBinaries(&binaries, streamer.get());
        SetStreamer(streamer);
        SetJSONRoot(std::make_shared<VisJSONValue>(root));
    }

    std::shared_ptr<VisJSONValue> LoadJSONRoot() override { return nullptr; }

private:
    void PlaceBytes(VEK4QVRStructs::Binary& binary) override { binary.Borrow(Payload()); }
};

TEST(TemplateMaterials, KeysAreSortedByTypeAndBadOnesAreListed) {
    const TemplateRead read(R"({"type": "Phong", "side": 0, "diffuse": [1, 0.5, 0], "shininess": 20,
        "diffuseMap": 2, "transparent": true, "normalScale": 2, "force": true, "visible": 1, "color": [1]})");
    EXPECT_EQ(read[0].m_Kind, MaterialKind::ePhong);
    EXPECT_FALSE(read[0].m_DoubleSided);
    EXPECT_THAT(read[0].m_Bools, ElementsAre(Pair("transparent", true)));
    EXPECT_THAT(read[0].m_Floats, ElementsAre(Pair("shininess", 20)));
    EXPECT_THAT(read[0].m_Colors, ElementsAre(Pair("diffuse", VEKMathVectorf(1, 0.5f, 0))));
    EXPECT_THAT(read[0].m_TextureMaps, ElementsAre(Pair("diffuseMap", 2)));
    EXPECT_THAT(read.m_Errors, ElementsAre("visible type not valid", "color field array size not proper"));
}

TEST(TemplateMaterials, KindDecidesWhetherSideIsRequiredAndANonObjectEndsTheSection) {
    const TemplateRead read(R"({"type": "LineBasic", "side": 0}, {"type": "PointBasic"},
        {"type": "MeshBasic"}, {"type": "TarnPBR", "side": 2}, {"side": 1}, 7, {"type": "LineBasic"})");
    std::vector<std::pair<MaterialKind, bool>> found;
    for (const auto& material : read.m_Document.m_Materials) {
        found.emplace_back(material.m_Kind, material.m_DoubleSided);
    }
    using enum MaterialKind;
    EXPECT_THAT(found, ElementsAre(Pair(eLineBasic, true), Pair(ePointBasic, true), Pair(eMeshBasic, true),
                                   Pair(eMeshBasic, true), Pair(eMeshBasic, false)));
    EXPECT_THAT(read.m_Errors,
                ElementsAre("side mandatory field not present", "type mandatory field not present"));
}

TEST(TemplateMaterials, LightMapIsDecodedOrElseGoesThroughOneFilePerImage) {
    const TempDir directory;
    const ScopedEnv temp("VEKTemp", directory.Path().c_str());
    const CheckCapture checks;
    const TemplateRead read(R"(
        {"type": "LineBasic", "lightMap": 1}, {"type": "LineBasic", "lightMap": 1, "transparent": true},
        {"type": "LineBasic", "lightMap": 3}, {"type": "LineBasic", "lightMap": 3},
        {"type": "LineBasic", "lightMap": 5}, {"type": "LineBasic", "lightMap": "1"},
        {"type": "LineBasic", "lightMap": 4}, {"type": "LineBasic", "lightMap": 4})");
    ASSERT_TRUE(read[0].m_pLightMap && read[1].m_pLightMap);
    EXPECT_EQ(read[0].m_pLightMap->GetFormat(), VEKPixelFormat::eRGB);
    EXPECT_EQ(read[1].m_pLightMap->GetFormat(), VEKPixelFormat::eRGBA);
    EXPECT_THAT(directory.List(), testing::UnorderedElementsAre("4qvtmp.jpg", "4qvtmp.dds"));
    EXPECT_FALSE(read[4].m_pLightMap || read[5].m_pLightMap);

    ASSERT_TRUE(read[6].m_pLightMap && read[7].m_pLightMap);
    EXPECT_EQ(read[6].m_pLightMap->GetFormat(), VEKPixelFormat::eBC1);
    EXPECT_TRUE(read[6].m_pLightMap->GetPixels().data() == read[7].m_pLightMap->GetPixels().data())
        << "each material must not cost a copy of the image";
}

class PhysicalEntry : public RoadTest {
protected:
    VEKSGPhysicalMaterial Read(const std::string& members) {
        const std::string entry = R"({"type": "Physical", "side": 2, )" + members + "}";
        const ScopedEnv useHostMaterial("_4QVR_USE_PHYSICALMATERIAL", "");
        const Ref<VEKMaterialApplication> application =
            GetParam() == Road::eTemplate
                ? TemplateRead(entry)[0].m_pPhysicalMaterial
                : PayloadImporter(DocumentWith(entry)).LoadSGPhysicalMaterial(ParseJson(entry));
        EXPECT_EQ(application->GetMaterialInheritance(), VEKMaterialApplication::kInherited);
        return dynamic_cast<VEKPhysicalMaterialHolder&>(*application->GetGraphicMaterial())
            .GetPhysicalMaterial();
    }

    TempDir m_Directory;
    ScopedEnv m_Temp{"VEKTemp", m_Directory.Path().c_str()};
    CheckCapture m_Checks;
};

TEST_P(PhysicalEntry, EachPlainMemberReachesItsOwnParameter) {
    const VEKSGPhysicalMaterial material = Read(R"("glossiness": {"value": 1.5}, "anisotropy": {"value": 2.5},
        "anisotropyAngle": {"value": 3.5}, "bumpScale": {"value": 4.5}, "fresnelTransparency": {"value": 5.5},
        "opacity": {"value": 6.5, "MADCoefficients": [2, 3]}, "flakesWeight": 9.5, "flakesStrength": 10.5,
        "flakesScale": 11.5, "flakesBump": 12.5, "flakesRoughness": 13.5, "flakesDensity": 14.5,
        "pearlFlakesBump": 15.5, "pearlFlakesDensity": 16.5, "coatingGlossiness": 17.5,
        "coatingNormalBump": 18.5, "coatingNormalScale": 19.5,
        "diffuse": {"value": [0, 7, 8]}, "specular": {"value": [1, 7, 8]}, "emissive": {"value": [2, 7, 8]},
        "flakesColor": {"value": [4, 7, 8]}, "pearlFlakesColor": {"value": [5, 7, 8]},
        "coatingSpecular": {"value": [6, 7, 8]}, "alphaTest": 0.5, "normalMapFlipY": true, "coating": 1,
        "proceduralCoating": 2, "flakes": true, "diffuseAlpha": 0.25, "uv0Transform": [2,3,0, 4,5,0, 6,7,1])");

    for (std::uint32_t code = 1; code < VEKSGPhysicalMaterial::kScalarCount; ++code) {
        if (code == 7 || code == 8) continue;
        EXPECT_EQ(material.Get(VEKPhysicalScalar{code}).m_Value, static_cast<float>(code) + 0.5f);
    }
    for (const std::uint32_t code : {0u, 1u, 2u, 4u, 5u, 6u}) {
        EXPECT_THAT(material.Get(VEKPhysicalColor{code}).m_Value, ElementsAre(code, 7, 8));
    }
    EXPECT_THAT(material.Get(VEKPhysicalScalar::eOpacity).m_MADCoefficients, ElementsAre(2, 3));
    const auto& settings = material.GetSettings();
    EXPECT_TRUE(settings.m_AlphaTest && settings.m_NormalMapFlipY && settings.m_Coating &&
                settings.m_ProceduralCoating && settings.m_Flakes);
    EXPECT_EQ(settings.m_DiffuseAlpha, 0.25f);
    EXPECT_THAT(settings.m_UvTransform.ToArray(), ElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_P(PhysicalEntry, AnEntryWithoutMembersHasTheDefaults) {
    const VEKSGPhysicalMaterial material = Read(R"("transparent": false)");
    using enum VEKPhysicalScalar;
    const std::pair<VEKPhysicalScalar, float> scalars[] = {
        {eGlossiness, 1},          {eAnisotropy, 0},          {eAnisotropyAngle, 0},
        {eBumpScale, 1},           {eFresnelTransparency, 0}, {eOpacity, 1},
        {eDisplacement, 0},        {eFlakesScale, 0.5f},      {eFlakesBump, 1},
        {eFlakesRoughness, 0.25f}, {eFlakesDensity, 1},       {ePearlFlakesBump, 1},
        {ePearlFlakesDensity, 1},  {eCoatingGlossiness, 1},   {eCoatingNormalBump, 0},
        {eCoatingNormalScale, 0}};
    for (const auto& [parameter, value] : scalars) {
        EXPECT_EQ(material.Get(parameter).m_Value, value) << static_cast<int>(parameter);
        EXPECT_FALSE(material.Get(parameter).m_Texture.m_Enabled);
    }
    using enum VEKPhysicalColor;
    for (const VEKPhysicalColor black : {eDiffuse, eEmissive, eFlakes, ePearlFlakes}) {
        EXPECT_THAT(material.Get(black).m_Value, ElementsAre(0, 0, 0));
    }
    for (const VEKPhysicalColor dielectric : {eSpecular, eCoatingSpecular}) {
        EXPECT_THAT(material.Get(dielectric).m_Value, ElementsAre(0.04f, 0.04f, 0.04f));
    }
    const auto& settings = material.GetSettings();
    EXPECT_FALSE(settings.m_AlphaTest || settings.m_Coating || settings.m_ProceduralCoating ||
                 settings.m_Flakes || settings.m_NormalMapFlipY);
    EXPECT_EQ(settings.m_DiffuseAlpha, 0);
    EXPECT_EQ(settings.m_MappingType, VEKMappingType::eNone);
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_P(PhysicalEntry, TexturesBringImageSamplerAndMapping) {
    const VEKSGPhysicalMaterial material =
        Read(R"("diffuse": {"texture": 0}, "normalMap": 1, "transparent": true)");

    const VEKSGPhysicalMaterial::Texture& diffuse = material.Get(VEKPhysicalColor::eDiffuse).m_Texture;
    ASSERT_TRUE(diffuse.m_Enabled && diffuse.m_spImage);
    EXPECT_EQ(diffuse.m_spImage->GetFormat(), VEKPixelFormat::eRGBA);
    const VEKTextureSampler sampler{VEKSamplerFilter::eLinear,    VEKSamplerFilter::eNearest,
                                    VEKMipMapMode::eNearest,      VEKSamplerWrap::eMirroredRepeat,
                                    VEKSamplerWrap::eClampToEdge, {1, 0.5f, 0, 0.25f}};
    EXPECT_EQ(diffuse.m_Sampler, sampler);
    EXPECT_THAT(diffuse.m_UvTransform.ToArray(), ElementsAre(2, 3, 4, 5, 6, 7));

    // The later texture has a slot, which leaves the projection alone.
    EXPECT_TRUE(material.Get(VEKPhysicalMap::eNormal).m_spImage);
    EXPECT_EQ(material.Get(VEKPhysicalMap::eNormal).m_Sampler.m_BorderColor, (VEKVisColorf{0, 0, 0, 1}));
    EXPECT_EQ(material.GetSettings().m_MappingType, VEKMappingType::eCubic);
    EXPECT_THAT(material.GetSettings().m_MappingTransform,
                ElementsAre(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 7, 8, 9, 1));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());

    EXPECT_EQ(Read(R"("heightMap": 0)").Get(VEKPhysicalMap::eHeight).m_spImage->GetFormat(),
              VEKPixelFormat::eRGB);
}

TEST_P(PhysicalEntry, UndecodableImageIsBoundAsAFileAndAMissingOneNotAtAll) {
    const VEKSGPhysicalMaterial material = Read(
        R"("coatingNormalMap": 2, "heightMap": 2, "normalMap": 99, "opacity": {"texture": -2147483648})");
    EXPECT_EQ(ReadFile(material.Get(VEKPhysicalMap::eCoatingNormal).m_File), "PNG");
    EXPECT_THAT(m_Directory.List(), ElementsAre("4qvtmp.png"));
    for (const auto* texture :
         {&material.Get(VEKPhysicalMap::eNormal), &material.Get(VEKPhysicalScalar::eOpacity).m_Texture}) {
        EXPECT_TRUE(!texture->m_spImage && texture->m_File.empty());
    }
}

TEST_P(PhysicalEntry, StreamerRoadTakesFewerForms) {
    const VEKSGPhysicalMaterial material = Read(R"("normalScale": {"value": 2}, "glossiness": 0.5,
        "displacement": {"value": 3}, "normalMap": {"texture": 0}, "occlusionMap": 0)");
    EXPECT_EQ(material.Get(VEKPhysicalScalar::eBumpScale).m_Value, ByRoad(2.0f, 1.0f));
    EXPECT_EQ(material.Get(VEKPhysicalScalar::eGlossiness).m_Value, ByRoad(0.5f, 1.0f));
    EXPECT_EQ(material.Get(VEKPhysicalScalar::eDisplacement).m_Value, ByRoad(3.0f, 0.0f));
    EXPECT_EQ(material.Get(VEKPhysicalMap::eNormal).m_Enabled, ByRoad(true, false));
    EXPECT_EQ(material.Get(VEKPhysicalMap::eOcclusion).m_Enabled, ByRoad(true, false));
}

TEST_P(PhysicalEntry, MalformedUvTransformStopsTheStreamerRoad) {
    for (const auto& [transform, report] :
         {std::pair{"[1,0,0, 0,1,0, 0,0]", "uv0Transform.Size() == 9"}, {"3", "uv0Transform.IsArray()"}}) {
        const auto settings =
            Read(std::string(R"("coating": true, "uv0Transform": )") + transform + R"(, "flakes": true)")
                .GetSettings();
        EXPECT_TRUE(settings.m_Coating);
        EXPECT_EQ(settings.m_Flakes, ByRoad(true, false));
        EXPECT_EQ(settings.m_UvTransform, kIdentityUvTransform);
        EXPECT_EQ(m_Checks.Take(), ByRoad<std::vector<std::string>>({}, {report}));
    }
}

RUN_ON_BOTH_ROADS(PhysicalEntry);

using ModelEntry = RoadTest;

TEST_P(ModelEntry, GoesThroughConversionAsAnInheritedApplication) {
    const ScopedEnv useConversion("_4QVR_USE_PHYSICALMATERIAL", nullptr);
    const std::tuple<const char*, MaterialKind, const VisMaterialModel*> cases[] = {
        {R"({"type": "Physical", "side": 2, "anisotropy": {"value": 0.25}})", MaterialKind::ePhysical,
         &VisMaterialModel::Physical()},
        {R"({"type": "KWPBR21", "anisotropy": {"value": 0.25}})", MaterialKind::eKWPBR21,
         &VisMaterialModel::KWPBR21()},
        {R"({"type": "Phong", "anisotropy": 1,
             "extensions": {"EXT_Material_PBR": {"type": "Physical", "anisotropy": {"value": 0.25}}}})",
         MaterialKind::eKWPBR19, &VisMaterialModel::KWPBR19()},
    };
    for (const auto& [entry, kind, model] : cases) {
        const Ref<VEKMaterialApplication> application =
            GetParam() == Road::eTemplate
                ? TemplateRead(entry)[0].m_pMaterial
                : PayloadImporter(DocumentWith(entry)).LoadVisMaterial(ParseJson(entry), kind);
        ASSERT_TRUE(application) << entry;
        EXPECT_EQ(application->GetMaterialInheritance(), VEKMaterialApplication::kInherited);
        const VisMaterial* material =
            VEKMaterialApplicationOperations::GetImpl(*application).GetPerformanceMaterial();
        ASSERT_TRUE(material) << entry;
        EXPECT_EQ(&material->GetMaterialModel(), model);
        EXPECT_EQ(material->GetFloat(VisMaterialStrings::g_anisotropy), 0.25f) << entry;
    }
}

RUN_ON_BOTH_ROADS(ModelEntry);

}  // namespace
