// Wraps, texture functions, uv transforms, light maps and the orientation of lights: each comes back as it
// was written, or its loss is reported when the document is written.
#include <gmock/gmock.h>

#include <functional>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "support/EmptyScene.h"
#include "support/MathNear.h"
#include "support/Meshes.h"
#include "support/ModelMaterials.h"
#include "support/TempDir.h"

namespace {

using namespace VisMaterialStrings;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;
using Reports = std::vector<std::string>;
using Operations = VEKMaterialApplicationOperations;
using Set = VEKVisTextureCoordinateSet;

// The texts are compared whole with the captured messages, so they must match them to the letter.
const std::string kAsClamp = "The format has no name for a wrap, which is written as CLAMP_TO_EDGE";
const std::string kAsMirror = "The format has no name for a wrap, which is written as MIRRORED_REPEAT";
const std::string kDecal = "The format has no decal texture function, and the texture is written to modulate";
const std::string kNoMapping = "A texture's uv transform is not written before 3.0";
const std::string kFlakes = "The uv transform of a flakes or coating specular texture is not written";
const std::string kApplication = "The uv transform of a material application is not written for its material";
const std::string kLightMapTransform = "A light map's uv transform is not written before 3.0";
const std::string kLeftOut =
    "A texture coordinate set is left out for the light map's copy of the default set";

// The transform differs from the identity, and its four numbers that are not zero differ from one
// another, so a swapped pair would show. They are exact in binary, which lets ExpectTransform
// compare without a tolerance.
const VEKUvTransform kOwn{2, 0, 0, 3, 0.5f, 0.25f};
// Each component differs from that of kOpaqueBlack, so a border colour that is kept cannot be
// taken for one that is lost.
const VEKVisColorf kBorder{0.25f, 0.5f, 0.75f, 0.0f};
const VEKVisColorf kOpaqueBlack{0, 0, 0, 1};

VEKTextureSampler Wrapping(VEKSamplerWrap u, VEKSamplerWrap v) {
    VEKTextureSampler sampler;
    sampler.m_WrapU = u;
    sampler.m_WrapV = v;
    return sampler;
}

// --- Scenes

// The unit square, with a second set named `second` that runs the other way, when a name is given.
Ref<VEKSurfacicRep> Square(const char* second = nullptr) {
    const MeshData grid = GridData();
    const Ref<VEKViz3DFaceMutableVertexBuffer> vertices = MakeVertexBuffer(grid);
    if (second) {
        // The flat list is reversed, so u and v change places within a vertex too: 0 0 1 0 becomes
        // 0 1 0 0. Backward() must reverse in the same way.
        const std::vector<float> reversed(grid.m_TexCoords.rbegin(), grid.m_TexCoords.rend());
        const Ref<Set> set = Set::Build(vertices->GetVertexCount(), 2, reversed);
        set->SetIdentifier(second);
        VEKVizVertexBufferEditHelper editor;
        editor.Reset(vertices);
        editor.AddTextureCoordinateSet(set);
    }
    const Ref<VEKSurfacicRep> mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(vertices, grid.m_Indices));
    return mesh;
}

// Each application gets a square of its own, in the order given. The checks look at the first mesh
// they find, so the later ones matter through their reports.
Scene Showing(std::initializer_list<VEKMaterialApplication> applications) {
    const Ref<VEK3DBagRep> root = MakeBag();
    for (const VEKMaterialApplication& application : applications)
        root->AddChild(Wearing(application, Square()));
    return {root};
}

VEKMaterialApplication Classic(VEKTextureWrap u, VEKTextureWrap v,
                               VEKTextureFunction function = VEKTextureFunction::eModulate) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetTextureImage(VEKTexturePixelImage::Create(*MakeImage({VEKPixelFormat::eRGB, 2, 2})).Get());
    material->SetTextureWrapping(VEKTextureAxis::eU, u);
    material->SetTextureWrapping(VEKTextureAxis::eV, v);
    material->SetTextureFunction(function);
    return VEKMaterialApplication(material.Get());
}

