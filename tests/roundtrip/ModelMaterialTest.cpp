/*
 * Checks which parts of a material survive export and reading, for materials built on a
 * VisMaterialModel, the host's physical material and classic ones. ForEachTrip sends an
 * application inside a scene, on a face or on a rep, and as a bare material, then hands the result
 * to a check; Changes reduces a comparison to a list of parameter names, which tests match against
 * the losses expected on each road. The later part sends pairs of texture filters through scenes
 * and compares them as texts from one table. Tests that need the environment switch run their body
 * in a new process, because the value is read once per process.
 */
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "support/Meshes.h"
#include "support/ModelMaterials.h"
#include "support/Road.h"

namespace {

using namespace VisMaterialStrings;
using Names = std::vector<std::string>;

// Differs in every number from kOwnTransform, so a texture that came back with the mapping's
// transform in place of its own cannot pass unnoticed.
constexpr VEKUvTransform kMappingTransform{2, 4, 5, 3, 0.5f, 0.25f};
constexpr VEKUvTransform kOwnTransform{6, 0, 0, 7, 8, 9};
constexpr VEKTextureMatrix kProjection{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};
// ApplyMapped puts this on what is sent and Changes compares what arrives with it, so the two
// belong together: an application sent without it would be listed with "the mapping" as changed.
const VisMapping kMapping{"", VEKMappingType::eFiniteCylindrical, kProjection, kMappingTransform};

// Inside this namespace the plain name means this enum. The parameter type of the filter tests
// below is a different, global one and has to be written as ::Trip.
enum class Trip { eOnFace, eOnRep, eMaterialsAlone };

VEKMaterialApplication ApplyMapped(const Ref<VisMaterial>& material) {
    VEKMaterialApplication application = Apply(material);
    ImplOf(application).SetMapping(VisUVSlot::eDefault, kMapping);
    return application;
}

// The application that the first face in the tree wears, which must be visible.
VEKMaterialApplication FindApplication(const VEKRep& root) {
    const VEKMaterialApplication* found = nullptr;
    // Follows the first child only, down to a node without children. Each application met replaces
    // the one before, and a face is looked at after its rep, so the deepest one wins: with one on
    // the rep and one on its first face, the face's is returned.
    for (const VEKRep* rep = &root; rep; rep = rep->GetChildCount() ? rep->GetChildren().front() : nullptr) {
        EXPECT_FALSE(rep->GetGraphicAttributeSet().IsHidden());
        if (rep->GetMaterialApplication()) found = rep->GetMaterialApplication();
        if (const auto* mesh = dynamic_cast<const VEKSurfacicRep*>(rep); mesh && !mesh->GetFaces().empty()) {
            const VEKSurfacicRep::Face& face = mesh->GetFaces().front();
            EXPECT_FALSE(face.m_Attributes.IsHidden());
            if (face.GetMaterialApplication()) found = face.GetMaterialApplication();
        }
    }
    // Without any application an empty one is returned, so callers test GetGraphicMaterial before
    // they use the result.
    return found ? *found : VEKMaterialApplication();
}

VEKMaterialApplication ThroughScene(VEKRep& scene, const VEK4QVRExportSettings& settings) {
    char* packed = nullptr;
    unsigned size = 0;
    EXPECT_EQ(VEKExportTo4QVR().Export(scene, nullptr, settings, packed, size), kStatusOk);
    // Takes over the exported array, which is released with delete[] at the end of the function
    // and so stays valid while the reader works on it.
    const std::unique_ptr<char[]> owner(packed);

    VEKRep* root = nullptr;
    EXPECT_TRUE(VEK4QVRReader().Open(packed, size, root));
    // The tree is adopted for this one expression and released after it. The result is returned by
    // value, so no pointer into the tree leaves the function.
    return root ? FindApplication(*AdoptRef(root)) : VEKMaterialApplication();
}

// Sends the application on every trip at both versions. No trip may cause a report.
template <class Check>
void ForEachTrip(const VEKMaterialApplication& application, Check check) {
    // Two versions and three trips make six runs of the check for each call.
    for (const float version : {3.1f, 3.2f}) {
        for (const Trip trip : {Trip::eOnFace, Trip::eOnRep, Trip::eMaterialsAlone}) {
            SCOPED_TRACE(testing::Message() << "version " << version << ", trip " << static_cast<int>(trip));
            VEK4QVRExportSettings settings;
            settings.m_Version = version;
            const Ref<VEKSurfacicRep> mesh =
                MakeMesh(GridData(), trip == Trip::eOnFace ? &application : nullptr);
            // The application sits either on the face or on the rep, never on both, so
            // FindApplication can only find the one this trip is about. The bare material trip
            // does not use the mesh.
            if (trip == Trip::eOnRep) mesh->AddMaterialApplication(application);

            // Created after the mesh, so that only reports from the trip itself are counted.
            const CheckCapture checks;
            VEKMaterialApplication result = trip == Trip::eMaterialsAlone
                                                ? TravelAlone(application, settings)
                                                : ThroughScene(*MakeBag({mesh}), settings);
            EXPECT_THAT(checks.Expressions(), testing::IsEmpty());
            // On failure this returns from ForEachTrip, and the remaining trips are skipped. An
            // ASSERT inside the check leaves only the check, and the loop goes on.
            ASSERT_TRUE(result.GetGraphicMaterial());
            check(result, trip);
        }
    }
}

std::vector<char> PixelsOf(const VisMaterial& material, const char* parameter) {
    // The qualifier is needed because this overload hides the global function of the same name
    // within the namespace.
    return ::PixelsOf(*material.GetTexture(parameter)->m_Texture->GetImage());
}

bool HaveSameTexture(const VisMaterial& left, const VisMaterial& right, const char* name) {
    const VisMaterialTexture* first = left.GetTexture(name);
    const VisMaterialTexture* second = right.GetTexture(name);
    // Two missing textures count as equal, one missing as a difference. This has to come first,
    // because the pixel comparison below dereferences both textures and their images.
    if (!first || !second) return first == second;
    return PixelsOf(left, name) == PixelsOf(right, name) && first->m_Sampler == second->m_Sampler &&
           first->m_UVSlot == second->m_UVSlot && first->m_UvTransform == second->m_UvTransform;
}

// The parameters that did not come back as they left.
Names Changes(const VisMaterial& sent, VEKMaterialApplication& result) {
    const VisMaterial* received = ImplOf(result).GetPerformanceMaterial();
    // Models are compared by address, so the same model object is required. With another model the
    // parameter names need not match, and the single entry "the model" stands for the whole
    // result.
    if (!received || &received->GetMaterialModel() != &sent.GetMaterialModel()) return {"the model"};

    Names changes;
    // Asks every getter for every name, whatever the parameter's kind, so a name is listed once
    // even if several of its values differ. The list follows the model's parameter order, with
    // "the mapping" last, and the expected lists in the tests must keep that order.
    for (const VisParameterInfo& info : sent.GetMaterialModel().GetParameters()) {
        const char* name = info.m_Name;
        if (sent.GetInt(name) != received->GetInt(name) || sent.GetFloat(name) != received->GetFloat(name) ||
            sent.GetColor(name) != received->GetColor(name) || !HaveSameTexture(sent, *received, name) ||
            !std::ranges::equal(sent.GetMADCoefficients(name), received->GetMADCoefficients(name))) {
            changes.push_back(name);
        }
    }
    const VisMapping* mapping = ImplOf(result).GetMapping(VisUVSlot::eDefault);
    if (!mapping || *mapping != kMapping) changes.push_back("the mapping");
    return changes;
}

void SetOwnTransform(VisMaterial& material, const char* parameter, const VEKUvTransform& transform) {
    // Works on a copy, because the material hands out its texture as const, and then sets the
    // changed copy. The parameter must already have a texture, since the pointer is dereferenced
    // unchecked.
    VisMaterialTexture texture = *material.GetTexture(parameter);
    texture.m_UvTransform = transform;
    material.SetTexture(parameter, texture);
}

// Gives the diffuse and normal map textures a transform that differs from the mapping's, so that a
// trip has to carry both. Changes compares these transforms along with pixels, sampler and slot.
Ref<VisMaterial> MakePhysicalMaterial() {
    Ref<VisMaterial> material = MakeFullMaterial(VisMaterialModel::Physical());
    SetOwnTransform(*material, g_diffuse, kOwnTransform);
    SetOwnTransform(*material, g_normalMap, kOwnTransform);
    // These two are stored with the transform of their mapping, whatever their own.
    SetOwnTransform(*material, g_coatingNormalMap, kMappingTransform);
    SetOwnTransform(*material, g_occlusionMap, kMappingTransform);
    return material;
}

// LoadMaterials is template-based on both roads, so on one trip the two families meet.
class ModelMaterialTest : public RoadTest {};
RUN_ON_BOTH_ROADS(ModelMaterialTest);

TEST_P(ModelMaterialTest, PhysicallyBasedMaterialsComeBack) {
    for (const VisMaterialModel* model : {&VisMaterialModel::KWPBR19(), &VisMaterialModel::KWPBR21()}) {
        const Ref<VisMaterial> material = MakeFullMaterial(*model);
        material->SetTexture(g_albedo, {MakeTexture({VEKPixelFormat::eRGBA, 2, 2})});
        // Goes through ApplyMapped because Changes also compares the mapping.
        ForEachTrip(ApplyMapped(material), [&](VEKMaterialApplication& result, Trip trip) {
            // The streamer-based family stores one alpha switch, which the families read differently.
            const char* lost =
                trip == Trip::eMaterialsAlone ? g_UseAlphaDiffuseChannel : g_IsAlphaTestEnabled;
            // The two lists are the losses expected on the two roads. The match is exact, so a
            // parameter that starts to survive fails the test just as a newly lost one does.
            EXPECT_EQ(Changes(*material, result), ByRoad<Names>({}, {lost}));
        });
    }
}

TEST_P(ModelMaterialTest, APhysicalMaterialComesBack) {
    const Ref<VisMaterial> material = MakePhysicalMaterial();
    material->SetTexture(g_emissive, {MakeTexture({VEKPixelFormat::eRGBA, 2, 2})});
    ForEachTrip(ApplyMapped(material), [&](VEKMaterialApplication& result, Trip trip) {
        // Here the loss depends on both road and trip: one road drops the height map on every
        // trip, while the other drops two parameters when the material travels alone and none in a
        // scene.
        const Names lost = trip == Trip::eMaterialsAlone ? Names{g_bumpScale, g_heightMap} : Names{};
        EXPECT_EQ(Changes(*material, result), ByRoad<Names>({g_heightMap}, lost));
    });
}

TEST_P(ModelMaterialTest, OlderVersionsCarryTheSameMaterials) {
    for (const float version : {2.3f, 3.0f}) {
        VEK4QVRExportSettings settings;
        settings.m_Version = version;
        const auto changesOf = [&](const Ref<VisMaterial>& material) {
            // Kept in a local because the mesh is given its address. Only the trip with the
            // application on the face is made for these versions.
            const VEKMaterialApplication application = ApplyMapped(material);
            VEKMaterialApplication result =
                ThroughScene(*MakeBag({MakeMesh(GridData(), &application)}), settings);
            return Changes(*material, result);
        };
        EXPECT_EQ(changesOf(MakePhysicalMaterial()), ByRoad<Names>({g_heightMap}, {})) << version;
        EXPECT_EQ(changesOf(MakeFullMaterial(VisMaterialModel::KWPBR19())),
                  ByRoad<Names>({}, {g_IsAlphaTestEnabled}))
            << version;
    }
}

TEST_P(ModelMaterialTest, AnEmptyTextureCostsOnlyItsOwnParameter) {
    const Ref<VisMaterial> material = MakeFullMaterial(VisMaterialModel::KWPBR21());
    // Replaces the albedo texture with one that has no image, while the other parameters keep
    // their values.
    material->SetTexture(g_albedo, {});
    const VEKMaterialApplication application = ApplyMapped(material);

    const CheckCapture checks;
    VEKMaterialApplication result = ThroughScene(*MakeBag({MakeMesh(GridData(), &application)}), {});
    // The alpha test entry is the loss this road shows in a scene anyway, so the empty texture
    // adds only g_albedo on either road.
    EXPECT_EQ(Changes(*material, result), ByRoad<Names>({g_albedo}, {g_albedo, g_IsAlphaTestEnabled}));
    // Compares the whole sequence, so the same four reports are expected on both roads, in this
    // order and with nothing in between.
    EXPECT_EQ(checks.Expressions(), (Names{"opTex", "retIndex >= 0", "!!srcTexJson[_4QVR_textures_image]",
                                           "srcTexJson[_4QVR_textures_image].IsInt()"}));
}

TEST_P(ModelMaterialTest, APhongMaterialComesBackAsAClassicOne) {
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::Phong());
    material->SetColor(g_DiffuseColor, {1, 0.5f, 0.25f});
    material->SetFloat(g_DiffuseCoeff, 0.5f);
    material->SetFloat(g_TransparencyCoeff, 0.25f);
    material->SetTexture(g_Texture, {MakeTexture({VEKPixelFormat::eRGB, 2, 2}), kUnusualSampler});

