// Textures on both texture coordinate sets, the transforms of both slots, and what the format cannot keep of
// them, on every pair of roads and in every version.
#include <gmock/gmock.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/material/VEKPhysicalMaterialHolder.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "support/Meshes.h"
#include "support/ModelMaterials.h"

// The set, the operator and the uv transform, for failures.
static void PrintTo(const VisMapping& mapping, std::ostream* stream) {
    *stream << "{set \"" << mapping.m_SetName << "\", operator " << static_cast<int>(mapping.m_Operator)
            << (mapping.m_OperatorTransform ? " transformed" : "") << ", uv transform";
    // A missing transform is printed as "none" followed by the identity's numbers, which tells it
    // from an identity that is really set.
    if (!mapping.m_UvTransform) *stream << " none";
    for (const float number : mapping.m_UvTransform.value_or(kIdentityUvTransform).ToArray())
        *stream << ' ' << number;
    *stream << '}';
}

namespace {

using namespace VisMaterialStrings;
using CoordinateSet = VEKVisTextureCoordinateSet;
using Operations = VEKMaterialApplicationOperations;
using Messages = std::vector<std::string>;

// The three transforms share no scale or offset, so a transform that lands on the wrong slot, or a
// texture's own one mixed up with its slot's, shows in the comparison. The fractions are exact in
// binary, which suits a test for equality.
constexpr VEKUvTransform kFirstTransform{2, 0, 0, 3, 0.5f, 0.25f};
constexpr VEKUvTransform kSecondTransform{0, 4, -4, 0, 0.75f, 0.125f};
constexpr VEKUvTransform kOwnTransform{6, 0, 0, 7, 8, 9};
// A quarter turn about the third axis with the offset 7, 8, 9, so a lost, transposed or reset
// matrix differs from this one.
constexpr VEKTextureMatrix kProjection{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 7, 8, 9, 1};

// The host names the second set of a mesh made from arrays the legacy one.
const VisMapping kFirstSet{CoordinateSet::s_DefaultTCSet.Utf8(), {}, {}, kFirstTransform};
const VisMapping kSecondSet{CoordinateSet::s_LegacyUVSet.Utf8(), {}, {}, kSecondTransform};
const VisMapping kPlanar{"", VEKMappingType::ePlanar, kProjection, kFirstTransform};

const char kLostScalarTexture[] = "The format has no texture for this scalar of a physical material";
const char kLostLightMap[] = "A material's light map is left out of its entry";

struct SlotTexture {
    // The other members have defaults, so a row can write {g_albedo} for a texture on the default
    // slot without a transform of its own.
    const char* m_Parameter;
    VisUVSlot m_Slot = VisUVSlot::eDefault;
    VEKUvTransform m_Own = kIdentityUvTransform;
};

// Builds a material of the given model with the listed textures and wraps it in an application.
// The transform of a texture belongs to the material, while the mapping of a slot belongs to the
// application; a trip has to keep the two apart.
VEKMaterialApplication Wear(const VisMaterialModel& model, std::initializer_list<SlotTexture> textures,
                            const VisMapping& first, const VisMapping& second = kSecondSet) {
    const auto material = MakeRef<VisMaterial>(model);
    // Gives each texture its own image: the first is made with 10, the second with 20 and so on,
    // so two textures that change places are found by their pixels.
    int serial = 0;
    for (const SlotTexture& texture : textures) {
        material->SetTexture(
            texture.m_Parameter,
            {MakeTexture({VEKPixelFormat::eRGB, 2, 2}, 10 * ++serial), {}, texture.m_Slot, texture.m_Own});
    }
    VEKMaterialApplication application = Apply(material);
    ImplOf(application).SetMapping(VisUVSlot::eDefault, first);
    // Set even if no texture uses the second slot; ExpectSlotsBack looks only at the slots that
    // textures use.
    ImplOf(application).SetMapping(VisUVSlot::eLightMap, second);
    return application;
}

VEKMaterialApplication WithLightMap(VEKMaterialApplication application) {
    // The light map is a channel texture of the application, not a parameter of the material, so
    // ExpectSlotsBack does not see it and the test checks it separately. It shares its slot with
    // the material's textures on the second set.
    Operations::SetChannelTexture(application, VisUVSlot::eLightMap,
                                  MakeTexture({VEKPixelFormat::eRGB, 4, 4}));
    return application;
}

// Textures on three scalars that the format holds as numbers, one of them disabled, and on the diffuse
// colour.
VEKMaterialApplication WearHostPhysical() {
    const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
    VEKSGPhysicalMaterial& material = holder->GetPhysicalMaterial();
    // All four start out enabled with an image; the lines after the loop then make two of them
    // special cases.
    for (VEKSGPhysicalMaterial::Texture* texture :
         {&material.Get(VEKPhysicalScalar::eFlakesWeight).m_Texture,
          &material.Get(VEKPhysicalScalar::eCoatingNormalScale).m_Texture,
          &material.Get(VEKPhysicalScalar::ePearlFlakesBump).m_Texture,
          &material.Get(VEKPhysicalColor::eDiffuse).m_Texture}) {
        texture->m_Enabled = true;
        texture->m_spImage = MakeImage({VEKPixelFormat::eRGB, 2, 2});
    }
    // A disabled texture must not be reported, although it still has an image. That leaves two
    // scalars to report, the flakes weight and the coating normal scale, hence two equal messages
    // in the row.
    material.Get(VEKPhysicalScalar::ePearlFlakesBump).m_Texture.m_Enabled = false;
    // This one has a file name and no image, so a texture known by its file alone has to be
    // reported too.
    material.Get(VEKPhysicalScalar::eCoatingNormalScale).m_Texture.m_spImage = nullptr;
    material.Get(VEKPhysicalScalar::eCoatingNormalScale).m_Texture.m_File = "elsewhere.png";
    return VEKMaterialApplication(holder.Get());
}

// How the application travels: on a face, on a mesh whose node gets its light map, or by itself.
enum class Carry { eFace, eLitMesh, eMaterialsAlone };

struct Row {
    const char* m_Name;
    Carry m_Carry;
    // Called anew for every trip, so no row works on an application that an earlier trip has used.
    std::function<VEKMaterialApplication()> m_Make;
    // The exact messages in order, a repeated one as often as it comes; an empty list means that
    // any message fails the row.
    Messages m_Reports;
};

// A grid whose second set differs from its first.
MeshData UnwrappedGrid() {
    MeshData grid = GridData();
    // Eight numbers are four pairs, one for each corner of the grid.
    grid.m_SecondTexCoords = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    return grid;
}

// What arrived: the scene, if any, its mesh, and what the mesh wears, the face's own or else the rep's.
struct Arrival {
    // Keeps the tree alive for m_pMesh, which is a plain pointer into it. Both stay null after a
    // material export, which brings back an application alone.
    Ref<VEKRep> m_spScene;
    const VEKSurfacicRep* m_pMesh = nullptr;
    VEKMaterialApplication m_Application;
};

// Searches depth first and returns the first mesh that has a face, or null. Callers may therefore
// take the front face without a check. A surfacic rep without faces is passed over, but its
// children are still searched.
const VEKSurfacicRep* FindMesh(const VEKRep& rep) {
    if (const auto* mesh = dynamic_cast<const VEKSurfacicRep*>(&rep); mesh && !mesh->GetFaces().empty())
        return mesh;
    for (const VEKRep* child : rep.GetChildren()) {
        if (const VEKSurfacicRep* mesh = FindMesh(*child)) return mesh;
    }
    return nullptr;
}

Arrival Arrive(Ref<VEKRep> scene) {
    // Found before the scene is moved into the result. The move hands over the reference and
    // leaves the tree where it is, so the pointers taken here stay valid.
    const VEKSurfacicRep* mesh = scene ? FindMesh(*scene) : nullptr;
    if (!mesh) return {std::move(scene), nullptr, {}};
    const VEKMaterialApplication* face = mesh->GetFaces().front().GetMaterialApplication();
    const VEKMaterialApplication* own = mesh->GetMaterialApplication();
    // The face's own application wins over the rep's. If neither is there, an empty one is
    // returned, which the test catches when it asks for the graphic material.
    return {std::move(scene), mesh, face ? *face : own ? *own : VEKMaterialApplication()};
}

class TextureSlotTrip : public testing::TestWithParam<Trip> {
protected:
    // What reads a document's second set: the meshes of the template-based reader name it as stored
    // before 3.0.
    std::string GetSecondSetName(Road reader) const {
        // For example, the template-based reader gives the legacy name at 2.3 and the external one
        // at 3.0, while the streamer-based reader gives the external one at 2.3 as well.
        const bool isLegacy = reader == Road::eTemplate && GetParam().m_Version < 3.0f;
        return (isLegacy ? CoordinateSet::s_LegacyUVSet : CoordinateSet::s_ExternalTCSet0).Utf8();
    }

