/*
 * Builds the scene that the round trips carry, and tells which part of it lies at a given x. The
 * parts stand in named bays along the x axis, and the position of a name in the table fixes the
 * place of its bay. Some parts have the place written into their vertices and others are moved
 * there by the matrix of a bag, so both ways of placing geometry occur. GetBayAt reverses the
 * placement, which lets a picture name what it finds even after a trip has regrouped the tree.
 */
#include "roundtrip/Showroom.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "support/Meshes.h"
#include "support/ModelMaterials.h"

namespace {

using namespace VisMaterialStrings;
using enum VEKPixelFormat;

// A bay reaches 50 to either side of its middle, and its contents must stay within that. Inserting
// a name into the table moves all later bays, and with them the positions, colors and powers that
// are derived from MiddleOf.
constexpr float kBayWidth = 100;
// clang-format off
constexpr std::string_view kBays[] = {
    "instance", "nested instance", "mirrored instance", "tinted", "hidden",
    "red faces", "glass face", "edges", "wire", "before large", "large",
    "classic", "reflective", "inherited", "own face material", "rep material", "host physical",
    "phong model", "physical model", "pbr19 model", "pbr21 model",
    "lit", "lit from above", "lit without material",
    "point", "spot", "directional", "area"};
// clang-format on

// The middle of a bay.
float MiddleOf(std::string_view bay) {
    // The index times the width gives the middle: "spot" has index 25 and stands at 2500. The
    // first bay stands at 0. An unknown name throws, so a misspelt bay cannot pass for a real one.
    const auto* found = std::find(std::begin(kBays), std::end(kBays), bay);
    if (found == std::end(kBays)) throw std::out_of_range(std::string(bay));
    return kBayWidth * static_cast<float>(found - kBays);
}

// For geometry that is modelled around the origin. What already has its bay in its vertices must
// not be moved again.
VEK4x4Matrix MoveTo(std::string_view bay) {
    return VEK4x4Matrix::Translation({MiddleOf(bay), 0, 0});
}

// Turns about two axes and doubles.
const VEK4x4Matrix kTurn({0, 1.2, 1.6}, {0, -1.6, 1.2}, {2, 0, 0}, {1, 2, 3});
// Flips x, adds half of y to it, stretches y and flattens z. The determinant is -0.3, so the
// handedness is reversed. The last offset, a third of 100000, has no exact binary value and is
// rounded on the way.
const VEK4x4Matrix kMirrorAndShear({-1, 0, 0}, {0.5, 3, 0}, {0, 0, 0.1}, {-4, 5, 1e5 / 3});

// Eight triangles whose vertices differ in every attribute.
MeshData Patch(float x = 0) {
    // A grid of nine vertices, numbered 0 to 8, as the index lists of MakeFacesAndEdges assume.
    MeshData patch = GridData(2);
    for (std::size_t at = 0; at < patch.m_Positions.size(); at += 3) {
        // The angle runs from 0 at the first vertex to 1.5 at the last, where the counter is 24.
        // Sine and cosine take no value twice in that range, so a vertex that is swapped for
        // another shows.
        const float angle = static_cast<float>(at) / 16;
        const float sine = std::sin(angle), cosine = std::cos(angle);
        patch.m_Positions[at] += x;
        patch.m_Positions[at + 2] = sine;
        patch.m_Normals[at] = sine;
        patch.m_Normals[at + 2] = cosine;
        // The grid is given no tangents or binormals before this, so they are appended vertex by
        // vertex, in the order of the positions.
        patch.m_Tangents.insert(patch.m_Tangents.end(), {cosine, 0, -sine});
        patch.m_Binormals.insert(patch.m_Binormals.end(), {0, cosine, sine});
    }
    return patch;
}

void AddPatch(VEKSurfacicRep& mesh, std::string_view bay, const VEKGraphicAttributeSet& attributes,
              const VEKMaterialApplication* material = nullptr) {
    // The bay goes into the positions, so patches for several bays can sit in one mesh without
    // matrices.
    const MeshData patch = Patch(MiddleOf(bay));
    mesh.AddGPWithMaterials(MakeFace(MakeVertexBuffer(patch), patch.m_Indices), attributes, {material});
}

void AddLine(VEKSurfacicRep& mesh, std::string_view bay, VEKLineType type, std::uint32_t width, float y = 0) {
    // Three points give two segments, both within one unit of the middle in x. The y argument sets
    // a second line in the same bay apart from the first.
    const float x = MiddleOf(bay);
    VEKGraphicAttributeSet attributes = Colored(10, 20, 30);
    attributes.SetLineWidth(width);
    mesh.AddLineGP(type, MakeLine({x, y, 0, x + 1, y, 0.1f, x + 1, y + 1, 0.7f}), attributes);
}

// --- Geometry

Ref<VEKRep> MakeInstances() {
    // One mesh with several uses: directly, and twice through the turned bag, which is shared as
    // well. This is what the test of shared instances counts on.
    const Ref<VEKSurfacicRep> part = MakeMesh(Patch(), nullptr, Colored(1, 128, 254));
    // The first bay is at 0, so this line stays in the mesh's own coordinates. With another bay's
    // name, the bags below would shift it a second time.
    AddLine(*part, "instance", VEKLineType::eEdge, 1);
    const Ref<VEK3DBagRep> turned = MakeBag(kTurn, {part});
    return MakeBag({part, MakeBag(MoveTo("nested instance"), {MakeBag(kTurn, {turned})}),
                    MakeBag(MoveTo("mirrored instance"), {MakeBag(kMirrorAndShear, {turned})})});
}

Ref<VEKRep> MakeAttributeBags() {
    // The mesh has a color of its own, so the picture shows the bag's 200, 100, 50 just if the
    // inheritance works.
    const Ref<VEK3DBagRep> tinted = MakeBag(MoveTo("tinted"), {MakeMesh(Patch(), nullptr, Colored(9, 9, 9))});
    tinted->SetGraphicAttributeSet(Colored(200, 100, 50));
    tinted->SetInheritanceMode(VEKInheritanceMode::kColor);

    VEKGraphicAttributeSet hiding;
    hiding.SetHidden(true);
    // Hidden by the bag around it; the mesh returned below is hidden by its own attributes.
    // Neither may appear in a picture.
    const Ref<VEK3DBagRep> hidden = MakeBag(MoveTo("hidden"), {MakeMesh()});
    hidden->SetGraphicAttributeSet(hiding);
    return MakeBag({tinted, hidden, MakeBag(MoveTo("hidden"), {MakeMesh(TriangleData(), nullptr, hiding)})});
}

// Two looks take turns over one vertex buffer, so that batching has faces to reorder.
Ref<VEKRep> MakeFacesAndEdges() {
    MeshData data = Patch(MiddleOf("red faces"));
    const float x = MiddleOf("glass face");
    // These get the numbers 9 to 11, right after the patch, and stand in the next bay. One buffer
    // thus serves two bays.
    data.m_Positions.insert(data.m_Positions.end(), {x, 0, 0, x + 1, 0, 0, x, 1, 1});
    const auto vertices = MakeVertexBuffer(data);

    VEKGraphicAttributeSet glass = Colored(0, 255, 255);
    // The alpha of 77 needs this flag: without it DescribeColor writes the face as opaque.
    glass.SetTransparent(true);
    glass.SetAlpha(77);
    glass.SetDoubleSided(true);

    const Ref<VEKSurfacicRep> mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(vertices, {0, 1, 4, 0, 4, 3}), Colored(255, 0, 0));
    mesh->AddGP(MakeFace(vertices, {9, 10, 11}), glass);
    // Red again after the glass. Joining the red faces has to bring this triangle behind the first
    // two without changing the order of the three.
    mesh->AddGP(MakeFace(vertices, {8, 7, 4}), Colored(255, 0, 0));
    AddLine(*mesh, "edges", VEKLineType::eSharpEdge, 3);
    // Same look and bay as the line before, but five higher, so the two may be joined while their
    // segments remain distinct.
    AddLine(*mesh, "edges", VEKLineType::eSharpEdge, 3, 5);
    AddLine(*mesh, "red faces", VEKLineType::eSmoothEdge, 2);