    // Sent without a mapping, since Changes is not used here: the result is no longer of the sent
    // model, and its values are read from the classic material instead.
    ForEachTrip(Apply(material), [&](VEKMaterialApplication& result, Trip) {
        const VEKGraphicMaterial& classic = *result.GetGraphicMaterial();
        EXPECT_EQ(classic.GetMatType(), eClassicMaterial);
        // The coefficient is multiplied into the colour: 1, 0.5 and 0.25 times 0.5 give 0.5, 0.25
        // and 0.125. These fractions are exact in binary, so plain equality works.
        EXPECT_EQ(classic.GetColor(VEKColorKind::eDiffuse), (VEKMaterialColor{0.5f, 0.25f, 0.125f}));
        EXPECT_EQ(classic.GetCoefficient(VEKCoefficientKind::eTransparency), 0.25f);
        EXPECT_EQ(classic.GetTextureFilter().m_Minification, VEKTextureFilter::eNearestMipMapNearest);
        EXPECT_EQ(classic.GetTextureWrapping(VEKTextureAxis::eV), VEKTextureWrap::eMirroredRepeat);
        ASSERT_TRUE(classic.GetTextureImage());
        EXPECT_EQ(::PixelsOf(*classic.GetTextureImage()), PixelsOf(*material, g_Texture));
    });
}

