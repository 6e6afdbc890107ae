#include "writer/StreamEncoder.h"

#include <algorithm>
#include <utility>

#include "format/RecordWriters.h"
#include "host/json/VisJSONValue.h"

using namespace VEK4QVRStructs;

namespace {

using Component = vIDrawInfoStream::Component;

// What a component is stored as. One of a kind that the format lacks keeps the defaults, and has no name.
struct StoredAttribute {
    VertexAttribute m_Attribute;
    const char* m_Name = nullptr;

    std::int32_t GetPackingKey() const { return m_Name ? GetFlag(m_Attribute.m_Attribute) : 0; }
};

StoredAttribute DescribeVertexComponent(vIDrawInfoStream::Kind kind, const VEK4QVRExportSettings& settings) {
    switch (kind) {
        case vIDrawInfoStream::ePosition:
            return {{ePosition, settings.m_PositionCompression ? eUnsignedShort : eFloat}, "ePosition"};
        case vIDrawInfoStream::eNormal:
            return {{eNormal, settings.m_NormalCompression ? eUnsignedByte : eFloat}, "eNormal"};
        case vIDrawInfoStream::eTangent:
            return {{eTangent}, "eTangent"};
        case vIDrawInfoStream::eBinormal:
            return {{eBinormal}, "eBinormal"};
        default:
            return {};
    }
}

// Describes the texture coordinates of a stream as the set's, and nothing else.
auto DescribeTexCoords(AttributeKind set) {
    return
        [coordinates = StoredAttribute{{set}, set == eUV0 ? "eUV0" : "eUV1"}](vIDrawInfoStream::Kind kind) {
            return kind == vIDrawInfoStream::eTexCoord ? coordinates : StoredAttribute();
        };
}

std::size_t ElementSize(AttributeFormat format) {
    if (format == eUnsignedShort) return kQuantizedPositionSize;
    return format == eUnsignedByte ? kOctahedralNormalSize : kVec3fSize;
}

void Encode(const ComponentData& source, AttributeFormat format, const QuantizationBox& box,
            std::span<char> target) {
    if (format == eUnsignedShort) return QuantizePosition(source, box, target);
    if (format == eUnsignedByte) return EncodeOctahedralNormal(source, target);
    CopyVec3f(source, target);
}

}  // namespace

// The positions run to the end of the block, or to the first array that lies behind them.
std::size_t StreamEncoder::CountVertices(const VEKSerializationStream& stream) {
    const std::vector<Component>& components = stream.GetLayout().m_Components;
    const auto position = std::find_if(
        components.rbegin(), components.rend(),
        [](const Component& component) { return component.m_Kind == vIDrawInfoStream::ePosition; });
    if (position == components.rend()) return 0;

    std::size_t end = stream.GetLayout().m_Size;
    for (const Component& other : components) {
        if (other.m_Offset >= position->m_Offset + position->m_Stride) end = std::min(end, other.m_Offset);
    }
    return position->CountWithin(end);
}

void StreamEncoder::SplitVertexStreams(VEKSerializationStream& stream, const QuantizationBox& box,
                                       std::size_t vertexCount, VertexLayout& layout) {
    Split(stream, box, vertexCount, layout, [&](vIDrawInfoStream::Kind kind) {
        return DescribeVertexComponent(kind, m_Document.GetSettings());
    });
}

void StreamEncoder::SplitTexCoordStreams(AttributeKind set, VEKSerializationStream& stream,
                                         std::size_t vertexCount, VertexLayout& layout) {
    Split(stream, {}, vertexCount, layout, DescribeTexCoords(set));
}

std::vector<std::int32_t> StreamEncoder::CopyTexCoordStreams(AttributeKind set,
                                                             VEKSerializationStream& stream,
                                                             std::size_t vertexCount, VertexLayout& layout) {
    std::vector<std::int32_t> copy;
    Split(stream, {}, vertexCount, layout, DescribeTexCoords(set), &copy);
    return copy;
}

template <class Describe>
void StreamEncoder::Split(VEKSerializationStream& stream, const QuantizationBox& box, std::size_t vertexCount,
                          VertexLayout& layout, Describe describe, std::vector<std::int32_t>* copy) {
    const bool isNew = copy || !std::exchange(stream.m_Converted, true);
    if (isNew && !copy) stream.m_Box = box;
    std::vector<std::int32_t>& buffers = copy ? *copy : stream.m_SplitBuffers;
    const std::span<const char> block = isNew ? stream.Capture() : std::span<const char>();
    const bool hasLayouts = m_Document.GetFormatVersion() >= kLayoutVersion;

    std::int32_t presentAttribs = 0;
    for (const Component& component : stream.GetLayout().m_Components) {
        const StoredAttribute stored = describe(component.m_Kind);
        const std::int32_t key = stored.GetPackingKey();
        if (presentAttribs & key) m_Road.ReportSecondComponent(stored.m_Name);
        presentAttribs |= key;

        if (hasLayouts) layout.push_back({stored.m_Attribute});
        if (!isNew) continue;
        const AttributeFormat format = stored.m_Attribute.m_Format;
        Encode({block, component}, format, box,
               AddBuffer(buffers, eVertexData, key, ElementSize(format) * vertexCount));
    }
}

void StreamEncoder::ConvertIndexBuffer(VEKSerializationStream& stream, std::size_t vertexCount) {
    if (std::exchange(stream.m_Converted, true)) return;
    const std::size_t count = stream.GetCount();
    if (count == 0) return;

    const std::span<const char> indices = stream.Capture();
    const std::size_t sourceSize =
        vIDrawInfoStream::GetAttributeSize(stream.GetLayout().m_Components.front().m_Type);
    const bool isWide = vertexCount > UINT16_MAX || NeedsWideIndices(indices, sourceSize);
    const std::size_t targetSize = isWide ? sizeof(std::uint32_t) : sizeof(std::uint16_t);
    const std::span<char> target =
        AddBuffer(stream, eIndexData, isWide ? eIndex32 : eIndex16, count * targetSize);
    if (!target.empty())
        ConvertIndices(indices.first(count * sourceSize), sourceSize, target.data(), targetSize);
}

std::int32_t StreamEncoder::WriteVertexLayout(const VertexLayout& layout) {
    RecordStore& records = m_Document.GetRecords();
    if (const std::int32_t known = records.FindVertexLayout(layout); known >= 0) return known;
    if (m_Document.GetFormatVersion() >= kLayoutVersion) {
        VisJSONValue& entry = m_Road.GetVertexLayouts().Append();
        for (const std::vector<VertexAttribute>& attributes : layout) {
            VisJSONValue& list = entry.Append();
            for (const VertexAttribute& attribute : attributes)
                m_Road.WriteVertexAttribute(attribute, list.Append());
        }
    }
    return records.AddVertexLayout(layout);
}

// Gives the bytes of the new buffer, which move with the next one; none when the document has no room.
std::span<char> StreamEncoder::AddBuffer(VEKSerializationStream& stream, BufferKind kind, std::int32_t format,
                                         std::size_t size) {
    return AddBuffer(stream.m_SplitBuffers, kind, format, size);
}

std::span<char> StreamEncoder::AddBuffer(std::vector<std::int32_t>& buffers, BufferKind kind,
                                         std::int32_t format, std::size_t size) {
    Buffer buffer{.m_Size = static_cast<std::int64_t>(size), .m_Kind = kind, .m_Format = format};
    char* const bytes = m_Document.AllocateBinaryBuffer(buffer);
    if (!bytes) return {};
    buffers.push_back(m_Document.GetRecords().AddBuffer(buffer));
    return {bytes, size};
}
