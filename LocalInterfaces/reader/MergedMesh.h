#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/scene/VEKViz3DFaceMutableVertexBuffer.h"
#include "reader/GeometrySources.h"

// The shape in which a road hands texture coordinates to the host.
struct TexCoordLayout {
    std::uint32_t m_FirstDimension = 3;
    std::uint32_t m_SecondDimension = 3;
    bool m_SecondIsLegacySet = false;  // It then goes with the buffer's arrays, and has the first dimension.
};

// The geometries of one mesh node as one vertex buffer and one index buffer. The arrays are kept from node
// to node, so that merging soon allocates nothing of its own.
class MergedMesh {
public:
    // Beyond this, vertex numbers could not be told from the markers.
    static constexpr std::size_t kMaxVertexCount = 0xFFFFFFFD;

    // Together the geometries have 1 to kMaxVertexCount vertices.
    void Merge(GeometryList geometries, const TexCoordLayout& layout);

    const Ref<VEKViz3DFaceMutableVertexBuffer>& GetVertexBuffer() const { return m_pVertxBuffer; }

    // A range counted from the first index of the geometry at that position. One that leaves the merged
    // buffer is reported and gives nothing.
    std::optional<std::span<const std::uint32_t>> GetIndices(std::size_t geometry, std::uint64_t start,
                                                             std::uint64_t count) const;

    // Whether each entry of such a range is the number of a merged vertex, or the restart marker. An index
    // that was past the vertices of its geometry is reported.
    bool NamesOnlyVertices(std::span<const std::uint32_t> indices) const;

private:
    void MergeVertexBuffers(GeometryList geometries, const TexCoordLayout& layout);
    void AddSecondTexCoordSet(std::span<const float> coordinates, std::uint32_t dimension);
    void MergeIndexBuffers(GeometryList geometries);
    std::span<const float> MergeAttribute(GeometryList geometries, VEK4QVRStructs::AttributeKind kind,
                                          std::size_t dimension);

    std::vector<std::size_t> m_VertexOffsets;  // The first vertex of each geometry, and then their count.
    std::array<std::vector<float>, VEK4QVRStructs::eBinormal + 1> m_FinalAttributes;
    Ref<VEKViz3DFaceMutableVertexBuffer> m_pVertxBuffer;

    std::vector<std::size_t> m_IndexOffsets;
    std::vector<std::uint32_t> m_FinalIndexBuffer;
    bool m_HasStrayIndex = false;
};