void ExpectHostPhysicalMaterial(const VisMaterial& sent, const VEKGraphicMaterial& received) {
    // Must stay ahead of the static_cast, which is valid only for a material of this type. A
    // failure leaves this helper, not the loop that calls it.
    ASSERT_EQ(received.GetMatType(), ePhysicalMaterial);
    const VEKSGPhysicalMaterial& physical =
        static_cast<const VEKPhysicalMaterialHolder&>(received).GetPhysicalMaterial();
    EXPECT_EQ(physical.Get(VEKPhysicalScalar::eGlossiness).m_Value, sent.GetFloat(g_glossiness));
    EXPECT_EQ(physical.Get(VEKPhysicalScalar::eFlakesScale).m_Value, sent.GetFloat(g_flakesScale));
    EXPECT_TRUE(physical.GetSettings().m_Coating);
    // The mapping's transform arrives in the settings, while the diffuse texture further down
    // keeps its own. Checking both shows that neither has overwritten the other.
    EXPECT_EQ(physical.GetSettings().m_UvTransform, kMappingTransform);
    EXPECT_EQ(physical.GetSettings().m_MappingType, VEKMappingType::eFiniteCylindrical);
    EXPECT_EQ(physical.GetSettings().m_MappingTransform, kProjection);

    const VEKSGPhysicalMaterial::Color& diffuse = physical.Get(VEKPhysicalColor::eDiffuse);
    EXPECT_EQ(diffuse.m_Value, sent.GetColor(g_diffuse));
    EXPECT_TRUE(std::ranges::equal(diffuse.m_MADCoefficients, sent.GetMADCoefficients(g_diffuse)));
    EXPECT_EQ(diffuse.m_Texture.m_Sampler, kUnusualSampler);
    EXPECT_EQ(diffuse.m_Texture.m_UvTransform, kOwnTransform);
    ASSERT_TRUE(diffuse.m_Texture.m_spImage);
    EXPECT_EQ(::PixelsOf(*diffuse.m_Texture.m_spImage), PixelsOf(sent, g_diffuse));
}

