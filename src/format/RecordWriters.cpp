/*
 * Writes the records of the store into JSON entries, one function for each kind of record. The
 * version decides where the layout of the data is told: from kLayoutVersion on, the drawing groups
 * carry the geometric type and the geometry the vertex layout, while before it the buffers carry
 * the attributes and the geometric type. A negative index means no reference, and its member is
 * left out. WriteGeometry and WriteNode hand nested objects to the helpers, which fill them in
 * place.
 */
#include "format/RecordWriters.h"

#include "host/json/VisJSONValue.h"
#include "host/system/VEKSystem.h"

namespace VEK4QVRStructs {
namespace {

// A large scene prints many entries: each gets room for the members it usually has at once.
void ReserveMembers(VisJSONValue& entry, std::size_t count) {
    // An entry that already holds something is left alone, since replacing it would lose the
    // members written so far.
    if (!entry) entry = VisJSONValue::WithCapacity(VisJSONValue::eObject, count);
}

void WriteIndex(VisJSONValue& owner, std::string_view key, std::int32_t index) {
    // 0 is a valid index, so the test must not be for a nonzero value.
    if (index >= 0) owner[key] = index;
}

void WriteBox(VisJSONValue& box, const Float3& min, const Float3& max) {
    ReserveMembers(box, 2);
    box["min"] = VisJSONValue::ArrayOf(min);
    box["max"] = VisJSONValue::ArrayOf(max);
}

void WriteDrawingGroup(const DrawingGroup& group, VisJSONValue& entry, float version) {
    ReserveMembers(entry, 7);
    entry["start"] = group.m_Start;
    entry["count"] = group.m_Count;
    if (const char* mode = ToText(kDrawingModes, group.m_Mode)) entry["mode"] = mode;
    WriteIndex(entry, "primitives", group.m_Primitives);
    WriteIndex(entry, "graphicAttributes", group.m_GraphicAttributes);
    WriteIndex(entry, "material", group.m_Material);
    if (version >= kLayoutVersion) WriteGeometricType(entry, "geometricType", group.m_GeometricType);
}

void WriteCompressions(const Geometry& geometry, VisJSONValue& entry) {
    if (geometry.m_QuantizedPositions) {
        WriteBox(entry["boundingBox"], geometry.m_BoundingBoxMin, geometry.m_BoundingBoxMax);
    }
    entry["normalCompression"] = geometry.m_OctahedralNormals ? "OCT_24" : "NONE";
    entry["positionCompression"] = geometry.m_QuantizedPositions ? "BBOX_QUANTIZATION_16_16_16" : "NONE";
}

// The box is derived from the sphere as the cube around it. A centre of (1, 2, 3) and a radius of
// 2 give min (-1, 0, 1) and max (3, 4, 5), so it can be larger than the tightest box of the
// content.
void WriteBounds(const Node& node, VisJSONValue& entry) {
    const float radius = node.m_BoundingRadius;
    const auto [x, y, z] = node.m_BoundingCenter;
    VisJSONValue& sphere = entry["boundingSphere"];
    ReserveMembers(sphere, 2);
    sphere["radius"] = radius;
    sphere["center"] = VisJSONValue::ArrayOf(node.m_BoundingCenter);
    WriteBox(entry["boundingBox"], {x - radius, y - radius, z - radius},
             {x + radius, y + radius, z + radius});
}

}  // namespace

void WriteBinary(const Binary& binary, VisJSONValue& entry) {
    entry["uri"] = binary.m_Uri;
    entry["byteLength"] = binary.m_Size;
}

void WriteBuffer(const Buffer& buffer, VisJSONValue& entry, float version) {
    ReserveMembers(entry, 4);
    entry["binary"] = buffer.m_Binary;
    entry["byteOffset"] = static_cast<std::int64_t>(buffer.m_Offset);
    entry["byteLength"] = buffer.m_Size;
    // What m_Format means depends on m_Kind: an index format, vertex attributes or a geometric
    // type code. An index format without a name is written with the name of eIndex16. The other
    // two are written only for versions before kLayoutVersion.
    if (buffer.m_Kind == eIndexData) {
        entry["format"] =
            ToText(kIndexFormats, IndexFormat{buffer.m_Format}, ToText(kIndexFormats, eIndex16));
    } else if (version < kLayoutVersion) {
        if (buffer.m_Kind == eVertexData) entry["attributes"] = buffer.m_Format;
        if (buffer.m_Kind == ePrimitiveData) WriteGeometricType(entry, "geometricType", buffer.m_Format);
    }
}

void WriteGeometry(const Geometry& geometry, VisJSONValue& entry, float version) {
    ReserveMembers(entry, 4);
    WriteIndex(entry, "indexBuffer", geometry.m_IndexBuffer);
    VisJSONValue& buffers = entry["vertexBuffers"];
    if (!geometry.m_VertexBuffers.empty()) buffers = VisJSONValue::ArrayOf(geometry.m_VertexBuffers);
    VisJSONValue& groups = entry["drawingGroups"];
    for (const DrawingGroup& group : geometry.m_DrawingGroups)
        WriteDrawingGroup(group, groups.Append(), version);
    // Only the presence of the variable counts, not its text. Without it neither compression
    // member is written, not even as NONE.
    if (VEKGetEnv("_4QVR_QUANTIZATION")) WriteCompressions(geometry, entry);
    if (version >= kLayoutVersion) entry["vertexLayout"] = geometry.m_VertexLayout;
}

void WriteNode(const Node& node, VisJSONValue& entry) {
    ReserveMembers(entry, 5);
    WriteBounds(node, entry);
    if (!node.m_NoMatrix) entry["matrix"] = VisJSONValue::ArrayOf(node.m_Matrix);
    WriteIndex(entry, "material", node.m_Material);
    entry["type"] = ToText(kNodeKinds, node.m_IsMesh ? eMesh3D : eNode3D);
    // m_Children holds geometry indices for a mesh and node indices otherwise, so the name of the
    // member must follow m_IsMesh just as the type does.
    if (!node.m_Children.empty()) {
        entry[node.m_IsMesh ? "geometries" : "children"] = VisJSONValue::ArrayOf(node.m_Children);
    }
    if (!node.m_LightMaps.empty()) entry["lightmaps"] = VisJSONValue::ArrayOf(node.m_LightMaps);
}

void WriteGeometricType(VisJSONValue& owner, const char* key, std::int32_t code) {
    // A code without a name leaves the member out, so the caller's entry stays as it was.
    if (const char* text = ToText(kGeometricTypes, GeometricType{code})) owner[key] = text;
}

}  // namespace VEK4QVRStructs
