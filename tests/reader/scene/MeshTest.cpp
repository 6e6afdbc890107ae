#include "SceneTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using Floats = std::vector<float>;
using Indices = std::vector<std::uint32_t>;
using Reports = std::vector<std::string>;
using Set = VEKVisTextureCoordinateSet;

constexpr std::uint32_t kRestart = 0xFFFFFFFF;
constexpr const char* kOutOfRange = "m_pIndexOffsets[geomIndex] + start < m_pFinalIndexBuffer.size()";

class Meshes : public SceneTest {};

const VEKViz3DFaceMutableVertexBuffer& VerticesOf(const VEKSurfacicRep& mesh) {
    return ToVector(mesh.GetFaces()).at(0).m_spPrimitive->GetVertexBuffer();
}

Floats CoordinatesOf(const VEKSurfacicRep& mesh, const VEKUnicodeString& name) {
    const Set* set = VerticesOf(mesh).FindTextureCoordinateSet(name);
    return set ? ToVector(set->GetCoordinates()) : Floats();
}

std::vector<Indices> FacesOf(const VEKSurfacicRep& mesh) {
    std::vector<Indices> faces;
    for (const auto& face : mesh.GetFaces()) faces.push_back(ToVector(face.m_spPrimitive->GetIndices()));
    return faces;
}

std::vector<Floats> LinesOf(const VEKSurfacicRep& mesh) {
    std::vector<Floats> lines;
    for (const auto& line : mesh.GetLines()) lines.push_back(ToVector(line.m_spPrimitive->GetPoints()));
    return lines;
}

// One triangle with an edge. Before 3.0 the buffers say what they hold.
constexpr const char* kEarlyTriangle = R"(
    "buffers": [
        {"binary": 0, "byteOffset": 0, "byteLength": 36, "attributes": 1},
        {"binary": 0, "byteOffset": 36, "byteLength": 36, "attributes": 6},
        {"binary": 0, "byteOffset": 72, "byteLength": 36, "attributes": 8},
        {"binary": 0, "byteOffset": 108, "byteLength": 10, "format": "UNSIGNED_SHORT"},
        {"binary": 0, "byteOffset": 120, "byteLength": 16, "geometricType": "FACE"},
        {"binary": 0, "byteOffset": 136, "byteLength": 16, "geometricType": "WIRE_EDGE"}],
    "geometries": [{"vertexBuffers": [0, 1, 2], "indexBuffer": 3, "drawingGroups": [
        {"start": 0, "count": 3, "mode": "TRIANGLES", "primitives": 4, "graphicAttributes": 0},
        {"start": 3, "count": 2, "mode": "LINES", "primitives": 5}]}],)";

constexpr const char* kLateTriangle = R"(
    "buffers": [
        {"binary": 0, "byteOffset": 0, "byteLength": 36},
        {"binary": 0, "byteOffset": 36, "byteLength": 36},
        {"binary": 0, "byteOffset": 72, "byteLength": 36},
        {"binary": 0, "byteOffset": 108, "byteLength": 10, "format": "UNSIGNED_SHORT"},
        {"binary": 0, "byteOffset": 120, "byteLength": 16},
        {"binary": 0, "byteOffset": 136, "byteLength": 16}],
    "vertexLayouts": [[[{"attribute": "POSITION", "format": "FLOAT", "dimension": 3}],
                       [{"attribute": "NORMAL", "format": "FLOAT", "dimension": 3}],
                       [{"attribute": "TEX_COORD_1", "format": "FLOAT", "dimension": 3}]]],
    "geometries": [{"vertexLayout": 0, "vertexBuffers": [0, 1, 2], "indexBuffer": 3, "drawingGroups": [
        {"start": 0, "count": 3, "mode": "TRIANGLES", "primitives": 4, "graphicAttributes": 0,
         "geometricType": "FACE"},
        {"start": 3, "count": 2, "mode": "LINES", "primitives": 5, "geometricType": "WIRE_EDGE"}]}],)";

