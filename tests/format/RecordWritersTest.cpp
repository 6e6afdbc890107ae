/*
 * Writes single records as JSON entries and compares them with parsed JSON. Records are filled by
 * hand, so their indexes refer to nothing and a wrong key shows without a document around it. For
 * buffers and geometries the format version decides which keys appear, and for geometries the
 * variable _4QVR_QUANTIZATION does too, so the tests fix both.
 */
#include "format/RecordWriters.h"

#include <gmock/gmock.h>

#include "support/Json.h"
#include "support/ScopedEnv.h"

using namespace VEK4QVRStructs;
using testing::ElementsAre;

namespace {

// The writer fills an entry that starts out null. Rest passes on what some writers take after the
// entry, such as the version.
template <class Write, class Record, class... Rest>
VisJSONValue Printed(Write write, const Record& record, Rest... rest) {
    VisJSONValue entry;
    write(record, entry, rest...);
    return entry;
}

TEST(RecordWriters, ABinaryIsItsNameAndLengthWhereverTheEntryHasThem) {
    Binary binary;
    binary.m_Uri = "VertexData_0.bin";
    // Above the range of 32 bits, so a length that is cut on its way to the JSON would show.
    binary.m_Size = 5000000000;
    const VisJSONValue fresh = Printed(WriteBinary, binary);
    EXPECT_EQ(fresh, ParseJson(R"({"uri": "VertexData_0.bin", "byteLength": 5000000000})"));
    EXPECT_THAT(fresh.GetMemberNames(), ElementsAre("uri", "byteLength"));

    // Over the entry that packing made while the binary was smaller.
    VisJSONValue packed = ParseJson(R"({"byteLength": 40, "uri": "VertexData_0.bin"})");
    // Existing members are overwritten where they stand: byteLength goes from 40 to the full size
    // and remains first.
    WriteBinary(binary, packed);
    EXPECT_EQ(packed, fresh);
    EXPECT_THAT(packed.GetMemberNames(), ElementsAre("byteLength", "uri"));
}

TEST(RecordWriters, ABufferSaysWhatItsKindAndTheVersionNeed) {
    // Attributes and primitive types disappear at version 3.0, while an index format is written at
    // 2.3 and 3.2 alike. Index format 7 has no name of its own and becomes UNSIGNED_SHORT.
    // Primitive type 3 gives UNKNOWN, 15 is still named and 16 leaves the key out.
    const std::tuple<BufferKind, int, float, std::string> cases[] = {
        {eVertexData, 5, 2.3f, R"(, "attributes": 5)"},
        {eVertexData, 5, 3.0f, ""},
        {eIndexData, 0, 2.3f, R"(, "format": "UNSIGNED_BYTE")"},
        {eIndexData, 2, 3.2f, R"(, "format": "UNSIGNED_INT")"},
        {eIndexData, 7, 3.2f, R"(, "format": "UNSIGNED_SHORT")"},
        {ePrimitiveData, 3, 2.5f, R"(, "geometricType": "UNKNOWN")"},
        {ePrimitiveData, 15, 2.5f, R"(, "geometricType": "ISOPARAMETRIC")"},
        {ePrimitiveData, 16, 2.5f, ""},
        {ePrimitiveData, 4, 3.0f, ""}};
    for (const auto& [kind, format, version, keys] : cases) {
        EXPECT_EQ(Printed(WriteBuffer, Buffer{5000000000, 12, 2, kind, format}, version),
                  ParseJson(R"({"binary": 2, "byteOffset": 5000000000, "byteLength": 12)" + keys + "}"));
    }
}

TEST(RecordWriters, AGeometryLeavesOutWhatItDoesNotHave) {
    // Without the variable the compression keys are left out, even though quantized positions are
    // set below.
    const ScopedEnv quantization("_4QVR_QUANTIZATION", nullptr);
    Geometry geometry;
    geometry.m_VertexBuffers = {0, 1};
    geometry.m_QuantizedPositions = true;
    // In the second group the mode 3 has no name and the primitive count is -1, so neither is
    // written. Material 0 in the first group is a valid index and is.
    geometry.m_DrawingGroups = {{3, 6, 4, eLines, 0, 1, eWireEdge}, {0, 3, -1, DrawingMode{3}}};
    EXPECT_EQ(Printed(WriteGeometry, geometry, 3.0f), ParseJson(R"({
        "vertexBuffers": [0, 1], "vertexLayout": -1,
        "drawingGroups": [{"start": 3, "count": 6, "mode": "LINES", "primitives": 4, "material": 0,
                           "graphicAttributes": 1, "geometricType": "WIRE_EDGE"},
                          {"start": 0, "count": 3}]})"));

    geometry.m_IndexBuffer = 0;
    // At 2.3 the geometric type of the group and the vertex layout are left out, though the layout
    // of -1 was written at 3.0.
    geometry.m_DrawingGroups = {{0, 3, -1, eTriangles, -1, -1, eFace}};
    EXPECT_EQ(Printed(WriteGeometry, geometry, 2.3f), ParseJson(R"({
        "indexBuffer": 0, "vertexBuffers": [0, 1], "drawingGroups": [{"start": 0, "count": 3, "mode": "TRIANGLES"}]})"));
}

TEST(RecordWriters, CompressionsAreNamedOnRequest) {
    // With the variable set both compressions are named, also when one of them is NONE. Empty
    // lists compare equal to null.
    const ScopedEnv quantization("_4QVR_QUANTIZATION", "");
    Geometry geometry;
    geometry.m_OctahedralNormals = true;
    EXPECT_EQ(Printed(WriteGeometry, geometry, 2.3f), ParseJson(R"({
        "vertexBuffers": null, "drawingGroups": null, "normalCompression": "OCT_24", "positionCompression": "NONE"})"));

    geometry = {{}, -1, {}, -1, {1, 2, 3}, {4, 5, 6}, true, false};
    EXPECT_EQ(Printed(WriteGeometry, geometry, 2.3f), ParseJson(R"({
        "vertexBuffers": null, "drawingGroups": null, "boundingBox": {"min": [1, 2, 3], "max": [4, 5, 6]},
        "normalCompression": "NONE", "positionCompression": "BBOX_QUANTIZATION_16_16_16"})"));
}

// The box comes from the sphere: centre 1, 2, 3 minus and plus the radius 2 gives -1, 0, 1 and 3,
// 4, 5. The stored maximum of 9 is ignored.
TEST(RecordWriters, ANodeIsBoundedByItsSphere) {
    Node node;
    node.m_BoundingRadius = 2;
    node.m_BoundingCenter = {1, 2, 3};
    node.m_BoundingBoxMax = {9, 9, 9};
    const std::string bounds = R"({"boundingSphere": {"radius": 2, "center": [1, 2, 3]},
                                   "boundingBox": {"min": [-1, 0, 1], "max": [3, 4, 5]}, )";
    EXPECT_EQ(Printed(WriteNode, node), ParseJson(bounds + R"("type": "Node3D"})"));

    node.m_Children = {4, 2};
    EXPECT_EQ(Printed(WriteNode, node), ParseJson(bounds + R"("type": "Node3D", "children": [4, 2]})"));

    // The same list of children is now written as geometries.
    node.m_IsMesh = true;
    // A matrix is written only once this flag is off; the default is the identity, so only element
    // 12 differs.
    node.m_NoMatrix = false;
    node.m_Matrix[12] = 0.1;
    node.m_Material = 0;
    node.m_LightMaps = {7};
    node.m_Publication = "not written";
    EXPECT_EQ(Printed(WriteNode, node),
              ParseJson(bounds + R"("type": "Mesh3D", "geometries": [4, 2], "material": 0,
        "lightmaps": [7], "matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1, 0, 0, 1]})"));
}

}  // namespace
