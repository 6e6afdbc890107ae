/*
 * Turns the captured vertex and index streams of a drawable into the document's binary buffers.
 * Split takes a stream apart into one buffer per component: each component is described by its
 * kind, fitted to its value type, and then encoded into space from AddBuffer. Index data takes a
 * shorter path, through WriteIndices, which picks the index width. A stream's m_Converted flag
 * makes its own buffers and their reports happen once, while the layout is collected again on each
 * call to Split. WriteVertexLayout then registers such a layout, reusing an equal one.
 */
#include "writer/StreamEncoder.h"

#include <algorithm>
#include <utility>

#include "format/RecordWriters.h"
#include "host/json/VisJSONValue.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

using Component = vIDrawInfoStream::Component;

constexpr std::int32_t kLargestColorDimension = 4;
constexpr std::int32_t kPaddedColorDimension = 3;  // Before vertex layouts, every buffer holds three values.

constexpr const char* kUnnamedComponent =
    "A vertex component of a kind that the format has no name for is left out";
constexpr const char* kIntegerComponent = "A vertex component whose values are integers is left out";
constexpr const char* kOddColor = "A colour of more than four values, or of none, is left out";
constexpr const char* kEarlyCompression =
    "Compressed positions and normals need version 3.0; the vertices are written as floats";

// What a component is stored as, or why it is left out.
struct StoredAttribute {
    VertexAttribute m_Attribute;
    const char* m_Name = nullptr;  // The enumerator's, for reports.
    const char* m_LeftOut = nullptr;

    // One bit per attribute. It serves both as the buffer's format and, in Split, as the mark that
    // the attribute has been seen.
    std::int32_t GetPackingKey() const { return GetFlag(m_Attribute.m_Attribute); }

    // Must take the same branches as Encode, since it sizes the target that Encode fills. A colour
    // of four values takes 16 bytes per vertex, one of two values 8.
    std::size_t GetElementSize() const {
        if (m_Attribute.m_Attribute == eColor) return m_Attribute.m_Dimension * sizeof(float);
        if (m_Attribute.m_Format == eUnsignedShort) return kQuantizedPositionSize;
        return m_Attribute.m_Format == eUnsignedByte ? kOctahedralNormalSize : kVec3fSize;
    }
};

StoredAttribute LeftOut(const char* reason) {
    StoredAttribute stored;
    stored.m_LeftOut = reason;
    return stored;
}

// Looks at the kind alone; FitToValues settles the rest. Texture coordinates fall to the default
// here, as they are accepted only through DescribeTexCoords.
StoredAttribute DescribeVertexComponent(vIDrawInfoStream::Kind kind, bool compressesPositions,
                                        bool compressesNormals) {
    switch (kind) {
        case vIDrawInfoStream::ePosition:
            return {{ePosition, compressesPositions ? eUnsignedShort : eFloat}, "ePosition"};
        case vIDrawInfoStream::eNormal:
            return {{eNormal, compressesNormals ? eUnsignedByte : eFloat}, "eNormal"};
        case vIDrawInfoStream::eColor:
            return {{eColor}, "eColor"};
        case vIDrawInfoStream::eTangent:
            return {{eTangent}, "eTangent"};
        case vIDrawInfoStream::eBinormal:
            return {{eBinormal}, "eBinormal"};
        default:
            return LeftOut(kUnnamedComponent);
    }
}

// Describes the texture coordinates of a stream as the set's, and leaves out anything else.
auto DescribeTexCoords(AttributeKind set) {
    return
        [coordinates = StoredAttribute{{set}, set == eUV0 ? "eUV0" : "eUV1"}](vIDrawInfoStream::Kind kind) {
            return kind == vIDrawInfoStream::eTexCoord ? coordinates : LeftOut(kUnnamedComponent);
        };
}

bool IsReal(vIDrawInfoStream::Type type) {
    return type == vIDrawInfoStream::eFloat || type == vIDrawInfoStream::eDouble;
}

