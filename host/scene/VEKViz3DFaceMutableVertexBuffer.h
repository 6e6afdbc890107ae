#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "host/system/VEKRefCounted.h"

// What a vertex buffer is made from. All but the positions may be left empty.
struct VEKVertexArrays {
    std::span<const float> m_Positions{};  // Three floats for each vertex; they give the vertex count.
    std::span<const float> m_Normals{};
    std::span<const float> m_TexCoords{};        // Becomes the set named s_DefaultTCSet.
    std::uint32_t m_TexCoordDimension = 2;       // Floats for each vertex, in both sets.
    std::span<const float> m_SecondTexCoords{};  // Becomes the set named s_LegacyUVSet.
    std::span<const float> m_Tangents{};
    std::span<const float> m_Binormals{};
};

// The vertices that faces share.
class VEK_HOST_API VEKViz3DFaceMutableVertexBuffer : public VEKRefCounted {
public:
    // Copies the arrays. Each one that is not empty is cut, or padded with zeros, to the vertex count.
    explicit VEKViz3DFaceMutableVertexBuffer(const VEKVertexArrays& arrays);

    std::size_t GetVertexCount() const { return m_Positions.size() / 3; }

    // Each has three floats for every vertex, or is empty.
    std::span<const float> GetPositions() const { return m_Positions; }
    std::span<const float> GetNormals() const { return m_Normals; }
    std::span<const float> GetTangents() const { return m_Tangents; }
    std::span<const float> GetBinormals() const { return m_Binormals; }

    // Each set covers every vertex. VEKVizVertexBufferEditHelper adds more.
    std::span<const Ref<VEKVisTextureCoordinateSet>> GetTextureCoordinateSets() const { return m_Sets; }

    // Null when no set has this name.
    const VEKVisTextureCoordinateSet* FindTextureCoordinateSet(const VEKUnicodeString& identifier) const;

private:
    friend class VEKVizVertexBufferEditHelper;

    std::vector<float> m_Positions;
    std::vector<float> m_Normals;
    std::vector<float> m_Tangents;
    std::vector<float> m_Binormals;
    std::vector<Ref<VEKVisTextureCoordinateSet>> m_Sets;
};
