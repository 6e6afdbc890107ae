#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/scene/VEKSurfacicRep.h"

// The visible faces of a rep that lie on one vertex buffer.
//
// Only the run from the first to the last vertex that they use is drawn. A buffer may hold much more: the
// vertices of other reps, or the points of lines, which a reader merges into it. Drawing those too would add
// them to a document once more each time it is read and written.
struct FaceGroup {
    struct Member {
        const VEKSurfacicRep::Face* m_pFace;
        bool m_AllInBuffer;  // Whether every corner names a vertex.
    };

    // The drawn part of one of the buffer's arrays, which has `dimension` floats for each vertex or is empty.
    std::span<const float> Drawn(std::span<const float> values, std::size_t dimension = 3) const;

    // Appends the member's triangles whose corners all name vertices, counting from the first drawn one.
    void AppendTriangles(const Member& member, std::vector<std::uint32_t>& indices) const;

    const VEKViz3DFaceMutableVertexBuffer* m_pVertices = nullptr;
    std::uint32_t m_FirstVertex = 0;
    std::uint32_t m_LastVertex = 0;
    std::vector<Member> m_Members;
};

// In order of first use. A face without any triangle to draw is in no group.
std::vector<FaceGroup> GroupFaces(const VEKSurfacicRep& rep);