using Textures = std::vector<std::pair<VEKSGPhysicalMaterial::Texture*, VEKTextureSampler>>;

// A host physical material whose textures `bind` chooses, each with its sampler.
VEKMaterialApplication HostPhysical(const std::function<Textures(VEKSGPhysicalMaterial&)>& bind,
                                    const VEKUvTransform& transform = kIdentityUvTransform) {
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    // This wrap belongs to the material, not to a texture. It is not a plain repeat, so a fall
    // back to it can be told from the sampler's own wrap, as the case of the unknown wrap expects.
    holder->SetTextureWrapping(VEKTextureAxis::eU, VEKTextureWrap::eMirroredRepeat);
    // The pointers from bind lead into the holder's material, so they are used here while the
    // holder is alive; the one transform goes on each texture bound.
    for (const auto& [texture, sampler] : bind(holder->GetPhysicalMaterial())) {
        texture->m_Enabled = true;
        texture->m_spImage = MakeImage({VEKPixelFormat::eRGB, 2, 2});
        texture->m_Sampler = sampler;
        texture->m_UvTransform = transform;
    }
    return VEKMaterialApplication(holder.Get());
}

VEKMaterialApplication Model(const VisMaterialModel& model,
                             std::initializer_list<std::pair<const char*, VEKTextureSampler>> textures,
                             const VEKUvTransform& transform = kIdentityUvTransform) {
    const auto material = MakeRef<VisMaterial>(model);
    for (const auto& [name, sampler] : textures) {
        material->SetTexture(name, {.m_Texture = MakeTexture({VEKPixelFormat::eRGB, 2, 2}),
                                    .m_Sampler = sampler,
                                    .m_UvTransform = transform});
    }
    return Apply(material);
}

// The transform goes on the application's mapping for the default slot, apart from the transforms
// that Model and HostPhysical set on textures. An identity is stored as a value too, which lets
// the controls show that it raises no report.
VEKMaterialApplication WithOwnTransform(VEKMaterialApplication application, const VEKUvTransform& transform) {
    VisMapping mapping;
    mapping.m_UvTransform = transform;
    ImplOf(application).SetMapping(VisUVSlot::eDefault, mapping);
    return application;
}

// A light map on a plain material, looked up with `setName` when one is given.
VEKMaterialApplication LightMapped(const char* setName, std::optional<VEKUvTransform> transform = {}) {
    VEKMaterialApplication application(MakeRef<VEKGraphicMaterial>().Get());
    Operations::SetChannelTexture(application, VisUVSlot::eLightMap,
                                  MakeTexture({VEKPixelFormat::eRGB, 4, 4}));
    // With neither a name nor a transform, no mapping is set here. The case without a set name
    // relies on this, to send a light map that says nothing about its coordinates.
    if (setName || transform) {
        VisMapping mapping;
        mapping.m_SetName = setName ? setName : "";
        mapping.m_UvTransform = transform;
        ImplOf(application).SetMapping(VisUVSlot::eLightMap, mapping);
    }
    return application;
}

// --- What came back

const VEKSurfacicRep* FindMesh(const VEKRep& rep) {
    // Depth first, the first mesh with a face. The test for faces is what lets LookOf and
    // ExpectLightMap take front() without one of their own.
    if (const auto* mesh = RepCast<VEKSurfacicRep>(&rep); mesh && !mesh->GetFaces().empty()) return mesh;
    for (const VEKRep* child : rep.GetChildren()) {
        if (const VEKSurfacicRep* mesh = FindMesh(*child)) return mesh;
    }
    return nullptr;
}