    // A mesh of nothing but lines.
    const Ref<VEKSurfacicRep> wire = VEKSurfacicRep::CreateRep();
    AddLine(*wire, "wire", VEKLineType::eWireEdge, 7);
    return MakeBag({mesh, wire});
}

// Vertex 65535 is the one that a 16-bit index would take for the restart marker.
Ref<VEKRep> MakeLargeMesh() {
    constexpr std::uint32_t kVertexCount = 66000;
    // All three coordinates start out as the middle of the bay, 1000. The x has to stay that way
    // to keep the mesh in its bay.
    MeshData data{.m_Positions = std::vector<float>(3 * kVertexCount, MiddleOf("large")),
                  .m_Indices = {0, 1, 65534, 65535, 65536, 2, kVertexCount - 1, 65537, 40000}};
    // The y of a used vertex is its own index, so a wrong index can be read off the picture. If
    // 65536 were cut to 16 bits, it would fetch vertex 0 and show 0. Neighbouring indices differ
    // by 1, well beyond the tolerance of about 0.07 at this size.
    for (const std::uint32_t vertex : data.m_Indices)
        data.m_Positions[3 * vertex + 1] = static_cast<float>(vertex);

    const Ref<VEKSurfacicRep> mesh = VEKSurfacicRep::CreateRep();
    // A small face comes before the large one, so a single mesh mixes short and long index ranges.
    AddPatch(*mesh, "before large", Colored(0, 0, 255));
    mesh->AddGP(MakeFace(MakeVertexBuffer(data), data.m_Indices), Colored(0, 255, 0));
    AddLine(*mesh, "large", VEKLineType::eEdge, 1);
    return mesh;
}