// The values decide the rest. Colours alone are read from bytes too, and keep their own number of values
// where a layout can say it.
StoredAttribute FitToValues(StoredAttribute stored, const Component& component, bool hasLayouts) {
    // Keeps the first reason, so a component of an unnamed kind is not reported as an integer one
    // instead.
    if (stored.m_LeftOut) return stored;
    if (stored.m_Attribute.m_Attribute != eColor) {
        return IsReal(component.m_Type) ? stored : LeftOut(kIntegerComponent);
    }
    if (!IsReal(component.m_Type) && component.m_Type != vIDrawInfoStream::eUChar)
        return LeftOut(kIntegerComponent);
    const auto dimension = static_cast<std::int32_t>(component.m_Count);
    if (dimension < 1 || dimension > kLargestColorDimension) return LeftOut(kOddColor);
    // A colour of four values stays at four with layouts and is stored as three without them. One
    // of two values is likewise stored as three without layouts.
    stored.m_Attribute.m_Dimension = hasLayouts ? dimension : kPaddedColorDimension;
    return stored;
}

void Encode(const ComponentData& source, const VertexAttribute& attribute, const QuantizationBox& box,
            std::span<char> target) {
    // Colour is tested before the formats because its size depends on the dimension and not on the
    // format.
    if (attribute.m_Attribute == eColor) return CopyColor(source, attribute.m_Dimension, target);
    if (attribute.m_Format == eUnsignedShort) return QuantizePosition(source, box, target);
    if (attribute.m_Format == eUnsignedByte) return EncodeOctahedralNormal(source, target);
    CopyVec3f(source, target);
}

// Of several, the last one counts.
const Component* FindPositions(const VEKSerializationStream& stream) {
    const std::vector<Component>& components = stream.GetLayout().m_Components;
    // Searches from the back, which is what makes the last position component win.
    const auto position = std::find_if(
        components.rbegin(), components.rend(),
        [](const Component& component) { return component.m_Kind == vIDrawInfoStream::ePosition; });
    return position == components.rend() ? nullptr : &*position;
}

}  // namespace

// The positions run to the end of the block, or to the first array that lies behind them.
std::size_t StreamEncoder::CountVertices(const VEKSerializationStream& stream) {
    const Component* position = FindPositions(stream);
    if (!position) return 0;

    std::size_t end = stream.GetLayout().m_Size;
    for (const Component& other : stream.GetLayout().m_Components) {
        // Tells separate arrays from interleaved ones. With positions at offset 0 and stride 24,
        // normals at 12 lie inside the stride and do not shorten the range. With stride 12 and
        // normals at 1200, the positions end at 1200.
        if (other.m_Offset >= position->m_Offset + position->m_Stride) end = std::min(end, other.m_Offset);
    }
    return position->CountWithin(end);
}

bool StreamEncoder::HasPositions(const VEKSerializationStream& stream) {
    const std::vector<Component>& components = stream.GetLayout().m_Components;
    return std::any_of(components.begin(), components.end(), [](const Component& component) {
        // Integer positions do not count, in line with FitToValues, which would leave them out.
        return component.m_Kind == vIDrawInfoStream::ePosition && IsReal(component.m_Type);
    });
}

// Layouts name the quantised formats; before them the readers would take the bytes for floats.
bool StreamEncoder::CompressesPositions() const {
    return m_Document.GetSettings().m_PositionCompression && m_Document.GetFormatVersion() >= kLayoutVersion;
}

bool StreamEncoder::CompressesNormals() const {
    return m_Document.GetSettings().m_NormalCompression && m_Document.GetFormatVersion() >= kLayoutVersion;
}

// Reads the block already captured and does not capture it itself, so the stream must have been
// captured before. Without a position component the result is a default sphere.
VEK3DBoundingSphere StreamEncoder::SphereAroundVertices(const VEKSerializationStream& stream) {
    const Component* position = FindPositions(stream);
    if (!position) return {};
    // Three floats per vertex, packed tightly: 100 vertices need 300 floats, or 1200 bytes.
    std::vector<float> coordinates(CountVertices(stream) * 3);
    CopyVec3f({stream.GetCaptured(), *position},
              {reinterpret_cast<char*>(coordinates.data()), coordinates.size() * sizeof(float)});
    return VEK3DBoundingSphere::Around(coordinates);
}

void StreamEncoder::SplitVertexStreams(VEKSerializationStream& stream, const QuantizationBox& box,
                                       std::size_t vertexCount, VertexLayout& layout) {
    const bool compressesPositions = CompressesPositions(), compressesNormals = CompressesNormals();
    Split(stream, box, vertexCount, layout, [=](vIDrawInfoStream::Kind kind) {
        return DescribeVertexComponent(kind, compressesPositions, compressesNormals);
    });
}

