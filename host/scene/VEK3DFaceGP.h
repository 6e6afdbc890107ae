#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/scene/VEKGraphicPrimitive.h"
#include "host/scene/VEKViz3DFaceMutableVertexBuffer.h"

// A list of triangles over a vertex buffer.
class VEK_HOST_API VEK3DFaceGP : public VEKGraphicPrimitive {
public:
    // An index that names no vertex. A triangle that holds it, or any index past the buffer, is not drawn.
    static constexpr std::uint32_t kRestartIndex = 0xFFFFFFFF;

    // Copies three vertex numbers for each whole triangle. A null buffer stands for an empty one.
    VEK3DFaceGP(Ref<const VEKViz3DFaceMutableVertexBuffer> vertices, std::span<const std::uint32_t> indices);

    const VEKViz3DFaceMutableVertexBuffer& GetVertexBuffer() const { return *m_spVertices; }
    std::span<const std::uint32_t> GetIndices() const { return m_Indices; }
    std::size_t GetTriangleCount() const { return m_Indices.size() / 3; }

private:
    Ref<const VEKViz3DFaceMutableVertexBuffer> m_spVertices;
    std::vector<std::uint32_t> m_Indices;
};
