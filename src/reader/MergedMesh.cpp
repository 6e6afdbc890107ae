/*
 * Joins the vertices and indices of several geometries into one vertex buffer and index lists that
 * refer to it. Merge comes first: it places the geometries, then reuses a known buffer or charges
 * the budget and builds a new one. HasIndices and MergeIndexBuffers work on the offsets that the
 * latest Merge left behind, so they answer for that mesh alone. Geometries that share their
 * vertices can share one stretch of the buffer, while their indices keep separate places in a
 * common numbering.
 */
#include "reader/MergedMesh.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>

#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "host/system/VEKCheck.h"
#include "reader/VEK4QVRPrimitives.h"

using namespace VEK4QVRStructs;

namespace {

// Stands for an index past the vertices of its geometry.
constexpr std::uint32_t kStrayIndex = 0xFFFFFFFE;

// Beyond this, vertex numbers could not be told from the markers.
constexpr std::size_t kMaxVertexCount = kStrayIndex - 1;

// Copies through memcpy because the bytes need not be aligned for Value. The position counts
// values, not bytes.
template <class Value>
Value Load(const char* bytes, std::size_t position) {
    Value value;
    std::memcpy(&value, bytes + position * sizeof value, sizeof value);
    return value;
}

float LoadFloat(const AttributeSource& source, std::size_t position) {
    const char* bytes = source.m_Bytes.data();
    return source.m_Format == eDouble ? static_cast<float>(Load<double>(bytes, position))
                                      : Load<float>(bytes, position);
}

// Fills `target` with `dimension` floats for each vertex, and with zeros where the source has none.
void ConvertToFloat(const AttributeSource& source, std::size_t dimension, std::span<float> target) {
    const std::size_t available = source.GetFloatCount();
    const std::size_t sourceDimension = source.m_Dimension;
    // With the same format and dimension the layouts match, so one copy does. The test for
    // available floats also keeps an empty source away from memcpy.
    if (available > 0 && source.m_Format == eFloat && sourceDimension == dimension) {
        const std::size_t copied = std::min(available, target.size());
        std::memcpy(target.data(), source.m_Bytes.data(), copied * sizeof(float));
        std::fill(target.begin() + static_cast<std::ptrdiff_t>(copied), target.end(), 0.0f);
        return;
    }
    for (std::size_t vertex = 0; vertex < target.size() / dimension; ++vertex) {
        for (std::size_t component = 0; component < dimension; ++component) {
            // The source keeps its own stride. From two components to three, vertex 1 reads floats
            // 2 and 3 into target 3 and 4, and target 5 becomes zero.
            const std::size_t position = vertex * sourceDimension + component;
            const bool isGiven = component < sourceDimension && position < available;
            target[vertex * dimension + component] = isGiven ? LoadFloat(source, position) : 0.0f;
        }
    }
}

// Has no branch, so that the compiler can vectorise it. Tells whether there is a stray index.
template <class Index>
bool ConvertIndices(const char* bytes, std::size_t start, std::uint32_t firstVertex,
                    std::uint32_t vertexCount, std::span<std::uint32_t> target) {
    std::uint32_t hasStray = 0;
    for (std::size_t position = 0; position < target.size(); ++position) {
        const std::uint32_t index = Load<Index>(bytes, start + position);
        // With firstVertex 100 and vertexCount 4, index 2 becomes 102 and index 4 becomes
        // kStrayIndex. The sum cannot wrap, since Merge turns down more than kMaxVertexCount
        // vertices.
        const std::uint32_t vertex = index < vertexCount ? firstVertex + index : kStrayIndex;
        // The largest value of the index type is a restart, not a vertex, however many vertices
        // there are: 255 for one-byte indices, 65535 for two-byte ones. This test wins over the
        // stray one.
        const std::uint32_t entry =
            index == std::numeric_limits<Index>::max() ? VEK3DFaceGP::kRestartIndex : vertex;
        hasStray |= entry == kStrayIndex;
        target[position] = entry;
    }
    return hasStray != 0;
}

bool ConvertIndices(const IndexSource& source, std::size_t start, std::uint32_t firstVertex,
                    std::uint32_t vertexCount, std::span<std::uint32_t> target) {
    const char* bytes = source.m_Bytes.data();
    if (source.m_Format == eIndex8)
        return ConvertIndices<std::uint8_t>(bytes, start, firstVertex, vertexCount, target);
    if (source.m_Format == eIndex16)
        return ConvertIndices<std::uint16_t>(bytes, start, firstVertex, vertexCount, target);
    return ConvertIndices<std::uint32_t>(bytes, start, firstVertex, vertexCount, target);
}

bool AnyHas(GeometryList geometries, AttributeKind kind) {
    return std::any_of(geometries.begin(), geometries.end(),
                       [kind](const GeometrySources* geometry) { return geometry->Has(kind); });
}

bool AnyHasTangentFrame(GeometryList geometries) {
    return AnyHas(geometries, eTangent) || AnyHas(geometries, eBinormal);
}

// The bytes that one merged vertex takes.
std::size_t GetVertexSize(GeometryList geometries, const TexCoordLayout& layout) {
    std::size_t floats = 3;
    if (AnyHas(geometries, eNormal)) floats += 3;
    if (AnyHas(geometries, eUV0)) floats += layout.m_FirstDimension;
    if (AnyHas(geometries, eUV1)) floats += layout.m_SecondDimension;
    // A tangent or a binormal alone brings in both arrays, hence six floats.
    if (AnyHasTangentFrame(geometries)) floats += 6;
    return floats * sizeof(float);
}

const char* GetPositionAddress(const GeometrySources& geometry) {
    return geometry.GetAttribute(ePosition).m_Bytes.data();
}

}  // namespace