// --- Materials

VEKMaterialApplication Classic(int serial, VEKPixelFormat format = eRGB,
                               VEKMappingFunction mapping = VEKMappingFunction::eCoordinates) {
    // The serial number tells one material from another: it sets the red of the diffuse color,
    // such as 0.25 for 4, and is passed on to the image. Up to 16 the red stays within 1.
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetColor(VEKColorKind::eAmbient, 0.1f, 0.2f, 0.3f);
    material->SetColor(VEKColorKind::eDiffuse, static_cast<float>(serial) / 16, 0.5f, 0.6f);
    material->SetColor(VEKColorKind::eSpecular, 0.7f, 0.8f, 0.9f);
    material->SetCoefficient(VEKCoefficientKind::eDiffuse, 0.5f);
    material->SetCoefficient(VEKCoefficientKind::eTransparency, 0.3f);
    material->SetCoefficient(VEKCoefficientKind::eShininess, 0.4f);
    material->SetTextureImage(VEKTexturePixelImage::Create(*MakeImage({format, 3, 2}, serial)).Get());
    // The two filters differ, as do the wraps of the two axes below, so an exchange would show.
    material->SetTextureFilter(VEKTextureFilter::eNearest, VEKTextureFilter::eLinearMipMapNearest);
    material->SetTextureWrapping(VEKTextureAxis::eU, VEKTextureWrap::eClampToEdge);
    material->SetTextureWrapping(VEKTextureAxis::eV, VEKTextureWrap::eMirroredRepeat);
    material->SetMappingFunction(mapping);
    return VEKMaterialApplication(material.Get());
}