// The application may come back on the mesh or on its first face, and the mesh's own goes first.
// The result is null when neither has one.
const VEKMaterialApplication* LookOf(const VEKSurfacicRep& mesh) {
    if (const VEKMaterialApplication* own = mesh.GetMaterialApplication()) return own;
    return mesh.GetFaces().front().GetMaterialApplication();
}

// A missing mesh, look, material or texture gives null here, so callers assert on the result. The
// root itself must be there, which the test asserts before it runs a check.
const VisMaterialTexture* TextureOf(const Scene& scene, const char* name) {
    const VEKSurfacicRep* mesh = FindMesh(*scene.m_spRoot);
    const VEKMaterialApplication* look = mesh ? LookOf(*mesh) : nullptr;
    // Host physical materials are looked up here as well: what left as a holder is expected back
    // as a performance material.
    const VisMaterial* material = look ? Operations::GetImpl(*look).GetPerformanceMaterial() : nullptr;
    return material ? material->GetTexture(name) : nullptr;
}

void ExpectWraps(const Scene& scene, const char* name, VEKSamplerWrap u, VEKSamplerWrap v) {
    const VisMaterialTexture* texture = TextureOf(scene, name);
    ASSERT_TRUE(texture) << name;
    EXPECT_EQ(texture->m_Sampler.m_WrapU, u) << name;
    EXPECT_EQ(texture->m_Sampler.m_WrapV, v) << name;
}

void ExpectTransform(const Scene& scene, const char* name, const VEKUvTransform& transform) {
    const VisMaterialTexture* texture = TextureOf(scene, name);
    ASSERT_TRUE(texture) << name;
    EXPECT_EQ(texture->m_UvTransform.ToArray(), transform.ToArray()) << name;
}

// The function is expected to be modulate in each case, for a material that left with a decal too,
// since that is how it is written.
void ExpectClassic(const Scene& scene, VEKTextureWrap u, VEKTextureWrap v) {
    const VEKSurfacicRep* mesh = FindMesh(*scene.m_spRoot);
    ASSERT_TRUE(mesh && LookOf(*mesh));
    const VEKGraphicMaterial& material = *LookOf(*mesh)->GetGraphicMaterial();
    EXPECT_EQ(material.GetTextureWrapping(VEKTextureAxis::eU), u);
    EXPECT_EQ(material.GetTextureWrapping(VEKTextureAxis::eV), v);
    EXPECT_EQ(material.GetTextureFunction(), VEKTextureFunction::eModulate);
}

// The light map is looked up with a set of the mesh that holds `coordinates`, under `transform`.
void ExpectLightMap(const Scene& scene, const std::vector<float>& coordinates,
                    const VEKUvTransform& transform) {
    const VEKSurfacicRep* mesh = FindMesh(*scene.m_spRoot);
    ASSERT_TRUE(mesh && LookOf(*mesh));
    const VEKMaterialApplication& look = *LookOf(*mesh);
    EXPECT_TRUE(Operations::GetChannelTexture(look, VisUVSlot::eLightMap));
    // A mapping is required even if the light map left without one, because the set that it names
    // is the way to the coordinates.
    const VisMapping* mapping = Operations::GetImpl(look).GetMapping(VisUVSlot::eLightMap);
    ASSERT_TRUE(mapping);
    // The name itself is not compared: it is followed to a set of the mesh, and the coordinates
    // decide whether that is the right one.
    const Set* set = mesh->GetFaces().front().m_spPrimitive->GetVertexBuffer().FindTextureCoordinateSet(
        mapping->m_SetName);
    ASSERT_TRUE(set) << mapping->m_SetName;
    std::vector<float> uv;  // The readers may give each vertex more than two.
    // The step is the set's dimension and the first two numbers of each vertex are kept: with
    // three a vertex, those at 0 and 1, then 3 and 4.
    for (std::size_t at = 0; at + 1 < set->GetCoordinates().size(); at += set->GetDimension()) {
        uv.insert(uv.end(), {set->GetCoordinates()[at], set->GetCoordinates()[at + 1]});
    }
    EXPECT_EQ(uv, coordinates);
    // A mapping without a transform counts as one with the identity.
    EXPECT_EQ(mapping->m_UvTransform.value_or(kIdentityUvTransform).ToArray(), transform.ToArray());
}

