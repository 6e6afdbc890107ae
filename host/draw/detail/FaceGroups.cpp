/*
 * Sorts the visible faces of a rep by the vertex buffer they lie on and finds the run of vertices
 * that each group draws. GroupFaces first settles the last vertex of every group and then the
 * first, and Drawn and AppendTriangles rest on both: one cuts the arrays to the run, the other
 * shifts the indices to match. Triangles that name a vertex beyond the buffer are not drawn.
 */
#include "host/draw/detail/FaceGroups.h"

#include <algorithm>
#include <map>

namespace {

using Corners = std::span<const std::uint32_t>;

std::uint32_t Largest(Corners corners) {
    std::uint32_t largest = 0;
    for (const std::uint32_t corner : corners) largest = std::max(largest, corner);
    return largest;
}

// Nearly every group uses vertex 0, and early, which ends the search.
std::uint32_t FindFirstVertex(const FaceGroup& group) {
    // Needs m_LastVertex to be final. Corners of triangles that are left out count too, which can
    // only start the run earlier, so no drawn index falls below it.
    std::uint32_t first = group.m_LastVertex;
    for (const FaceGroup::Member& member : group.m_Members) {
        for (const std::uint32_t corner : member.m_pFace->m_spPrimitive->GetIndices()) {
            if (corner == 0) return 0;
            first = std::min(first, corner);
        }
    }
    return first;
}

template <class Visitor>
void ForEachTriangleInBuffer(const VEK3DFaceGP& face, Visitor visit) {
    const std::size_t vertexCount = face.GetVertexBuffer().GetVertexCount();
    for (std::size_t i = 0; i < face.GetTriangleCount(); ++i) {
        const Corners triangle = face.GetIndices().subspan(3 * i, 3);
        if (Largest(triangle) < vertexCount) visit(triangle);
    }
}

}  // namespace

std::span<const float> FaceGroup::Drawn(std::span<const float> values, std::size_t dimension) const {
    if (values.empty()) return values;
    // The sum is made in std::size_t, so the largest index cannot wrap. With vertices 2 to 4 and
    // dimension 3, the first 15 floats lose 6, and 9 remain.
    return values.first(dimension * (m_LastVertex + std::size_t{1})).subspan(dimension * m_FirstVertex);
}

void FaceGroup::AppendTriangles(const Member& member, std::vector<std::uint32_t>& indices) const {
    const VEK3DFaceGP& face = *member.m_pFace->m_spPrimitive;
    const std::size_t start = indices.size();
    const auto append = [&](Corners corners) {
        indices.insert(indices.end(), corners.begin(), corners.end());
    };
    if (member.m_AllInBuffer) {
        append(face.GetIndices());
    } else {
        ForEachTriangleInBuffer(face, append);
    }
    // Earlier members are shifted already, so the shift begins at `start`. With a first vertex of
    // 5, corners 5, 6, 7 become 0, 1, 2.
    if (const std::uint32_t first = m_FirstVertex; first > 0) {
        for (std::uint32_t& index : std::span(indices).subspan(start)) index -= first;
    }
}

std::vector<FaceGroup> GroupFaces(const VEKSurfacicRep& rep) {
    std::vector<FaceGroup> groups;
    // Holds positions rather than pointers, since `groups` moves its elements as it grows.
    std::map<const VEKViz3DFaceMutableVertexBuffer*, std::size_t> positions;
    for (const VEKSurfacicRep::Face& face : rep.GetFaces()) {
        const VEK3DFaceGP& primitive = *face.m_spPrimitive;
        if (face.m_Attributes.IsHidden() || primitive.GetTriangleCount() == 0) continue;
        const VEKViz3DFaceMutableVertexBuffer& vertices = primitive.GetVertexBuffer();

        std::uint32_t last = Largest(primitive.GetIndices());
        const bool allInBuffer = last < vertices.GetVertexCount();
        bool anyInBuffer = allInBuffer;
        if (!allInBuffer) {
            // Counts anew over the triangles that stay: with 4 vertices, (0, 1, 2) and (1, 2, 9)
            // give 2 instead of 9, which would reach past the arrays.
            last = 0;
            ForEachTriangleInBuffer(primitive, [&](Corners triangle) {
                last = std::max(last, Largest(triangle));
                anyInBuffer = true;
            });
        }
        if (!anyInBuffer) continue;

        const auto [entry, isNew] = positions.try_emplace(&vertices, groups.size());
        if (isNew) groups.emplace_back().m_pVertices = &vertices;
        FaceGroup& group = groups[entry->second];
        group.m_LastVertex = std::max(group.m_LastVertex, last);
        group.m_Members.push_back({&face, allInBuffer});
    }
    for (FaceGroup& group : groups) group.m_FirstVertex = FindFirstVertex(group);
    return groups;
}