VEKMaterialApplication HostPhysical() {
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    VEKSGPhysicalMaterial& material = holder->GetPhysicalMaterial();
    material.SetParameter(VEKPhysicalColor::eDiffuse, {0.1f, 0.2f, 0.3f});
    material.SetParameter(VEKPhysicalColor::eEmissive, {0.4f, 0.5f, 0.6f});
    material.SetParameter(VEKPhysicalScalar::eGlossiness, 0.7f);
    material.SetParameter(VEKPhysicalScalar::eBumpScale, 2.5f);
    material.SetParameter(VEKPhysicalScalar::eOpacity, 0.8f);
    material.SetParameter(VEKPhysicalScalar::eFlakesScale, 0.9f);
    // Six different numbers, so that a coefficient in the wrong place is noticed.
    material.Get(VEKPhysicalColor::eDiffuse).m_MADCoefficients = {1, 2, 3, 4, 5, 6};
    material.GetSettings().m_Coating = true;
    material.GetSettings().m_AlphaTest = true;
    material.GetSettings().m_UvTransform = {2, 0, 0, 3, 0.5f, 0.25f};

    // Raised before each use, so the five images get 101 to 105, apart from the small serials of
    // the classic materials.
    int serial = 100;
    // Covers textures on a color, on scalars and on plain maps, the three forms that ToModel
    // reads.
    for (auto* texture : {&material.Get(VEKPhysicalColor::eDiffuse).m_Texture,
                          &material.Get(VEKPhysicalScalar::eGlossiness).m_Texture,
                          &material.Get(VEKPhysicalScalar::eBumpScale).m_Texture,
                          &material.Get(VEKPhysicalMap::eNormal), &material.Get(VEKPhysicalMap::eHeight)}) {
        texture->m_Enabled = true;
        texture->m_spImage = MakeImage({eRGBA, 2, 2}, ++serial);
        texture->m_Sampler = kUnusualSampler;
    }
    return VEKMaterialApplication(holder.Get());
}

VEKMaterialApplication Model(const VisMaterialModel& model) {
    const Ref<VisMaterial> material = MakeFullMaterial(model);
    // Not every model need have this parameter, so the model is asked before the texture is set.
    if (model.FindParameter(g_albedo)) material->SetTexture(g_albedo, {MakeTexture({eRGBA, 2, 2})});
    VEKMaterialApplication application = Apply(material);
    // The mapping sits on the application, which is why it is set after Apply. Its turned operator
    // and the uneven numbers of the uv transform differ from the identities that DescribeModel
    // writes for a mapping without transforms.
    if (&model == &VisMaterialModel::KWPBR21()) {
        ImplOf(application)
            .SetMapping(VisUVSlot::eDefault, {"", VEKMappingType::eSpherical, kTurn.GetMatrixInFloat(),
                                              VEKUvTransform{2, 4, 5, 3, 0.5f, 0.25f}});
    }
    return application;
}

// Materials on faces, on meshes and on a bag.
Ref<VEKRep> MakeMaterials() {
    const Ref<VEKSurfacicRep> mixed = VEKSurfacicRep::CreateRep();
    // The mesh that holds this face wears another classic material. The face must keep serial 4,
    // while its neighbour without a material takes serial 5 from the mesh.
    const VEKMaterialApplication own = Classic(4);
    AddPatch(*mixed, "own face material", {}, &own);
    AddPatch(*mixed, "rep material", {});

    const Ref<VEKSurfacicRep> faces = VEKSurfacicRep::CreateRep();
    VEKGraphicAttributeSet doubleSided;
    doubleSided.SetDoubleSided(true);
    const VEKMaterialApplication classic = Classic(1, eRGBA), hostPhysical = HostPhysical(),
                                 pbr19 = Model(VisMaterialModel::KWPBR19());
    // Three faces of one mesh with a material each, of three different kinds; this one is also
    // double-sided.
    AddPatch(*faces, "classic", doubleSided, &classic);
    AddPatch(*faces, "host physical", {}, &hostPhysical);
    AddPatch(*faces, "pbr19 model", {}, &pbr19);

    // These patches have no material on their faces and depend on what they are wrapped in. For
    // "inherited" that is two bags further out.
    const auto patchAt = [](std::string_view bay) { return MakeMesh(Patch(MiddleOf(bay))); };
    return MakeBag({faces, Wearing(Classic(5), mixed),
                    Wearing(Classic(2, eRGB, VEKMappingFunction::eEnvironment), patchAt("reflective")),
                    Wearing(Classic(3), MakeBag({MakeBag({patchAt("inherited")})})),
                    Wearing(Model(VisMaterialModel::Phong()), patchAt("phong model")),
                    Wearing(Model(VisMaterialModel::Physical()), patchAt("physical model"))});
}

// --- Light maps

