#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/system/VEKRefCounted.h"
#include "host/system/VEKUnicodeString.h"

// Texture coordinates for each vertex of a buffer, under the name by which mappings ask for them.
class VEK_HOST_API VEKVisTextureCoordinateSet final : public VEKRefCounted {
public:
    static const VEKUnicodeString s_DefaultTCSet;
    static const VEKUnicodeString s_LegacyUVSet;
    static const VEKUnicodeString s_ExternalTCSet0;
    static const VEKUnicodeString s_ExternalTCSet1;
    static const VEKUnicodeString s_ExternalTCSet2;

    static constexpr std::uint32_t kMaxDimension = 4;

    // Copies `dimension` floats for each vertex, with zeros where `coordinates` is too short. The set is
    // named s_DefaultTCSet. Null without vertices, or with a dimension outside 1 to kMaxDimension.
    static Ref<VEKVisTextureCoordinateSet> Build(std::size_t vertexCount, std::uint32_t dimension,
                                                 std::span<const float> coordinates);

    const VEKUnicodeString& GetIdentifier() const { return m_Identifier; }
    void SetIdentifier(const VEKUnicodeString& identifier) { m_Identifier = identifier; }

    std::size_t GetVertexCount() const { return m_Coordinates.size() / m_Dimension; }
    std::uint32_t GetDimension() const { return m_Dimension; }
    std::span<const float> GetCoordinates() const { return m_Coordinates; }

private:
    VEKVisTextureCoordinateSet(std::uint32_t dimension, std::vector<float> coordinates);

    VEKUnicodeString m_Identifier;
    std::uint32_t m_Dimension;
    std::vector<float> m_Coordinates;
};