// A process reads the switch once, so `body` runs under it in a new one, which prints its failures.
void ExpectUnderTheSwitch(const std::function<void()>& body) {
    // Failures recorded in the child process would not reach the parent's results. They are
    // collected here, printed to stderr and turned into the exit code, which the parent can see.
    const auto run = [&] {
        testing::TestPartResultArray failures;
        {
            // Catches the failures of the current thread while it lives. The inner block ends it
            // before the array is read.
            const testing::ScopedFakeTestPartResultReporter reporter(&failures);
            body();
        }
        for (int i = 0; i < failures.size(); ++i) std::cerr << failures.GetTestPartResult(i);
        return failures.size() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    };
    // Set before the child starts, so the child inherits it, and kept until the child has ended.
    const ScopedEnv useHostMaterial("_4QVR_USE_PHYSICALMATERIAL", "1");
    // The threadsafe style starts the test program afresh, so the switch is read anew there. A
    // plain fork would inherit the value this process may already have read.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must exit by itself with success. The empty pattern accepts whatever was printed
    // to stderr.
    EXPECT_EXIT(std::exit(run()), testing::ExitedWithCode(EXIT_SUCCESS), "");
}

TEST_P(ModelMaterialTest, UnderTheSwitchAPhysicalMaterialComesBackAsTheHostsOwn) {
    ExpectUnderTheSwitch([] {
        const Ref<VisMaterial> material = MakePhysicalMaterial();
        ForEachTrip(ApplyMapped(material), [&](VEKMaterialApplication& result, Trip) {
            ExpectHostPhysicalMaterial(*material, *result.GetGraphicMaterial());
        });
    });
}