void StreamEncoder::SplitTexCoordStreams(AttributeKind set, VEKSerializationStream& stream,
                                         std::size_t vertexCount, VertexLayout& layout) {
    // The box is left empty because it serves positions, which DescribeTexCoords does not let
    // through.
    Split(stream, {}, vertexCount, layout, DescribeTexCoords(set));
}

StreamEncoder::Copy StreamEncoder::CopyTexCoordStreams(AttributeKind set, VEKSerializationStream& stream,
                                                       std::size_t vertexCount, VertexLayout& layout) {
    // Collects the buffers apart from the stream's own, so the stream's buffer list, box and
    // m_Converted flag stay as they were.
    Copy copy;
    Split(stream, {}, vertexCount, layout, DescribeTexCoords(set), &copy);
    return copy;
}

template <class Describe>
void StreamEncoder::Split(VEKSerializationStream& stream, const QuantizationBox& box, std::size_t vertexCount,
                          VertexLayout& layout, Describe describe, Copy* copy) {
    // A copy is encoded whenever it is asked for; the stream's own buffers, and their reports, once.
    const bool isFirst = !copy && !std::exchange(stream.m_Converted, true);
    const bool isNew = isFirst || copy;
    // Stored only with the stream's own buffers, since it is the box they are quantised with. A
    // later call that encodes nothing must not replace it.
    if (isFirst) stream.m_Box = box;
    std::vector<std::int32_t>& buffers = copy ? copy->m_Buffers : stream.m_SplitBuffers;
    bool& lacksBuffers = copy ? copy->m_LacksBuffers : stream.m_LacksBuffers;
    // Captured only when something will be encoded; a repeated call needs just the component
    // descriptions.
    const std::span<const char> block = isNew ? stream.Capture() : std::span<const char>();
    const bool hasLayouts = m_Document.GetFormatVersion() >= kLayoutVersion;

    std::int32_t presentAttribs = 0;
    // Runs even for a stream converted earlier, because the caller's layout still has to be
    // filled.
    for (const Component& component : stream.GetLayout().m_Components) {
        const StoredAttribute stored = FitToValues(describe(component.m_Kind), component, hasLayouts);
        if (stored.m_LeftOut) {
            if (isFirst) ReportFailure(stored.m_LeftOut);
            continue;
        }
        const std::int32_t key = stored.GetPackingKey();
        // A repeated attribute is reported but not skipped: it still gets its layout entry and its
        // buffer.
        if (presentAttribs & key) m_Road.ReportSecondComponent(stored.m_Name);
        presentAttribs |= key;

        // Each component has a buffer of its own, so each adds a list holding a single attribute.
        // Before layouts the caller's layout stays untouched.
        if (hasLayouts) layout.push_back({stored.m_Attribute});
        if (!isNew) continue;
        ReportEarlyCompression();
        // The bytes must be encoded within this same pass, since the next AddBuffer call may move
        // them. Four-value colours for 100 vertices ask for 1600 bytes.
        const std::span<char> target =
            AddBuffer(buffers, eVertexData, key, stored.GetElementSize() * vertexCount);
        // When the document has no room, no index joins the list, although the layout already has
        // its entry. The flag is what tells the caller that the two no longer match.
        if (target.empty()) lacksBuffers = true;
        Encode({block, component}, stored.m_Attribute, box, target);
    }
}

void StreamEncoder::LeaveOutPositions(VEKSerializationStream& stream) {
    // Marking the stream converted without encoding it also keeps a later Split from writing
    // buffers of its own for it. The exchange limits the report to the first call.
    if (!std::exchange(stream.m_Converted, true)) ReportFailure(kIntegerComponent);
}

void StreamEncoder::ReportEarlyCompression() {
    const VEK4QVRExportSettings& settings = m_Document.GetSettings();
    // The flag lives in the document, so the report comes once per document and not once per
    // encoder or stream.
    if (m_Document.m_HasReportedCompression || m_Document.GetFormatVersion() >= kLayoutVersion ||
        !(settings.m_PositionCompression || settings.m_NormalCompression)) {
        return;
    }
    ReportFailure(kEarlyCompression);
    m_Document.m_HasReportedCompression = true;
}