std::vector<float> Forward() {
    return GridData().m_TexCoords;
}

// Repeats what Square does for its second set; the two must change together.
std::vector<float> Backward() {
    const std::vector<float> forward = Forward();
    return {forward.rbegin(), forward.rend()};
}

// The streamer-based reader has light maps from 3.1, and on a mesh with a material.
bool ReadsLightMaps(const Trip& trip) {
    return trip.m_Reader == Road::eTemplate || trip.m_Version >= 3.1f;
}

// --- The table

struct Case {
    const char* m_Name;
    // m_From belongs to the case and m_Below does not: 2.3 and 3.0 take in 2.3 alone of the
    // versions listed for the suite, 2.3 and 4 take in all four.
    float m_From, m_Below;  // The versions of the case.
    std::function<Scene()> m_Make;
    std::function<void(const Scene&, const Trip&)> m_Check;
    // Without a function of its own a case expects no report, so an unexpected one fails it.
    std::function<Reports(const Trip&)> m_Reports = [](const Trip&) { return Reports(); };
};

// Each case builds its scene, checks what arrives and may name the reports expected. The order of
// the reports is free, but their number counts, so a loss that happens twice is listed twice.
const Case kCases[] = {
    {"host physical clamps to the border and clamps mirrored", 2.3f, 4,
     [] {
         return Showing({HostPhysical([](VEKSGPhysicalMaterial& material) -> Textures {
             VEKTextureSampler sampler =
                 Wrapping(VEKSamplerWrap::eClampToBorder, VEKSamplerWrap::eMirroredClamp);
             sampler.m_BorderColor = kBorder;
             return {{&material.Get(VEKPhysicalColor::eDiffuse).m_Texture, sampler}};
         })});
     },
     [](const Scene& scene, const Trip& trip) {
         ExpectWraps(scene, g_diffuse, VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat);
         const bool keepsBorder = trip.m_Writer == Road::eTemplate || trip.m_Version >= 2.5f;
         // Asserted again, since a failed assertion in ExpectWraps leaves that function and not
         // this one.
         ASSERT_TRUE(TextureOf(scene, g_diffuse));
         EXPECT_EQ(TextureOf(scene, g_diffuse)->m_Sampler.m_BorderColor,
                   keepsBorder ? kBorder : kOpaqueBlack);
     },
     [](const Trip& trip) {
         // The streamer-based writer has no border colour before 2.5.
         Reports reports{kAsClamp, kAsMirror};
         // The check for this loss has no message, so Take gives its expression, which is the text
         // 0.
         if (trip.m_Writer == Road::eStreamer && trip.m_Version < 2.5f) reports.push_back("0");
         return reports;
     }},
    {"host physical wrap that the host does not have", 2.3f, 4,
     [] {
         return Showing({HostPhysical([](VEKSGPhysicalMaterial& material) -> Textures {
             return {{&material.Get(VEKPhysicalColor::eDiffuse).m_Texture,
                      Wrapping(static_cast<VEKSamplerWrap>(7), VEKSamplerWrap::eRepeat)}};
         })});
     },
     [](const Scene& scene, const Trip&) {
         // The unknown u falls back to the wrap that HostPhysical gives the material, a mirrored
         // repeat; v has a wrap of its own and keeps it.
         ExpectWraps(scene, g_diffuse, VEKSamplerWrap::eMirroredRepeat, VEKSamplerWrap::eRepeat);
     },
     [](const Trip& trip) {
         // Both writers are expected to fall back in the same way but report differently: one with
         // a message, the other with the bare expression of its check.
         return Reports{trip.m_Writer == Road::eTemplate
                            ? "A texture's wrap is unknown, and the material's wrap is written"
                            : "!!value"};
     }},
    {"classic clamps and decals", 2.3f, 4,
     [] {
         return Showing(
             {Classic(VEKTextureWrap::eClamp, VEKTextureWrap::eClampToBorder, VEKTextureFunction::eDecal)});
     },
     [](const Scene& scene, const Trip&) {
         ExpectClassic(scene, VEKTextureWrap::eClampToEdge, VEKTextureWrap::eClampToEdge);
     },
     [](const Trip&) {
         // One report for each value that changes: u from clamp, v from clamp to border, and the
         // function. The first two share a text and so stand here twice.
         return Reports{kAsClamp, kAsClamp, kDecal};
     }},
    {"model clamps to the border and clamps mirrored, also on a texture that is dropped", 2.3f, 4,
     [] {
         return Showing(
             {Model(VisMaterialModel::Physical(),
                    {{g_diffuse, Wrapping(VEKSamplerWrap::eClampToBorder, VEKSamplerWrap::eMirroredClamp)},
                     {g_heightMap, Wrapping(VEKSamplerWrap::eRepeat, VEKSamplerWrap::eClampToBorder)}})});
     },
     [](const Scene& scene, const Trip&) {
         ExpectWraps(scene, g_diffuse, VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat);
     },
     [](const Trip&) {
         // The first two are for u and v of the diffuse texture. The third is for v of the height
         // map, whose wrap is reported though the texture is dropped; its u is a repeat and raises
         // none.
         return Reports{kAsClamp, kAsMirror, kAsClamp};
     }},
    {"physical model texture's own transform on a slot", 3.0f, 4,
     [] {
         return Showing({Model(VisMaterialModel::Physical(), {{g_diffuse, {}}}, kOwn)});
     },
     [](const Scene& scene, const Trip&) { ExpectTransform(scene, g_diffuse, kOwn); }},
    {"host physical scalar and map transforms without a projection", 3.0f, 4,
     [] {
         return Showing({HostPhysical(
             [](VEKSGPhysicalMaterial& material) -> Textures {
                 return {{&material.Get(VEKPhysicalScalar::eGlossiness).m_Texture, {}},
                         {&material.Get(VEKPhysicalMap::eNormal), {}}};
             },
             kOwn)});
     },
     [](const Scene& scene, const Trip&) {
         ExpectTransform(scene, g_glossiness, kOwn);
         ExpectTransform(scene, g_normalMap, kOwn);
     }},
    {"host physical transforms before mappings", 2.3f, 3.0f,
     [] {
         return Showing({HostPhysical(
             [](VEKSGPhysicalMaterial& material) -> Textures {
                 return {{&material.Get(VEKPhysicalScalar::eGlossiness).m_Texture, {}},
                         {&material.Get(VEKPhysicalColor::eDiffuse).m_Texture, {}}};
             },
             kOwn)});
     },
     [](const Scene& scene, const Trip&) { ExpectTransform(scene, g_glossiness, kIdentityUvTransform); },
     [](const Trip&) {
         // One report for each of the two textures, while the check looks at one of them: the
         // glossiness comes back with the identity.
         return Reports{kNoMapping, kNoMapping};
     }},
    {"host physical flakes transform", 2.3f, 4,
     [] {
         // One report is expected at each version: before 3.0 the flakes texture is not reported a
         // second time with kNoMapping.
         return Showing({HostPhysical(
             [](VEKSGPhysicalMaterial& material) -> Textures {
                 return {{&material.Get(VEKPhysicalColor::eFlakes).m_Texture, {}}};
             },
             kOwn)});
     },
     [](const Scene&, const Trip&) {}, [](const Trip&) { return Reports{kFlakes}; }},
    {"application transforms that no reader reads", 2.3f, 4,
     [] {
         // One application for each kind of material: classic, model and host physical. What
         // arrives is not checked, so the three reports carry the case.
         return Showing(
             {WithOwnTransform(Classic(VEKTextureWrap::eRepeat, VEKTextureWrap::eRepeat), kOwn),
              WithOwnTransform(Model(VisMaterialModel::Phong(), {{g_Texture, {}}}), kOwn),
              WithOwnTransform(HostPhysical([](VEKSGPhysicalMaterial&) -> Textures { return {}; }), kOwn)});
     },
     [](const Scene&, const Trip&) {},
     [](const Trip&) {
         return Reports{kApplication, kApplication, kApplication};
     }},
    {"light map without a set name", 2.3f, 4,
     [] { return Scene{MakeBag({Wearing(LightMapped(nullptr), Square())})}; },
     [](const Scene& scene, const Trip& trip) {
         // Where the reader has no light maps the scene is not checked, but the reports still are:
         // here none is expected.
         if (ReadsLightMaps(trip)) ExpectLightMap(scene, Forward(), kIdentityUvTransform);
     }},
    {"light map on the default set beside another second set", 2.3f, 4,
     [] {
         // The light map names the default set while the square has another second set. The light
         // map's copy of the default set takes the place, so the other set is left out and
         // reported, and the coordinates must be the forward ones.
         return Scene{MakeBag({Wearing(LightMapped(Set::s_DefaultTCSet.Utf8().c_str()),
                                       Square(Set::s_ExternalTCSet1.Utf8().c_str()))})};
     },
     [](const Scene& scene, const Trip& trip) {
         if (ReadsLightMaps(trip)) ExpectLightMap(scene, Forward(), kIdentityUvTransform);
     },
     [](const Trip&) { return Reports{kLeftOut}; }},
    {"light map with a transform of its own", 2.3f, 4,
     [] {
         return Scene{MakeBag({Wearing(LightMapped(Set::s_ExternalTCSet1.Utf8().c_str(), kOwn),
                                       Square(Set::s_ExternalTCSet1.Utf8().c_str()))})};
     },
     [](const Scene& scene, const Trip& trip) {
         // The second set is expected whatever the version, but its transform needs mappings: from
         // 3.0 kOwn comes back, before that the identity does and the loss is reported.
         const bool hasMappings = trip.m_Version >= 3.0f;
         if (ReadsLightMaps(trip))
             ExpectLightMap(scene, Backward(), hasMappings ? kOwn : kIdentityUvTransform);
     },
     [](const Trip& trip) { return trip.m_Version < 3.0f ? Reports{kLightMapTransform} : Reports(); }},

    // Controls: what the format has a place for comes back unreported.
    {"control: classic wraps that the format has", 2.3f, 4,
     [] { return Showing({Classic(VEKTextureWrap::eClampToEdge, VEKTextureWrap::eMirroredRepeat)}); },
     [](const Scene& scene, const Trip&) {
         ExpectClassic(scene, VEKTextureWrap::eClampToEdge, VEKTextureWrap::eMirroredRepeat);
     }},
    {"control: classic repeats", 2.3f, 4,
     [] { return Showing({Classic(VEKTextureWrap::eRepeat, VEKTextureWrap::eRepeat)}); },
     [](const Scene& scene, const Trip&) {
         ExpectClassic(scene, VEKTextureWrap::eRepeat, VEKTextureWrap::eRepeat);
     }},
    {"control: host physical wraps that the format has, and identity transforms", 2.3f, 4,
     [] {
         return Showing({HostPhysical([](VEKSGPhysicalMaterial& material) -> Textures {
             return {{&material.Get(VEKPhysicalColor::eDiffuse).m_Texture,
                      Wrapping(VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat)},
                     {&material.Get(VEKPhysicalScalar::eGlossiness).m_Texture, {}}};
         })});
     },
     [](const Scene& scene, const Trip&) {
         ExpectWraps(scene, g_diffuse, VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat);
         ExpectWraps(scene, g_glossiness, VEKSamplerWrap::eRepeat, VEKSamplerWrap::eRepeat);
         ExpectTransform(scene, g_glossiness, kIdentityUvTransform);
     }},
    {"control: model wraps that the format has, and identity transforms", 2.3f, 4,
     [] {
         // The identity is given both on the textures and on the application. Neither may be taken
         // for a transform that is lost, so no report is expected.
         return Showing({WithOwnTransform(
             Model(VisMaterialModel::Physical(),
                   {{g_diffuse, Wrapping(VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat)},
                    {g_glossiness, {}}}),
             kIdentityUvTransform)});
     },
     [](const Scene& scene, const Trip&) {
         ExpectWraps(scene, g_diffuse, VEKSamplerWrap::eClampToEdge, VEKSamplerWrap::eMirroredRepeat);
         ExpectWraps(scene, g_glossiness, VEKSamplerWrap::eRepeat, VEKSamplerWrap::eRepeat);
         ExpectTransform(scene, g_diffuse, kIdentityUvTransform);
     }},
    {"control: classic application with an identity transform", 2.3f, 4,
     [] {
         // The counterpart of the application transforms above: the same call with the identity in
         // place of kOwn must stay silent.
         return Showing({WithOwnTransform(Classic(VEKTextureWrap::eRepeat, VEKTextureWrap::eRepeat),
                                          kIdentityUvTransform)});
     },
     [](const Scene& scene, const Trip&) {
         ExpectClassic(scene, VEKTextureWrap::eRepeat, VEKTextureWrap::eRepeat);
     }},
    {"control: light map on an explicit second set", 2.3f, 4,
     [] {
         // The set is named and has no transform, so nothing is lost. The backward coordinates
         // show that the light map did not fall to the default set.
         return Scene{MakeBag({Wearing(LightMapped(Set::s_ExternalTCSet1.Utf8().c_str()),
                                       Square(Set::s_ExternalTCSet1.Utf8().c_str()))})};
     },
     [](const Scene& scene, const Trip& trip) {
         if (ReadsLightMaps(trip)) ExpectLightMap(scene, Backward(), kIdentityUvTransform);
     }},
};

