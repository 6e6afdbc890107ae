// The sections that give a scene its shape: binaries, buffers, vertex layouts, geometries and nodes.

#include "reader/Container.h"
#include "reader/template/VEK4QVRJSONReaderContext.h"

using namespace VEK4QVRStructs;

namespace {

// Gives the first attribute of the kind in document order, across all the lists. The pointer goes
// into the layout and holds only until the vector around it grows.
VertexAttribute* FindAttribute(VertexLayout& layout, AttributeKind kind) {
    for (std::vector<VertexAttribute>& attributes : layout) {
        for (VertexAttribute& attribute : attributes) {
            if (attribute.m_Attribute == kind) return &attribute;
        }
    }
    return nullptr;
}

// An attribute without a known name stands in for missing positions, and never displaces named ones.
void SupplyPositions(VertexLayout& layout) {
    if (FindAttribute(layout, ePosition)) return;
    // Only the first unknown attribute changes. If a layout has no position but two unknown
    // attributes, the first becomes the position and the second stays unknown.
    if (VertexAttribute* unknown = FindAttribute(layout, eUnknownAttribute)) unknown->m_Attribute = ePosition;
}

}  // namespace

void VEK4QVRJSONReaderContext::ReadBinaries() {
    for (const Json& item : GetSection("binaries").Elements()) {
        if (!item.IsObject()) continue;
        // The record is added before its keys are read, so an object with a missing key still
        // holds its place in the list.
        Binary& binary = m_pTargetTemplate->m_Binaries.emplace_back();
        GetString(item, "uri", binary.m_Uri, eRequired);
        GetInt64(item, "byteLength", binary.m_Size, eRequired);
        if (IsExternalBinary(item)) binary.m_Size = 0;  // Whatever length it declares.
    }
}

void VEK4QVRJSONReaderContext::ReadBuffers() {
    ReadSection("buffers", m_pTargetTemplate->m_Buffers, &VEK4QVRJSONReaderContext::ReadBuffer);
}

bool VEK4QVRJSONReaderContext::ReadBuffer(const Json& item, Buffer& buffer) {
    if (!item.IsObject()) return false;
    GetInt(item, "binary", buffer.m_Binary, eRequired);
    // GetInt64 fills a signed number, whereas m_Offset is unsigned, hence the local. Without the
    // key m_Offset keeps its value.
    std::int64_t offset = 0;
    if (GetInt64(item, "byteOffset", offset, eRequired)) buffer.m_Offset = static_cast<std::uint64_t>(offset);
    GetInt64(item, "byteLength", buffer.m_Size, eRequired);

    // No key names the kind: it follows from the keys that are there.
    IndexFormat format = eIndex8;
    // What m_Format means depends on the buffer: an index format here, the number from
    // "attributes" in older documents, or a geometric type for primitive data. Test m_Kind before
    // using it.
    if (GetEnum(item, "format", kIndexFormats, format)) {
        buffer.m_Kind = eIndexData;
        buffer.m_Format = format;
    } else if (!IsFrom3_0() && !GetInt(item, "attributes", buffer.m_Format)) {
        buffer.m_Kind = ePrimitiveData;
        buffer.m_Format = ReadGeometricType(item);
    }
    return true;
}

// Serves both the older primitive buffers and the drawing groups. Without the key the answer is
// eFace.
GeometricType VEK4QVRJSONReaderContext::ReadGeometricType(const Json& owner) {
    GeometricType type = eFace;
    GetEnum(owner, "geometricType", kGeometricTypes, type);
    return type;
}

void VEK4QVRJSONReaderContext::ReadVertexLayouts() {
    ReadSection("vertexLayouts", m_pTargetTemplate->m_VertexLayouts,
                &VEK4QVRJSONReaderContext::ReadVertexLayout);
}

bool VEK4QVRJSONReaderContext::ReadVertexLayout(const Json& item, VertexLayout& layout) {
    if (!item.IsArray()) return false;
    for (const Json& list : item.Elements()) {
        // A layout is a list of attribute lists, and one malformed entry at either level rejects
        // the whole layout.
        if (!list.IsArray()) return false;
        std::vector<VertexAttribute>& attributes = layout.emplace_back();
        for (const Json& attribute : list.Elements()) {
            if (!ReadVertexLayoutAttribute(attribute, attributes.emplace_back())) return false;
        }
    }
    // Must wait until all the lists are read, since a named position may stand in a later list
    // than the unknown attribute.
    SupplyPositions(layout);
    return true;
}

