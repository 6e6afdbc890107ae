#include "host/scene/VEK3DFaceGP.h"

VEK3DFaceGP::VEK3DFaceGP(Ref<const VEKViz3DFaceMutableVertexBuffer> vertices,
                         std::span<const std::uint32_t> indices)
    : m_spVertices(std::move(vertices)), m_Indices(indices.begin(), indices.end() - indices.size() % 3) {
    if (!m_spVertices) m_spVertices = MakeRef<VEKViz3DFaceMutableVertexBuffer>(VEKVertexArrays{});
}
