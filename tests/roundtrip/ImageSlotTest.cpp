/*
 * Sends an image through each place where a document can hold one and checks what comes back and
 * what is reported on the way. A table gives the slot, the layout sent, the reports and, where it
 * differs, the layout received. For each entry the image is made, put into a material, an
 * ambiance, a colour-grading table or a bare texture, sent over the trip and looked up again where
 * that slot keeps it. A last test counts the reports when two meshes share one image. Images found
 * are returned as owning references, because the scene that held them ends with the function that
 * received it.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "support/Meshes.h"
#include "support/ModelMaterials.h"
#include "support/TempDir.h"

namespace {

using enum VEKPixelFormat;
using Operations = VEKMaterialApplicationOperations;
using testing::ElementsAreArray;

// A classic material's texture travels in a scene and, as eMaterial, alone through LoadMaterials.
// A host physical material comes back as one of the material model of that name.
enum class Slot {
    eClassic,
    eMaterial,
    eLightMap,
    ePhysical,
    eModel,
    eColorGrading,
    eExportTexture,
    eAmbiance
};

// Given as the last number of a layout, after format, two sides and mip levels: {eRGB, 4, 4, 2,
// kFaces} is a cube of 4 x 4 faces with two levels.
constexpr std::uint32_t kFaces = VEKImageLayout::kCubeFaceCount;
constexpr const char* kDDSRead = "A DDS image is used as a pixel image";

// An image in one place of a document, what comes back of it, and what is reported on the way: by the writer,
// then by the reader. A case without a layout to come back in comes back exactly as it left.
struct Case {
    const char* m_Name;
    Slot m_Slot;
    VEKImageLayout m_Sent;
    // Compared in order and in full, so an empty list demands silence.
    std::vector<std::string> m_Reports;
    // Left empty, it asks for the same layout and the same pixels. Once set, only the layout is
    // compared, as the pixels of another format cannot be equal byte for byte.
    std::optional<VEKImageLayout> m_Received = std::nullopt;
    bool m_IsFromBytes = false;  // Made of an 8-bit image, so that its values lie within 0 to 1.
};

// The slots differ in what they can store. PNG brings back eRGB, HDR brings back eRGBFloat, and
// DDS keeps format, faces and levels. Block-compressed images have sides that are multiples of 4:
// the light map of 8 x 8 has a second level of 4 x 4. The longest chain is that of the 4 x 2
// grading table, with levels of 4 x 2, 2 x 1 and 1 x 1.
const Case kCases[] = {
    // Each slot keeps an 8-bit image as it is.
    {"classic", Slot::eClassic, {eRGB, 4, 2}, {}},
    {"material", Slot::eMaterial, {eRGB, 4, 2}, {}},
    {"light map", Slot::eLightMap, {eRGB, 4, 2}, {}},
    {"physical", Slot::ePhysical, {eRGB, 4, 2}, {}},
    {"model", Slot::eModel, {eRGB, 4, 2}, {}},
    {"grading", Slot::eColorGrading, {eRGB, 4, 2}, {}},
    {"exported", Slot::eExportTexture, {eRGB, 4, 2}, {}},
    {"ambiance", Slot::eAmbiance, {eRGB, 4, 2}, {}},

    // The slots that store PNG of what PNG cannot hold.
    {"model above 1",
     Slot::eModel,
     {eRGBFloat, 2, 2},
     {"A texture of a material model is stored as PNG without its values outside 0 to 1"},
     VEKImageLayout{eRGB, 2, 2}},
    {"model cube with levels",
     Slot::eModel,
     {eRGB, 4, 4, 2, kFaces},
     {"A texture of a material model is stored as PNG without its faces but the first and its mip levels"},
     VEKImageLayout{eRGB, 4, 4}},
    {"exported cube above 1",
     Slot::eExportTexture,
     {eRGBAFloat, 2, 2, 1, kFaces},
     {"A texture given to ExportTexture is stored as PNG without its values outside 0 to 1 and its faces but "
      "the first"},
     VEKImageLayout{eRGB, 2, 2}},
    {"grading with levels",
     Slot::eColorGrading,
     {eRGB, 4, 2, 3},
     {"A colour-grading table is stored as PNG without its mip levels"},
     VEKImageLayout{eRGB, 4, 2}},
    {"classic with levels",
     Slot::eClassic,
     {eRGB, 4, 2, 2},
     {"The texture of a classic material is stored as PNG without its mip levels"},
     VEKImageLayout{eRGB, 4, 2}},
    {"material with levels",
     Slot::eMaterial,
     {eRGB, 4, 2, 2},
     {"The texture of a classic material is stored as PNG without its mip levels"},
     VEKImageLayout{eRGB, 4, 2}},
    {"light map with levels",
     Slot::eLightMap,
     {eRGB, 4, 4, 3},
     {"A light map is stored as PNG without its mip levels"},
     VEKImageLayout{eRGB, 4, 4}},
    {"physical with levels",
     Slot::ePhysical,
     {eRGB, 4, 2, 2},
     {"A texture of a physical material is stored as PNG without its mip levels"},
     VEKImageLayout{eRGB, 4, 2}},
    {"classic RGBA float",
     Slot::eClassic,
     {eRGBAFloat, 2, 2},
     {"The texture of a classic material is stored as HDR without its alpha channel"},
     VEKImageLayout{eRGBFloat, 2, 2}},
    {"classic float with levels",
     Slot::eClassic,
     {eRGBFloat, 2, 2, 2},
     {"The texture of a classic material is stored as HDR without its mip levels"},
     VEKImageLayout{eRGBFloat, 2, 2}},
    {"ambiance RGBA float",
     Slot::eAmbiance,
     {eRGBAFloat, 2, 2},
     {"An ambiance image is stored as HDR without its alpha channel"},
     VEKImageLayout{eRGBFloat, 2, 2}},
    {"light map RGBA float",
     Slot::eLightMap,
     {eRGBAFloat, 2, 2},
     {"A light map is stored as HDR without its alpha channel"},
     VEKImageLayout{eRGBFloat, 2, 2}},

    // Changes that keep the values.
    {"model within 0 to 1", Slot::eModel, {eRGBFloat, 2, 2}, {}, VEKImageLayout{eRGB, 2, 2}, true},
    {"model BC3", Slot::eModel, {eBC3, 4, 4}, {}, VEKImageLayout{eRGB, 4, 4}},
    {"exported BC1", Slot::eExportTexture, {eBC1, 4, 4}, {}, VEKImageLayout{eRGB, 4, 4}},
    {"classic RGBE", Slot::eClassic, {eRGBE, 2, 2}, {}, VEKImageLayout{eRGBFloat, 2, 2}},
    {"light map RGB float", Slot::eLightMap, {eRGBFloat, 2, 2}, {}},

    // Written without alpha, or read without it, and so without a report.
    {"grading RGBA", Slot::eColorGrading, {eRGBA, 2, 2}, {}, VEKImageLayout{eRGB, 2, 2}},
    {"ambiance RGBA", Slot::eAmbiance, {eRGBA, 2, 2}, {}, VEKImageLayout{eRGB, 2, 2}},
    {"light map RGBA", Slot::eLightMap, {eRGBA, 2, 2}, {}, VEKImageLayout{eRGB, 2, 2}},

    // Stored whole, as DDS, which both readers decode with a report.
    {"classic BC1", Slot::eClassic, {eBC1, 4, 4}, {kDDSRead}},
    {"classic cube", Slot::eClassic, {eRGB, 2, 2, 1, kFaces}, {kDDSRead}},
    {"material BC1", Slot::eMaterial, {eBC1, 4, 4}, {kDDSRead}},
    {"light map BC3 with levels", Slot::eLightMap, {eBC3, 8, 8, 2}, {kDDSRead}},
};

// The streamer-based road has a key for a node's light maps from 3.1 and for a colour-grading table from 3.2,
// and an ambiance comes back from 3.1.
bool Travels(const Case& sent, const Trip& trip) {
    // Cases that cannot arrive are skipped here, not expected to fail. At version 3.1 a grading
    // table is left out, while an ambiance is sent.
    if (sent.m_Slot == Slot::eColorGrading) return trip.m_Version >= 3.2f;
    // The suffix f matters: 3.1f is about 3.0999999, so compared with the double 3.1 a trip of
    // version 3.1 would count as older.
    if (sent.m_Slot == Slot::eAmbiance) return trip.m_Version >= 3.1f;
    // A light map at 2.3 or 3.0 travels only to the template-based reader; the slots not named
    // above travel on every trip.
    return sent.m_Slot != Slot::eLightMap || trip.m_Reader == Road::eTemplate || trip.m_Version >= 3.1f;
}

// The unit square, with a second set of coordinates for a light map.
Ref<VEKSurfacicRep> MakeUnwrappedMesh() {
    const MeshData grid = GridData();
    const auto vertices = MakeVertexBuffer(grid);
    const auto set = VEKVisTextureCoordinateSet::Build(vertices->GetVertexCount(), 2, grid.m_TexCoords);
    // The same identifier is given to SetExplicitMapping in MakeApplication. If the two differ,
    // the light map is mapped to a set that this mesh does not have.
    set->SetIdentifier(VEKVisTextureCoordinateSet::s_ExternalTCSet1);
    VEKVizVertexBufferEditHelper editor;
    editor.Reset(vertices);
    editor.AddTextureCoordinateSet(set);
    const Ref<VEKSurfacicRep> mesh = VEKSurfacicRep::CreateRep();
    // The face gets no material of its own, as the callers put the application on the mesh. The
    // set is added before the face is built from these vertices.
    mesh->AddGP(MakeFace(vertices, grid.m_Indices), {});
    return mesh;
}

// Wraps the image in the kind of material that the slot stands for. Only the slots that live on a
// mesh or travel as a material are passed in; an ambiance, a grading table and a bare texture take
// other ways in Send.
VEKMaterialApplication MakeApplication(Slot slot, const Ref<VEKPixelImage>& image) {
    if (slot == Slot::ePhysical) {
        const auto holder = MakeRef<VEKPhysicalMaterialHolder>();
        VEKSGPhysicalMaterial::Texture& diffuse =
            holder->GetPhysicalMaterial().Get(VEKPhysicalColor::eDiffuse).m_Texture;
        // The texture has to be switched on as well as given an image.
        diffuse.m_Enabled = true;
        diffuse.m_spImage = image;
        return VEKMaterialApplication(holder.Get());
    }
    const auto classic = MakeRef<VEKGraphicMaterial>();
    if (slot == Slot::eClassic || slot == Slot::eMaterial)
        classic->SetTextureImage(VEKTexturePixelImage::Create(*image).Get());
    if (slot != Slot::eModel) {
        VEKMaterialApplication application(classic.Get());
        // The classic material stays without a texture of its own here; the image hangs on the
        // application's light-map channel and is mapped by the second set of coordinates.
        if (slot == Slot::eLightMap) {
            Operations::SetChannelTexture(application, VisUVSlot::eLightMap,
                                          VisTextureFactory::CreateTexture(image.Get()));
            Operations::SetExplicitMapping(application, VisUVSlot::eLightMap,
                                           VEKVisTextureCoordinateSet::s_ExternalTCSet1.Utf8());
        }
        return application;
    }
    const auto model = MakeRef<VisMaterial>(VisMaterialModel::Physical());
    // FindImage looks under the same name, g_diffuse, for this slot and for the host's physical
    // material, which comes back as a model too.
    model->SetTexture(VisMaterialStrings::g_diffuse, {VisTextureFactory::CreateTexture(image.Get())});
    return Apply(model);
}

// The image of the slot in what a reader built, or null.
const VEKPixelImage* FindImage(Slot slot, VEKMaterialApplication& application) {
    // The application must have a graphic material, which both callers check first. For the other
    // slots a missing channel, model or texture gives null, which the test later shows as nothing
    // having come back.
    if (slot == Slot::eClassic || slot == Slot::eMaterial)
        return application.GetGraphicMaterial()->GetTextureImage();
    if (slot == Slot::eLightMap) {
        const IVisTexturePtr map = Operations::GetChannelTexture(application, VisUVSlot::eLightMap);
        return map ? map->GetImage() : nullptr;
    }
    const VisMaterial* model = ImplOf(application).GetPerformanceMaterial();
    const VisMaterialTexture* texture = model ? model->GetTexture(VisMaterialStrings::g_diffuse) : nullptr;
    return texture && texture->m_Texture ? texture->m_Texture->GetImage() : nullptr;
}

// Looks at the mesh and its face, where either reader may have put the material.
Ref<const VEKPixelImage> FindImage(Slot slot, const VEKRep& root) {
    // Follows the first child of each level down to a leaf, which is enough for scenes of one
    // mesh. In a scene with more meshes it would see only the first, so the test with two calls it
    // on each mesh.
    for (const VEKRep* rep = &root; rep; rep = rep->GetChildCount() ? rep->GetChildren().front() : nullptr) {
        // May hold null, for a rep without a material; the loop below passes over it.
        std::vector<VEKMaterialApplication*> applications{rep->GetMaterialApplication()};
        if (const auto* mesh = dynamic_cast<const VEKSurfacicRep*>(rep); mesh && !mesh->GetFaces().empty()) {
            applications.push_back(mesh->GetFaces().front().GetMaterialApplication());
        }
        for (VEKMaterialApplication* application : applications) {
            if (!application || !application->GetGraphicMaterial()) continue;
            // Shares ownership, since the image would otherwise end with the received scene when
            // Send returns.
            if (const VEKPixelImage* image = FindImage(slot, *application)) return ShareRef(image);
        }
    }
    return nullptr;
}

Ref<const VEKPixelImage> SendTexture(const IVisTexturePtr& texture, const Trip& trip) {
    VEK4QVRExportSettings settings;
    settings.m_Version = trip.m_Version;
    // Writer and reader both run inside this scope, so both take the road of trip.m_Writer, and
    // trip.m_Reader plays no part for this slot.
    const ScopedRoad road(trip.m_Writer);
    VEKUnicodeString text;
    std::vector<VEKExportTo4QVR::BinaryBuffer> binaries;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    // After a failure the function goes on and still frees the buffers.
    EXPECT_EQ(VEKExportTo4QVR().ExportTexture({texture}, text, binaries, settings), kStatusOk);
    std::vector<IVisTexturePtr> textures;
    EXPECT_TRUE(VEK4QVRReader().LoadTexture(textures, text, binaries));
    // Released only after LoadTexture has read them, with free, as in the other users of
    // BinaryBuffer.
    for (const VEKExportTo4QVR::BinaryBuffer& binary : binaries) std::free(binary.m_pData);
    return textures.size() == 1 ? ShareRef(textures.front()->GetImage()) : nullptr;
}

Ref<const VEKPixelImage> SendMaterial(VEKMaterialApplication application, const Trip& trip) {
    const TempDir directory;
    // Declared after the directory and so destroyed before it: the variable is in force only while
    // the directory exists.
    const ScopedEnv temporaryImages("VEKTemp", directory.Path().c_str());
    VEK4QVRExportSettings settings;
    settings.m_Version = trip.m_Version;
    // As for a bare texture, the whole trip happens on the writer's road.
    const ScopedRoad road(trip.m_Writer);
    VEKMaterialApplication loaded = ThroughMaterialExport(std::move(application), settings);
    return loaded.GetGraphicMaterial() ? ShareRef(FindImage(Slot::eMaterial, loaded)) : nullptr;
}

// Chooses the way by the slot. A bare texture and a lone material have exports of their own; all
// others are put into a scene and go through Travel, the only way here that uses both roads of the
// trip. Null means that the image did not arrive.
Ref<const VEKPixelImage> Send(Slot slot, const Ref<VEKPixelImage>& image, const Trip& trip) {
    const IVisTexturePtr texture = VisTextureFactory::CreateTexture(image.Get());
    if (slot == Slot::eExportTexture) return SendTexture(texture, trip);
    if (slot == Slot::eMaterial) return SendMaterial(MakeApplication(slot, image), trip);
    Scene scene;
    if (slot == Slot::eAmbiance) {
        // The mesh carries no image. It only gives the scene something to show, as in the grading
        // case below.
        scene.m_spRoot = MakeBag({MakeMesh()});
        scene.m_spAmbiance = VEKVisAmbiance::Create(nullptr);
        scene.m_spAmbiance->SetEnvironmentLight(
            {1, VEKVisAmbiance::EnvironmentLightType::eLatLong, {texture}});
    } else if (slot == Slot::eColorGrading) {
        scene.m_spRoot = MakeBag({MakeMesh()});
        scene.m_spViewpoint = MakeRef<VEK3DViewpoint>();
        scene.m_spViewpoint->SetActive(true);
        scene.m_spEffects = VEKVisPostEffects::Create();
        scene.m_spEffects->SetColorGrading({texture});
    } else {
        // Every slot on a material uses the mesh with two sets of coordinates, though only the
        // light map needs the second.
        const Ref<VEKSurfacicRep> mesh = MakeUnwrappedMesh();
        mesh->AddMaterialApplication(MakeApplication(slot, image));
        scene.m_spRoot = MakeBag({mesh});
    }
    const Scene received = Travel(scene, trip);
    IVisTexturePtr back;
    if (slot == Slot::eAmbiance && received.m_spAmbiance) {
        back = received.m_spAmbiance->GetEnvironmentLight().m_Image.m_spTexture;
    } else if (slot == Slot::eColorGrading && received.m_spEffects) {
        back = received.m_spEffects->GetColorGrading().m_spTexture;
    } else if (received.m_spRoot) {
        return FindImage(slot, *received.m_spRoot);
    }
    return back ? ShareRef(back->GetImage()) : nullptr;
}

// MakeImage's float values count up from 1, past 1 at once; an 8-bit image made float stays within 0 to 1.
Ref<VEKPixelImage> MakeSentImage(const Case& sent) {
    // For {eRGBFloat, 2, 2} made from bytes, a 2 x 2 image in eRGBA is built first and then
    // converted, so a byte of 255 becomes 1 at most. The writer then has nothing to cut off and
    // must stay silent, unlike in the case "model above 1".
    if (!sent.m_IsFromBytes) return MakeImage(sent.m_Sent);
    VEKImageLayout bytes = sent.m_Sent;
    bytes.m_Format = eRGBA;
    return MakeImage(bytes)->Duplicate(sent.m_Sent.m_Format);
}

class ImageSlotTrip : public testing::TestWithParam<Trip> {};

TEST_P(ImageSlotTrip, EachSlotKeepsOrReportsWhatItStores) {
    for (const Case& sent : kCases) {
        if (!Travels(sent, GetParam())) continue;
        SCOPED_TRACE(sent.m_Name);
        const Ref<VEKPixelImage> image = MakeSentImage(sent);
        ASSERT_TRUE(image);

        // Set up after the image is made, so that only reports of the trip are counted. It sees
        // those of the writer and the reader in one list.
        const CheckCapture checks;
        const Ref<const VEKPixelImage> received = Send(sent.m_Slot, image, GetParam());
        EXPECT_THAT(checks.Messages(), ElementsAreArray(sent.m_Reports));
        if (!received) {
            // Goes on to the next case, where an ASSERT would end the whole table for this trip.
            ADD_FAILURE() << "nothing came back";
            continue;
        }
        // A case without a received layout falls back to the one sent, and then the pixels must
        // match too. For an image stored as DDS this means that its compressed blocks return
        // unchanged.
        EXPECT_EQ(received->GetLayout(), sent.m_Received.value_or(sent.m_Sent));
        if (!sent.m_Received) {
            EXPECT_EQ(PixelsOf(*received), PixelsOf(*image));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Trips, ImageSlotTrip, testing::ValuesIn(ListRoadPairs({2.3f, 3.0f, 3.1f, 3.2f})),
                         testing::PrintToStringParamName());

void CollectMeshes(const VEKRep& rep, std::vector<const VEKRep*>& meshes) {
    // Parents come before children. The pointers own nothing and hold only while the scene they
    // were taken from is alive.
    if (dynamic_cast<const VEKSurfacicRep*>(&rep)) meshes.push_back(&rep);
    for (const VEKRep* child : rep.GetChildren()) CollectMeshes(*child, meshes);
}

// The template-based writer stores an image that two meshes wear once, the streamer-based one for each; a
// reader reports each image stored once, however many textures show it.
TEST_P(ImageSlotTrip, ADDSImageIsReportedOncePerImageStored) {
    const Trip& trip = GetParam();
    const std::size_t stored = trip.m_Writer == Road::eTemplate ? 1 : 2;
    for (const Slot slot : {Slot::eClassic, Slot::eLightMap}) {
        // The same rule as in Travels for a light map, repeated because this test does not use the
        // table.
        if (slot == Slot::eLightMap && trip.m_Reader == Road::eStreamer && trip.m_Version < 3.1f) continue;
        SCOPED_TRACE(slot == Slot::eClassic ? "classic" : "light map");
        // One image object for both meshes, each of which gets a material application of its own.
        // BC1 sends it by way of DDS, the form that is read with a report.
        const Ref<VEKPixelImage> image = MakeImage({eBC1, 4, 4});
        Scene scene;
        const Ref<VEKSurfacicRep> meshes[] = {MakeUnwrappedMesh(), MakeUnwrappedMesh()};
        for (const Ref<VEKSurfacicRep>& mesh : meshes)
            mesh->AddMaterialApplication(MakeApplication(slot, image));
        scene.m_spRoot = MakeBag({meshes[0], meshes[1]});

        const CheckCapture checks;
        const Scene received = Travel(scene, trip);
        // With the streamer-based writer the same message is expected twice, with the
        // template-based one once, whichever reader opens the document.
        EXPECT_THAT(checks.Messages(), ElementsAreArray(std::vector<std::string>(stored, kDDSRead)));
        std::vector<const VEKRep*> found;
        // Without a root the list stays empty, and the count below fails before anything is looked
        // up.
        if (received.m_spRoot) CollectMeshes(*received.m_spRoot, found);
        ASSERT_EQ(found.size(), 2u);
        for (const VEKRep* mesh : found) {
            const Ref<const VEKPixelImage> back = FindImage(slot, *mesh);
            ASSERT_TRUE(back);
            // Fewer images stored must not mean fewer shown: both meshes have to give back all the
            // pixels.
            EXPECT_EQ(PixelsOf(*back), PixelsOf(*image));
        }
    }
}

}  // namespace