// A filter text, as the host numbers it on a classic material and on a sampler.
struct FilterText {
    const char* m_Text;
    // One value covers both the filter and its mip mapping, where a sampler splits them into the
    // two fields below. For example, "NEAREST_MIPMAP_LINEAR" is a single classic value, but
    // eNearest with mip mode eLinear on a sampler.
    VEKTextureFilter m_Classic;
    VEKSamplerFilter m_Filter;
    VEKMipMapMode m_MipMapMode;
};

// The rows pair each of two filters with each of three mip modes, and no pair or classic value
// occurs twice, so a search from either side finds one text. The plain names have the mip mode
// eNone.
constexpr FilterText kFilterTexts[] = {
    {"NEAREST", VEKTextureFilter::eNearest, VEKSamplerFilter::eNearest, VEKMipMapMode::eNone},
    {"NEAREST_MIPMAP_NEAREST", VEKTextureFilter::eNearestMipMapNearest, VEKSamplerFilter::eNearest,
     VEKMipMapMode::eNearest},
    {"NEAREST_MIPMAP_LINEAR", VEKTextureFilter::eNearestMipMapLinear, VEKSamplerFilter::eNearest,
     VEKMipMapMode::eLinear},
    {"LINEAR", VEKTextureFilter::eLinear, VEKSamplerFilter::eLinear, VEKMipMapMode::eNone},
    {"LINEAR_MIPMAP_NEAREST", VEKTextureFilter::eLinearMipMapNearest, VEKSamplerFilter::eLinear,
     VEKMipMapMode::eNearest},
    {"LINEAR_MIPMAP_LINEAR", VEKTextureFilter::eLinearMipMapLinear, VEKSamplerFilter::eLinear,
     VEKMipMapMode::eLinear},
};
// Refers to the row by position, so rows added or moved above "LINEAR" must be matched by a new
// index.
constexpr const FilterText& kLinear = kFilterTexts[3];

