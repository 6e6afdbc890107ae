#pragma once

#include <cstddef>
#include <span>

#include "format/VEK4QVRStructs.h"
#include "host/draw/vIDrawInfoStream.h"
#include "host/math/VEK3DBoundingSphere.h"

// The bytes of vertex and index buffers. Neither source nor target need be aligned.

// The box in which the positions of a draw information are quantised.
struct QuantizationBox {
    // The cube around the sphere, with a margin of one per cent.
    static QuantizationBox Around(const VEK3DBoundingSphere& sphere);

    VEK4QVRStructs::Float3 m_Min{};
    VEK4QVRStructs::Float3 m_Max{};
};

// One component of a captured stream.
struct ComponentData {
    std::span<const char> m_Block;
    vIDrawInfoStream::Component m_Component;
};

inline constexpr std::size_t kVec3fSize = 12;
inline constexpr std::size_t kQuantizedPositionSize = 6;
inline constexpr std::size_t kOctahedralNormalSize = 3;

// Each of the three fills the whole target, one element for each vertex, from the first three floats or
// doubles of the source's elements. Whatever the source lacks, or holds in another type, is written as zeros.

// Three floats.
void CopyVec3f(const ComponentData& source, std::span<char> target);

// Two 12-bit coordinates on the unfolded octahedron, most significant byte first.
void EncodeOctahedralNormal(const ComponentData& source, std::span<char> target);

// Three 16-bit steps within the box. A position outside it goes to the nearest side.
void QuantizePosition(const ComponentData& source, const QuantizationBox& box, std::span<char> target);

// `dimension` floats for each element, from floats, doubles or unsigned bytes; a byte b gives b / 255. The
// rest is written as zeros, as above.
void CopyColor(const ComponentData& source, std::size_t dimension, std::span<char> target);

// Whether an index other than the restart marker would not fit 16 bits, where 0xFFFF marks a restart.
bool NeedsWideIndices(std::span<const char> indices, std::size_t indexSize);

// Converts indices of 1, 2 or 4 bytes into indices of 2 or 4 bytes. The target has room for them all.
void ConvertIndices(std::span<const char> source, std::size_t sourceSize, char* target,
                    std::size_t targetSize);