// A mesh with edges and a second set of coordinates.
Ref<VEKSurfacicRep> MakeUnwrappedMesh(std::string_view bay) {
    const MeshData patch = Patch(MiddleOf(bay));
    std::vector<float> coordinates = patch.m_TexCoords;
    // Turns the coordinates round and halves them: 0 becomes 0.9 and 1 becomes 0.4. A reader that
    // takes one set for the other thus gives different numbers.
    for (float& coordinate : coordinates) coordinate = 0.9f - coordinate / 2;
    const auto vertices = MakeVertexBuffer(patch);
    const auto set = VEKVisTextureCoordinateSet::Build(vertices->GetVertexCount(), 2, coordinates);
    // The identifier must differ from the default one for FindSecondSet to see the set, and must
    // be the one that WithLightMap names.
    set->SetIdentifier(VEKVisTextureCoordinateSet::s_ExternalTCSet1);
    VEKVizVertexBufferEditHelper editor;
    editor.Reset(vertices);
    editor.AddTextureCoordinateSet(set);

    const Ref<VEKSurfacicRep> mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(vertices, patch.m_Indices), Colored(250, 240, 230));
    AddLine(*mesh, bay, VEKLineType::eEdge, 1);
    return mesh;
}

// Works on its own copy of the application and returns it, so it can also start from an empty one,
// which then carries a light map alone.
VEKMaterialApplication WithLightMap(VEKMaterialApplication application, int serial) {
    using Operations = VEKMaterialApplicationOperations;
    Operations::SetChannelTexture(application, VisUVSlot::eLightMap, MakeTexture({eRGB, 4, 4}, serial));
    // Ties the light map to the second set of coordinates. MakeUnwrappedMesh provides the set
    // under the same identifier.
    Operations::SetExplicitMapping(application, VisUVSlot::eLightMap,
                                   VEKVisTextureCoordinateSet::s_ExternalTCSet1.Utf8());
    return application;
}

Ref<VEKRep> MakeLightMapped() {
    return MakeBag(
        {Wearing(WithLightMap(Classic(6), 60), MakeUnwrappedMesh("lit")),
         Wearing(WithLightMap(Classic(7), 70), MakeBag({MakeUnwrappedMesh("lit from above")})),
         Wearing(WithLightMap(Model(VisMaterialModel::KWPBR21()), 75), MakeUnwrappedMesh("pbr21 model")),
         Wearing(WithLightMap({}, 80), MakeUnwrappedMesh("lit without material"))});
}

// --- Surroundings

Ref<VEK3DLightSourceRep> AddLight(VEKRep& parent, std::string_view bay, VEKLightSourceType type) {
    // The position and the unit direction are local. The turn takes (1, 2, 3) to (7, 0, 7), so the
    // spot stands at (2507, 0, 7) in the world.
    const auto light =
        VEK3DLightSourceRep::CreateRep(type, VEKLightSourceMode::eModel, {1, 2, 3}, {0, 0.6f, -0.8f});
    // Blue and power depend on the bay, so no two lights are alike: the spot gets 0.4 and 2500.
    // The bay must not be the first one, whose middle is 0 and would be the divisor.
    const VEKVisColorf color{1, 0.5f, 1000 / MiddleOf(bay)};
    light->SetColorParameters(nullptr, &color, nullptr);
    light->SetPhysical(true);
    light->SetPhysicalPower(MiddleOf(bay));
    // Adds the light before the caller has finished with it. The light itself is returned, not the
    // bag around it, so that its remaining settings can follow.
    parent.AddChild(MakeBag(MoveTo(bay), {MakeBag(kTurn, {light})}));
    return light;
}

Ref<VEK3DViewpoint> MakeViewpoint() {
    const auto viewpoint = MakeRef<VEK3DViewpoint>();
    viewpoint->SetActive(true);
    // The sight direction is not of unit length, and the up direction is not at right angles to
    // it.
    viewpoint->Set({100, -2000, 300}, {0.1f, 1, -0.2f}, {0, 0, 1});
    viewpoint->SetAngle(20);
    viewpoint->SetFocus(1800);
    viewpoint->SetAperture(2.8f);
    viewpoint->SetBlades(7);
    viewpoint->SetBladeRotation(0.5f);
    viewpoint->SetSensorSize(13.5f);
    return viewpoint;
}