// Magnification, then minification.
using FilterTexts = std::pair<std::string, std::string>;

std::string TextOf(VEKSamplerFilter filter, VEKMipMapMode mipMapMode) {
    for (const FilterText& row : kFilterTexts) {
        if (row.m_Filter == filter && row.m_MipMapMode == mipMapMode) return row.m_Text;
    }
    // Equal to no text in the table, so a combination that is not listed fails the comparison and
    // shows up in its message.
    return "no text";
}

std::string TextOf(VEKTextureFilter filter) {
    for (const FilterText& row : kFilterTexts) {
        if (row.m_Classic == filter) return row.m_Text;
    }
    return "no text";
}

VEKTextureSampler MakeSampler(const FilterText& magnification, const FilterText& minification) {
    VEKTextureSampler sampler;
    sampler.m_MagFilter = magnification.m_Filter;
    // Magnification gets a mip mode as well, so that all six texts can be told apart in that key
    // too. The field m_MipMapMode belongs to minification.
    sampler.m_MagMipMapMode = magnification.m_MipMapMode;
    sampler.m_MinFilter = minification.m_Filter;
    sampler.m_MipMapMode = minification.m_MipMapMode;
    return sampler;
}

VEKMaterialApplication WithHostPhysicalTexture(const FilterText& magnification,
                                               const FilterText& minification) {
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    VEKSGPhysicalMaterial::Texture& texture =
        holder->GetPhysicalMaterial().Get(VEKPhysicalColor::eDiffuse).m_Texture;
    // Fills the diffuse slot, which is the one FiltersOf reads from a host physical material.
    texture.m_Enabled = true;
    texture.m_spImage = MakeImage();
    texture.m_Sampler = MakeSampler(magnification, minification);
    return VEKMaterialApplication(holder.Get());
}

VEKMaterialApplication WithClassicTexture(const FilterText& magnification, const FilterText& minification) {
    const auto classic = MakeRef<VEKGraphicMaterial>();
    classic->SetTextureImage(VEKTexturePixelImage::Create(*MakeImage()).Get());
    classic->SetTextureFilter(magnification.m_Classic, minification.m_Classic);
    return VEKMaterialApplication(classic.Get());
}

// A material that can carry a texture's two filters, made with one texture.
struct FilterCarrier {
    const char* m_Name;
    // A std::function lets the capturing lambdas of ModelCarrier and the two plain functions share
    // one list.
    std::function<VEKMaterialApplication(const FilterText& magnification, const FilterText& minification)>
        m_Make;
};

FilterCarrier ModelCarrier(const char* name, const VisMaterialModel& model, const char* parameter) {
    // Holds the model by reference and the parameter as a bare pointer, so both must outlive the
    // carrier.
    return {name, [&model, parameter](const FilterText& magnification, const FilterText& minification) {
                const auto material = MakeRef<VisMaterial>(model);
                material->SetTexture(parameter, {MakeTexture(), MakeSampler(magnification, minification)});
                return Apply(material);
            }};
}

std::vector<FilterCarrier> ListFilterCarriers() {
    return {ModelCarrier("physical model", VisMaterialModel::Physical(), g_diffuse),
            ModelCarrier("earlier physically based model", VisMaterialModel::KWPBR19(), g_albedo),
            ModelCarrier("later physically based model", VisMaterialModel::KWPBR21(), g_albedo),
            ModelCarrier("Phong model", VisMaterialModel::Phong(), g_Texture),
            {"host physical material", WithHostPhysicalTexture},
            {"classic material", WithClassicTexture}};
}

