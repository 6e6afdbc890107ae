#include "reader/MergedMesh.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "host/system/VEKCheck.h"
#include "reader/VEK4QVRPrimitives.h"

using namespace VEK4QVRStructs;

namespace {

// Stands in the merged buffer for an index past the vertices of its geometry.
constexpr std::uint32_t kStrayIndex = 0xFFFFFFFE;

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
    if (available > 0 && source.m_Format == eFloat && sourceDimension == dimension) {
        const std::size_t copied = std::min(available, target.size());
        std::memcpy(target.data(), source.m_Bytes.data(), copied * sizeof(float));
        std::fill(target.begin() + static_cast<std::ptrdiff_t>(copied), target.end(), 0.0f);
        return;
    }
    for (std::size_t vertex = 0; vertex < target.size() / dimension; ++vertex) {
        for (std::size_t component = 0; component < dimension; ++component) {
            const std::size_t position = vertex * sourceDimension + component;
            const bool isGiven = component < sourceDimension && position < available;
            target[vertex * dimension + component] = isGiven ? LoadFloat(source, position) : 0.0f;
        }
    }
}

// Has no branch, so that the compiler can vectorise it. Tells whether there is a stray index.
template <class Index>
bool ConvertIndices(const char* bytes, std::uint32_t firstVertex, std::uint32_t vertexCount,
                    std::span<std::uint32_t> target) {
    std::uint32_t hasStray = 0;
    for (std::size_t position = 0; position < target.size(); ++position) {
        const std::uint32_t index = Load<Index>(bytes, position);
        const std::uint32_t vertex = index < vertexCount ? firstVertex + index : kStrayIndex;
        const std::uint32_t entry =
            index == std::numeric_limits<Index>::max() ? VEK3DFaceGP::kRestartIndex : vertex;
        hasStray |= entry == kStrayIndex;
        target[position] = entry;
    }
    return hasStray != 0;
}

bool ConvertIndices(const IndexSource& source, std::uint32_t firstVertex, std::uint32_t vertexCount,
                    std::span<std::uint32_t> target) {
    const char* bytes = source.m_Bytes.data();
    if (source.m_Format == eIndex8)
        return ConvertIndices<std::uint8_t>(bytes, firstVertex, vertexCount, target);
    if (source.m_Format == eIndex16)
        return ConvertIndices<std::uint16_t>(bytes, firstVertex, vertexCount, target);
    return ConvertIndices<std::uint32_t>(bytes, firstVertex, vertexCount, target);
}

bool AnyHas(GeometryList geometries, AttributeKind kind) {
    return std::any_of(geometries.begin(), geometries.end(),
                       [kind](const GeometrySources* geometry) { return geometry->Has(kind); });
}

}  // namespace

void MergedMesh::Merge(GeometryList geometries, const TexCoordLayout& layout) {
    m_VertexOffsets.assign(1, 0);
    m_IndexOffsets.assign(1, 0);
    for (const GeometrySources* geometry : geometries) {
        m_VertexOffsets.push_back(m_VertexOffsets.back() + geometry->GetVertexCount());
        m_IndexOffsets.push_back(m_IndexOffsets.back() + geometry->m_Indices.GetCount());
    }
    MergeVertexBuffers(geometries, layout);
    MergeIndexBuffers(geometries);
}

std::optional<std::span<const std::uint32_t>> MergedMesh::GetIndices(std::size_t geometry,
                                                                     std::uint64_t start,
                                                                     std::uint64_t count) const {
    const std::span<const std::uint32_t> rest =
        std::span(m_FinalIndexBuffer).subspan(m_IndexOffsets[geometry]);
    if (!CheckTrue(start <= rest.size() && count <= rest.size() - start,
                   "m_pIndexOffsets[geomIndex] + start < m_pFinalIndexBuffer.size()")) {
        return std::nullopt;
    }
    return rest.subspan(start, count);
}

bool MergedMesh::NamesOnlyVertices(std::span<const std::uint32_t> indices) const {
    const bool hasStray =
        m_HasStrayIndex && std::find(indices.begin(), indices.end(), kStrayIndex) != indices.end();
    return CheckTrue(!hasStray, "index < vertexCount");
}

void MergedMesh::MergeVertexBuffers(GeometryList geometries, const TexCoordLayout& layout) {
    const auto mergeIfAny = [&](AttributeKind kind, std::size_t dimension) {
        return AnyHas(geometries, kind) ? MergeAttribute(geometries, kind, dimension)
                                        : std::span<const float>();
    };

    VEKVertexArrays arrays;
    arrays.m_Positions = MergeAttribute(geometries, ePosition, 3);
    arrays.m_Normals = mergeIfAny(eNormal, 3);
    arrays.m_TexCoordDimension = layout.m_FirstDimension;
    arrays.m_TexCoords = mergeIfAny(eUV0, layout.m_FirstDimension);
    if (layout.m_SecondIsLegacySet) arrays.m_SecondTexCoords = mergeIfAny(eUV1, layout.m_FirstDimension);
    if (AnyHas(geometries, eTangent) || AnyHas(geometries, eBinormal)) {
        arrays.m_Tangents = MergeAttribute(geometries, eTangent, 3);
        arrays.m_Binormals = MergeAttribute(geometries, eBinormal, 3);
    }
    m_pVertxBuffer = MakeRef<VEK4QVRFaceVertexBuffer>(arrays);

    if (!layout.m_SecondIsLegacySet && AnyHas(geometries, eUV1)) {
        AddSecondTexCoordSet(MergeAttribute(geometries, eUV1, layout.m_SecondDimension),
                             layout.m_SecondDimension);
    }
}

void MergedMesh::AddSecondTexCoordSet(std::span<const float> coordinates, std::uint32_t dimension) {
    Ref<VEKVisTextureCoordinateSet> set =
        VEKVisTextureCoordinateSet::Build(m_VertexOffsets.back(), dimension, coordinates);
    if (!CheckPointer(set, "uv2")) return;
    set->SetIdentifier(VEKVisTextureCoordinateSet::s_ExternalTCSet0);

    VEKVizVertexBufferEditHelper editor;
    if (Succeeded(editor.Reset(m_pVertxBuffer))) editor.AddTextureCoordinateSet(std::move(set));
}

std::span<const float> MergedMesh::MergeAttribute(GeometryList geometries, AttributeKind kind,
                                                  std::size_t dimension) {
    std::vector<float>& merged = m_FinalAttributes[kind];
    merged.resize(m_VertexOffsets.back() * dimension);
    for (std::size_t position = 0; position < geometries.size(); ++position) {
        const GeometrySources& geometry = *geometries[position];
        const std::span<float> part = std::span(merged).subspan(m_VertexOffsets[position] * dimension,
                                                                geometry.GetVertexCount() * dimension);
        ConvertToFloat(geometry.GetAttribute(kind), dimension, part);
    }
    return merged;
}

void MergedMesh::MergeIndexBuffers(GeometryList geometries) {
    m_FinalIndexBuffer.resize(m_IndexOffsets.back());
    m_HasStrayIndex = false;
    for (std::size_t position = 0; position < geometries.size(); ++position) {
        const GeometrySources& geometry = *geometries[position];
        const std::span<std::uint32_t> part =
            std::span(m_FinalIndexBuffer).subspan(m_IndexOffsets[position], geometry.m_Indices.GetCount());
        m_HasStrayIndex |=
            ConvertIndices(geometry.m_Indices, static_cast<std::uint32_t>(m_VertexOffsets[position]),
                           static_cast<std::uint32_t>(geometry.GetVertexCount()), part);
    }
}
