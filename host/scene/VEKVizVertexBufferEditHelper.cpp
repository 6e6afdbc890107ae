/*
 * Puts texture coordinate sets into the buffer last chosen with Reset, where all who share that
 * buffer see them.
 */
#include "host/scene/VEKVizVertexBufferEditHelper.h"

VEKStatus VEKVizVertexBufferEditHelper::Reset(Ref<VEKViz3DFaceMutableVertexBuffer> buffer) {
    m_spBuffer = std::move(buffer);
    return StatusOf(m_spBuffer != nullptr);
}

VEKStatus VEKVizVertexBufferEditHelper::AddTextureCoordinateSet(Ref<VEKVisTextureCoordinateSet> set) {
    if (!m_spBuffer || !set || set->GetVertexCount() != m_spBuffer->GetVertexCount()) return kStatusFailed;
    // FindTextureCoordinateSet stops at the first match, so an older set left here would hide the
    // new one.
    std::erase_if(m_spBuffer->m_Sets,
                  [&](const auto& other) { return other->GetIdentifier() == set->GetIdentifier(); });
    m_spBuffer->m_Sets.push_back(std::move(set));
    return kStatusOk;
}
