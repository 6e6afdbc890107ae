#pragma once

#include <cstddef>
#include <cstdint>

#include "writer/DocumentWriter.h"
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

    // Both add the stream's attributes to `layout`, whether they encode it or not.
    void SplitVertexStreams(VEKSerializationStream& stream, const QuantizationBox& box,
                            std::size_t vertexCount, VertexLayout& layout);
    void SplitTexCoordStreams(VEK4QVRStructs::AttributeKind set, VEKSerializationStream& stream,
                              std::size_t vertexCount, VertexLayout& layout);

    // Encodes the coordinates of a stream that is already encoded as another set once more, into buffers of
    // their own, and gives these; the stream keeps its own.
    std::vector<std::int32_t> CopyTexCoordStreams(VEK4QVRStructs::AttributeKind set,
                                                  VEKSerializationStream& stream, std::size_t vertexCount,
                                                  VertexLayout& layout);

    // Indices take 16 bits when `vertexCount` and every one of them allow it, else 32.
    void ConvertIndexBuffer(VEKSerializationStream& stream, std::size_t vertexCount);

    // The index of the layout, which is written once. Before version 3.0 all layouts are one, and not
    // written.
    std::int32_t WriteVertexLayout(const VertexLayout& layout);

private:
    template <class Describe>
    void Split(VEKSerializationStream& stream, const QuantizationBox& box, std::size_t vertexCount,
               VertexLayout& layout, Describe describe, std::vector<std::int32_t>* copy = nullptr);

    std::span<char> AddBuffer(VEKSerializationStream& stream, VEK4QVRStructs::BufferKind kind,
                              std::int32_t format, std::size_t size);
    // Appends the buffer's index to `buffers`.
    std::span<char> AddBuffer(std::vector<std::int32_t>& buffers, VEK4QVRStructs::BufferKind kind,
                              std::int32_t format, std::size_t size);

    DocumentWriter& m_Document;
    RepWalkRoad& m_Road;
};
