#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "format/VEK4QVRStructs.h"
#include "host/draw/vDrawInformation.h"

// The indices of a captured index stream, of 1, 2 or 4 bytes each.
struct SourceIndices {
    std::span<const char> m_Bytes;
    std::size_t m_IndexSize = sizeof(std::uint32_t);

    std::size_t GetCount() const { return m_Bytes.size() / m_IndexSize; }
    std::uint32_t At(std::size_t position) const;
    // Bytes have no marker; the others have their largest value.
    bool IsRestart(std::uint32_t index) const;
};

// An element whose topology the format does not draw, in the terms that it does: strips and fans become
// lists of triangles and loops closed line strips, both in indices of their own, and a line list a segment
// for each record.
class ElementShape {
public:
    // Whether the topology is written in other terms. The others are written as they are.
    static bool Reshapes(vTopology topology);
    static ElementShape Of(const vDrawElement& element, const SourceIndices& source);
    // How many indices the element's shape can name at most, before any is worked out: its own, or the
    // source's for a line list.
    static std::uint64_t MostIndicesOf(const vDrawElement& element, std::size_t sourceCount);

    // Empty when the element draws the source's own indices.
    std::span<const std::uint32_t> GetIndices() const { return m_Indices; }
    bool HasOwnIndices() const { return m_HasOwnIndices; }

    // Appends the records of the triangles or segments made only of indices from [start, end) of the source.
    // `base` is where the shape's own indices begin in their buffer.
    void Cover(std::uint64_t start, std::uint64_t end, std::size_t base,
               std::vector<VEK4QVRStructs::Primitive>& records) const;

private:
    // A triangle or a segment.
    // Pieces follow each other in the order of m_High.
    struct Piece {
        std::size_t m_Low;  // The first and last positions, among the source indices, of those it is made of.
        std::size_t m_High;
        std::size_t m_Start;  // Its own indices, among the shape's, or among the source's for a line list.
        std::size_t m_Count;
    };

    // How pieces that follow each other make one record.
    enum class Joint { eNone, eAdjoining, eSharingAnIndex };

    void AddTriangles(vTopology topology, const SourceIndices& source, std::size_t first, std::size_t end);
    void AddLoop(const SourceIndices& source, std::size_t first, std::size_t end);
    void AddSegments(std::size_t first, std::size_t end);

    bool m_HasOwnIndices = true;
    Joint m_Joint = Joint::eAdjoining;
    std::vector<std::uint32_t> m_Indices;
    std::vector<Piece> m_Pieces;
};
