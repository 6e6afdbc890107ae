/*
 * Rewrites strips, fans and loops as plain index lists, and splits line lists into segments that
 * keep the source's indices. Of cuts the drawn range into runs and notes a piece for each
 * primitive: the source positions it spans and where its indices lie. Cover later uses these
 * pieces to turn a range of source positions into primitive records, while MostIndicesOf bounds
 * the size beforehand without reading an index.
 */
#include "writer/ElementShape.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

using VEK4QVRStructs::Primitive;

namespace {

constexpr std::size_t kTriangleSize = 3;
constexpr std::size_t kSegmentSize = 2;

// The positions of the source that the element draws, [first, end).
std::pair<std::size_t, std::size_t> DrawnRange(const vDrawElement& element, std::size_t count) {
    // Both ends are held to the source. Start 90 and count 20 over 100 indices give [90, 100), and
    // start 120 gives the empty [100, 100).
    const std::size_t first = std::min<std::size_t>(element.m_Start, count);
    // Added in 64 bits, since a large start and count could wrap around in 32.
    const std::size_t end = std::min<std::uint64_t>(std::uint64_t{element.m_Start} + element.m_Count, count);
    return {first, end};
}

}  // namespace

// The position has to be below the count, which is not tested here. The bytes are copied out
// because they need not be aligned for the wider types.
std::uint32_t SourceIndices::At(std::size_t position) const {
    const char* bytes = m_Bytes.data() + position * m_IndexSize;
    if (m_IndexSize == sizeof(std::uint8_t)) return static_cast<std::uint8_t>(*bytes);
    if (m_IndexSize == sizeof(std::uint16_t)) {
        std::uint16_t index;
        std::memcpy(&index, bytes, sizeof index);
        return index;
    }
    std::uint32_t index;
    std::memcpy(&index, bytes, sizeof index);
    return index;
}

// Single-byte indices have no restart value, so 255 is an ordinary vertex there.
bool SourceIndices::IsRestart(std::uint32_t index) const {
    if (m_IndexSize == sizeof(std::uint16_t)) return index == std::numeric_limits<std::uint16_t>::max();
    return m_IndexSize == sizeof(std::uint32_t) && index == std::numeric_limits<std::uint32_t>::max();
}

bool ElementShape::Reshapes(vTopology topology) {
    return topology == vTopology::eLines || topology == vTopology::eTriangleStrip ||
           topology == vTopology::eTriangleFan || topology == vTopology::eLineLoop;
}

ElementShape ElementShape::Of(const vDrawElement& element, const SourceIndices& source) {
    const vTopology topology = element.m_Topology;

    const auto [first, end] = DrawnRange(element, source.GetCount());
    ElementShape shape;
    if (topology == vTopology::eLines) {
        shape.AddSegments(first, end);
        return shape;
    }

    // A restart ends a strip, a fan or a loop, and the next index begins another.
    std::size_t runFirst = first;
    // Runs one step past the last position so that the end closes the final run as a restart
    // would, without being read. For 0 1 2 restart 3 4 5 the runs are [0, 3) and [4, 7).
    for (std::size_t position = first; position <= end; ++position) {
        if (position < end && !source.IsRestart(source.At(position))) continue;
        if (topology == vTopology::eLineLoop) {
            shape.AddLoop(source, runFirst, position);
        } else {
            shape.AddTriangles(topology, source, runFirst, position);
        }
        runFirst = position + 1;
    }
    return shape;
}

// A triangle for each index after the second, and a closing point for each loop, which has two or more. A
// line list names the source's indices, a record for each pair, which take more room than the indices.
std::uint64_t ElementShape::MostIndicesOf(const vDrawElement& element, std::size_t sourceCount) {
    const auto [first, end] = DrawnRange(element, sourceCount);
    const std::uint64_t count = end - first;
    switch (element.m_Topology) {
        case vTopology::eTriangleStrip:
        case vTopology::eTriangleFan:
            // Five indices give at most 3 * (5 - 2) = 9.
            return count < kTriangleSize ? 0 : kTriangleSize * (count - (kTriangleSize - 1));
        case vTopology::eLineLoop:
            // One extra is enough even with restarts, since each restart's place pays for another
            // closing point: 0 1 restart 2 3 is five indices and becomes six.
            return count < kSegmentSize ? 0 : count + 1;
        case vTopology::eLines:
            return count - count % kSegmentSize;
        default:
            return 0;
    }
}