// A report is known by its message, or by its expression when it has none.
Reports Take(CheckCapture& checks) {
    Reports reports = checks.Messages();
    const Reports& expressions = checks.Expressions();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (reports[i].empty()) reports[i] = expressions[i];
    }
    // Comes last, when the messages and expressions have been read: the next case must start with
    // none of them.
    checks.Take();
    return reports;
}

class KeptOrReported : public testing::TestWithParam<Trip> {
protected:
    CheckCapture m_Checks;
};

TEST_P(KeptOrReported, EachValueComesBackOrIsReported) {
    const Trip& trip = GetParam();
    for (const Case& test : kCases) {
        if (trip.m_Version < test.m_From || trip.m_Version >= test.m_Below) continue;
        SCOPED_TRACE(test.m_Name);
        const Scene arrived = Travel(test.m_Make(), trip);
        // Taken right after the trip, before an assertion can leave the test and before the checks
        // below touch the scene, so the list holds what writing and reading raised.
        const Reports reports = Take(m_Checks);
        ASSERT_TRUE(arrived.m_spRoot);
        test.m_Check(arrived, trip);
        EXPECT_THAT(reports, UnorderedElementsAreArray(test.m_Reports(trip)));
    }
}

// The versions lie on both sides of 2.5, 3.0 and 3.1, where the expected results change.
INSTANTIATE_TEST_SUITE_P(Trips, KeptOrReported, testing::ValuesIn(ListRoadPairs({2.3f, 3.0f, 3.1f, 3.2f})),
                         testing::PrintToStringParamName());

