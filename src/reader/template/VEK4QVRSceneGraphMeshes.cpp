/*
 * Collects the vertex, index and primitive data of a geometry from the document's buffers, and
 * passes the bytes on as spans. ReadGeometry goes from vertices to indices to drawing groups, and
 * each stage needs the one before it to have given something. What a buffer means comes from the
 * vertex layout and the drawing group from version 3.0 on, and from the buffer's own format before
 * that. A part that can't be used is left out while the rest is still returned.
 */
#include "format/VEK4QVRTemplate.h"
#include "host/system/VEKCheck.h"
#include "reader/template/VEK4QVRSceneGraph.h"

using namespace VEK4QVRStructs;

namespace {

// Before 3.0 it is the buffers that say what they hold.
bool HasVertexLayouts(const VEK4QVRTemplate& document) {
    return document.m_Header.m_Version >= 3.0f;
}

// A negative index names no buffer; one past the last is a fault.
const Buffer* FindBuffer(const VEK4QVRTemplate& document, std::int32_t index) {
    const Buffer* buffer = document.GetBuffer(index);
    if (index >= 0) CheckPointer(buffer, "buffer");
    return buffer;
}

// Empty, with a report, unless the binary holds them all.
std::span<const char> GetBytes(const VEK4QVRTemplate& document, const Buffer& buffer) {
    if (!CheckPointer(document.GetBinaryBuffer(buffer.m_Binary), "binary")) return {};
    return document.GetBytes(buffer).value_or(std::span<const char>());
}

std::optional<VertexAttribute> GetVertexAttribute(const Buffer& buffer, const VertexLayout* layout,
                                                  std::size_t position) {
    if (layout) {
        const std::vector<VertexAttribute>& attributes = (*layout)[position];
        // A position may list several attributes, but only the first is used; an empty list makes
        // the buffer be passed over.
        return attributes.empty() ? std::nullopt : std::optional(attributes.front());
    }
    const std::optional<AttributeKind> kind = GetAttributeOfFlags(buffer.m_Format);
    return kind ? std::optional(VertexAttribute{*kind}) : std::nullopt;
}

void ReadVertexBuffers(const VEK4QVRTemplate& document, const Geometry& geometry, GeometrySources& sources) {
    const VertexLayout* layout = nullptr;
    if (HasVertexLayouts(document)) {
        layout = document.GetVertexLayout(geometry.m_VertexLayout);
        // Layout and buffers are paired by position, and GetVertexAttribute indexes the layout
        // without a test of its own. A layout of 2 positions for 3 buffers therefore reads
        // nothing, and ReadGeometry returns empty sources.
        if (!CheckPointer(layout, "layout") || layout->size() != geometry.m_VertexBuffers.size()) return;
    }
    for (std::size_t position = 0; position < geometry.m_VertexBuffers.size(); ++position) {
        const Buffer* buffer = FindBuffer(document, geometry.m_VertexBuffers[position]);
        // Skipping a buffer does not shift the others, since each keeps its own position in the
        // layout.
        if (!buffer || buffer->m_Kind != eVertexData) continue;
        if (const std::optional<VertexAttribute> attribute = GetVertexAttribute(*buffer, layout, position)) {
            sources.SetAttribute(*attribute, GetBytes(document, *buffer));
        }
    }
}

}  // namespace

GeometrySources VEK4QVRSceneGraph::ReadGeometry(std::int32_t index) {
    const VEK4QVRTemplate& document = *m_pDocument;
    const Geometry* geometry = document.GetGeometry(index);
    if (!CheckPointer(geometry, "geometry")) return {};

    GeometrySources sources;
    ReadVertexBuffers(document, *geometry, sources);
    if (sources.GetVertexCount() == 0) return {};

    const Buffer* indices = FindBuffer(document, geometry->m_IndexBuffer);
    if (indices && indices->m_Kind == eIndexData) {
        sources.m_Indices = {static_cast<IndexFormat>(indices->m_Format), GetBytes(document, *indices)};
    }
    // Drawing groups are read only when there are indices; without them the result holds the
    // vertex data alone.
    if (sources.m_Indices.GetCount() == 0) return sources;

    for (const DrawingGroup& group : geometry->m_DrawingGroups) {
        if (const auto source = ReadDrawingGroup(group)) sources.m_DrawingGroups.push_back(*source);
    }
    return sources;
}

std::optional<DrawingGroupSource> VEK4QVRSceneGraph::ReadDrawingGroup(const DrawingGroup& group) {
    const Buffer* primitives = FindBuffer(*m_pDocument, group.m_Primitives);

    DrawingGroupSource source;
    if (HasVertexLayouts(*m_pDocument)) {
        source.m_Type = group.m_GeometricType;
    } else if (primitives) {
        // Before 3.0 the type is stored in the format of the primitive buffer. A group without
        // that buffer keeps the default type, which the next test then judges.
        source.m_Type = static_cast<GeometricType>(primitives->m_Format);
    }
    // Groups that are neither faces nor edges are dropped.
    if (!source.IsFace() && !source.IsEdge()) return std::nullopt;

    source.m_Start = group.m_Start;
    source.m_Count = group.m_Count;
    // Only a size that is a multiple of 4 bytes is taken: 12 bytes are read, while 10 leave
    // m_Primitives empty. The group is returned in both cases.
    if (primitives && primitives->m_Size % 4 == 0) source.m_Primitives = GetBytes(*m_pDocument, *primitives);
    FillGraphicAttributes(source.m_Attributes, group.m_GraphicAttributes);
    // Edges get their graphic attributes but no material application.
    if (source.IsFace()) source.m_pMaterial = GetMaterial(group.m_Material);
    return source;
}

// Both sets take the dimension of the last geometry's first set.
TexCoordLayout VEK4QVRSceneGraph::GetTexCoordLayout(GeometryList geometries) const {
    TexCoordLayout layout;
    layout.m_SecondIsLegacySet = !HasVertexLayouts(*m_pDocument);
    for (const GeometrySources* geometry : geometries) {
        // A geometry without a first set changes nothing. For dimensions 2, 3 and then a geometry
        // without the set, both sets end up with 3.
        if (geometry->Has(eUV0)) layout.m_FirstDimension = geometry->GetAttribute(eUV0).m_Dimension;
    }
    layout.m_SecondDimension = layout.m_FirstDimension;
    return layout;
}