bool VEK4QVRJSONReaderContext::ReadVertexLayoutAttribute(const Json& item, VertexAttribute& attribute) {
    if (!item.IsObject()) return false;
    // Set beforehand so that a missing name leaves the value that SupplyPositions looks for.
    attribute.m_Attribute = eUnknownAttribute;
    GetEnum(item, "attribute", kAttributeKinds, attribute.m_Attribute, eRequired);
    GetEnum(item, "format", kAttributeFormats, attribute.m_Format, eRequired);
    GetInt(item, "dimension", attribute.m_Dimension, eRequired);
    return true;
}

void VEK4QVRJSONReaderContext::ReadGeometries() {
    ReadSection("geometries", m_pTargetTemplate->m_Geometries, &VEK4QVRJSONReaderContext::ReadGeometry);
}

bool VEK4QVRJSONReaderContext::ReadGeometry(const Json& item, Geometry& geometry) {
    if (!item.IsObject()) return false;
    GetInt(item, "indexBuffer", geometry.m_IndexBuffer, eRequired);
    // Earlier documents have no vertex layouts section, so the key is asked for only from 3.0 on.
    if (IsFrom3_0()) GetInt(item, "vertexLayout", geometry.m_VertexLayout, eRequired);
    // A missing single number is only recorded as an error, but without its vertex buffers or
    // drawing groups the geometry itself is refused.
    if (!GetIntList(item, "vertexBuffers", geometry.m_VertexBuffers, eRequired)) return false;

    const Json& groups = GetArray(item, "drawingGroups", eRequired);
    if (!groups) return false;
    geometry.m_DrawingGroups.reserve(groups.Size());
    for (const Json& group : groups.Elements()) {
        if (!ReadDrawingGroup(group, geometry.m_DrawingGroups.emplace_back())) return false;
    }
    return true;
}

bool VEK4QVRJSONReaderContext::ReadDrawingGroup(const Json& item, DrawingGroup& group) {
    if (!item.IsObject()) return false;
    GetInt64(item, "start", group.m_Start, eRequired);
    GetInt(item, "count", group.m_Count, eRequired);
    GetEnum(item, "mode", kDrawingModes, group.m_Mode, eRequired);
    GetInt(item, "primitives", group.m_Primitives);
    GetInt(item, "graphicAttributes", group.m_GraphicAttributes);
    GetInt(item, "material", group.m_Material);
    group.m_GeometricType = ReadGeometricType(item);
    return true;
}

void VEK4QVRJSONReaderContext::ReadNodes() {
    ReadSection("nodes", m_pTargetTemplate->m_Nodes, &VEK4QVRJSONReaderContext::ReadNode);
}

bool VEK4QVRJSONReaderContext::ReadNode(const Json& item, Node& node) {
    if (!item.IsObject()) return false;
    // True when the matrix is missing, is not an array or has the wrong number of elements, so
    // test the flag before using m_Matrix.
    node.m_NoMatrix = !GetDoubleArray(item, "matrix", node.m_Matrix);
    ReadBoundingVolumes(item, node);
    GetInt(item, "material", node.m_Material);

    std::string_view text;
    // A missing type is recorded as an error, yet the node counts as read: it keeps its matrix,
    // bounds and material but gets no children.
    if (!GetString(item, "type", text, eRequired)) return true;
    const std::optional<NodeKind> kind = FromText(kNodeKinds, text);
    if (kind == eMesh3D) {
        node.m_IsMesh = true;
        // The children of a mesh are geometries and those of a Node3D are other nodes, both held
        // in m_Children. m_IsMesh tells which list the numbers point into.
        GetIntList(item, "geometries", node.m_Children, eRequired);
        GetIntList(item, "lightmaps", node.m_LightMaps);
        GetString(item, "publication", node.m_Publication);
    } else if (kind == eNode3D) {
        GetIntList(item, "children", node.m_Children);
    } else if (kind == eExternal) {
        GetString(item, "uri", text, eRequired);  // Only checked: external documents are not followed.
    } else {
        AddError("Node is not a type of Node3D or External");
    }
    // False only for an unknown type. A known one gives true even if a required key of its own was
    // missing.
    return kind.has_value();
}

// Both volumes are optional: one that is absent or not an object is passed over without an error.
// Once the object is there, its keys are required.
void VEK4QVRJSONReaderContext::ReadBoundingVolumes(const Json& item, Node& node) {
    if (const Json& sphere = item["boundingSphere"]; sphere.IsObject()) {
        node.m_HasBoundingSphere = true;
        GetFloatArray(sphere, "center", node.m_BoundingCenter, eRequired);
        GetFloat(sphere, "radius", node.m_BoundingRadius, eRequired);
    }
    if (const Json& box = item["boundingBox"]; box.IsObject()) {
        GetFloatArray(box, "min", node.m_BoundingBoxMin, eRequired);
        GetFloatArray(box, "max", node.m_BoundingBoxMax, eRequired);
    }
}