// The filters of the one texture of what arrived, whatever kind of material it became.
FilterTexts FiltersOf(VEKMaterialApplication& result) {
    const VEKGraphicMaterial& material = *result.GetGraphicMaterial();
    const VEKTextureSampler* sampler = nullptr;
    // Asked first, because what was sent does not settle what arrives: a host physical material
    // can come back as a model, and a Phong one as a classic material. Only without a model does
    // the material type decide where to look.
    if (const VisMaterial* model = ImplOf(result).GetPerformanceMaterial()) {
        for (const VisParameterInfo& info : model->GetMaterialModel().GetParameters()) {
            const VisMaterialTexture* texture = model->GetTexture(info.m_Name);
            // Keeps the first texture in parameter order, which is enough because the carriers set
            // just one.
            if (texture && !sampler) sampler = &texture->m_Sampler;
        }
    } else if (material.GetMatType() == ePhysicalMaterial) {
        sampler = &static_cast<const VEKPhysicalMaterialHolder&>(material)
                       .GetPhysicalMaterial()
                       .Get(VEKPhysicalColor::eDiffuse)
                       .m_Texture.m_Sampler;
    } else {
        // Binds by the order of the members, so magnification has to come first in the returned
        // struct.
        const auto [magnification, minification] = material.GetTextureFilter();
        return {TextOf(magnification), TextOf(minification)};
    }
    // Matches no table text, so a lost texture appears as a failed comparison instead of a null
    // access.
    if (!sampler) return {"no texture", "no texture"};
    return {TextOf(sampler->m_MagFilter, sampler->m_MagMipMapMode),
            TextOf(sampler->m_MinFilter, sampler->m_MipMapMode)};
}

class SamplerFilterTest : public testing::TestWithParam<::Trip> {
protected:
    // Each text in either key, with "LINEAR" in the other, on each material that carries filters.
    void ExpectEveryFilterBack() const {
        for (const FilterCarrier& carrier : ListFilterCarriers()) {
            for (const FilterText& text : kFilterTexts) {
                // Six carriers, six texts and two keys make 72 trips for each test parameter. For
                // the text "LINEAR" both pairs are the same, so that combination runs twice.
                for (const auto& [mag, min] : {std::pair(&text, &kLinear), std::pair(&kLinear, &text)}) {
                    SCOPED_TRACE(testing::Message() << carrier.m_Name << ", magFilter " << mag->m_Text
                                                    << ", minFilter " << min->m_Text);
                    const VEKMaterialApplication application = carrier.m_Make(*mag, *min);
                    // Starts after the material is made, so reports from building it are not
                    // counted.
                    const CheckCapture checks;
                    const Scene arrived = Travel({MakeBag({MakeMesh(GridData(), &application)})}, GetParam());
                    // Leaves the whole method, so the remaining combinations of this parameter are
                    // not tried.
                    ASSERT_TRUE(arrived.m_spRoot);
                    VEKMaterialApplication result = FindApplication(*arrived.m_spRoot);
                    ASSERT_TRUE(result.GetGraphicMaterial());
                    EXPECT_EQ(FiltersOf(result), FilterTexts(mag->m_Text, min->m_Text));
                    EXPECT_THAT(checks.Expressions(), testing::IsEmpty());
                }
            }
        }
    }
};

TEST_P(SamplerFilterTest, EveryFilterTextComesBackInEitherKey) {
    const ScopedEnv useConversion("_4QVR_USE_PHYSICALMATERIAL", nullptr);
    // Runs in this process, whereas the test below runs the same loops in a child with the switch
    // set.
    ExpectEveryFilterBack();
}

TEST_P(SamplerFilterTest, UnderTheSwitchEveryFilterTextComesBackInEitherKey) {
    ExpectUnderTheSwitch([this] { ExpectEveryFilterBack(); });
}

// The printed form of each parameter becomes part of the test name, so it has to be unique and may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(RoadPairs, SamplerFilterTest,
                         testing::ValuesIn(ListRoadPairs({3.2f}, Carrier::ePackedMemory)),
                         testing::PrintToStringParamName());

}  // namespace
