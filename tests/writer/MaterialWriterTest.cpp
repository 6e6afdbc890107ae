/*
 * Writes materials, attribute sets and light maps through two writers, a SerializerCtx and a
 * Vis4QVRSerializer, and compares the JSON they give. A write returns the position of its entry in
 * the document's materials or textures array, or -1 when there is none, and the tests then read
 * the entry at that position. Start() makes a new writer with an empty document, so positions
 * begin at 0 again, while the captured checks run on across restarts. Where the two writers
 * differ, ByRoad() picks the expectation.
 */
#include <gmock/gmock.h>

#include <optional>

#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/material/VisMaterial.h"
#include "host/material/VisMaterialFactory.h"
#include "host/scene/VEK3DBagRep.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/Road.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "writer/streamer/Vis4QVRSerializer.h"
#include "writer/template/SerializerCtx.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VEK4QVRStructs::DrawingMode;
using VEK4QVRStructs::eLines;
using VEK4QVRStructs::ePoints;
using VEK4QVRStructs::eTriangles;
using Expressions = std::vector<std::string>;

// Reports whatever type number it is given, so a test can hand the writers a type that the class
// does not back up.
class MaterialOfType final : public VEKGraphicMaterial {
public:
    explicit MaterialOfType(int type) : m_Type(type) {}
    VEKMaterialType GetMatType() const override { return static_cast<VEKMaterialType>(m_Type); }

private:
    int m_Type;
};

Ref<VEKGraphicMaterial> TexturedMaterial(const VEKImageLayout& layout = {VEKPixelFormat::eRGB, 2, 2}) {
    auto material = MakeRef<VEKGraphicMaterial>();
    material->SetTextureImage(VEKTexturePixelImage::Create(*MakeImage(layout)).Get());
    return material;
}

void Bind(VEKSGPhysicalMaterial::Texture& texture, VEKPixelFormat format = VEKPixelFormat::eRGB) {
    texture.m_Enabled = true;
    texture.m_spImage = MakeImage({format, 2, 2});
}

// With a null setName the application sits on its layer without a light map.
Ref<VEKRep> RepWithLightMap(std::uint32_t layer, const char* setName) {
    VEKMaterialApplication application(MakeRef<VEKGraphicMaterial>().Get(), 1, layer);
    if (setName) {
        VEKMaterialApplicationOperations::SetChannelTexture(application, VisUVSlot::eLightMap, MakeTexture());
        VEKMaterialApplicationOperations::SetExplicitMapping(application, VisUVSlot::eLightMap, setName);
    }
    Ref<VEKRep> rep = VEK3DBagRep::CreateRep();
    rep->AddMaterialApplication(application);
    return rep;
}

// One writer serves a whole test, chosen by GetParam(). The helpers branch on whether m_Context
// holds a value, so Start() has to run before they do.
class MaterialWriting : public RoadTest {
protected:
    void SetUp() override { Start(3.2f); }

    // The context is built on m_TemplateRoot, so that is emptied first. Otherwise a second Start()
    // in one test would go on from the earlier entries.
    void Start(float version) {
        m_Settings.m_Version = version;
        m_TemplateRoot = {};
        if (GetParam() == Road::eTemplate) {
            m_Context.emplace(ExportCall(m_Settings, m_TemplateRoot));
            return;
        }
        m_spSerializer = Vis4QVRSerializer::Create(m_Settings);
        m_spSerializer->SetStreamer(Vis4QVRStreamer::Create(VEK4QVRStructs::Version(version)));
        m_spSerializer->SetResourceHandler(std::make_shared<Vis4QVRResourceExporter>());
    }