    Arrival Send(const Row& row, const VEKMaterialApplication& application) const {
        const Trip& trip = GetParam();
        if (row.m_Carry == Carry::eMaterialsAlone) {
            VEK4QVRExportSettings settings;
            settings.m_Version = trip.m_Version;
            // Has to be a named object, so that the writer's road stays chosen until the export in
            // the next line is done.
            const ScopedRoad road(trip.m_Writer);
            return {{}, nullptr, ThroughMaterialExport(application, settings)};
        }

        // For a lit mesh the face gets no application of its own; the rep gets it below, and
        // Arrive then falls back to the rep's.
        const Ref<VEKSurfacicRep> mesh =
            MakeMesh(UnwrappedGrid(), row.m_Carry == Carry::eFace ? &application : nullptr);
        if (row.m_Carry == Carry::eLitMesh) mesh->AddMaterialApplication(application);
        // A second face wears the material too, which is written, and reported, once.
        const Ref<VEKSurfacicRep> other = MakeMesh(UnwrappedGrid(), &application);
        // The mesh under test goes first in the bag, as FindMesh stops at the first one with a
        // face.
        return Arrive(Travel({MakeBag({mesh, other})}, trip).m_spRoot);
    }

    // Every texture on its slot with its own transform, and every slot with the mapping that it left with,
    // on the coordinates that the mesh holds under that name.
    void ExpectSlotsBack(const VisMaterial& sent, const VEKMaterialApplication& original,
                         const Arrival& arrival, Road reader) const {
        const VisMaterial* received = Operations::GetImpl(arrival.m_Application).GetPerformanceMaterial();
        // A failed ASSERT leaves only this method; the test itself goes on with its next check.
        ASSERT_TRUE(received);
        // Compares addresses: the model must be the very same object, not one that looks alike.
        ASSERT_EQ(&received->GetMaterialModel(), &sent.GetMaterialModel());
        for (const VisParameterInfo& info : sent.GetMaterialModel().GetParameters()) {
            const VisMaterialTexture* texture = sent.GetTexture(info.m_Name);
            // Only the textures that were sent are followed, so a parameter without one is not
            // checked for a texture on arrival.
            if (!texture) continue;
            SCOPED_TRACE(info.m_Name);
            const VisMaterialTexture* back = received->GetTexture(info.m_Name);
            ASSERT_TRUE(back);
            EXPECT_EQ(PixelsOf(*back->m_Texture->GetImage()), PixelsOf(*texture->m_Texture->GetImage()));
            EXPECT_EQ(back->m_UVSlot, texture->m_UVSlot);
            // The texture's own transform, apart from that of the slot's mapping, which is
            // compared below. One folded into the other would fail both comparisons.
            EXPECT_EQ(back->m_UvTransform, texture->m_UvTransform);

            // Operator, projection and uv transform must come back unchanged. Only the name of the
            // second set may differ, since the reader names it: sent as the legacy set, it keeps
            // that name in the template-based reader at 2.3.
            VisMapping expected = *Operations::GetImpl(original).GetMapping(texture->m_UVSlot);
            if (texture->m_UVSlot == VisUVSlot::eLightMap) expected.m_SetName = GetSecondSetName(reader);
            const VisMapping* mapping =
                Operations::GetImpl(arrival.m_Application).GetMapping(texture->m_UVSlot);
            ASSERT_TRUE(mapping);
            EXPECT_EQ(*mapping, expected);
            // Without a set name there are no stored coordinates to look for, and after a material
            // export there is no mesh to look in. Otherwise a mapping that names a set missing
            // from the mesh would be useless, even if it compared equal.
            if (arrival.m_pMesh && !mapping->m_SetName.empty()) {
                const VEK3DFaceGP& face = *arrival.m_pMesh->GetFaces().front().m_spPrimitive;
                EXPECT_TRUE(face.GetVertexBuffer().FindTextureCoordinateSet(mapping->m_SetName));
            }
        }
    }
};

const VisMaterialModel& kKWPBR19 = VisMaterialModel::KWPBR19();
const VisMaterialModel& kKWPBR21 = VisMaterialModel::KWPBR21();
const VisMaterialModel& kPhysical = VisMaterialModel::Physical();
constexpr VisUVSlot kSecond = VisUVSlot::eLightMap;

const Row kRows[] = {
    {"every texture on the default slot",
     Carry::eFace,
     [] {
         // Neither texture uses the second slot, so only the first mapping is checked on arrival.
         return Wear(kKWPBR21, {{g_albedo}, {g_roughness}}, kFirstSet);
     },
     {}},
    {"a physical normal map with its own transform",
     Carry::eFace,
     [] {
         // The normal map has both its own transform and that of its slot; the diffuse texture
         // beside it has only the slot's.
         return Wear(kPhysical, {{g_diffuse}, {g_normalMap, VisUVSlot::eDefault, kOwnTransform}}, kFirstSet);
     },
     {}},
    {"the default slot read first",
     Carry::eFace,
     [] {
         return Wear(kKWPBR21, {{g_albedo}, {g_normal, kSecond}}, kFirstSet);
     },
     {}},
    {"the second slot read first",
     Carry::eFace,
     [] {
         // The reverse of the row before: the albedo is on the second slot, so a reader that takes
         // the first texture it meets for the default slot fails here.
         return Wear(kKWPBR19, {{g_albedo, kSecond}, {g_roughness}}, kFirstSet);
     },
     {}},
    {"a planar operator on the default slot",
     Carry::eFace,
     [] {
         // The operator belongs to the default slot alone; the normal map between the two others
         // must keep its stored coordinates.
         return Wear(kKWPBR21, {{g_albedo}, {g_normal, kSecond}, {g_roughness}}, kPlanar);
     },
     {}},
    {"a physical material on both slots, the second read first",
     Carry::eFace,
     [] {
         // Diffuse and opacity share the second slot, but only diffuse has its own transform, so
         // the two must not be merged into one for the slot.
         return Wear(kPhysical, {{g_diffuse, kSecond, kOwnTransform}, {g_emissive}, {g_opacity, kSecond}},
                     kFirstSet);
     },
     {}},
    {"a light-mapped mesh under a material with a texture on the second set",
     Carry::eLitMesh,
     [] {
         // The normal map and the light map both use the second slot, one through the material and
         // the other through the application, and neither may push the other out.
         return WithLightMap(Wear(kKWPBR21, {{g_albedo}, {g_normal, kSecond}}, kFirstSet));
     },
     {}},
    {"the coating normal and occlusion maps with their own transforms",
     Carry::eFace,
     [] {
         // Both maps are on the default slot. The occlusion map's own transform has the numbers of
         // the second slot's mapping, but that must not move it there.
         return Wear(kPhysical,
                     {{g_coatingNormalMap, VisUVSlot::eDefault, kOwnTransform},
                      {g_occlusionMap, VisUVSlot::eDefault, kSecondTransform}},
                     kFirstSet);
     },
     {}},
    {"both slots through a material export",
     Carry::eMaterialsAlone,
     [] {
         return Wear(kKWPBR21, {{g_albedo, kSecond}, {g_roughness}}, kFirstSet);
     },
     {}},
    {"a light map through a material export",
     Carry::eMaterialsAlone,
     [] { return WithLightMap(Wear(kKWPBR21, {{g_albedo}}, kFirstSet)); },
     {kLostLightMap}},
    {"textures on scalars that the format holds as numbers",
     Carry::eFace,
     WearHostPhysical,
     {kLostScalarTexture, kLostScalarTexture}},
};

TEST_P(TextureSlotTrip, EachTextureComesBackOnTheSlotOfItsMappingOrIsReported) {
    const ScopedEnv useConversion("_4QVR_USE_PHYSICALMATERIAL", nullptr);
    const Trip& trip = GetParam();
    for (const Row& row : kRows) {
        // A material export is read by the template-based road alone.
        const Road reader = row.m_Carry == Carry::eMaterialsAlone ? Road::eTemplate : trip.m_Reader;
        // The writer and version still vary for these rows, but with the other reader they would
        // only repeat the same export.
        if (row.m_Carry == Carry::eMaterialsAlone && trip.m_Reader != Road::eTemplate) continue;
        SCOPED_TRACE(row.m_Name);

        // Made before the capture starts, so only messages from the trip itself are compared.
        const VEKMaterialApplication application = row.m_Make();
        const CheckCapture checks;
        const Arrival arrival = Send(row, application);
        EXPECT_EQ(checks.Messages(), row.m_Reports);
        // Ends the whole test on failure, including the rows that follow, since the checks below
        // need a material.
        ASSERT_TRUE(arrival.m_Application.GetGraphicMaterial());

        const VisMaterial* sent = Operations::GetImpl(application).GetPerformanceMaterial();
        if (sent) ExpectSlotsBack(*sent, application, arrival, reader);

        // The streamer-based road reads light maps from 3.1.
        if (row.m_Carry == Carry::eLitMesh) {
            // At 3.0, for instance, a light map is expected from the template-based reader and
            // must be absent from the other.
            const bool hasLightMap = reader == Road::eTemplate || trip.m_Version >= 3.1f;
            EXPECT_EQ(!!Operations::GetChannelTexture(arrival.m_Application, kSecond), hasLightMap);
        }
    }
}

// 2.3 is needed for the legacy set name, and 3.0 lies below the version from which the
// streamer-based road reads light maps.
INSTANTIATE_TEST_SUITE_P(RoadPairs, TextureSlotTrip,
                         testing::ValuesIn(ListRoadPairs({2.3f, 3.0f, 3.1f, 3.2f})),
                         testing::PrintToStringParamName());

}  // namespace
