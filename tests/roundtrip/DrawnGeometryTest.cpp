/*
 * Draws small geometries through scripted drawables, exports each one, opens the result again and
 * compares what arrives with what was drawn. A table pairs each script with the triangles, normals
 * and segments it must lead to, the attributes and index formats of the document, and the reports
 * of writer and reader. The one test runs the whole table for one trip, looking first at the
 * writer's reports and the unpacked document, then at the tree that the reader built, flattened by
 * a recursive walk. Script and expectation compute positions with the same function, so corners
 * are compared exactly.
 */
#include <gmock/gmock.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "roundtrip/Trip.h"
#include "support/CheckCapture.h"
#include "writer/Exported.h"
#include "writer/ScriptedDrawable.h"

// The geometry of a drawable that the host does not know, as a user writes one, through every pair of roads.
namespace {

using testing::ElementsAreArray;
using Stream = vIDrawInfoStream;
using Point = std::array<float, 3>;
using Triangle = std::array<Point, 3>;
using Segment = std::array<Point, 2>;

// These texts are compared as a whole with the reports captured, so a message reworded in the
// writer or a reader has to be reworded here too.
constexpr const char* kUnnamed = "A vertex component of a kind that the format has no name for is left out";
constexpr const char* kIntegers = "A vertex component whose values are integers is left out";
constexpr const char* kEarlyCompression =
    "Compressed positions and normals need version 3.0; the vertices are written as floats";
constexpr const char* kColorUndrawn = "The vertex buffer holds no attribute that is drawn";

// Vertex v stands at (v, v * v, 1), so every corner is known by its position.
Point At(std::uint32_t vertex) {
    // Vertex 3 stands at (3, 9, 1). The points lie on a parabola, so no three different vertices
    // are in line, and a triangle has no area only when it repeats an index.
    const auto v = static_cast<float>(vertex);
    return {v, v * v, 1};
}

std::vector<float> Positions(std::uint32_t count) {
    std::vector<float> values;
    for (std::uint32_t vertex = 0; vertex < count; ++vertex) {
        const Point point = At(vertex);
        values.insert(values.end(), point.begin(), point.end());
    }
    return values;
}

// Kind, value type, values per vertex, then offset and stride in bytes: three floats from byte 0,
// the next vertex 12 bytes on.
constexpr Stream::Component kPositions{Stream::ePosition, Stream::eFloat, 3, 0, 12};

// Positions, then a second array of `values` for each vertex.
std::vector<float> PositionsThen(std::uint32_t count, const std::vector<float>& values) {
    // The second array starts after all the positions, at 12 bytes times the vertex count. With 3
    // vertices that is byte 36, the offset that the cases below give to their second component;
    // another count needs another offset.
    std::vector<float> all = Positions(count);
    for (std::uint32_t vertex = 0; vertex < count; ++vertex)
        all.insert(all.end(), values.begin(), values.end());
    return all;
}

// The element of the assembly that the sketch added last.
vDrawElement& Element(Sketch& sketch) {
    // Needs a sketch to which an element was already added, as back() of an empty list is
    // undefined.
    return sketch.m_Info.m_DrawLists.back().back();
}

vDrawElement& Indexed(Sketch& sketch, std::uint32_t vertexCount, const std::vector<std::uint32_t>& indices,
                      vTopology topology) {
    vDrawElement& element =
        sketch.Add(sketch.Vertices(Positions(vertexCount), {kPositions}), sketch.Indices(indices));
    // The element draws every index given, restart markers included. A script that wants fewer
    // lowers m_Count on the reference returned.
    element.m_Count = static_cast<std::uint32_t>(indices.size());
    element.m_Topology = topology;
    return element;
}

std::vector<Triangle> Triangles(const std::vector<std::array<std::uint32_t, 3>>& corners) {
    std::vector<Triangle> triangles;
    // The order of the three corners is part of the expectation, because the triangles are later
    // compared as ordered arrays: {2, 1, 3} is not equal to {1, 2, 3}.
    for (const auto& [a, b, c] : corners) triangles.push_back({At(a), At(b), At(c)});
    return triangles;
}

std::vector<Segment> Segments(const std::vector<std::array<std::uint32_t, 2>>& ends) {
    std::vector<Segment> segments;
    for (const auto& [a, b] : ends) segments.push_back({At(a), At(b)});
    return segments;
}

// Geometry flattened from a tree, in the order in which the walk meets it. Without normals in the
// vertex buffer m_Normals stays empty; with them it holds three entries for each triangle, even
// where triangles share a vertex.
struct Drawn {
    std::vector<Triangle> m_Triangles = {};
    std::vector<Point> m_Normals = {};  // Of each corner.
    std::vector<Segment> m_Segments = {};
};

Point PointAt(std::span<const float> values, std::size_t at) {
    return {values[3 * at], values[3 * at + 1], values[3 * at + 2]};
}

// Adds the geometry of the rep itself before that of its children, depth first, so the order of
// the expected lists follows the order of the tree. It returns void because the ASSERT inside
// needs that; a failed ASSERT leaves only the current call, and the callers above it go on.
void Collect(const VEKRep& rep, Drawn& drawn) {
    if (const auto* mesh = RepCast<VEKSurfacicRep>(&rep)) {
        for (const VEKSurfacicRep::Face& face : mesh->GetFaces()) {
            const VEKViz3DFaceMutableVertexBuffer& vertices = face.m_spPrimitive->GetVertexBuffer();
            const std::span<const std::uint32_t> indices = face.m_spPrimitive->GetIndices();
            // Writing the bound as corner + 2 < size, not corner < size - 2, keeps an empty index
            // list from wrapping around in unsigned arithmetic. One or two indices left over at
            // the end are not read.
            for (std::size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
                Triangle& triangle = drawn.m_Triangles.emplace_back();
                for (std::size_t at = 0; at < 3; ++at) {
                    const std::uint32_t vertex = indices[corner + at];
                    // Checked before the index is used, since PointAt reads the span without a
                    // bound of its own.
                    ASSERT_LT(vertex, vertices.GetVertexCount());
                    triangle[at] = PointAt(vertices.GetPositions(), vertex);
                    if (!vertices.GetNormals().empty())
                        drawn.m_Normals.push_back(PointAt(vertices.GetNormals(), vertex));
                }
            }
        }
        for (const VEKSurfacicRep::Line& line : mesh->GetLines()) {
            const std::span<const float> points = line.m_spPrimitive->GetPoints();
            // Starts at 1, so a line of no point or one point gives no segment; four points give
            // three.
            for (std::size_t end = 1; end < line.m_spPrimitive->GetPointCount(); ++end)
                drawn.m_Segments.push_back({PointAt(points, end - 1), PointAt(points, end)});
        }
    }
    for (const VEKRep* child : rep.GetChildren()) Collect(*child, drawn);
}

// What a version shows of the vertex buffers: "attributes" before layouts, and the layouts' names after.
std::vector<std::string> AttributeNames(const Exported& document) {
    std::vector<std::string> names;
    // The key decides which form is read. With layouts, an attribute POSITION of dimension 3
    // becomes "POSITION3". Without them, each buffer that has flags gives its string; by the cases
    // below, "1" goes with positions, "2" with normals and "16" with colours.
    if (!!document["vertexLayouts"]) {
        for (const VisJSONValue& layout : document["vertexLayouts"].Elements()) {
            for (const VisJSONValue& list : layout.Elements()) {
                for (const VisJSONValue& attribute : list.Elements())
                    names.push_back(attribute["attribute"].AsString() +
                                    std::to_string(attribute["dimension"].AsInt()));
            }
        }
        return names;
    }
    for (const VisJSONValue& buffer : document["buffers"].Elements()) {
        if (!!buffer["attributes"]) names.push_back(buffer["attributes"].AsString());
    }
    return names;
}

std::vector<std::string> IndexFormats(const Exported& document) {
    std::vector<std::string> formats;
    for (const VisJSONValue& buffer : document["buffers"].Elements()) {
        // Only buffers with a format count, so vertex buffers are passed over. The triangle
        // strips, fans and line loops below expect two entries, the lists and the line strip one.
        if (!!buffer["format"]) formats.push_back(buffer["format"].AsString());
    }
    return formats;
}

// One drawable and all that is expected of it on every trip. The fields with defaults describe the
// usual case: 16-bit indices, batched, uncompressed and without reports.
struct Case {
    const char* m_Name;
    ScriptedDrawable::Script m_Script;
    Drawn m_Expected;
    std::vector<std::string> m_Attributes;     // From 3.0: each attribute with its dimension.
    std::vector<std::string> m_OldAttributes;  // Before 3.0: the buffers' flags.
    std::vector<std::string> m_IndexFormats = {"UNSIGNED_SHORT"};
    std::vector<std::string> m_WriterReports = {};
    // Empty means the same reports as m_WriterReports, not silence.
    std::vector<std::string> m_OldWriterReports = {};  // Before 3.0, when they differ.
    bool m_IsBatched = true;
    bool m_Compresses = false;  // Then only before 3.0: no reader decodes compressed vertices.
    std::vector<std::string> m_ReaderReports = {};
};

// Each report by its message, or its expression when it has none.
std::vector<std::string> Described(const CheckCapture& reports) {
    // Relies on Messages() and Expressions() being parallel lists, one entry for each report. A
    // bare check such as "index < vertexCount" has no message and is known by its expression.
    std::vector<std::string> described = reports.Messages();
    for (std::size_t at = 0; at < described.size(); ++at) {
        if (described[at].empty()) described[at] = reports.Expressions()[at];
    }
    return described;
}

const Case kCases[] = {
    {"a triangle list",
     [](Sketch& s) {
         Indexed(s, 4, {0, 1, 2, 2, 1, 3}, vTopology::eTriangles);
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {2, 1, 3}})},
     {"POSITION3"},
     {"1"}},
    {"a line strip",
     [](Sketch& s) {
         Indexed(s, 4, {0, 1, 2, 3}, vTopology::eLineStrip).m_Semantic = vDrawableSemantic::eEdge;
     },
     {.m_Segments = Segments({{0, 1}, {1, 2}, {2, 3}})},
     {"POSITION3"},
     {"1"}},
    {"positions with normals",
     [](Sketch& s) {
         s.Add(s.Vertices(PositionsThen(3, {0, 0, -1}),
                          {kPositions, {Stream::eNormal, Stream::eFloat, 3, 36, 12}}),
               s.Indices());
     },
     {.m_Triangles = Triangles({{0, 1, 2}}), .m_Normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
     {"POSITION3", "NORMAL3"},
     {"1", "2"}},
    {"colours before the positions",
     [](Sketch& s) {
         // Nine floats of colour fill bytes 0 to 35, so here the positions are the component at
         // offset 36. The attributes are expected in the order of the components, colour first.
         std::vector<float> values{0.5f, 0.25f, 1, 0.5f, 0.25f, 1, 0.5f, 0.25f, 1};
         const std::vector<float> positions = Positions(3);
         values.insert(values.end(), positions.begin(), positions.end());
         s.Add(s.Vertices(values, {{Stream::eColor, Stream::eFloat, 3, 0, 12},
                                   {Stream::ePosition, Stream::eFloat, 3, 36, 12}}),
               s.Indices());
     },
     {.m_Triangles = Triangles({{0, 1, 2}})},
     {"COLOR3", "POSITION3"},
     {"16", "1"}},
    {"colours after the positions",
     [](Sketch& s) {
         s.Add(s.Vertices(PositionsThen(3, {0.5f, 0.25f, 1}),
                          {kPositions, {Stream::eColor, Stream::eFloat, 3, 36, 12}}),
               s.Indices());
     },
     {.m_Triangles = Triangles({{0, 1, 2}})},
     {"POSITION3", "COLOR3"},
     {"1", "16"}},
    {"colours of four bytes, and coordinates in the vertex stream",
     [](Sketch& s) {
         // Each vertex: three floats, four bytes of colour, two floats of coordinates.
         std::vector<float> values;
         for (std::uint32_t vertex = 0; vertex < 3; ++vertex) {
             const Point point = At(vertex);
             float color;
             const std::uint8_t bytes[] = {255, 0, 51, 255};
             // Copies the bytes and converts nothing. On a little-endian machine they form
             // 0xFF3300FF, a finite float and not a NaN, so passing it on by value keeps all four
             // bytes.
             std::memcpy(&color, bytes, sizeof color);
             values.insert(values.end(), {point[0], point[1], point[2], color, 0.5f, 0.5f});
         }
         // Interleaved: six floats make the stride of 24, with the position at byte 0, the colour
         // at 12 and the coordinates at 16. The coordinates are the component that is left out
         // with a report.
         s.Add(s.Vertices(values, {{Stream::ePosition, Stream::eFloat, 3, 0, 24},
                                   {Stream::eColor, Stream::eUChar, 4, 12, 24},
                                   {Stream::eTexCoord, Stream::eFloat, 2, 16, 24}}),
               s.Indices());
     },
     {.m_Triangles = Triangles({{0, 1, 2}})},
     {"POSITION3", "COLOR4"},
     {"1", "16"},
     {"UNSIGNED_SHORT"},
     {kUnnamed}},
    {"normals of integers",
     [](Sketch& s) {
         // One integer for each vertex after the positions, hence the stride of 4. The component
         // is dropped with a report, and the triangle arrives without normals.
         s.Add(s.Vertices(PositionsThen(3, {0}), {kPositions, {Stream::eNormal, Stream::eUInt, 1, 36, 4}}),
               s.Indices());
     },
     {.m_Triangles = Triangles({{0, 1, 2}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT"},
     {kIntegers}},
    {"a bad index 65535 in a small mesh, which is no restart",
     [](Sketch& s) {
         // The first draw takes indices 0 to 2, the second starts at 3 and meets 65535 where only
         // 3 vertices exist. In 16 bits that value would mean a restart, so the indices must be
         // stored as 32 bits; the reader then reports the index and drops the triangle.
         Indexed(s, 3, {0, 1, 2, 0, 1, 65535}, vTopology::eTriangles).m_Count = 3;
         s.Draw(0).m_Start = 3;
     },
     {.m_Triangles = Triangles({{0, 1, 2}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_INT"},
     {},
     {},
     true,
     false,
     {"index < vertexCount"}},
    {"an index stream shared by a small and a large mesh",
     [](Sketch& s) {
         // Vertex 65535 is a real one in the mesh of 70000, so the one shared index buffer has to
         // be 32 bits wide for both meshes. Each mesh has its own position buffer, hence "1"
         // twice, while a single layout describes both.
         const Ref<Stream> indices = s.Indices({0, 1, 2, 65535, 65534, 65533});
         s.Add(s.Vertices(Positions(3), {kPositions}), indices);
         s.Add(s.Vertices(Positions(70000), {kPositions}), indices).m_Start = 3;
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {65535, 65534, 65533}})},
     {"POSITION3"},
     {"1", "1"},
     {"UNSIGNED_INT"}},
    {"compressed vertices",
     [](Sketch& s) {
         // Skipped from version 3.0 on, which is why its list of attributes with dimensions can be
         // empty. Before that the writer reports the request and writes floats, so the normals
         // return exactly.
         s.Add(s.Vertices(PositionsThen(3, {0, 0, -1}),
                          {kPositions, {Stream::eNormal, Stream::eFloat, 3, 36, 12}}),
               s.Indices());
     },
     {.m_Triangles = Triangles({{0, 1, 2}}), .m_Normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
     {},
     {"1", "2"},
     {"UNSIGNED_SHORT"},
     {kEarlyCompression},
     {},
     true,
     true},
    {"a strip",
     [](Sketch& s) {
         // Every second triangle has its first two corners swapped to keep the winding: 1, 2, 3 is
         // expected as 2, 1, 3, and 3, 4, 5 as 4, 3, 5.
         Indexed(s, 6, {0, 1, 2, 3, 4, 5}, vTopology::eTriangleStrip);
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT", "UNSIGNED_SHORT"}},
    {"a fan",
     [](Sketch& s) {
         // Six indices give four triangles, all of which share index 0.
         Indexed(s, 6, {0, 1, 2, 3, 4, 5}, vTopology::eTriangleFan);
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 5}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT", "UNSIGNED_SHORT"}},
    {"a strip of 16-bit indices with a restart and degenerate triangles",
     [](Sketch& s) {
         // The marker 0xFFFF splits the strip into 0, 1, 2, 3 and 4, 5, 6, 6, 7. The second part
         // gives 4, 5, 6, then 5, 6, 6 and 6, 6, 7, which repeat a corner and must vanish. The
         // count of 10 includes the marker.
         const std::vector<std::uint16_t> indices{0, 1, 2, 3, 0xFFFF, 4, 5, 6, 6, 7};
         s.Add(s.Vertices(Positions(8), {kPositions}), s.Indices(indices)).m_Count = 10;
         Element(s).m_Topology = vTopology::eTriangleStrip;
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {2, 1, 3}, {4, 5, 6}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT", "UNSIGNED_SHORT"}},
    {"a fan with a restart",
     [](Sketch& s) {
         // With 32-bit indices the marker is 0xFFFFFFFF. The fan after it turns about its own
         // first vertex, so 4, 5, 6 is expected and nothing that touches vertex 0.
         Indexed(s, 7, {0, 1, 2, 3, 0xFFFFFFFF, 4, 5, 6}, vTopology::eTriangleFan);
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {0, 2, 3}, {4, 5, 6}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT", "UNSIGNED_SHORT"}},
    {"a line list",
     [](Sketch& s) {
         Indexed(s, 6, {0, 1, 2, 3, 4, 5}, vTopology::eLines).m_Semantic = vDrawableSemantic::eEdge;
     },
     {.m_Segments = Segments({{0, 1}, {2, 3}, {4, 5}})},
     {"POSITION3"},
     {"1"}},
    {"a line loop",
     [](Sketch& s) {
         // Four indices give four segments, as the loop closes with 3 to 0; the same indices as a
         // line strip give three.
         Indexed(s, 4, {0, 1, 2, 3}, vTopology::eLineLoop).m_Semantic = vDrawableSemantic::eEdge;
     },
     {.m_Segments = Segments({{0, 1}, {1, 2}, {2, 3}, {3, 0}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT", "UNSIGNED_SHORT"}},
    {"an unbatched strip whose second range begins at an odd index",
     [](Sketch& s) {
         Indexed(s, 6, {0, 1, 2, 3, 4, 5}, vTopology::eTriangleStrip);
         // A range holds its first index and its count. The second takes indices 1 to 5, yet its
         // first triangle is expected as 2, 1, 3: the winding follows the place in the whole
         // strip, not in the range. Counting from the range would turn all three of its triangles
         // over.
         s.m_Info.m_Ranges[vDrawableSemantic::eFace] = {{0, 3, 0}, {1, 5, 0}};
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT", "UNSIGNED_SHORT"},
     {},
     {},
     false},
    {"an unbatched line list, whose ranges hold two segments and one",
     [](Sketch& s) {
         Indexed(s, 6, {0, 1, 2, 3, 4, 5}, vTopology::eLines).m_Semantic = vDrawableSemantic::eEdge;
         // Four indices are two segments and the remaining two are one, so neither range cuts a
         // segment apart.
         s.m_Info.m_Ranges[vDrawableSemantic::eEdge] = {{0, 4, 0}, {4, 2, 0}};
     },
     {.m_Segments = Segments({{0, 1}, {2, 3}, {4, 5}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT"},
     {},
     {},
     false},
    {"an unbatched edge without ranges beside faces with them",
     [](Sketch& s) {
         Indexed(s, 4, {0, 1, 2, 2, 1, 3}, vTopology::eTriangles);
         s.m_Info.m_Ranges[vDrawableSemantic::eFace] = {{0, 3, 0}, {3, 3, 0}};
         // Ranges are kept by semantic and eSharpEdge has none, so the edge is drawn whole: its
         // two indices, 0 and 1, give one segment.
         vDrawElement& edge = s.Draw(0);
         edge.m_Count = 2;
         edge.m_Topology = vTopology::eLineStrip;
         edge.m_Semantic = vDrawableSemantic::eSharpEdge;
     },
     {.m_Triangles = Triangles({{0, 1, 2}, {2, 1, 3}}), .m_Segments = Segments({{0, 1}})},
     {"POSITION3"},
     {"1"},
     {"UNSIGNED_SHORT"},
     {},
     {},
     false},
};

class DrawnGeometry : public testing::TestWithParam<Trip> {};

TEST_P(DrawnGeometry, ComesBackAsItWasDrawn) {
    const Trip& trip = GetParam();
    const bool hasLayouts = trip.m_Version >= 3.0f;
    for (const Case& test : kCases) {
        if (test.m_Compresses && hasLayouts) continue;
        SCOPED_TRACE(test.m_Name);
        const Ref<VEKRep> rep = VEKSurfacicRep::CreateRep();
        ScriptedDrawable::On(*rep, {test.m_Script});
        VEK4QVRExportSettings settings;
        settings.m_Version = trip.m_Version;
        settings.m_Batch = test.m_IsBatched;
        settings.m_PositionCompression = settings.m_NormalCompression = test.m_Compresses;

        CheckCapture reports;
        std::unique_ptr<VEKExportTo4QVR> writer;
        std::unique_ptr<VEK4QVRReader> reader;
        {
            // The road is in force only while the object is constructed, and both scopes are
            // closed before Export and Open run. Writer and reader therefore have to settle on
            // their road in their constructors, which is what lets one test mix two roads.
            const ScopedRoad road(trip.m_Writer);
            writer = std::make_unique<VEKExportTo4QVR>();
        }
        {
            const ScopedRoad road(trip.m_Reader);
            reader = std::make_unique<VEK4QVRReader>();
        }
        char* packed = nullptr;
        unsigned size = 0;
        ASSERT_EQ(writer->Export(*rep, nullptr, settings, packed, size), kStatusOk);
        // Export hands over an array that the caller deletes. The owner lives to the end of the
        // iteration, as Unpack and Open still read the bytes.
        const std::unique_ptr<char[]> owner(packed);
        const std::vector<std::string>& writerReports =
            hasLayouts || test.m_OldWriterReports.empty() ? test.m_WriterReports : test.m_OldWriterReports;
        EXPECT_EQ(Described(reports), writerReports);
        // Empties the capture, so that the comparison at the end sees the reader's reports alone.
        reports.Take();

        const Exported document = Unpack({packed, size});
        const std::vector<std::string> attributes = AttributeNames(document);
        EXPECT_EQ(attributes, hasLayouts ? test.m_Attributes : test.m_OldAttributes);
        EXPECT_EQ(IndexFormats(document), test.m_IndexFormats);

        VEKRep* read = nullptr;
        ASSERT_TRUE(reader->Open(packed, size, read));
        const Ref<VEKRep> arrived = AdoptRef(read);
        Drawn drawn;
        Collect(*arrived, drawn);
        EXPECT_THAT(drawn.m_Triangles, ElementsAreArray(test.m_Expected.m_Triangles));
        EXPECT_THAT(drawn.m_Normals, ElementsAreArray(test.m_Expected.m_Normals));
        EXPECT_THAT(drawn.m_Segments, ElementsAreArray(test.m_Expected.m_Segments));

        // Colours are kept in the document, and no reader draws them.
        const bool hasColor = std::count(attributes.begin(), attributes.end(), "16") > 0;
        // Before 3.0 the colours lie in a vertex buffer of their own, in which the streamer-based
        // reader finds nothing to draw. The case with four-byte colours, "1" and "16", thus
        // expects one more report there, after those of its own.
        const bool saysColorIsUndrawn = !hasLayouts && hasColor && trip.m_Reader == Road::eStreamer;
        std::vector<std::string> readerReports = test.m_ReaderReports;
        if (saysColorIsUndrawn) readerReports.push_back(kColorUndrawn);
        EXPECT_EQ(Described(reports), readerReports);
    }
}

// Each pair of roads and version is one test; the name of the case inside it comes from
// SCOPED_TRACE.
INSTANTIATE_TEST_SUITE_P(Trips, DrawnGeometry, testing::ValuesIn(ListRoadPairs({2.3f, 3.0f, 3.1f, 3.2f})),
                         testing::PrintToStringParamName());

}  // namespace