// A strip turns every other triangle over, so that all keep the winding of the first. A triangle with two
// equal corners draws nothing.
void ElementShape::AddTriangles(vTopology topology, const SourceIndices& source, std::size_t first,
                                std::size_t end) {
    for (std::size_t position = first; position + 2 < end; ++position) {
        std::uint32_t a = source.At(topology == vTopology::eTriangleFan ? first : position);
        std::uint32_t b = source.At(position + 1);
        const std::uint32_t c = source.At(position + 2);
        // The strip 0 1 2 3 gives 0 1 2 and 2 1 3. Parity counts from the start of the run and
        // includes skipped triangles, or the winding would flip after one.
        if (topology == vTopology::eTriangleStrip && (position - first) % 2 == 1) std::swap(a, b);
        if (a == b || b == c || a == c) continue;
        m_Pieces.push_back({position, position + 2, m_Indices.size(), kTriangleSize});
        m_Indices.insert(m_Indices.end(), {a, b, c});
    }
}

void ElementShape::AddLoop(const SourceIndices& source, std::size_t first, std::size_t end) {
    if (end - first < kSegmentSize) return;
    m_Joint = Joint::eSharingAnIndex;
    const std::size_t start = m_Indices.size();
    for (std::size_t position = first; position < end; ++position) {
        // Points 7 8 9 become 7 8 9 7, with segments at 0 and 1 and the closing one at 2.
        if (position + 1 < end) m_Pieces.push_back({position, position + 1, m_Indices.size(), kSegmentSize});
        m_Indices.push_back(source.At(position));
    }
    // The closing segment goes from the last point back to the first.
    m_Pieces.push_back({first, end - 1, start + (end - first) - 1, kSegmentSize});
    m_Indices.push_back(source.At(first));
}

void ElementShape::AddSegments(std::size_t first, std::size_t end) {
    m_HasOwnIndices = false;
    m_Joint = Joint::eNone;
    // An odd last index has no partner and is left out.
    for (std::size_t position = first; position + 1 < end; position += kSegmentSize)
        m_Pieces.push_back({position, position + 1, position, kSegmentSize});
}

void ElementShape::Cover(std::uint64_t start, std::uint64_t end, std::size_t base,
                         std::vector<Primitive>& records) const {
    const std::size_t firstRecord = records.size();
    // The binary search needs the pieces in order of their high ends, as the Add methods leave
    // them.
    auto piece =
        std::lower_bound(m_Pieces.begin(), m_Pieces.end(), start,
                         [](const Piece& candidate, std::uint64_t low) { return candidate.m_High < low; });
    for (; piece != m_Pieces.end() && piece->m_High < end; ++piece) {
        // Skipped rather than ending the loop, since later pieces may still fit. For a strip and
        // the range [1, 5), the piece 0 to 2 is passed over and 1 to 3 and 2 to 4 are taken.
        if (piece->m_Low < start) continue;
        const auto pieceStart = static_cast<std::uint32_t>(base + piece->m_Start);
        const auto pieceCount = static_cast<std::uint32_t>(piece->m_Count);
        // Records of earlier calls are not extended, so separate ranges stay separate.
        if (records.size() > firstRecord) {
            Primitive& last = records.back();
            const std::uint32_t lastEnd = last.m_Start + last.m_Count;
            // Triangles at 0, 3 and 6 join into one record of 9. The loop's segments at 0, 1 and 2
            // overlap by one index and join into one of 4.
            const bool joins = (m_Joint == Joint::eAdjoining && pieceStart == lastEnd) ||
                               (m_Joint == Joint::eSharingAnIndex && pieceStart + 1 == lastEnd);
            if (joins) {
                last.m_Count = pieceStart + pieceCount - last.m_Start;
                continue;
            }
        }
        records.push_back({0, 0, pieceStart, pieceCount});
    }
}