    int Write(VEKGraphicMaterial* material, bool doubleSided = true) {
        const VEKMaterialApplication application(material);
        return m_Context ? m_Context->AddMaterialApplication(&application, doubleSided)
                         : m_spSerializer->WriteMaterialApplication(&application, doubleSided);
    }
    // Passes the material without an application around it. A wrapped VisMaterial is refused this
    // way with -1, while Write() gives it an entry.
    int WriteWithoutApplication(const VEKGraphicMaterial* material) {
        return m_Context ? m_Context->AddGraphicMaterial(material, true)
                         : m_spSerializer->WriteGraphicMaterial(material, true);
    }
    // The size counts for points. For lines the width comes from the attribute set, so a set with
    // width 3 gives the same entry whether size is 2 or 3.
    int Write(const VEKGraphicAttributeSet& attributes, DrawingMode kind, float size = 0) {
        return m_Context ? m_Context->AddAttributeSetMaterial(attributes, kind, size)
                         : m_spSerializer->WriteAttributeSetMaterial(attributes, kind, size);
    }
    int WriteLightMap(const Ref<VEKRep>& rep) {
        return m_Context ? m_Context->AddLightMapTexture(rep.Get())
                         : m_spSerializer->WriteLightMapTexture(rep.Get());
    }

    // The cast gives both branches the type of the shared base, without which the conditional
    // would not compile.
    DocumentWriter& Writer() {
        return m_Context ? static_cast<DocumentWriter&>(*m_Context) : *m_spSerializer;
    }
    // The const view selects the lookup that leaves the document unchanged. A mutable one can add
    // the missing key, and !Materials() could then not show that nothing was written.
    const VisJSONValue& Materials() { return std::as_const(Writer().GetRoot())["materials"]; }
    const VisJSONValue& Textures() { return std::as_const(Writer().GetRoot())["textures"]; }

    CheckCapture m_Checks;

private:
    VEK4QVRExportSettings m_Settings;
    VisJSONValue m_TemplateRoot;
    std::optional<SerializerCtx> m_Context;
    std::shared_ptr<Vis4QVRSerializer> m_spSerializer;
};

// Sidedness is part of what identifies an entry: the same material takes two positions, and a
// repeated write finds its first one again.
TEST_P(MaterialWriting, PhongEntryScalesColorsAndIsWrittenOncePerSidedness) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetColor(VEKColorKind::eDiffuse, 1, 0.5f, 0);
    material->SetColor(VEKColorKind::eAmbient, 0.5f, 0.5f, 1);
    material->SetColor(VEKColorKind::eSpecular, 0.125f, 0.25f, 0.75f);
    material->SetCoefficient(VEKCoefficientKind::eDiffuse, 0.5f);
    material->SetCoefficient(VEKCoefficientKind::eAmbient, 0.25f);
    material->SetCoefficient(VEKCoefficientKind::eTransparency, 0.25f);
    material->SetCoefficient(VEKCoefficientKind::eShininess, 20);

    EXPECT_THAT(
        (std::array{Write(material.Get(), false), Write(material.Get(), true), Write(material.Get(), false)}),
        ElementsAre(0, 1, 0));

    // Diffuse (1, 0.5, 0) times 0.5 gives (0.5, 0.25, 0), ambient (0.5, 0.5, 1) times 0.25 gives
    // (0.125, 0.125, 0.25), and opacity is 1 - 0.25 = 0.75. Specular had no coefficient set and
    // comes out unscaled.
    VisJSONValue expected = ParseJson(R"({"type": "Phong", "side": 0, "color": [0.5, 0.25, 0],
        "ambient": [0.125, 0.125, 0.25], "specular": [0.125, 0.25, 0.75], "shininess": 20, "opacity": 0.75})");
    if (GetParam() == Road::eTemplate) expected["visible"] = true;
    ASSERT_EQ(Materials().Size(), 2u);
    EXPECT_EQ(Materials()[0], expected);
    EXPECT_EQ(Materials()[1]["side"], 2);
    EXPECT_EQ(Materials()[0]["opacity"].IsDouble(), ByRoad(false, true));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