Document TriangleOfVersion(const std::string& version) {
    const std::string header = R"({"header": {"version": " )" + version + "\"},";
    const std::string rest = R"(
        "root": 0,
        "binaries": [{"uri": "data", "byteLength": 152}],
        "materials": [{"type": "MeshBasic", "visible": false}],
        "nodes": [{"type": "Node3D", "children": [1]}, {"type": "Mesh3D", "geometries": [0]}]})";
    const std::string payload = BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) +  // Positions.
                                BytesOf<float>({0, 0, 1, 0, 0, 2, 0, 0, 3}) +  // Normals.
                                BytesOf<float>({1, 2, 3, 4, 5, 6, 7, 8, 9}) +  // Second coordinates.
                                BytesOf<std::uint16_t>({0, 1, 2, 2, 0, 0}) +
                                BytesOf<std::uint32_t>({7, 0, 0, 3, 8, 0, 3, 2});
    return {header + (version < "3.0" ? kEarlyTriangle : kLateTriangle) + rest, {{"data", payload}}};
}

TEST_P(Meshes, EveryVersionGivesTheSameTriangleAndEdge) {
    using Versions = std::vector<std::string>;
    for (const std::string& version :
         ByRoad<Versions>({"2.3", "2.4", "2.5", "3.0", "3.1", "3.2"}, {"2.3", "3.0", "3.1", "3.2"})) {
        SCOPED_TRACE(version);
        const auto root = Open(TriangleOfVersion(version));
        const auto& mesh = Child<VEKSurfacicRep>(*root, 0);
        ASSERT_THAT(FacesOf(mesh), ElementsAre(Indices{0, 1, 2}));
        ASSERT_THAT(LinesOf(mesh), ElementsAre(Floats{0, 1, 0, 0, 0, 0}));
        EXPECT_EQ(mesh.GetFaces()[0].m_spPrimitive->GetId(), 7u);
        EXPECT_EQ(mesh.GetLines()[0].m_spPrimitive->GetId(), 8u);
        EXPECT_EQ(mesh.GetLines()[0].m_Type, VEKLineType::eWireEdge);
        EXPECT_EQ(mesh.GetLines()[0].m_Attributes, VEKGraphicAttributeSet(0xFD040430, 0xFF));
        EXPECT_EQ(ToVector(VerticesOf(mesh).GetNormals()), (Floats{0, 0, 1, 0, 0, 2, 0, 0, 3}));
        EXPECT_EQ(VerticesOf(mesh).GetTextureCoordinateSets().size(), 1u);

        const bool isEarly = version < "3.0";
        EXPECT_EQ(CoordinatesOf(mesh, ByRoad(isEarly, false) ? Set::s_LegacyUVSet : Set::s_ExternalTCSet0),
                  (Floats{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(mesh.GetFaces()[0].m_Attributes.IsHidden(), ByRoad(true, isEarly));
        EXPECT_EQ(mesh.GetFaces()[0].m_Attributes.IsDoubleSided(), ByRoad(true, isEarly));
        EXPECT_THAT(m_Checks.Take(), IsEmpty());
    }
}

TEST_P(Meshes, GeometriesMergeAndEachVertexKeepsItsOwnValues) {
    const int first =
        AddGeometry({Positions(3), {"TEX_COORD_0", BytesOf<float>({1, 2, 3, 4}), 2}}, {2, 1, 0});
    const int second = AddGeometry({{"POSITION", BytesOf<double>({7, 0, 0, 8, 0, 0, 9}), 3, "DOUBLE"},
                                    {"NORMAL", BytesOf<float>({1, 1, 1, 2, 2, 2, 3, 3, 3})},
                                    {"TANGENT", BytesOf<float>({4})},
                                    {"TEX_COORD_0", BytesOf<float>({5, 6, 7, 8}), 2}},
                                   BytesOf<std::uint32_t>({1, 0, 1}), kOneTriangle, "UNSIGNED_INT");
    const auto mesh = OpenMesh({first, second});
    ASSERT_THAT(FacesOf(*mesh), ElementsAre(Indices{2, 1, 0}, Indices{4, 3, 4}));
    const auto& vertices = VerticesOf(*mesh);
    EXPECT_EQ(ToVector(vertices.GetPositions()), (Floats{0, 0, 0, 1, 0, 0, 2, 0, 0, 7, 0, 0, 8, 0, 0}));
    EXPECT_EQ(ToVector(vertices.GetNormals()), (Floats{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(ToVector(vertices.GetTangents()), (Floats{0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ToVector(vertices.GetBinormals()), Floats(15));
    EXPECT_EQ(
        CoordinatesOf(*mesh, Set::s_DefaultTCSet),
        ByRoad(Floats{1, 2, 3, 4, 0, 0, 5, 6, 7, 8}, Floats{1, 2, 0, 3, 4, 0, 0, 0, 0, 5, 6, 0, 7, 8, 0}));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

TEST_P(Meshes, NothingOfOneNodeIsLeftInTheNext) {
    const int full = AddGeometry({Positions(3), {"NORMAL", BytesOf(Floats(9, 5))}}, {0, 1, 2});
    const int partial = AddGeometry({Positions(3), {"NORMAL", BytesOf<float>({1})}}, {0, 1, 2});
    m_Nodes = {Group({1, 2, 3}), Mesh({full}), Mesh({partial}), Mesh({AddTriangle()})};
    const auto root = Open();
    EXPECT_EQ(ToVector(VerticesOf(Child<VEKSurfacicRep>(*root, 1)).GetNormals()),
              (Floats{1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(VerticesOf(Child<VEKSurfacicRep>(*root, 2)).GetNormals().empty());
}

TEST_P(Meshes, TheLargestIndexOfEachTypeIsTheRestartMarker) {
    const int bytes = AddGeometry({Positions(256)}, BytesOf<std::uint8_t>({254, 255, 0}));
    const int shorts = AddGeometry({Positions(256)}, BytesOf<std::uint16_t>({255, 65535, 0}), kOneTriangle,
                                   "UNSIGNED_SHORT");
    const int ints = AddGeometry({Positions(2, 5)}, BytesOf<std::uint32_t>({1, kRestart, 0}),
                                 ListOf({GroupOfRecords("EDGE", {{0, 0, 3}})}), "UNSIGNED_INT");
    const auto mesh = OpenMesh({bytes, shorts, ints});
    EXPECT_THAT(FacesOf(*mesh), ElementsAre(Indices{254, kRestart, 0}, Indices{511, kRestart, 256}));
    EXPECT_THAT(LinesOf(*mesh), ElementsAre(Floats{6, 0, 0, 0, 0, 0, 5, 0, 0}));
}

TEST_P(Meshes, RecordsMakeTheFacesUnlessAllAreEmpty) {
    const std::string groups = ListOf({GroupOfRecords("FACE", {{7, 0, 6}, {8, 6, 2}}),
                                       GroupOfRecords("FACE", {{9, 0, 0}}, R"("start": 1, "count": 7,)")});
    const auto mesh = OpenMesh({AddGeometry({Positions(8)}, {0, 1, 2, 3, 4, 5, 6, 7}, groups)});
    ASSERT_THAT(FacesOf(*mesh), ElementsAre(Indices{0, 1, 2, 3, 4, 5}, Indices{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(mesh->GetFaces()[1].m_spPrimitive->GetId(), 0u);
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"0"}));
}

TEST_P(Meshes, EachKindOfEdgeHasItsLineTypeAndPointsAreNotDrawn) {
    std::vector<std::string> groups;
    for (const char* type :
         {"EDGE", "BOUNDARY_EDGE", "SHARP_EDGE", "SMOOTH_EDGE", "WIRE_EDGE", "SHARP_POINT"}) {
        groups.push_back(GroupOfRecords(type, {{0, 0, 1}, {0, 0, 2}}));
    }
    const auto mesh = OpenMesh({AddGeometry({Positions(2)}, {0, 1}, ListOf(groups))});
    std::vector<int> types;
    for (const auto& line : mesh->GetLines()) types.push_back(static_cast<int>(line.m_Type));
    EXPECT_THAT(types, ElementsAre(0, 0, 1, 2, 8));
    EXPECT_THAT(FacesOf(*mesh), IsEmpty());
}

TEST_P(Meshes, APrimitiveThatLeavesItsIndicesOrVerticesIsLeftOut) {
    // Index 3 is past the geometry's own vertices, though the merged buffer has such a vertex.
    const std::string groups = ListOf(
        {GroupOfRecords("FACE", {{0, 0, 3}, {0, 1, 3}, {0, 5, 3}, {0, 0xFFFFFFFF, 3}, {0, 1, 0xFFFFFFFF}}),
         GroupOfRecords("EDGE", {{0, 2, 2}, {0, 6, 2}, {0, 0, 2}}),
         R"({"start": 9223372036854775807, "count": 3, "geometricType": "FACE"})",
         R"({"count": 3, "geometricType": "FACE"})"});
    const auto mesh = OpenMesh({AddGeometry({Positions(3)}, {0, 1, 2, 3}, groups), AddTriangle()});
    EXPECT_THAT(FacesOf(*mesh), ElementsAre(Indices{0, 1, 2}, Indices{3, 4, 5}));
    EXPECT_THAT(LinesOf(*mesh), ElementsAre(Floats{0, 0, 0, 1, 0, 0}));
    Reports reports = m_Checks.Take();
    if (GetParam() == Road::eStreamer) reports.erase(reports.begin());  // Key access misses the "start".
    EXPECT_THAT(reports, ElementsAre("index < vertexCount", kOutOfRange, kOutOfRange, kOutOfRange,
                                     "index < vertexCount", kOutOfRange, kOutOfRange, "start >= 0"));
}

TEST_P(Meshes, ABufferOutsideItsBinaryIsReportedAndLeftOut) {
    const int geometry = AddGeometry({Positions(3), {"NORMAL", BytesOf(Floats(9, 1))}}, {0, 1, 2});
    for (const char* range : {R"({"binary": 0, "byteOffset": 60, "byteLength": 36})",
                              R"({"binary": 0, "byteOffset": -4, "byteLength": 36})",
                              R"({"binary": 0, "byteOffset": 8, "byteLength": 9223372036854775807})",
                              R"({"binary": 1, "byteOffset": 0, "byteLength": 36})"}) {
        SCOPED_TRACE(range);
        m_Buffers[1] = range;
        EXPECT_TRUE(VerticesOf(*OpenMesh({geometry})).GetNormals().empty());
        EXPECT_THAT(m_Checks.Take(), SizeIs(1));
    }
}

TEST_P(Meshes, AnAttributeThatIsNoArrayOfFloatsIsReportedAndLeftOut) {
    const std::string bytes = BytesOf(Floats(9, 1));
    const auto mesh = OpenMesh({AddGeometry({Positions(3),
                                             {"NORMAL", bytes, 3, "UNSIGNED_BYTE"},
                                             {"TEX_COORD_0", bytes, 2'000'000'000},
                                             {"TEX_COORD_1", bytes, 0}},
                                            {0, 1, 2})});
    EXPECT_TRUE(VerticesOf(*mesh).GetNormals().empty());
    EXPECT_TRUE(VerticesOf(*mesh).GetTextureCoordinateSets().empty());
    EXPECT_THAT(m_Checks.Take(), SizeIs(3));

    const int quantised = AddGeometry({{"POSITION", bytes, 3, "UNSIGNED_SHORT"}}, {0, 1, 2});
    EXPECT_THAT(FacesOf(*OpenMesh({quantised})), IsEmpty());
    EXPECT_EQ(m_Checks.Take(),
              ByRoad<Reports>({"0"}, {"0", "finalSize[VEK4QVRStructs::ePosition]", "m_pVertxBuffer"}));
}

TEST_P(Meshes, AnAttributeOfAnUnknownNameNeverDisplacesThePositions) {
    const std::string other = BytesOf(Floats(9, 7));
    const Floats positions{0, 0, 0, 1, 0, 0, 2, 0, 0};
    const auto named =
        OpenMesh({AddGeometry({{"WEIGHTS", other}, Positions(3), {"TANGEANT", other}}, {0, 1, 2})});
    EXPECT_EQ(ToVector(VerticesOf(*named).GetPositions()), positions);

    const auto misnamed =
        OpenMesh({AddGeometry({{"position", BytesOf(positions)}, {"TANGEANT", other}}, {0, 1, 2})});
    ASSERT_THAT(FacesOf(*misnamed), SizeIs(ByRoad(1, 0)));
    if (GetParam() == Road::eTemplate) {
        EXPECT_EQ(ToVector(VerticesOf(*misnamed).GetPositions()), positions);
    }
}

TEST_P(Meshes, AGeometryWithoutPositionsCostsTheStreamerTheWholeNode) {
    const int bare = AddGeometry({{"NORMAL", BytesOf(Floats(9, 1))}}, {0, 1, 2});
    const int triangle = AddTriangle();
    EXPECT_THAT(FacesOf(*OpenMesh({bare, triangle})), SizeIs(ByRoad(1, 0)));
    EXPECT_EQ(m_Checks.Take(), ByRoad<Reports>({}, {"temp.m_SrcSize > 0", "m_pVertxBuffer"}));

    EXPECT_THAT(FacesOf(*OpenMesh({triangle, 99, -1})), SizeIs(ByRoad(1, 0)));
    EXPECT_THAT(m_Checks.Take(), Not(IsEmpty()));
}

TEST_P(Meshes, OnlyTheStreamerReadsALayoutOfOneListOverSeveralBuffers) {
    const int geometry = AddGeometry({Positions(3), {"NORMAL", BytesOf(Floats(9, 1))}}, {0, 1, 2});
    m_Layouts = {R"([[{"attribute": "POSITION", "format": "FLOAT", "dimension": 3},
                      {"attribute": "NORMAL", "format": "FLOAT", "dimension": 3}]])"};
    const auto mesh = OpenMesh({geometry});
    ASSERT_THAT(FacesOf(*mesh), SizeIs(ByRoad(0, 1)));
    if (GetParam() == Road::eStreamer) {
        EXPECT_EQ(ToVector(VerticesOf(*mesh).GetNormals()), Floats(9, 1));
    }
}

// Copied for each node, the geometry would take 2.4 GB.
TEST_P(Meshes, NodesThatListTheSameGeometriesShareThePrimitives) {
    m_Materials = {R"({"type": "Phong"})"};
    const std::string groups = ListOf({R"({"start": 0, "count": 3, "geometricType": "FACE", "material": 0})",
                                       GroupOfRecords("SHARP_EDGE", {{0, 0, 2}})});
    const int large = AddGeometry({Positions(100'000)}, {0, 1, 2}, groups);
    std::vector<int> children;
    for (int node = 1; node <= 2001; ++node) children.push_back(node);
    m_Nodes.assign(2001, Mesh({large}));
    m_Nodes[0] = Group(children);
    m_Nodes.push_back(Mesh({large, AddTriangle()}));

    const auto root = Open();
    const auto &first = Child<VEKSurfacicRep>(*root, 0), &last = Child<VEKSurfacicRep>(*root, 1999);
    EXPECT_EQ(&VerticesOf(last), &VerticesOf(first));
    EXPECT_TRUE(last.GetFaces()[0].GetMaterialApplication());
    EXPECT_EQ(LinesOf(last), LinesOf(first));
    EXPECT_THAT(FacesOf(Child<VEKSurfacicRep>(*root, 2000)), SizeIs(2));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

// Each geometry draws one triangle of the same two buffers. Copied for each, they would take 4.8 GB.
TEST_P(Meshes, GeometriesOverOneLargeBufferShareItsVertices) {
    Indices indices(300'000);
    for (std::uint32_t position = 0; position < indices.size(); ++position) indices[position] = position / 3;
    AddGeometry({Positions(100'000)}, BytesOf(indices), kOneTriangle, "UNSIGNED_INT");
    std::vector<int> all;
    m_Nodes = {""};
    for (int number = 1; number <= 2000; ++number) {
        m_Geometries.push_back(R"({"vertexLayout": 0, "vertexBuffers": [0], "indexBuffer": 1,
            "drawingGroups": [{"geometricType": "FACE", "count": 3, "start": )" +
                               std::to_string(3 * number + 1) + "}]}");
        m_Nodes.push_back(Mesh({number}));
        all.push_back(number);
    }
    m_Nodes[0] = Group(all);

    const auto root = Open();
    const auto& last = Child<VEKSurfacicRep>(*root, 1999);
    EXPECT_THAT(FacesOf(last), ElementsAre(Indices{2000, 2000, 2001}));
    EXPECT_EQ(&VerticesOf(last), &VerticesOf(Child<VEKSurfacicRep>(*root, 0)));

    all.insert(all.begin(), AddTriangle());
    const auto merged = OpenMesh(all);
    EXPECT_EQ(FacesOf(*merged).at(2000), (Indices{2003, 2003, 2004}));
    EXPECT_EQ(VerticesOf(*merged).GetVertexCount(), 100'003u);
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

TEST_P(Meshes, SharedPositionsWithOtherNormalsAreOtherVertices) {
    AddGeometry({Positions(3), {"NORMAL", BytesOf(Floats(9, 1))}}, {0, 1, 2});
    m_Geometries.push_back(R"({"vertexLayout": 0, "indexBuffer": 2, "vertexBuffers": [0, )" +
                           AddBuffer(BytesOf(Floats(9, 2))) + R"(], "drawingGroups": )" + kOneTriangle + "}");
    m_Nodes = {Group({1, 2, 3}), Mesh({0}), Mesh({1}), Mesh({0, 1})};
    const auto root = Open();
    EXPECT_EQ(ToVector(VerticesOf(Child<VEKSurfacicRep>(*root, 1)).GetNormals()), Floats(9, 2));
    EXPECT_THAT(FacesOf(Child<VEKSurfacicRep>(*root, 2)), ElementsAre(Indices{0, 1, 2}, Indices{3, 4, 5}));
}

TEST_P(Meshes, ARecordNeedsNoGroupRangeAndMayRunIntoTheNextGeometry) {
    const int first =
        AddGeometry({Positions(3)}, {0, 1, 2}, ListOf({GroupOfRecords("FACE", {{0, 2, 3}}, "")}));
    const int withoutIndices = AddGeometry({Positions(1)}, "", "[]");
    const int second = AddGeometry({Positions(2)}, BytesOf<std::uint16_t>({1, 0}), "[]", "UNSIGNED_SHORT");
    EXPECT_THAT(FacesOf(*OpenMesh({first, withoutIndices, second})), ElementsAre(Indices{2, 5, 4}));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

TEST_P(Meshes, ADocumentThatDescribesGigabytesIsCutOffWithAReport) {
    const auto cutOffs = [this] {
        const Reports reports = m_Checks.Take();
        return std::count(reports.begin(), reports.end(), "size <= m_Remaining");
    };
    const std::vector<std::array<std::uint32_t, 3>> overlapping(3000, {0, 0, 60'000});
    const int lines =
        AddGeometry({Positions(1)}, std::string(60'000, '\0'), ListOf({GroupOfRecords("EDGE", overlapping)}));
    EXPECT_LT(OpenMesh({lines})->GetLines().size(), 300u);
    EXPECT_EQ(cutOffs(), 1);

    // Two sets of vertices at one address, which take turns.
    const int large = AddGeometry({Positions(30'000)}, {0, 1, 2});
    m_Geometries.push_back(
        R"({"vertexLayout": 2, "vertexBuffers": [3], "indexBuffer": 4, "drawingGroups": []})");
    m_Layouts.push_back(R"([[{"attribute": "POSITION", "format": "DOUBLE", "dimension": 3}]])");
    std::vector<int> geometries;
    for (int turn = 0; turn < 30'000; ++turn) geometries.push_back(large + turn % 2);
    EXPECT_THAT(FacesOf(*OpenMesh(geometries)), IsEmpty());
    EXPECT_EQ(cutOffs(), 1);
}

RUN_ON_BOTH_ROADS(Meshes);

}  // namespace