Ref<VEKVisPostEffects> MakeEffects() {
    const auto effects = VEKVisPostEffects::Create();
    // All the numbers differ, so two fields that change places on a trip are noticed.
    effects->SetToneMapping({1.5f, 0.3f, 1.8f, 0.1f, 0.6f, 1.2f, {0.9f, 0.8f, 0.7f}});
    effects->SetBloom({0.4f, 2.5f});
    effects->SetColorGrading({MakeTexture({eRGB, 4, 2}, 90)});
    return effects;
}

// Its two pictures go through temporary files, as DDS and as HDR.
Ref<VEKVisAmbiance> MakeAmbiance() {
    using Ambiance = VEKVisAmbiance;
    const Ref<Ambiance> ambiance = Ambiance::Create(nullptr);
    ambiance->SetTransformation(kTurn);
    // The background, its geometry and the ground are each set in two steps: the common values
    // first, then the kind with its own values.
    ambiance->SetBackground(Ambiance::Background{0.75f});
    // Each face of the cube has two mip levels, so the trip has to keep the order of both faces
    // and levels.
    ambiance->SetBackground(
        Ambiance::Background::CubeMap{{MakeTexture({eRGBA, 2, 2, 2, VEKImageLayout::kCubeFaceCount})}});
    ambiance->SetBackgroundGeometry(Ambiance::BackgroundGeometry{5000, {1, 2, 3}});
    ambiance->SetBackgroundGeometry(
        Ambiance::BackgroundGeometry::Kind{Ambiance::BackgroundGeometry::Sphere{}});
    ambiance->SetGround(Ambiance::Ground{-12});
    ambiance->SetGround(Ambiance::Ground::Transparent{0.2f, 0.3f, 0.4f});
    ambiance->SetEnvironmentLight(
        {3, Ambiance::EnvironmentLightType::eLatLong, {MakeTexture({eRGBFloat, 4, 2})}, kTurn});

    Ambiance::Light sun;
    // Already of unit length: 0.36 and 0.64 add up to 1.
    sun.SetDirection({0.6f, 0, -0.8f});
    sun.m_Color = {1, 0.9f, 0.8f};
    sun.m_Intensity = 4;
    sun.m_CastShadows = true;
    ambiance->AddLight(sun);
    return ambiance;
}

}  // namespace

// Also used on its own, as a scene that has no meshes and hence no buffers to carry.
Ref<VEKRep> MakeShowroomLights() {
    using enum VEKLightSourceType;
    const Ref<VEK3DBagRep> lights = MakeBag();
    AddLight(*lights, "point", ePositional)->SetShadowFlag(true);
    const auto spot = AddLight(*lights, "spot", ePositional);
    // This cutoff is what makes a spot of a positional light; the point light above goes without
    // one.
    spot->SetSpotLightParameters(50, 1);
    spot->SetSpotLightInnerParameters(30);
    AddLight(*lights, "directional", eDirectional);
    AddLight(*lights, "area", eArea)->SetRectangleArea(4, 5);
    return lights;
}

// Builds everything anew on each call, so a change to one showroom does not reach another.
Scene MakeShowroom() {
    return {MakeBag({MakeInstances(), MakeAttributeBags(), MakeFacesAndEdges(), MakeLargeMesh(),
                     MakeMaterials(), MakeLightMapped(), MakeShowroomLights()}),
            MakeViewpoint(), MakeEffects(), MakeAmbiance()};
}

std::string_view GetBayAt(double x) {
    // Rounds to the nearest middle: 110.2 gives 1, the nested instance, and -40 still gives the
    // first bay.
    const double bay = std::round(x / kBayWidth);
    // The range is checked before the cast, as a negative or huge number would not survive it. A
    // NaN fails the check too and lands outside. The view refers to constant text and stays valid.
    return bay >= 0 && bay < std::size(kBays) ? kBays[static_cast<std::size_t>(bay)] : "outside";
}
