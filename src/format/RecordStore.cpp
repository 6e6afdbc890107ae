/*
 * Keeps the document's records in vectors and remembers which index belongs to which source
 * object, so that a repeated source can be given its earlier index. In these maps the first
 * registration wins. Access by index goes through a check that gives null for a bad index.
 */
#include "format/RecordStore.h"

#include <bit>

#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

template <class Record>
Record* CheckedAt(std::vector<Record>& records, std::int32_t index, const char* expression) {
    const auto position = static_cast<std::size_t>(index);
    const bool exists =
        CheckTrue(index >= 0, "index >= 0") && CheckTrue(position < records.size(), expression);
    return exists ? &records[position] : nullptr;
}

}  // namespace

std::int32_t RecordStore::AddNodeOfRep(Node node, const void* rep) {
    // The count is taken before the node is added, so it is the new node's index: with three nodes
    // stored, rep maps to 3. A rep that is already known keeps its first node, though the new node
    // is still added.
    m_NodeOfRep.try_emplace(rep, GetNodeCount());
    return AddNode(std::move(node));
}

void RecordStore::ClearNodes() {
    m_Nodes.clear();
    // The map holds indices into m_Nodes, so it has to be emptied along with it.
    m_NodeOfRep.clear();
}

std::int32_t RecordStore::AddVertexLayout(const VertexLayout& layout) {
    return AppendOnce(m_VertexLayouts, m_VertexLayoutIndices, layout);
}

std::int32_t RecordStore::AddMaterial(const void* material, bool doubleSided, std::int32_t index) {
    // For a pair that is already registered, the earlier index comes back instead of the one
    // passed in, so callers should go on with the result. A material may have one index for each
    // value of doubleSided.
    return m_MaterialIndices.try_emplace({material, doubleSided}, index).first->second;
}

std::int32_t RecordStore::FindMaterial(const void* material, bool doubleSided) const {
    return Find(m_MaterialIndices, {material, doubleSided});
}

RecordStore::AttributeSetKey RecordStore::KeyOf(std::uint64_t attributes, DrawingMode kind, float size) {
    // The size matters only for points: triangles of sizes 1 and 2 share a key, points of those
    // sizes do not. Sizes are compared by their bits, so only identical values match.
    return {attributes, kind, kind == ePoints ? std::bit_cast<std::uint32_t>(size) : 0};
}

std::int32_t RecordStore::AddAttributeSetMaterial(std::uint64_t attributes, DrawingMode kind, float size,
                                                  std::int32_t index) {
    if (kind < ePoints || kind > eTriangles) {
        // A kind outside the range is not entered in the map, so a later search cannot find it. It
        // is counted here to keep the total right.
        ++m_UnkeyedMaterialCount;
        return index;
    }
    return m_AttributeSetMaterialIndices.try_emplace(KeyOf(attributes, kind, size), index).first->second;
}

std::int32_t RecordStore::FindAttributeSetMaterial(std::uint64_t attributes, DrawingMode kind,
                                                   float size) const {
    return Find(m_AttributeSetMaterialIndices, KeyOf(attributes, kind, size));
}

std::int32_t RecordStore::GetRegisteredMaterialCount() const {
    // Registering a known key again does not raise the total, while each material without a key
    // adds one.
    return static_cast<std::int32_t>(m_MaterialIndices.size() + m_AttributeSetMaterialIndices.size()) +
           m_UnkeyedMaterialCount;
}

Binary* RecordStore::GetBinaryBuffer(std::int32_t index) {
    return CheckedAt(m_Binaries, index, "index < m_Binaries.size()");
}

Buffer* RecordStore::GetBuffer(std::int32_t index) {
    return CheckedAt(m_Buffers, index, "index < m_Buffers.size()");
}

Geometry* RecordStore::GetGeometry(std::int32_t index) {
    return CheckedAt(m_Geometries, index, "index < m_Geometries.size()");
}

std::optional<std::span<const char>> RecordStore::GetBytes(std::int32_t binary, std::int64_t offset,
                                                           std::int64_t length) const {
    const Binary* const record = GetBinaryBuffer(binary);
    // An index without a binary gives nothing, just as a range that GetRange turns down does.
    return record ? record->GetRange(offset, length) : std::nullopt;
}

std::optional<std::span<const char>> RecordStore::GetBytes(const Buffer& buffer) const {
    return GetBytes(buffer.m_Binary, static_cast<std::int64_t>(buffer.m_Offset), buffer.m_Size);
}