// The version decides the key names of the wraps, and the environment mapping function moves the
// texture from diffuseMap to envMap.
TEST_P(MaterialWriting, PhongTextureCarriesItsSamplerUnderTheKeysOfTheVersion) {
    const auto material = TexturedMaterial();
    material->SetTextureFilter(VEKTextureFilter::eLinear, VEKTextureFilter::eNearestMipMapLinear);
    material->SetTextureWrapping(VEKTextureAxis::eU, VEKTextureWrap::eMirroredRepeat);
    material->SetTextureWrapping(VEKTextureAxis::eV, VEKTextureWrap::eClampToBorder);
    const auto mirror = TexturedMaterial();
    mirror->SetMappingFunction(VEKMappingFunction::eEnvironment);

    for (const auto& [version, u, v] : {std::tuple{2.3f, "wrapS", "wrapT"}, {3.0f, "uWrap", "vWrap"}}) {
        Start(version);
        Write(material.Get());
        Write(mirror.Get());

        VisJSONValue expected =
            ParseJson(R"({"image": 0, "magFilter": "LINEAR", "minFilter": "NEAREST_MIPMAP_LINEAR"})");
        expected[u] = "MIRRORED_REPEAT";
        expected[v] = "CLAMP_TO_EDGE";
        EXPECT_EQ(Textures()[0], expected);
        EXPECT_EQ(Materials()[0]["diffuseMap"], 0);
        EXPECT_EQ(Materials()[1]["envMap"], 1);
        EXPECT_TRUE(!Materials()[0]["envMap"] && !Materials()[1]["diffuseMap"]);
    }
    // Reported once in each of the two rounds, since Start() does not clear m_Checks.
    const std::string clamp = "The format has no name for a wrap, which is written as CLAMP_TO_EDGE";
    EXPECT_THAT(m_Checks.Messages(), ElementsAre(clamp, clamp));
}

// The Phong material leaves no texture entry behind, while the physical one points at an entry
// that has a mapping but no image.
TEST_P(MaterialWriting, ImageThatCannotBeStoredIsDroppedFromPhongButStaysReferencedInPhysical) {
    const ScopedEnv noTemp("VEKTemp", nullptr);
    const auto phong = TexturedMaterial({VEKPixelFormat::eRGBFloat, 2, 2});
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    Bind(holder->GetPhysicalMaterial().Get(VEKPhysicalMap::eNormal), VEKPixelFormat::eRGBFloat);

    EXPECT_EQ(Write(phong.Get()), 0);
    EXPECT_EQ(Write(holder.Get()), 1);
    EXPECT_TRUE(!Materials()[0]["diffuseMap"]);
    EXPECT_EQ(Materials()[1]["normalMap"], 0);
    EXPECT_EQ(Textures(), ParseJson(R"([{"mapping": {"slot": "TEX_COORD_0"}}])"));
}

