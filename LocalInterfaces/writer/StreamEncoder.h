#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "writer/DocumentWriter.h"
#include "writer/ElementShape.h"
#include "writer/GeometryEncoding.h"
#include "writer/RepWalkRoad.h"
#include "writer/VEKSerializationBufferFactory.h"

// Turns captured streams into buffers of the document, one for each component. A stream is encoded the first
// time it is met, and then remembers its buffers in m_SplitBuffers; it has none when there was no room.
class StreamEncoder {
public:
    using VertexLayout = VEK4QVRStructs::VertexLayout;

    StreamEncoder(DocumentWriter& document, RepWalkRoad& road) : m_Document(document), m_Road(road) {}

    // How many positions the stream holds.
    static std::size_t CountVertices(const VEKSerializationStream& stream);
    // Whether it has positions that are written, which integers are not.
    static bool HasPositions(const VEKSerializationStream& stream);
    // Around those positions, as they are written uncompressed. The stream has been captured.
    static VEK3DBoundingSphere SphereAroundVertices(const VEKSerializationStream& stream);
    // Reports, once for the stream, that its positions are left out, and encodes none of it.
    void LeaveOutPositions(VEKSerializationStream& stream);

    // Whether the document takes the compression that the settings ask for.
    bool CompressesPositions() const;
    bool CompressesNormals() const;

    // A colour is written as floats. Each other component that the format has no name for, or whose values
    // are integers, is left out with a report.
    // Both add the stream's attributes to `layout`, whether they encode it or not.
    void SplitVertexStreams(VEKSerializationStream& stream, const QuantizationBox& box,
                            std::size_t vertexCount, VertexLayout& layout);
    void SplitTexCoordStreams(VEK4QVRStructs::AttributeKind set, VEKSerializationStream& stream,
                              std::size_t vertexCount, VertexLayout& layout);

    // Buffers encoded once more, apart from those that a stream keeps.
    struct Copy {
        std::vector<std::int32_t> m_Buffers;
        bool m_LacksBuffers = false;  // The document had no room for one of them.
    };
    // Encodes the coordinates of a stream that is already encoded as another set once more, into buffers of
    // their own, and gives these; the stream keeps its own.
    Copy CopyTexCoordStreams(VEK4QVRStructs::AttributeKind set, VEKSerializationStream& stream,
                             std::size_t vertexCount, VertexLayout& layout);

    // Indices take 16 bits when `vertexCount` and every one of them allow it, else 32.
    void ConvertIndexBuffer(VEKSerializationStream& stream, std::size_t vertexCount);
    // The indices as ConvertIndexBuffer captured them, without asking the drawable for them again.
    static SourceIndices CapturedIndices(const VEKSerializationStream& stream);
    // The same for indices that hold no restart. Gives the buffer, or -1 for none.
    std::int32_t WriteIndices(std::span<const std::uint32_t> indices, std::size_t vertexCount);

    // The index of the layout, which is written once. Before version 3.0 all layouts are one, and not
    // written.
    std::int32_t WriteVertexLayout(const VertexLayout& layout);

private:
    template <class Describe>
    void Split(VEKSerializationStream& stream, const QuantizationBox& box, std::size_t vertexCount,
               VertexLayout& layout, Describe describe, Copy* copy = nullptr);

    void WriteIndices(std::span<const char> indices, std::size_t sourceSize, std::size_t vertexCount,
                      std::vector<std::int32_t>& buffers);
    void ReportEarlyCompression();

    std::span<char> AddBuffer(std::vector<std::int32_t>& buffers, VEK4QVRStructs::BufferKind kind,
                              std::int32_t format, std::size_t size);

    DocumentWriter& m_Document;
    RepWalkRoad& m_Road;
};
