/*
 * Builds the scenes that the benchmarks export and open, out of rippled grids, Phong materials and
 * small textures. MakeGrid joins the vertices from MakeVertices to triangles and a material, and
 * the public builders vary the fineness of the grids, their placement and the sharing of
 * materials. A grid's index doubles as its seed, so a run can be repeated exactly while the grids
 * within a scene differ.
 */
#include "Scenes.h"

#include <cmath>
#include <vector>

#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSurfacicRep.h"

namespace {

constexpr unsigned kPaletteSize = 100;

// A rippled square, whose ripples depend on the seed.
Ref<VEKViz3DFaceMutableVertexBuffer> MakeVertices(unsigned quads, unsigned seed) {
    constexpr float kSide = 100, kHeight = 5, kWaveNumber = 0.13f;
    std::vector<float> positions, normals, texCoords;
    // Both bounds are inclusive: 4 quads a side need 5 x 5 = 25 vertices, stored row by row, which
    // is the order that MakeGrid's indices count on.
    for (unsigned row = 0; row <= quads; ++row) {
        for (unsigned column = 0; column <= quads; ++column) {
            const float u = float(column) / quads, v = float(row) / quads;
            // A side spans 0.13 * 100 = 13 radians, about two waves, and the seed shifts the two
            // phases in opposite directions.
            const float a = kWaveNumber * kSide * u + seed, b = kWaveNumber * kSide * v - seed;
            // The slopes are the derivatives of the height sin(a) * cos(b) along x and y, so
            // (-slopeX, -slopeY, 1) is perpendicular to the surface, and dividing by its length
            // makes it a unit normal. A change to the height formula must be carried over here.
            const float slopeX = kHeight * kWaveNumber * std::cos(a) * std::cos(b);
            const float slopeY = -kHeight * kWaveNumber * std::sin(a) * std::sin(b);
            const float length = std::hypot(slopeX, slopeY, 1.0f);
            positions.insert(positions.end(), {kSide * u, kSide * v, kHeight * std::sin(a) * std::cos(b)});
            normals.insert(normals.end(), {-slopeX / length, -slopeY / length, 1 / length});
            texCoords.insert(texCoords.end(), {u, v});
        }
    }
    return MakeRef<VEKViz3DFaceMutableVertexBuffer>(
        VEKVertexArrays{.m_Positions = positions, .m_Normals = normals, .m_TexCoords = texCoords});
}

Ref<VEKRep> MakeGrid(unsigned quads, unsigned seed, const Ref<VEKGraphicMaterial>& material) {
    std::vector<std::uint32_t> indices;
    for (unsigned row = 0; row < quads; ++row) {
        for (unsigned column = 0; column < quads; ++column) {
            // With 4 quads, row 1 and column 2 give low = 7 and high = 12, hence the triangles 7,
            // 8, 13 and 7, 13, 12. Both run counter-clockwise seen from +z, the side that the
            // normals face.
            const std::uint32_t low = row * (quads + 1) + column, high = low + quads + 1;
            indices.insert(indices.end(), {low, low + 1, high + 1, low, high + 1, high});
        }
    }
    const VEKMaterialApplication application(material.Get());
    const auto vertices = MakeVertices(quads, seed);
    const auto grid = VEKSurfacicRep::CreateRep();
    grid->SetBoundingSphere(VEK3DBoundingSphere::Around(vertices->GetPositions()));
    grid->AddGPWithMaterials(MakeRef<VEK3DFaceGP>(vertices, indices), {}, {&application});
    return grid;
}

// Its colour is at `shade`, from 0 to 1, between blue and red.
Ref<VEKGraphicMaterial> MakePhong(float shade) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetMaterialPropertiesActivation(true);
    material->SetColor(VEKColorKind::eDiffuse, shade, 0.5f, 1 - shade);
    material->SetColor(VEKColorKind::eSpecular, 1, 1, 1);
    material->SetCoefficient(VEKCoefficientKind::eShininess, 0.3f);
    return material;
}

std::vector<Ref<VEKGraphicMaterial>> MakePalette() {
    std::vector<Ref<VEKGraphicMaterial>> palette;
    for (unsigned i = 0; i < kPaletteSize; ++i) palette.push_back(MakePhong(float(i) / kPaletteSize));
    return palette;
}

// Stripes of the seed's three low bytes.
Ref<VEKTexturePixelImage> MakeTexture(unsigned seed) {
    constexpr std::uint32_t kSide = 8;
    std::vector<char> pixels;
    // The column is added to the first channel only. Seed 300 is 1 * 256 + 44, so its rows run
    // from 44 to 51 in red, with 1 in green and 0 in blue.
    for (std::uint32_t i = 0; i < kSide * kSide; ++i)
        pixels.insert(pixels.end(), {char(seed + i % kSide), char(seed >> 8), char(seed >> 16)});
    return VEKTexturePixelImage::Create(*VEKPixelImage::Create({VEKPixelFormat::eRGB, kSide, kSide}, pixels));
}

}  // namespace

Ref<VEKRep> MakeDense(unsigned gridCount) {
    const auto palette = MakePalette();
    const auto scene = VEK3DBagRep::CreateRep();
    // The palette wraps round, so grid 100 shares the material of grid 0.
    for (unsigned i = 0; i < gridCount; ++i) scene->AddChild(MakeGrid(128, i, palette[i % kPaletteSize]));
    return scene;
}

Ref<VEKRep> MakeAssembly(unsigned gridCount) {
    const auto palette = MakePalette();
    const auto scene = VEK3DBagRep::CreateRep();
    for (unsigned i = 0; i < gridCount; ++i) {
        const auto place = VEK3DBagRep::CreateRep();
        // Rows hold 100 grids, each 100 wide, which leaves gaps of 10.5. Grid 250 lands at x = 50
        // * 110.5 = 5525, y = 2 * 110.5 = 221 and z = 0.25 * 5 = 1.25; the division by 100 must
        // stay an integer one.
        place->SetMatrix(VEK4x4Matrix::Translation({110.5 * (i % 100), 110.5 * (i / 100), 0.25 * (i % 7)}));
        const auto grid = MakeGrid(4, i, palette[i % kPaletteSize]);
        place->SetBoundingSphere(grid->GetBoundingSphere());
        place->AddChild(grid);
        scene->AddChild(place);
    }
    return scene;
}

Ref<VEKRep> MakeTextured(unsigned materialCount) {
    const auto scene = VEK3DBagRep::CreateRep();
    for (unsigned i = 0; i < materialCount; ++i) {
        const auto material = MakePhong(float(i) / materialCount);
        material->SetTextureImage(MakeTexture(i).Get());
        scene->AddChild(MakeGrid(1, i, material));
    }
    return scene;
}
