/*
 * Copies vertex arrays into a buffer where each array that is present covers the same vertices,
 * and finds texture coordinate sets by name.
 */
#include "host/scene/VEKViz3DFaceMutableVertexBuffer.h"

#include "host/scene/detail/PaddedCopy.h"

VEKViz3DFaceMutableVertexBuffer::VEKViz3DFaceMutableVertexBuffer(const VEKVertexArrays& arrays) {
    // The division drops an incomplete vertex: 7 floats give 2 vertices, and 6 floats are kept.
    const std::size_t vertexCount = arrays.m_Positions.size() / 3;
    const auto copyVectors = [&](std::span<const float> values) {
        // An array that was not given stays empty; padding it would make it look like real vectors
        // of zeros.
        return PaddedCopy(values, values.empty() ? 0 : 3 * vertexCount);
    };
    m_Positions = copyVectors(arrays.m_Positions);
    m_Normals = copyVectors(arrays.m_Normals);
    m_Tangents = copyVectors(arrays.m_Tangents);
    m_Binormals = copyVectors(arrays.m_Binormals);

    const auto addSet = [&](std::span<const float> values, const VEKUnicodeString& identifier) {
        if (values.empty()) return;
        auto set = VEKVisTextureCoordinateSet::Build(vertexCount, arrays.m_TexCoordDimension, values);
        // Build returns null without vertices or with a dimension out of range, and the buffer
        // then goes without this set.
        if (!set) return;
        set->SetIdentifier(identifier);
        m_Sets.push_back(std::move(set));
    };
    addSet(arrays.m_TexCoords, VEKVisTextureCoordinateSet::s_DefaultTCSet);
    addSet(arrays.m_SecondTexCoords, VEKVisTextureCoordinateSet::s_LegacyUVSet);
}

const VEKVisTextureCoordinateSet* VEKViz3DFaceMutableVertexBuffer::FindTextureCoordinateSet(
    const VEKUnicodeString& identifier) const {
    for (const Ref<VEKVisTextureCoordinateSet>& set : m_Sets) {
        if (set->GetIdentifier() == identifier) return set.Get();
    }
    return nullptr;
}
