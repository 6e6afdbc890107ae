/*
 * Defines the shared names of coordinate sets and builds sets whose coordinates fit their vertex
 * count exactly.
 */
#include "host/scene/VEKVisTextureCoordinateSet.h"

#include "host/scene/detail/PaddedCopy.h"

const VEKUnicodeString VEKVisTextureCoordinateSet::s_DefaultTCSet{"DefaultTCSet"};
const VEKUnicodeString VEKVisTextureCoordinateSet::s_LegacyUVSet{"LegacyUVSet"};
const VEKUnicodeString VEKVisTextureCoordinateSet::s_ExternalTCSet0{"ExternalTCSet0"};
const VEKUnicodeString VEKVisTextureCoordinateSet::s_ExternalTCSet1{"ExternalTCSet1"};
const VEKUnicodeString VEKVisTextureCoordinateSet::s_ExternalTCSet2{"ExternalTCSet2"};

// Checks nothing itself: it relies on Build for a nonzero dimension and for a number of floats
// that is a multiple of it.
VEKVisTextureCoordinateSet::VEKVisTextureCoordinateSet(std::uint32_t dimension,
                                                       std::vector<float> coordinates)
    : m_Identifier(s_DefaultTCSet), m_Dimension(dimension), m_Coordinates(std::move(coordinates)) {}

Ref<VEKVisTextureCoordinateSet> VEKVisTextureCoordinateSet::Build(std::size_t vertexCount,
                                                                  std::uint32_t dimension,
                                                                  std::span<const float> coordinates) {
    // GetVertexCount divides by the dimension, so zero must be refused before a set exists.
    if (vertexCount == 0 || dimension == 0 || dimension > kMaxDimension) return nullptr;
    // Three vertices of dimension 2 take 6 floats: if 4 are given, the last vertex gets (0, 0).
    return AdoptRef(
        new VEKVisTextureCoordinateSet(dimension, PaddedCopy(coordinates, vertexCount * dimension)));
}