void StreamEncoder::ConvertIndexBuffer(VEKSerializationStream& stream, std::size_t vertexCount) {
    // Set before the count is looked at, so an empty stream also counts as done and simply has no
    // buffers.
    if (std::exchange(stream.m_Converted, true)) return;
    const std::size_t count = stream.GetCount();
    if (count == 0) return;

    // Has to come before CapturedIndices, which only reads what was captured.
    stream.Capture();
    const SourceIndices indices = CapturedIndices(stream);
    WriteIndices(indices.m_Bytes, indices.m_IndexSize, vertexCount, stream.m_SplitBuffers);
}

SourceIndices StreamEncoder::CapturedIndices(const VEKSerializationStream& stream) {
    // The first component's type gives the index size, so the layout must have at least one
    // component. Six two-byte indices take the first 12 bytes of the block; anything behind them
    // is ignored.
    const std::size_t size =
        vIDrawInfoStream::GetAttributeSize(stream.GetLayout().m_Components.front().m_Type);
    return {stream.GetCaptured().first(stream.GetCount() * size), size};
}

std::int32_t StreamEncoder::WriteIndices(std::span<const std::uint32_t> indices, std::size_t vertexCount) {
    std::vector<std::int32_t> buffers;
    const std::span<const char> bytes(reinterpret_cast<const char*>(indices.data()), indices.size_bytes());
    if (!indices.empty()) WriteIndices(bytes, sizeof(std::uint32_t), vertexCount, buffers);
    // -1 stands both for an empty list of indices and for a document without room.
    return buffers.empty() ? -1 : buffers.front();
}

void StreamEncoder::WriteIndices(std::span<const char> indices, std::size_t sourceSize,
                                 std::size_t vertexCount, std::vector<std::int32_t>& buffers) {
    // The width follows the data, not the source: four-byte indices over 100 vertices are narrowed
    // unless a value needs more. 65535 vertices can still use 16 bits, while 65536 go wide. The
    // indices themselves are checked too, as the vertex count alone does not limit their values.
    const bool isWide = vertexCount > UINT16_MAX || NeedsWideIndices(indices, sourceSize);
    const std::size_t targetSize = isWide ? sizeof(std::uint32_t) : sizeof(std::uint16_t);
    const std::size_t count = indices.size() / sourceSize;
    const std::span<char> target =
        AddBuffer(buffers, eIndexData, isWide ? eIndex32 : eIndex16, count * targetSize);
    // Skipped when there was no room; the buffer list is then unchanged as well.
    if (!target.empty()) ConvertIndices(indices, sourceSize, target.data(), targetSize);
}

std::int32_t StreamEncoder::WriteVertexLayout(const VertexLayout& layout) {
    RecordStore& records = m_Document.GetRecords();
    if (const std::int32_t known = records.FindVertexLayout(layout); known >= 0) return known;
    // Older versions get no JSON entry, yet the layout is still recorded below, so that callers
    // receive an index either way.
    if (m_Document.GetFormatVersion() >= kLayoutVersion) {
        VisJSONValue& entry = m_Road.GetVertexLayouts().Append();
        // The JSON mirrors the nesting of the layout: an outer list of buffers, each with the list
        // of its attributes.
        for (const std::vector<VertexAttribute>& attributes : layout) {
            VisJSONValue& list = entry.Append();
            for (const VertexAttribute& attribute : attributes)
                m_Road.WriteVertexAttribute(attribute, list.Append());
        }
    }
    return records.AddVertexLayout(layout);
}

// Gives the bytes of the new buffer, which move with the next one; none when the document has no room.
std::span<char> StreamEncoder::AddBuffer(std::vector<std::int32_t>& buffers, BufferKind kind,
                                         std::int32_t format, std::size_t size) {
    Buffer buffer{.m_Size = static_cast<std::int64_t>(size), .m_Kind = kind, .m_Format = format};
    char* const bytes = m_Document.AllocateBinaryBuffer(buffer);
    if (!bytes) return {};
    // Recorded only once the allocation has succeeded, so a refused buffer leaves neither a record
    // nor an index.
    buffers.push_back(m_Document.GetRecords().AddBuffer(buffer));
    return {bytes, size};
}