// Color bytes are divided by 255, so 51 becomes 0.2 and alpha 102 becomes 0.4. The alpha is
// written as opacity for the transparent set; the opaque sets have the same alpha and get no
// opacity key.
TEST_P(MaterialWriting, AttributeSetsGiveAnEntryPerKindAndPointSize) {
    VEKGraphicAttributeSet attributes;
    attributes.SetColor(255, 51, 0);
    attributes.SetAlpha(102);
    attributes.SetLineWidth(3);
    attributes.SetDoubleSided(false);
    VEKGraphicAttributeSet glass = attributes;
    glass.SetTransparent(true);
    glass.SetDoubleSided(true);

    EXPECT_THAT(
        (std::array{Write(attributes, ePoints, 2), Write(attributes, ePoints, 3),
                    Write(attributes, eLines, 2), Write(attributes, eLines, 3), Write(attributes, eTriangles),
                    Write(glass, eTriangles), Write(attributes, ePoints, 2)}),
        ElementsAre(0, 1, 2, 2, 3, 4, 0));
    EXPECT_EQ(Materials(), ParseJson(R"([
        {"type": "PointBasic", "visible": true, "transparent": false, "color": [1, 0.2, 0],
         "alphaTest": false, "size": 2},
        {"type": "PointBasic", "visible": true, "transparent": false, "color": [1, 0.2, 0],
         "alphaTest": false, "size": 3},
        {"type": "LineBasic", "visible": true, "transparent": false, "color": [1, 0.2, 0], "lineWidth": 3},
        {"type": "Phong", "visible": true, "transparent": false, "color": [1, 0.2, 0],
         "ambient": [1, 1, 1], "specular": [1, 1, 1], "side": 0},
        {"type": "Phong", "visible": true, "transparent": true, "opacity": 0.4, "color": [1, 0.2, 0],
         "ambient": [1, 1, 1], "specular": [1, 1, 1], "side": 2}])"));
    // The comparison above passes for 3 as an integer and as a real number, so the stored type is
    // checked apart.
    EXPECT_EQ(Materials()[2]["lineWidth"].IsInt(), ByRoad(true, false));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

// The Phong material written first takes texture 0, so diffuse, opacity and normalMap get 1, 2 and
// 3. A count that began anew with each material would give 0 here.
TEST_P(MaterialWriting, PhysicalTexturesAreReferencedByPositionAndKeepTheirOwnSampler) {
    const auto before = TexturedMaterial();
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    VEKSGPhysicalMaterial& material = holder->GetPhysicalMaterial();
    material.GetSettings().m_AlphaTest = true;
    material.SetParameter(VEKPhysicalColor::eDiffuse, {1, 0.5f, 0});
    VEKSGPhysicalMaterial::Texture& diffuse = material.Get(VEKPhysicalColor::eDiffuse).m_Texture;
    Bind(diffuse);
    // The first four values are the 2x2 part and the last two the offset. In the 4x4 result, 2 and
    // 3 stand at places 0 and 5, and 0.5 and 0.25 at places 12 and 13.
    diffuse.m_UvTransform = {2, 0, 0, 3, 0.5f, 0.25f};
    diffuse.m_Sampler = {VEKSamplerFilter::eNearest, VEKSamplerFilter::eLinear, VEKMipMapMode::eNearest,
                         VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat};
    // Each filter name joins a filter with a mip mode. Magnification has this mode of its own,
    // hence LINEAR_MIPMAP_LINEAR beside NEAREST_MIPMAP_NEAREST.
    diffuse.m_Sampler.m_MagMipMapMode = VEKMipMapMode::eLinear;
    Bind(material.Get(VEKPhysicalScalar::eOpacity).m_Texture);
    Bind(material.Get(VEKPhysicalMap::eNormal));

    Write(before.Get());
    ASSERT_EQ(Write(holder.Get(), false), 1);
    const VisJSONValue& entry = Materials()[1];
    EXPECT_EQ(entry["type"], "Physical");
    EXPECT_EQ(entry["side"], 0);
    EXPECT_EQ(entry["visible"], true);
    EXPECT_EQ(entry["alphaTest"], ByRoad<VisJSONValue>(0.5, true));
    EXPECT_EQ(entry["diffuse"],
              ParseJson(R"({"value": [1, 0.5, 0], "MADCoefficients": [1, 1, 1, 0, 0, 0], "texture": 1})"));
    EXPECT_EQ(entry["opacity"]["texture"], 2);
    EXPECT_EQ(entry["normalMap"], 3);
    EXPECT_EQ(Textures()[1], ParseJson(R"({"image": 1, "uWrap": "CLAMP_TO_EDGE", "vWrap": "MIRRORED_REPEAT",
        "minFilter": "NEAREST_MIPMAP_NEAREST", "magFilter": "LINEAR_MIPMAP_LINEAR",
        "mapping": {"slot": "TEX_COORD_0", "uvTransform": [2,0,0,0, 0,3,0,0, 0,0,1,0, 0.5,0.25,0,1]}})"));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

// A texture mapped by uv names a coordinate slot, a projected one has an operator in its place,
// and at 2.3 there is no mapping.
TEST_P(MaterialWriting, PhysicalMappingFollowsProjectionAndVersion) {
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    VEKSGPhysicalMaterial& material = holder->GetPhysicalMaterial();
    Bind(material.Get(VEKPhysicalMap::eHeight));
    material.Get(VEKPhysicalMap::eHeight).m_UvTransform = {4, 0, 0, 1, 0, 0};
    // Each call starts a new writer, which keeps the texture at position 0. The mapping is
    // returned by value, so it outlives the document that the next Start() replaces.
    const auto mappingIn = [&](float version) {
        Start(version);
        Write(holder.Get());
        return Textures()[0]["mapping"];
    };

    EXPECT_EQ(mappingIn(3.0f), ParseJson(R"({"slot": "TEX_COORD_0",
                                             "uvTransform": [4,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]})"));
    material.GetSettings().m_MappingType = VEKMappingType::eSpherical;
    EXPECT_EQ(mappingIn(3.0f), ParseJson(R"({"operator": {"type": "SPHERICAL"},
                                             "uvTransform": [4,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]})"));
    // Place 14 is the z offset. At 3.0, with the transform untouched, the operator held the type
    // alone; at 3.2, with this offset, the transform is written too.
    material.GetSettings().m_MappingTransform[14] = 7;
    EXPECT_EQ(mappingIn(3.2f)["operator"]["transform"], ParseJson("[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,7,1]"));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
    EXPECT_TRUE(!mappingIn(2.3f));
    EXPECT_EQ(Textures()[0]["wrapS"], "REPEAT");
    EXPECT_THAT(m_Checks.Messages(), ElementsAre("A texture's uv transform is not written before 3.0"));
}

// Two cases that look alike. eClampToBorder is a wrap the writer knows but the format cannot name,
// so it becomes CLAMP_TO_EDGE whatever the holder says. The value 7 falls back on the holder's own
// wrap, here MIRRORED_REPEAT.
TEST_P(MaterialWriting, PhysicalWrapWithoutANameFallsBackOnTheHolders) {
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    holder->SetTextureWrapping(VEKTextureAxis::eU, VEKTextureWrap::eMirroredRepeat);
    holder->SetTextureWrapping(VEKTextureAxis::eV, VEKTextureWrap::eMirroredRepeat);
    VEKSGPhysicalMaterial::Texture& texture = holder->GetPhysicalMaterial().Get(VEKPhysicalMap::eNormal);
    Bind(texture);
    texture.m_Sampler.m_WrapU = VEKSamplerWrap::eClampToBorder;
    texture.m_Sampler.m_WrapV = static_cast<VEKSamplerWrap>(7);

    Write(holder.Get());
    EXPECT_EQ(Textures()[0]["uWrap"], "CLAMP_TO_EDGE");
    EXPECT_EQ(Textures()[0]["vWrap"], "MIRRORED_REPEAT");
    EXPECT_EQ(m_Checks.Expressions(), ByRoad(Expressions{"0", "0"}, Expressions{"0", "!!value"}));
    EXPECT_EQ(m_Checks.Messages()[0], "The format has no name for a wrap, which is written as CLAMP_TO_EDGE");
}

// These textures have a path and no image. The missing diffuse file leaves neither a reference nor
// an entry, so the specular one still gets position 0.
TEST_P(MaterialWriting, PhysicalTextureFilesAreLoadedOrSkipped) {
    const TempDir directory;
    const std::vector<char> png = PNGBytes();
    WriteFile(directory / "wood.png", {png.data(), png.size()});
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    for (const auto& [color, name] : {std::pair{VEKPhysicalColor::eDiffuse, "missing.png"},
                                      std::pair{VEKPhysicalColor::eSpecular, "wood.png"}}) {
        VEKSGPhysicalMaterial::Texture& texture = holder->GetPhysicalMaterial().Get(color).m_Texture;
        texture.m_Enabled = true;
        texture.m_File = directory / name;
    }

    Write(holder.Get());
    EXPECT_TRUE(!Materials()[0]["diffuse"]["texture"]);
    EXPECT_EQ(Materials()[0]["specular"]["texture"], 0);
    EXPECT_EQ(Textures().Size(), 1u);
    EXPECT_EQ(Textures()[0]["image"], 0);
}

// A refused material must not use up a position, or the indices given out later would miss their
// entries.
TEST_P(MaterialWriting, IndicesStayPositionsWhateverWasRefusedBefore) {
    const VisMaterialModel unknownModel({3, 421}, {});
    const auto wrap = [](const VisMaterialModel& model) {
        return VisMaterialFactory::CreateGraphicMaterialWrapper(MakeRef<VisMaterial>(model).Get());
    };
    const auto unconvertible = wrap(unknownModel);
    const auto convertible = wrap(VisMaterialModel::KWPBR21());
    const auto impostor = MakeRef<MaterialOfType>(ePhysicalMaterial);
    const auto other = MakeRef<MaterialOfType>(2);
    const auto phong = MakeRef<VEKGraphicMaterial>();

    // Four refusals but three checks: the unconvertible material is turned down without one. The
    // others are reported in order, for the null, for the wrapper without an application, and for
    // the material whose type says physical though its class does not.
    EXPECT_EQ(Write(unconvertible.Get()), -1);
    EXPECT_EQ(Write(nullptr), -1);
    EXPECT_EQ(WriteWithoutApplication(convertible.Get()), -1);
    EXPECT_EQ(Write(impostor.Get()), -1);
    EXPECT_THAT(m_Checks.Take(), ElementsAre("gMat", "matType != OmbraMaterial", "pMat"));
    EXPECT_TRUE(!Materials());

    // The line set gets 2 because neither the refusal nor the repeat before it adds an entry. The
    // last material is written on one road and refused on the other, with no check on either.
    EXPECT_THAT(
        (std::array{Write(phong.Get()), Write(convertible.Get()), Write(unconvertible.Get()),
                    Write(convertible.Get()), Write(VEKGraphicAttributeSet(), eLines), Write(other.Get())}),
        ElementsAre(0, 1, -1, 1, 2, ByRoad(3, -1)));
    EXPECT_EQ(Materials()[1]["type"], "KWPBR21");
    EXPECT_EQ(Materials()[3], ParseJson(ByRoad(R"({"side": 2, "visible": true})", "null")));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

// A light map stays in force until one on a lower layer comes: against the outer map on layer 5,
// layer 6 loses and layer 4 wins.
TEST_P(MaterialWriting, LightMapOfTheLowerLayerHoldsForTheSubtree) {
    const auto before = TexturedMaterial();
    const auto plain = RepWithLightMap(1, nullptr);
    const auto outer = RepWithLightMap(5, "outer");
    const auto weaker = RepWithLightMap(6, "weaker");
    const auto stronger = RepWithLightMap(4, "stronger");
    // Belongs to the current writer, so it must not be read after the Start() below.
    const RepWalkState& walk = Writer().m_Walk;
    Write(before.Get());

    EXPECT_EQ(WriteLightMap(plain), -1);
    EXPECT_EQ(WriteLightMap(outer), 1);
    EXPECT_EQ(Textures()[1], ParseJson(R"({"mapping": {"slot": "TEX_COORD_1"}, "image": 1})"));
    EXPECT_EQ(WriteLightMap(VEK3DBagRep::CreateRep()), -1);
    EXPECT_EQ(walk.m_LightMapTexture, 1);
    // The plain rep is on layer 1, but it has no light map to offer, so the outer one stays. It
    // now gets a texture where it got -1 before.
    for (const auto& [rep, setName] :
         {std::pair{plain, "outer"}, {weaker, "outer"}, {stronger, "stronger"}}) {
        const int texture = WriteLightMap(rep);
        EXPECT_EQ(texture, static_cast<int>(Textures().Size()) - 1);
        EXPECT_EQ(walk.m_LightMapTexture, texture);
        EXPECT_EQ(walk.m_LightMapSetName.Utf8(), setName);
    }

    Start(2.3f);
    EXPECT_EQ(WriteLightMap(outer), 0);
    EXPECT_EQ(Textures(), ParseJson(R"([{"image": 0}])"));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

RUN_ON_BOTH_ROADS(MaterialWriting);

}  // namespace