// Returns false without touching m_pVertxBuffer when there are no vertices, too many, or too
// little budget left.
bool MergedMesh::Merge(GeometryList geometries, const TexCoordLayout& layout, MeshBudget& budget) {
    m_Geometries = geometries;
    PlaceGeometries();
    if (m_VertexCount == 0 || !CheckTrue(m_VertexCount <= kMaxVertexCount, "vertexCount <= kMaxVertexCount"))
        return false;

    // There is at least one part here, because the vertex count is not zero. A new entry has no
    // parts, so IsCurrent cannot take it for a match. Each address remembers just the latest
    // buffer built for it.
    KnownBuffer& known = m_KnownBuffers[GetPositionAddress(*m_Parts.front())];
    if (IsCurrent(known, layout)) {
        m_pVertxBuffer = known.m_spBuffer;
        return true;
    }
    // Charged before anything is allocated, and only for a new buffer; a reused one costs nothing
    // here.
    if (!budget.Spend(m_VertexCount, GetVertexSize(m_Parts, layout))) return false;
    MergeVertexBuffers(layout);
    known = {m_Parts, layout, m_pVertxBuffer};
    return true;
}

bool MergedMesh::HasIndices(std::size_t geometry, std::uint64_t start, std::uint64_t count) const {
    // Counts the indices from this geometry to the end of the last one. With offsets 0, 6 and 15,
    // geometry 1 has 9 left, so start 6 allows a count of 3 but not 4.
    const std::size_t rest = m_pIndexOffsets.back() - m_pIndexOffsets[geometry];
    // The first comparison guards the subtraction in the second, which would otherwise wrap
    // around.
    return CheckTrue(start <= rest && count <= rest - start,
                     "m_pIndexOffsets[geomIndex] + start < m_pFinalIndexBuffer.size()");
}

// Needs a range that HasIndices has accepted. The result is a view of m_pFinalIndexBuffer, so it
// holds only until the next call. A single stray index rejects the whole range.
std::optional<std::span<const std::uint32_t>> MergedMesh::MergeIndexBuffers(std::size_t geometry,
                                                                            std::size_t start,
                                                                            std::size_t count) {
    if (m_pFinalIndexBuffer.size() < count) m_pFinalIndexBuffer.resize(count);
    const std::span<std::uint32_t> merged = std::span(m_pFinalIndexBuffer).first(count);

    // A range may run on into the indices of the geometries that follow.
    for (std::size_t done = 0; done < count;) {
        const std::size_t next = m_pIndexOffsets[geometry] + start + done;
        // Finds the first offset above next, which also steps over geometries without indices: in
        // 0, 6, 6, 12, index 6 belongs to geometry 2. As *end is greater than next, each round
        // makes progress.
        const auto end = std::upper_bound(m_pIndexOffsets.begin(), m_pIndexOffsets.end(), next);
        const auto owner = static_cast<std::size_t>(end - m_pIndexOffsets.begin()) - 1;
        // With offsets 0, 6 and 15, five indices from start 4 of geometry 0 split into two from
        // geometry 0 and three from geometry 1, each converted with its owner's vertex offset.
        const std::span<std::uint32_t> part = merged.subspan(done, std::min(count - done, *end - next));
        const bool hasStray =
            ConvertIndices(m_Geometries[owner]->m_Indices, next - m_pIndexOffsets[owner],
                           static_cast<std::uint32_t>(m_VertexOffsets[owner]),
                           static_cast<std::uint32_t>(m_Geometries[owner]->GetVertexCount()), part);
        if (!CheckTrue(!hasStray, "index < vertexCount")) return std::nullopt;
        done += part.size();
    }
    return merged;
}