// Lights go out through the export of lights, and come back through their load.
class LoadedLights : public testing::TestWithParam<Trip> {
protected:
    CheckCapture m_Checks;
};

TEST_P(LoadedLights, KeepTheirOrientation) {
    const Trip& trip = GetParam();

    const auto rectangle = VEK3DLightSourceRep::CreateRep(VEKLightSourceType::eArea,
                                                          VEKLightSourceMode::eModel, {1, 2, 3}, {0, 0, -1});
    rectangle->SetRectangleArea(4, 5);
    // In both lights right is the cross product of direction and up: here (0, 0, -1) and (1, 0, 0)
    // give (0, -1, 0).
    rectangle->SetUpAndRightParameters({1, 0, 0}, {0, -1, 0});
    const auto spot = VEK3DLightSourceRep::CreateRep(VEKLightSourceType::ePositional,
                                                     VEKLightSourceMode::eModel, {4, 5, 6}, {0, 0.6f, -0.8f});
    spot->SetSpotLightParameters(50, 1);
    // Direction (0, 0.6, -0.8) and this up give 0.36 + 0.64 = 1 along x for right.
    spot->SetUpAndRightParameters({0, 0.8f, 0.6f}, {1, 0, 0});

    // The streamer-based roads have no area lights.
    const bool hasArea = trip.m_Writer == Road::eTemplate && trip.m_Reader == Road::eTemplate;
    // The spot goes first, so it is at index 0 whether or not the rectangle follows. The list
    // holds bare pointers, and the two references above keep the lights alive.
    std::vector<VEKRep*> reps{spot.Get()};
    if (hasArea) reps.push_back(rectangle.Get());

    const TempDir directory;
    VEK4QVRExportSettings settings;
    settings.m_Version = trip.m_Version;
    std::vector<VEK3DLightSourceRep*> loaded;
    {
        // Each road lives in a block of its own, so that the writer's object is gone before the
        // reader's is made.
        const ScopedRoad writer(trip.m_Writer);
        ASSERT_EQ(VEKExportTo4QVR().ExportLight(directory / "lights.4qvr", reps, settings), kStatusOk);
    }
    {
        const ScopedRoad reader(trip.m_Reader);
        // Not an assertion that stops the test: lights that were loaded still go to AdoptAll if
        // the load reports failure.
        EXPECT_TRUE(VEK4QVRReader().LoadLight((directory / "lights.4qvr").c_str(), loaded));
    }
    const std::vector<Ref<VEK3DLightSourceRep>> lights = AdoptAll(loaded);
    ASSERT_EQ(lights.size(), reps.size());
    EXPECT_THAT(lights[0]->GetLocationParameters(), FieldsAre(TripleNear(4, 5, 6), TripleNear(0, 0.6, -0.8)));
    // The streamer-based writer gives a spot axes of its own, with up along -x for one that looks across x.
    if (trip.m_Writer == Road::eTemplate) {
        EXPECT_THAT(lights[0]->GetUpAndRightParameters(),
                    FieldsAre(TripleNear(0, 0.8, 0.6), TripleNear(1, 0, 0)));
    } else {
        // These axes still fit the direction: (0, 0.6, -0.8) crossed with (-1, 0, 0) gives (0,
        // 0.8, 0.6).
        EXPECT_THAT(lights[0]->GetUpAndRightParameters(),
                    FieldsAre(TripleNear(-1, 0, 0), TripleNear(0, 0.8, 0.6)));
    }
    if (hasArea) {
        EXPECT_THAT(lights[1]->GetUpAndRightParameters(),
                    FieldsAre(TripleNear(1, 0, 0), TripleNear(0, -1, 0)));
    }
    // Neither the export nor the load may raise a check, whichever roads are paired.
    EXPECT_THAT(Take(m_Checks), IsEmpty());
}

// Lights came with 3.1.
INSTANTIATE_TEST_SUITE_P(Trips, LoadedLights, testing::ValuesIn(ListRoadPairs({3.1f, 3.2f})),
                         testing::PrintToStringParamName());

}  // namespace
