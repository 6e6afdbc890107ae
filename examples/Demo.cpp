// Demo        builds a textured, lit scene, writes it in both containers, and prints what it reads back.
// Demo FILE   prints the scene of a document.

#include <VEK4QVRExportSettings.h>
#include <VEK4QVRReader.h>
#include <VEKExportTo4QVR.h>
#include <host/material/VEKGraphicMaterial.h>
#include <host/material/VEKTexturePixelImage.h>
#include <host/scene/VEK3DBagRep.h>
#include <host/scene/VEKSurfacicRep.h>
#include <host/system/VEKCheck.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// Makes a square of side 100 in the plane z = 0, with a 2 x 2 texture of red and white, and adds a
// line primitive from the same four corners.
Ref<VEKSurfacicRep> MakeTile() {
    // Where char is signed, the int 0xFF would be a narrowing error in the braced list of pixels,
    // hence a character constant.
    constexpr char kFull = '\xFF';
    const auto checker = VEKPixelImage::Create(
        {VEKPixelFormat::eRGB, 2, 2}, {kFull, 0, 0, kFull, kFull, kFull, kFull, kFull, kFull, kFull, 0, 0});
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetTextureImage(VEKTexturePixelImage::Create(*checker).Get());
    const VEKMaterialApplication application(material.Get());

    // The corners run counter-clockwise seen from +z. The triangles 0, 1, 2 and 0, 2, 3 share the
    // diagonal from corner 0 to corner 2 and so face the way of the normals.
    const float corners[] = {0, 0, 0, 100, 0, 0, 100, 100, 0, 0, 100, 0};
    const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float texCoords[] = {0, 0, 1, 0, 1, 1, 0, 1};
    const std::uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    const auto vertices = MakeRef<VEKViz3DFaceMutableVertexBuffer>(
        VEKVertexArrays{.m_Positions = corners, .m_Normals = normals, .m_TexCoords = texCoords});

    const auto tile = VEKSurfacicRep::CreateRep();
    tile->AddGPWithMaterials(MakeRef<VEK3DFaceGP>(vertices, triangles), {}, {&application});
    tile->AddLineGP(VEKLineType::eSharpEdge, MakeRef<VEK3DLineGP>(corners));
    return tile;
}

// One tile, placed twice, under a lamp.
Ref<VEKRep> MakeScene() {
    const auto scene = VEK3DBagRep::CreateRep();
    const auto tile = MakeTile();
    // The tiles cover x from -110 to -10 and from 10 to 110, which centres the gap under the lamp
    // at x = 0. Both places hold the same tile object, so PrintTree marks the second one as
    // shared.
    for (const double x : {-110.0, 10.0}) {
        const auto place = VEK3DBagRep::CreateRep();
        place->SetMatrix(VEK4x4Matrix::Translation({x, 0, 0}));
        place->AddChild(tile);
        scene->AddChild(place);
    }
    scene->AddChild(VEK3DLightSourceRep::CreateRep(VEKLightSourceType::ePositional,
                                                   VEKLightSourceMode::eModel, {0, 50, 200}, {0, 0, -1}));
    return scene;
}

void PrintMesh(const VEKSurfacicRep& mesh) {
    std::size_t triangles = 0;
    bool textured = false;
    for (const VEKSurfacicRep::Face& face : mesh.GetFaces()) {
        triangles += face.m_spPrimitive->GetTriangleCount();
        const VEKMaterialApplication* application = face.GetMaterialApplication();
        // One face with a texture is enough to call the whole mesh textured, and a face without a
        // material application is passed over.
        textured |= application && application->GetGraphicMaterial()->GetTextureImage();
    }
    std::cout << (textured ? "textured mesh" : "mesh") << ", triangles: " << triangles
              << ", lines: " << mesh.GetLines().size();
}

void PrintRep(const VEKRep& rep) {
    if (const auto* mesh = RepCast<VEKSurfacicRep>(&rep)) return PrintMesh(*mesh);
    // Whatever is neither a mesh nor a light is called a bag, but a position is printed only for a
    // real bag that has a matrix.
    std::cout << (RepCast<VEK3DLightSourceRep>(&rep) ? "light" : "bag");
    if (const auto* bag = RepCast<VEK3DBagRep>(&rep); bag && bag->GetMatrix()) {
        const VEKMathPoint origin = bag->GetMatrix()->GetTranslation();
        std::cout << " at (" << origin.x << ", " << origin.y << ", " << origin.z << ")";
    }
}

// A document may nest deeply and share subtrees, so this walk neither recurses nor repeats one.
void PrintTree(const VEKRep& root) {
    // Without a cap, a long chain would print ever longer indents. Depth 3 gives 6 spaces, and any
    // depth from 40 on gives 80.
    constexpr std::size_t kDeepestIndent = 40;
    std::set<const VEKRep*> seen;
    std::vector<std::pair<const VEKRep*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        // The pair is copied, since pop_back destroys the element.
        const auto [rep, depth] = pending.back();
        pending.pop_back();
        // A repeated rep still gets its own line, but its children are not queued again, so the
        // walk ends even if the links form a loop.
        const bool isNew = seen.insert(rep).second;
        std::cout << std::string(2 * std::min(depth, kDeepestIndent), ' ');
        PrintRep(*rep);
        std::cout << (isNew ? "\n" : " (shared, as above)\n");
        if (!isNew) continue;
        const std::vector<VEKRep*> children = rep->GetChildren();
        // The last entry pushed is the first one printed, so children go in backwards to come out
        // in their own order.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.emplace_back(*child, depth + 1);
    }
}

bool Show(const char* path) {
    int reports = 0;
    // The new sink holds a reference to the local counter, so it must be gone before this function
    // returns. Putting the old sink back right after Open covers the failing path as well.
    VEKCheckSink previous = VEKSetCheckSink([&reports](const VEKCheckReport&) { ++reports; });
    VEKRep* root = nullptr;
    const bool opened = VEK4QVRReader().Open(path, root);
    VEKSetCheckSink(std::move(previous));
    if (!opened) {
        std::cerr << path << ": cannot be read as a 4QVR document\n";
        return false;
    }
    std::cout << '\n' << path << '\n';  // The reader's "Problem", if any, does not end its line.
    PrintTree(*root);
    if (reports > 0) std::cout << "  check reports: " << reports << '\n';
    // The tree is walked through plain pointers, so the root is released only after the printing.
    root->Release();
    return true;
}

bool Write(const char* path, VEKRep& scene, bool zip) {
    VEK4QVRExportSettings settings;
    settings.m_ZipOutput = zip;
    if (Succeeded(VEKExportTo4QVR().Export(path, scene, settings))) return true;
    std::cerr << path << ": cannot be written\n";
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return Show(argv[1]) ? 0 : 1;

    const Ref<VEKRep> scene = MakeScene();
    // The && chain reads each file only after it was written and stops at the first failure, which
    // becomes exit code 1.
    const bool done = Write("demo-zip.4qvr", *scene, true) && Show("demo-zip.4qvr") &&
                      Write("demo-packed.4qvr", *scene, false) && Show("demo-packed.4qvr");
    return done ? 0 : 1;
}
