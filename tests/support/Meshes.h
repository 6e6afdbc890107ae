#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSurfacicRep.h"

// Triangles as plain arrays. All but the positions and the indices may be left empty.
struct MeshData {
    std::vector<float> m_Positions{};
    std::vector<std::uint32_t> m_Indices{};
    std::vector<float> m_Normals{};
    std::vector<float> m_TexCoords{};  // Two for each vertex, as in the second set.
    std::vector<float> m_SecondTexCoords{};
    std::vector<float> m_Tangents{};
    std::vector<float> m_Binormals{};
};

// Positions only: (0, 0, 0), (1, 0, 0), (0, 1, 0).
inline MeshData TriangleData() {
    return {.m_Positions = {0, 0, 0, 1, 0, 0, 0, 1, 0}, .m_Indices = {0, 1, 2}};
}

// The unit square of the plane z = 0 as `cells` x `cells` quads, with normals and texture coordinates.
// Vertices run along x first.
inline MeshData GridData(std::uint32_t cells = 1) {
    MeshData grid;
    for (std::uint32_t row = 0, vertex = 0; row <= cells; ++row) {
        for (std::uint32_t column = 0; column <= cells; ++column, ++vertex) {
            const float x = static_cast<float>(column) / static_cast<float>(cells);
            const float y = static_cast<float>(row) / static_cast<float>(cells);
            grid.m_Positions.insert(grid.m_Positions.end(), {x, y, 0});
            grid.m_Normals.insert(grid.m_Normals.end(), {0, 0, 1});
            grid.m_TexCoords.insert(grid.m_TexCoords.end(), {x, y});
            if (row == cells || column == cells) continue;
            const std::uint32_t above = vertex + cells + 1;
            grid.m_Indices.insert(grid.m_Indices.end(),
                                  {vertex, vertex + 1, above + 1, vertex, above + 1, above});
        }
    }
    return grid;
}

inline Ref<VEKViz3DFaceMutableVertexBuffer> MakeVertexBuffer(const MeshData& data) {
    return MakeRef<VEKViz3DFaceMutableVertexBuffer>(
        VEKVertexArrays{.m_Positions = data.m_Positions,
                        .m_Normals = data.m_Normals,
                        .m_TexCoords = data.m_TexCoords,
                        .m_SecondTexCoords = data.m_SecondTexCoords,
                        .m_Tangents = data.m_Tangents,
                        .m_Binormals = data.m_Binormals});
}

inline Ref<VEK3DFaceGP> MakeFace(const Ref<VEKViz3DFaceMutableVertexBuffer>& vertices,
                                 const std::vector<std::uint32_t>& indices) {
    return MakeRef<VEK3DFaceGP>(vertices, indices);
}

inline Ref<VEK3DLineGP> MakeLine(const std::vector<float>& points) {
    return MakeRef<VEK3DLineGP>(points);
}

// A rep with one face, which wears `material` when one is given.
inline Ref<VEKSurfacicRep> MakeMesh(const MeshData& data = TriangleData(),
                                    const VEKMaterialApplication* material = nullptr,
                                    const VEKGraphicAttributeSet& attributes = {}) {
    Ref<VEKSurfacicRep> mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGPWithMaterials(MakeFace(MakeVertexBuffer(data), data.m_Indices), attributes, {material});
    return mesh;
}

inline Ref<VEK3DBagRep> MakeBag(std::initializer_list<Ref<VEKRep>> children = {}) {
    Ref<VEK3DBagRep> bag = VEK3DBagRep::CreateRep();
    for (const Ref<VEKRep>& child : children) bag->AddChild(child);
    return bag;
}

inline Ref<VEK3DBagRep> MakeBag(const VEK4x4Matrix& matrix, std::initializer_list<Ref<VEKRep>> children) {
    Ref<VEK3DBagRep> bag = MakeBag(children);
    bag->SetMatrix(matrix);
    return bag;
}

inline VEKGraphicAttributeSet Colored(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    VEKGraphicAttributeSet attributes;
    attributes.SetColor(red, green, blue);
    return attributes;
}

// The rep, once it wears the application.
template <class Rep>
Ref<Rep> Wearing(const VEKMaterialApplication& application, Ref<Rep> rep) {
    rep->AddMaterialApplication(application);
    return rep;
}

// The rep, once it passes the colour of `attributes` down to what it holds.
template <class Rep>
Ref<Rep> Painting(const VEKGraphicAttributeSet& attributes, Ref<Rep> rep) {
    rep->SetGraphicAttributeSet(attributes);
    rep->SetInheritanceMode(VEKInheritanceMode::kColor);
    return rep;
}

// A material that tests tell apart from others by its shininess.
inline VEKMaterialApplication Shiny(float shininess,
                                    std::uint32_t layer = VEKMaterialApplication::kDefaultLayer) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetCoefficient(VEKCoefficientKind::eShininess, shininess);
    return VEKMaterialApplication(material.Get(), VEKMaterialApplication::kInherited, layer);
}