// Gives each geometry an entry in m_VertexOffsets, but lists in m_Parts only those that bring new
// vertices. For 4 vertices, the same 4 again and then 3 others, the offsets are 0, 0 and 4, and
// the count is 7.
void MergedMesh::PlaceGeometries() {
    m_VertexOffsets.clear();
    // The leading zero makes this list one longer than the geometries, so its last entry is the
    // total number of indices.
    m_pIndexOffsets.assign(1, 0);
    m_Parts.clear();
    m_VertexCount = 0;

    std::map<const char*, std::size_t> lastAtAddress;
    for (std::size_t position = 0; position < m_Geometries.size(); ++position) {
        const GeometrySources& geometry = *m_Geometries[position];
        m_pIndexOffsets.push_back(m_pIndexOffsets.back() + geometry.m_Indices.GetCount());

        const auto [last, isFirst] = lastAtAddress.try_emplace(GetPositionAddress(geometry));
        if (!isFirst && geometry.SharesVerticesWith(*m_Geometries[last->second])) {
            m_VertexOffsets.push_back(m_VertexOffsets[last->second]);
        } else {
            m_VertexOffsets.push_back(m_VertexCount);
            m_VertexCount += geometry.GetVertexCount();
            m_Parts.push_back(&geometry);
        }
        // Later geometries are compared with the latest one at their address only, not with all
        // earlier ones.
        last->second = position;
    }
}

// Compares the parts by the vertices they share, not by pointer. The remembered pointers are
// followed here, so the sources must outlive the entries of m_KnownBuffers.
bool MergedMesh::IsCurrent(const KnownBuffer& known, const TexCoordLayout& layout) const {
    const auto isSame = [](const GeometrySources* a, const GeometrySources* b) {
        return a->SharesVerticesWith(*b);
    };
    return known.m_Layout == layout &&
           std::equal(m_Parts.begin(), m_Parts.end(), known.m_Parts.begin(), known.m_Parts.end(), isSame);
}

void MergedMesh::MergeVertexBuffers(const TexCoordLayout& layout) {
    // An attribute that no part has stays an empty span; if some part has it, the others get
    // zeros.
    const auto mergeIfAny = [&](AttributeKind kind, std::size_t dimension) {
        return AnyHas(m_Parts, kind) ? MergeAttribute(kind, dimension) : std::span<const float>();
    };

    VEKVertexArrays arrays;
    arrays.m_Positions = MergeAttribute(ePosition, 3);
    arrays.m_Normals = mergeIfAny(eNormal, 3);
    arrays.m_TexCoordDimension = layout.m_FirstDimension;
    arrays.m_TexCoords = mergeIfAny(eUV0, layout.m_FirstDimension);
    // Both sets go into the arrays under one dimension, so the second set is brought to that of
    // the first.
    if (layout.m_SecondIsLegacySet) arrays.m_SecondTexCoords = mergeIfAny(eUV1, layout.m_FirstDimension);
    if (AnyHasTangentFrame(m_Parts)) {
        arrays.m_Tangents = MergeAttribute(eTangent, 3);
        arrays.m_Binormals = MergeAttribute(eBinormal, 3);
    }
    m_pVertxBuffer = MakeRef<VEK4QVRFaceVertexBuffer>(arrays);

    // Has to follow the creation of the buffer, because the set is added to m_pVertxBuffer itself.
    if (!layout.m_SecondIsLegacySet && AnyHas(m_Parts, eUV1)) {
        AddSecondTexCoordSet(MergeAttribute(eUV1, layout.m_SecondDimension), layout.m_SecondDimension);
    }
}

// On failure the buffer stays in use without this set, and Merge still succeeds.
void MergedMesh::AddSecondTexCoordSet(std::span<const float> coordinates, std::uint32_t dimension) {
    Ref<VEKVisTextureCoordinateSet> set =
        VEKVisTextureCoordinateSet::Build(m_VertexCount, dimension, coordinates);
    if (!CheckPointer(set, "uv2")) return;
    set->SetIdentifier(VEKVisTextureCoordinateSet::s_ExternalTCSet0);

    VEKVizVertexBufferEditHelper editor;
    if (Succeeded(editor.Reset(m_pVertxBuffer))) editor.AddTextureCoordinateSet(std::move(set));
}

// Each kind has its own vector, so the spans of one merge do not disturb each other; the next
// merge overwrites them.
std::span<const float> MergedMesh::MergeAttribute(AttributeKind kind, std::size_t dimension) {
    std::vector<float>& merged = m_FinalAttributes[kind];
    merged.resize(m_VertexCount * dimension);
    std::span<float> rest = merged;
    // Goes through the parts in the order that PlaceGeometries numbered them, so that the vertex
    // offsets fit. Their counts add up to m_VertexCount, which fills the vector exactly.
    for (const GeometrySources* part : m_Parts) {
        const std::size_t size = part->GetVertexCount() * dimension;
        ConvertToFloat(part->GetAttribute(kind), dimension, rest.first(size));
        rest = rest.subspan(size);
    }
    return merged;
}
