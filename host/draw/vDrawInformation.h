#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "host/draw/vIVertexAssembly.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/scene/VEKGraphicAttributeSet.h"

// What a piece of geometry stands for in the model.
enum class vDrawableSemantic : std::uint16_t {
    eNone = 0,
    eFace = 4,
    eEdge = 5,
    eBoundaryEdge = 6,
    eSharpEdge = 7,
    eSmoothEdge = 8,
    eWireEdge = 9,
    eBoundaryPoint = 10,
    eSharpPoint = 11,
    eSmoothPoint = 12,
    eSurfacicPoint = 13,
    eFreePoint = 14,
    eIsoparametric = 15,
};

enum class vTopology : std::uint16_t {
    ePoints = 0,
    eLines = 1,
    eLineStrip = 2,
    eTriangles = 3,
    eTriangleStrip = 4,
    eTriangleFan = 5,
    eLineLoop = 6,
    ePatches = 7,
};

// Names an entry in one of a draw information's pools.
struct vMaterialCode {
    enum class Pool : std::uint32_t { eNone = 0, eAttributes = 1, eMaterial = 2, ePoint = 3, eExtended = 4 };

    Pool m_Pool = Pool::eNone;
    std::uint32_t m_Index = 0;

    auto operator<=>(const vMaterialCode&) const = default;
};

// An entry of the material pool.
struct vGfxAttribMat {
    VEKGraphicAttributeSet m_Attributes;
    const VEKMaterialApplication* m_pApplication = nullptr;  // Borrowed from the rep.
};

// An entry of the point pool.
struct vGfxAttribPoint {
    VEKGraphicAttributeSet m_Attributes;
    float m_Size = 1;
};

// One draw call: a run of an assembly's indices with one look.
struct vDrawElement {
    std::uint32_t m_Start = 0;
    std::uint32_t m_Count = 0;
    std::uint32_t m_Assembly = 0;
    vTopology m_Topology = vTopology::eTriangles;
    vMaterialCode m_Material;
    vDrawableSemantic m_Semantic = vDrawableSemantic::eFace;
};

using vDrawList = std::vector<vDrawElement>;

// The indices of one face or line within a draw element.
struct vPrimitiveRange {
    std::uint32_t m_Start = 0;
    std::uint32_t m_Count = 0;
    std::uint32_t m_Assembly = 0;
};

// Geometry in the form that a renderer takes. It borrows from the rep that it was made for, and is valid
// while that rep lives unchanged.
struct vDrawInformation {
    std::vector<std::unique_ptr<vIVertexAssembly>> m_Assemblies;
    std::vector<vDrawList> m_DrawLists;  // One for each level of detail.

    std::vector<VEKGraphicAttributeSet> m_AttributePool;
    std::vector<vGfxAttribMat> m_MaterialPool;
    std::vector<vGfxAttribPoint> m_PointPool;
    std::vector<VEKGraphicAttributeSet> m_ExtendedPool;

    // Empty when the information is batched.
    std::map<vDrawableSemantic, std::vector<vPrimitiveRange>> m_Ranges;

    std::span<const vPrimitiveRange> GetGPMap(vDrawableSemantic semantic) const {
        const auto found = m_Ranges.find(semantic);
        return found == m_Ranges.end() ? std::span<const vPrimitiveRange>() : found->second;
    }
};
