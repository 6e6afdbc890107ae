#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "format/PooledMap.h"
#include "host/scene/VEKViz3DFaceMutableVertexBuffer.h"
#include "reader/GeometrySources.h"
#include "reader/MeshBudget.h"

// The shape in which a road hands texture coordinates to the host.
struct TexCoordLayout {
    std::uint32_t m_FirstDimension = 3;
    std::uint32_t m_SecondDimension = 3;
    bool m_SecondIsLegacySet = false;  // It then goes with the buffer's arrays, and has the first dimension.

    bool operator==(const TexCoordLayout&) const = default;
};

// The geometries of one mesh node as one vertex buffer and one run of indices. Many geometries may draw from
// one large buffer, so vertices that they share are held once and only the indices asked for are converted.
// The arrays are kept from node to node.
class MergedMesh {
public:
    // The list is borrowed until the next call, its geometries for good. False when they have no vertices,
    // or too many.
    bool Merge(GeometryList geometries, const TexCoordLayout& layout, MeshBudget& budget);

    const Ref<VEKViz3DFaceMutableVertexBuffer>& GetVertexBuffer() const { return m_pVertxBuffer; }

    // Whether a range, counted from the first index of the geometry at that position, stays within the
    // node's indices. One that does not is reported.
    bool HasIndices(std::size_t geometry, std::uint64_t start, std::uint64_t count) const;

    // Such a range as numbers of merged vertices and restart markers, valid until the next call. An index
    // past the vertices of its geometry is reported and gives nothing.
    std::optional<std::span<const std::uint32_t>> MergeIndexBuffers(std::size_t geometry, std::size_t start,
                                                                    std::size_t count);

private:
    struct KnownBuffer {
        std::vector<const GeometrySources*> m_Parts;
        TexCoordLayout m_Layout;
        Ref<VEKViz3DFaceMutableVertexBuffer> m_spBuffer;
    };

    void PlaceGeometries();
    bool IsCurrent(const KnownBuffer& known, const TexCoordLayout& layout) const;
    void MergeVertexBuffers(const TexCoordLayout& layout);
    void AddSecondTexCoordSet(std::span<const float> coordinates, std::uint32_t dimension);
    std::span<const float> MergeAttribute(VEK4QVRStructs::AttributeKind kind, std::size_t dimension);

    GeometryList m_Geometries;
    std::vector<std::size_t> m_VertexOffsets;  // The first vertex of each geometry.
    std::vector<std::size_t> m_pIndexOffsets;  // The first index of each geometry, and then their count.
    std::vector<std::uint32_t> m_pFinalIndexBuffer;

    std::vector<const GeometrySources*> m_Parts;  // The geometries that bring vertices of their own.
    std::size_t m_VertexCount = 0;
    std::array<std::vector<float>, VEK4QVRStructs::eBinormal + 1> m_FinalAttributes;
    Ref<VEKViz3DFaceMutableVertexBuffer> m_pVertxBuffer;

    // The last buffer that began with the positions at an address.
    PooledHashMap<const char*, KnownBuffer> m_KnownBuffers;
};
