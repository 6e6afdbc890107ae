/*
 * Exports small meshes and scripted drawables and checks the JSON, the bytes of the buffers and
 * the reports that come out. Most tests build a scene, pass it to ExportScene and read the result
 * through Exported; those that expect a failure call the writer directly. The GeometryExport tests
 * run on both roads, and ByRoad states an expectation where the two differ. Settings of version
 * 2.3 are used to cover the older layout of the document.
 */
#include <gmock/gmock.h>

#include "VEK4QVRReader.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "support/CheckCapture.h"
#include "support/Road.h"
#include "support/TestImages.h"
#include "writer/Exported.h"
#include "writer/ScriptedDrawable.h"
#include "writer/streamer/Vis4QVRSerializer.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Stream = vIDrawInfoStream;
using Pool = vMaterialCode::Pool;

class GeometryExport : public RoadTest {
protected:
    // A report left over fails the test. One that expects reports has to take them itself, and
    // looking at them through Messages is therefore followed by Take.
    void TearDown() override { EXPECT_THAT(m_Reports.Take(), IsEmpty()); }

    CheckCapture m_Reports;
};

std::vector<std::string> Column(const VisJSONValue& entries, const char* key) {
    std::vector<std::string> values;
    // An entry without the key gives an empty string and a number gives its digits, so the column
    // keeps one value per entry and positions still match indices.
    for (const VisJSONValue& entry : entries.Elements()) values.push_back(entry[key].AsString());
    return values;
}

std::vector<std::string> IndexFormats(const Exported& document) {
    std::vector<std::string> formats = Column(document["buffers"], "format");
    // Only index buffers have a "format", so what remains is one name per index buffer, in the
    // order of writing.
    std::erase(formats, "");
    return formats;
}

Ref<VEKSurfacicRep> MakeSquareWithEdge() {
    const auto mesh = MakeMesh(GridData());
    mesh->AddLineGP(VEKLineType::eSharpEdge, MakeLine({0, 0, 0, 1, 0, 0}));
    return mesh;
}

TEST_P(GeometryExport, WritesAMeshWithAnEdge) {
    const Exported document = ExportScene(*MakeSquareWithEdge());

    EXPECT_EQ(document["geometries"], ParseJson(R"([
        {"vertexBuffers": [0, 1, 2], "indexBuffer": 3, "vertexLayout": 0, "drawingGroups": [
            {"start": 0, "count": 6, "mode": "TRIANGLES", "primitives": 6, "graphicAttributes": 0,
             "geometricType": "FACE"}]},
        {"vertexBuffers": [4], "indexBuffer": 5, "vertexLayout": 1, "drawingGroups": [
            {"start": 0, "count": 2, "mode": "LINES", "primitives": 7, "graphicAttributes": 1,
             "geometricType": "SHARP_EDGE"}]}])"));
    EXPECT_EQ(document["vertexLayouts"], ParseJson(R"([
        [[{"attribute": "POSITION", "format": "FLOAT", "dimension": 3}],
         [{"attribute": "NORMAL", "format": "FLOAT", "dimension": 3}],
         [{"attribute": "TEX_COORD_0", "format": "FLOAT", "dimension": 3}]],
        [[{"attribute": "POSITION", "format": "FLOAT", "dimension": 3}]]])"));
    // Streams of one kind share a binary. Four positions of 12 bytes fill the first 48 bytes of
    // binary 0 and the edge's two follow at 48, which makes 72. The index binary holds six 16-bit
    // indices and then two, 12 + 4 = 16 bytes.
    EXPECT_EQ(document["buffers"], ParseJson(R"([
        {"binary": 0, "byteOffset": 0, "byteLength": 48},
        {"binary": 1, "byteOffset": 0, "byteLength": 48},
        {"binary": 2, "byteOffset": 0, "byteLength": 48},
        {"binary": 3, "byteOffset": 0, "byteLength": 12, "format": "UNSIGNED_SHORT"},
        {"binary": 0, "byteOffset": 48, "byteLength": 24},
        {"binary": 3, "byteOffset": 12, "byteLength": 4, "format": "UNSIGNED_SHORT"},
        {"binary": 4, "byteOffset": 0, "byteLength": 16},
        {"binary": 4, "byteOffset": 16, "byteLength": 16}])"));
    EXPECT_EQ(document["binaries"], ParseJson(R"([
        {"byteLength": 72, "uri": "VertexData_0.bin"},
        {"byteLength": 48, "uri": "VertexData_1.bin"},
        {"byteLength": 48, "uri": "VertexData_2.bin"},
        {"byteLength": 16, "uri": "IndexData_0.bin"},
        {"byteLength": 32, "uri": "PrimitiveData_0.bin"}])"));
    for (const VisJSONValue& binary : document["binaries"].Elements())
        EXPECT_THAT(binary.GetMemberNames(), ElementsAre("byteLength", "uri"));
    EXPECT_THAT(Column(document["materials"], "type"), ElementsAre("Phong", "LineBasic"));

    EXPECT_THAT(document.Buffer<float>(0), ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0));
    EXPECT_THAT(document.Buffer<float>(1), ElementsAre(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1));
    EXPECT_THAT(document.Buffer<float>(2), ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0));
    EXPECT_THAT(document.Buffer<std::uint16_t>(3), ElementsAre(0, 1, 3, 0, 3, 2));
    EXPECT_THAT(document.Buffer<float>(4), ElementsAre(0, 0, 0, 1, 0, 0));
    // A primitive record is four 32-bit numbers, of which the last two are the first index and the
    // number of indices: here six from 0.
    EXPECT_THAT(document.Buffer<std::uint32_t>(6), ElementsAre(0, 0, 0, 6));
    EXPECT_THAT(document.Buffer<std::uint32_t>(7), ElementsAre(0, 0, 0, 2));
}

TEST_P(GeometryExport, DescribesBuffersInPlaceBeforeVersion3) {
    MeshData data = GridData();
    data.m_SecondTexCoords = data.m_Tangents = data.m_Binormals = {1};
    const auto mesh = MakeMesh(data);
    mesh->AddLineGP(VEKLineType::eWireEdge, MakeLine({0, 0, 0, 1, 0, 0}));
    const Exported document = ExportScene(*mesh, SettingsOfVersion(2.3f));

    // Buffers 0 to 5 are the vertex streams of the faces, 6 their indices, 7 and 8 the positions
    // and indices of the line, 9 and 10 the primitives. Each vertex stream names its attribute by
    // a bit, and the order of writing is not that of the bits.
    EXPECT_THAT(Column(document["buffers"], "attributes"),
                ElementsAre("1", "2", "32", "64", "4", "8", "", "1", "", "", ""));
    EXPECT_EQ(document["buffers"][9]["geometricType"], "FACE");
    EXPECT_EQ(document["buffers"][10]["geometricType"], "WIRE_EDGE");
    EXPECT_THAT(IndexFormats(document), ElementsAre("UNSIGNED_SHORT", "UNSIGNED_SHORT"));
    // Below version 3 the buffers themselves carry what the layouts and the drawing groups say
    // later.
    EXPECT_TRUE(!document["vertexLayouts"]);
    EXPECT_TRUE(!document["geometries"][0]["vertexLayout"]);
    EXPECT_TRUE(!document["geometries"][0]["drawingGroups"][0]["geometricType"]);
}

TEST(StreamerBufferViews, SayWhatTheirKindAndTheVersionNeed) {
    using namespace VEK4QVRStructs;
    using Expressions = std::vector<std::string>;
    // The meaning of the format number depends on the kind: attribute bits for vertices, a width
    // for indices, a geometric type for primitives. Type 15 is the last with a name, so 16 is
    // reported and gets no key. The final column lists the reports expected.
    const std::tuple<float, BufferKind, int, std::string, Expressions> cases[] = {
        {2.3f, eVertexData, 5, R"(, "attributes": 5)", {}},
        {3.0f, eVertexData, 5, "", {}},
        {2.3f, eIndexData, 0, R"(, "format": "UNSIGNED_BYTE")", {}},
        {3.2f, eIndexData, 2, R"(, "format": "UNSIGNED_INT")", {}},
        {3.0f, eIndexData, 3, R"(, "format": "UNSIGNED_SHORT")", {}},
        {2.3f, ePrimitiveData, 3, R"(, "geometricType": "UNKNOWN")", {}},
        {2.3f, ePrimitiveData, 15, R"(, "geometricType": "ISOPARAMETRIC")", {}},
        {2.3f, ePrimitiveData, 16, "", {"0", "!!value"}},
        {3.1f, ePrimitiveData, 4, "", {}},
        {2.3f, eImageData, 0, "", {"0"}}};
    CheckCapture checks;
    for (const auto& [version, kind, format, keys, reports] : cases) {
        const auto serializer = Vis4QVRSerializer::Create(SettingsOfVersion(version));
        serializer->SetStreamer(Vis4QVRStreamer::Create(Version(version)));
        // Occupies index 0, so that the 1 returned for the next buffer shows that the result is
        // the buffer's index.
        serializer->WriteBuffer({0, 1, 0});
        // An offset of 5,000,000,000 does not fit in 32 bits and would come out changed if it were
        // narrowed on the way.
        EXPECT_EQ(serializer->WriteBuffer({5000000000, 12, 2, kind, format}), 1);
        EXPECT_EQ(serializer->GetRoot()["buffers"][1],
                  ParseJson(R"({"binary": 2, "byteOffset": 5000000000, "byteLength": 12)" + keys + "}"))
            << version << " " << kind << " " << format;
        // Taking the reports in each round keeps those of one case out of the next.
        EXPECT_EQ(checks.Take(), reports) << version << " " << kind << " " << format;
    }
}

TEST_P(GeometryExport, CompressesPositionsAndNormals) {
    const ScopedEnv announce("_4QVR_QUANTIZATION", "1");
    VEK4QVRExportSettings settings;
    settings.m_PositionCompression = settings.m_NormalCompression = true;
    const auto mesh = MakeMesh(
        {.m_Positions = {-100, 0, 0, 100, 0, 0}, .m_Indices = {0, 1, 0}, .m_Normals = {0, 0, 1, 1, 0, 0}});
    const Exported document = ExportScene(*mesh, settings);

    const VisJSONValue& geometry = document["geometries"][0];
    // The box is a cube although the points differ in x alone, and it is wider than their reach of
    // 100, so neither point falls on its border.
    EXPECT_EQ(geometry["boundingBox"], ParseJson(R"({"min": [-101, -101, -101], "max": [101, 101, 101]})"));
    EXPECT_EQ(geometry["positionCompression"], "BBOX_QUANTIZATION_16_16_16");
    EXPECT_EQ(geometry["normalCompression"], "OCT_24");
    EXPECT_EQ(document["vertexLayouts"][0][0][0]["format"], "UNSIGNED_SHORT");
    EXPECT_EQ(document["vertexLayouts"][0][1][0]["format"], "UNSIGNED_BYTE");
    // 100 is 32,443 steps of 202 / 65,535 from the middle.
    EXPECT_THAT(document.Buffer<std::uint16_t>(0), ElementsAre(325, 32768, 32768, 65211, 32768, 32768));
    // Each normal takes three bytes, and the second follows the first without padding.
    EXPECT_THAT(document.Buffer<std::uint8_t>(1), ElementsAre(0x80, 0x08, 0x00, 0xFF, 0xF8, 0x00));
}

TEST_P(GeometryExport, ListsEachFaceOnlyWhenUnbatched) {
    const auto square = MakeVertexBuffer(GridData());
    const auto mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(square, {0, 1, 2}));
    mesh->AddGP(MakeFace(square, {1, 2, 3, 3, 2, 1}));
    mesh->AddGP(MakeFace(square, {0, 2, 3}), Colored(1, 1, 1));
    mesh->AddGP(MakeFace(MakeVertexBuffer(TriangleData()), {0, 1, 2, 2, 1, 0}));
    const auto primitives = [&](bool batch) {
        VEK4QVRExportSettings settings;
        settings.m_Batch = batch;
        const Exported document = ExportScene(*MakeBag({MakeMesh(), mesh}), settings);
        std::vector<std::vector<std::uint32_t>> records;
        // Geometry 0 belongs to the mesh placed first in the bag. It makes the records of the
        // others show that they count from the start of their own geometry's indices, not of the
        // whole binary.
        for (const int geometry : {1, 2}) {
            for (const VisJSONValue& group : document["geometries"][geometry]["drawingGroups"].Elements()) {
                records.push_back(document.Buffer<std::uint32_t>(group["primitives"]));
            }
        }
        return records;
    };
    // Batched, the first two faces merge into one record of 3 + 6 = 9 indices. The coloured face
    // has other attributes and gets its own group from index 9, and the face on another vertex
    // buffer starts a new geometry at 0.
    EXPECT_THAT(primitives(true),
                ElementsAre(ElementsAre(0, 0, 0, 9), ElementsAre(0, 0, 9, 3), ElementsAre(0, 0, 0, 6)));
    // Unbatched, the two faces still share a drawing group, but each keeps its record: three
    // indices from 0 and six from 3.
    EXPECT_THAT(primitives(false), ElementsAre(ElementsAre(0, 0, 0, 3, 0, 0, 3, 6), ElementsAre(0, 0, 9, 3),
                                               ElementsAre(0, 0, 0, 6)));
}

TEST_P(GeometryExport, CountsTheVerticesOfEveryArrangement) {
    const auto position = [](std::size_t offset, std::size_t stride) {
        return Stream::Component{Stream::ePosition, Stream::eDouble, 3, offset, stride};
    };
    const auto normal = [](std::size_t offset, std::size_t stride) {
        return Stream::Component{Stream::eNormal, Stream::eDouble, 3, offset, stride};
    };
    // The vertex count has to come from offsets and strides together. The first two cases
    // interleave two vertices, in either order of components. In the third, positions and normals
    // are blocks of their own: 96 bytes by a stride of 24 would suggest four vertices, but the
    // normals begin at 48, so there are two. The last is such a pair of blocks with a single
    // vertex, where the offset of the normals equals the stride.
    const struct {
        std::vector<double> m_Values;
        std::vector<Stream::Component> m_Components;
        std::vector<float> m_Positions, m_Normals;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {position(0, 48), normal(24, 48)},
         {1, 2, 3, 7, 8, 9},
         {4, 5, 6, 10, 11, 12}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {position(24, 48), normal(0, 48)},
         {4, 5, 6, 10, 11, 12},
         {1, 2, 3, 7, 8, 9}},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         {position(0, 24), normal(48, 24)},
         {1, 2, 3, 4, 5, 6},
         {7, 8, 9, 10, 11, 12}},
        {{1, 2, 3, 4, 5, 6}, {position(0, 24), normal(24, 24)}, {1, 2, 3}, {4, 5, 6}},
    };
    for (const auto& test : cases) {
        const Exported document = ExportScene(*MakeSketched(
            [&](Sketch& sketch) { sketch.Add(sketch.Vertices(test.m_Values, test.m_Components), nullptr); }));
        EXPECT_EQ(document.Buffer<float>(0), test.m_Positions);
        EXPECT_EQ(document.Buffer<float>(1), test.m_Normals);
        EXPECT_TRUE(!document["geometries"][0]["indexBuffer"]);
    }
}

TEST_P(GeometryExport, WritesColoursAsFloatsAndLeavesOutWhatItCannotName) {
    // Each vertex: a position, an RGBA colour of bytes, coordinates that a vertex stream has no name for, and
    // a normal of integers.
    std::vector<std::uint8_t> vertex(32);
    const float position[] = {1, 2, 3};
    std::memcpy(vertex.data(), position, sizeof position);
    const std::uint8_t color[] = {255, 0, 51, 128};
    std::memcpy(vertex.data() + 12, color, sizeof color);
    const auto rep = MakeSketched([&](Sketch& sketch) {
        sketch.Add(sketch.Vertices(vertex, {{Stream::ePosition, Stream::eFloat, 3, 0, 32},
                                            {Stream::eColor, Stream::eUChar, 4, 12, 32},
                                            {Stream::eTexCoord, Stream::eFloat, 2, 16, 32},
                                            {Stream::eNormal, Stream::eUShort, 3, 24, 32}}),
                   nullptr);
    });
    const std::vector<std::string> leftOut{
        "A vertex component of a kind that the format has no name for is left out",
        "A vertex component whose values are integers is left out"};

    const Exported early = ExportScene(*rep, SettingsOfVersion(2.3f));
    EXPECT_THAT(Column(early["buffers"], "attributes"), ElementsAre("1", "16", ""));
    // Below version 3 a colour has three values and the alpha is dropped; version 3.0 writes all
    // four. 51 / 255 is 0.2.
    EXPECT_THAT(early.Buffer<float>(1), ElementsAre(1, 0, 0.2f));
    EXPECT_EQ(m_Reports.Messages(), leftOut);
    // The second export makes the same two reports, so the first ones must be gone before it.
    m_Reports.Take();

    const Exported later = ExportScene(*rep, SettingsOfVersion(3.0f));
    EXPECT_EQ(later["vertexLayouts"], ParseJson(R"([[
        [{"attribute": "POSITION", "format": "FLOAT", "dimension": 3}],
        [{"attribute": "COLOR", "format": "FLOAT", "dimension": 4}]]])"));
    EXPECT_THAT(later.Buffer<float>(1), ElementsAre(1, 0, 0.2f, 128 / 255.0f));
    EXPECT_EQ(later["geometries"][0]["vertexBuffers"], ParseJson("[0, 1]"));
    EXPECT_EQ(m_Reports.Messages(), leftOut);
    m_Reports.Take();
}

TEST_P(GeometryExport, WritesNothingOfAMeshWhosePositionsAreLeftOut) {
    const auto integers = MakeSketched([](Sketch& sketch) {
        // Integer positions are left out, and without positions the float normals and the indices
        // beside them are of no use, so none of this mesh reaches the document.
        sketch.Add(sketch.Vertices<float>({1, 2, 3, 0, 0, 1}, {{Stream::ePosition, Stream::eUInt, 3, 0, 24},
                                                               {Stream::eNormal, Stream::eFloat, 3, 12, 24}}),
                   sketch.Indices({0, 0, 0}));
    });
    const Exported document = ExportScene(*MakeBag({integers, MakeMesh()}), SettingsOfVersion(2.3f));
    // The positions and indices of the other mesh alone.
    EXPECT_THAT(Column(document["buffers"], "attributes"), ElementsAre("1", "", ""));
    EXPECT_EQ(document["geometries"].Size(), 1u);
    EXPECT_THAT(m_Reports.Messages(),
                ElementsAre("A vertex component whose values are integers is left out"));
    m_Reports.Take();
}

TEST_P(GeometryExport, WritesFloatsBelowVersion3WhateverTheCompression) {
    const ScopedEnv announce("_4QVR_QUANTIZATION", "1");
    VEK4QVRExportSettings settings = SettingsOfVersion(2.3f);
    settings.m_PositionCompression = settings.m_NormalCompression = true;
    const auto mesh = MakeMesh(
        {.m_Positions = {-100, 0, 0, 100, 0, 0}, .m_Indices = {0, 1, 0}, .m_Normals = {0, 0, 1, 1, 0, 0}});
    // Two meshes ask for compression that the version lacks, yet the message is expected once for
    // the document.
    const Exported document = ExportScene(*MakeBag({mesh, MakeMesh()}), settings);

    EXPECT_THAT(Column(document["buffers"], "attributes"), ElementsAre("1", "2", "", "", "1", "", ""));
    EXPECT_THAT(document.Buffer<float>(0), ElementsAre(-100, 0, 0, 100, 0, 0));
    EXPECT_THAT(document.Buffer<float>(1), ElementsAre(0, 0, 1, 1, 0, 0));
    const VisJSONValue& geometry = document["geometries"][0];
    EXPECT_EQ(geometry["positionCompression"], "NONE");
    EXPECT_EQ(geometry["normalCompression"], "NONE");
    EXPECT_TRUE(!geometry["boundingBox"]);
    EXPECT_THAT(
        m_Reports.Messages(),
        ElementsAre("Compressed positions and normals need version 3.0; the vertices are written as floats"));
    m_Reports.Take();
}

TEST_P(GeometryExport, ChoosesTheIndexWidthWithoutCuttingAnIndex) {
    const Exported document = ExportScene(*MakeBag({
        MakeSketched([](Sketch& s) {
            s.Add(s.Points(), s.Indices<std::uint8_t>({0, 1, 255}));
        }),
        MakeSketched([](Sketch& s) {
            // 65535 points have 65534 as their highest index, so 16 bits are enough, and the
            // 32-bit restart marker becomes 65535.
            s.Add(s.Points(65535), s.Indices({0, 65534, 0xFFFFFFFF}));
        }),
        MakeSketched([](Sketch& s) {
            // Here 65535 names the last of 65536 vertices. At 16 bits it would be read as the
            // restart marker, so the indices are widened although their source is 16 bits wide.
            s.Add(s.Points(65536), s.Indices<std::uint16_t>({0, 1, 65535}));
        }),
        MakeSketched([](Sketch& s) {
            // The width follows the index values too: 65536 needs 32 bits however few points the
            // stream has.
            s.Add(s.Points(), s.Indices({0, 1, 65536}));
        }),
    }));
    const auto indexBuffer = [&](int geometry) { return document["geometries"][geometry]["indexBuffer"]; };
    EXPECT_THAT(IndexFormats(document),
                ElementsAre("UNSIGNED_SHORT", "UNSIGNED_SHORT", "UNSIGNED_INT", "UNSIGNED_INT"));
    EXPECT_THAT(document.Buffer<std::uint16_t>(indexBuffer(0)), ElementsAre(0, 1, 255));
    EXPECT_THAT(document.Buffer<std::uint16_t>(indexBuffer(1)), ElementsAre(0, 65534, 65535));
    EXPECT_THAT(document.Buffer<std::uint32_t>(indexBuffer(2)), ElementsAre(0, 1, 65535));
    EXPECT_THAT(document.Buffer<std::uint32_t>(indexBuffer(3)), ElementsAre(0, 1, 65536));
}

TEST_P(GeometryExport, WidensTheIndicesOfARepWithALargeStream) {
    const auto rep = VEKSurfacicRep::CreateRep();
    const auto large = [](Sketch& sketch) { sketch.Add(sketch.Points(65536), sketch.Indices()); };
    ScriptedDrawable::On(*rep, {&Sketch::AddTriangle, large, &Sketch::AddTriangle});
    // The triangle after the large stream gets wide indices on both roads. The one before it
    // differs: on one road the large stream widens it as well, on the other it keeps 16 bits.
    EXPECT_THAT(IndexFormats(ExportScene(*rep)),
                ElementsAre(ByRoad("UNSIGNED_INT", "UNSIGNED_SHORT"), "UNSIGNED_INT", "UNSIGNED_INT"));
}

TEST_P(GeometryExport, WritesASharedStreamOnce) {
    // A geometry is a pair of a vertex and an index stream. The first pair takes buffers 0 and 1,
    // the second adds vertices as 2 and reuses 1, and the third reuses 0 and adds indices as 3.
    // Drawing the first pair again in the next draw list adds a drawing group to geometry 0, not a
    // fourth geometry.
    const Exported document = ExportScene(*MakeSketched([](Sketch& sketch) {
        const auto vertices = sketch.Points();
        const auto indices = sketch.Indices();
        sketch.Add(vertices, indices);
        sketch.Add(sketch.Points(), indices);
        sketch.Add(vertices, sketch.Indices());
        sketch.m_Info.m_DrawLists.emplace_back();  // A second level of detail.
        sketch.Add(vertices, indices);
    }));
    const VisJSONValue& geometries = document["geometries"];
    EXPECT_THAT(Column(geometries, "indexBuffer"), ElementsAre("1", "1", "3"));
    EXPECT_EQ(geometries[1]["vertexBuffers"], ParseJson("[2]"));
    EXPECT_EQ(geometries[2]["vertexBuffers"], ParseJson("[0]"));
    EXPECT_EQ(geometries[0]["drawingGroups"].Size(), 2u);
    EXPECT_EQ(document["vertexLayouts"].Size(), 1u);
}

TEST_P(GeometryExport, GivesASharedStreamTheBoxThatItWasQuantizedIn) {
    const ScopedEnv announce("_4QVR_QUANTIZATION", "1");
    VEK4QVRExportSettings settings;
    settings.m_PositionCompression = true;
    Ref<Stream> shared;
    const auto script = [&](Sketch& sketch) {
        // Both drawables run this script, so the stream is made by the first and drawn again by
        // the second.
        if (!shared) shared = sketch.Points();
        sketch.Add(shared, sketch.Indices());
    };
    const auto rep = VEKSurfacicRep::CreateRep();
    auto& placements = ScriptedDrawable::On(*rep, {script, script}).m_Placements;
    // The spheres call for different boxes, but the stream is quantized once, in the box of the
    // first. The second geometry has to state that same box, or its positions would decode to the
    // wrong places.
    placements[0].m_Sphere = {{0, 0, 0}, 100};
    placements[1].m_Sphere = {{50, 0, 0}, 200};

    const Exported document = ExportScene(*rep, settings);
    EXPECT_EQ(document["geometries"][1]["vertexBuffers"], ParseJson("[0]"));
    EXPECT_EQ(document["geometries"][1]["boundingBox"]["max"], ParseJson("[101, 101, 101]"));
}

TEST_P(GeometryExport, FailsWhenABufferWouldTakeFourGiB) {
    // Positions that overlap, one byte apart, are the smallest stream that encodes to so much.
    const auto huge = MakeSketched([](Sketch& sketch) {
        // 357,913,942 vertices at 12 bytes each make 4,294,967,304 bytes, just above UINT32_MAX.
        // With a stride of one byte the source needs only a byte per vertex, plus 11 for the rest
        // of the last position.
        constexpr std::size_t kVertexCount = UINT32_MAX / 12 + 1;
        constexpr std::size_t kLastPositionEnd = 11;
        sketch.Add(sketch.Unfilled(
                       {kVertexCount + kLastPositionEnd, {{Stream::ePosition, Stream::eFloat, 3, 0, 1}}}),
                   nullptr);
    });
    char* packed = nullptr;
    unsigned size = 0;
    EXPECT_EQ(VEKExportTo4QVR().Export(*MakeBag({huge, MakeMesh()}), nullptr, {}, packed, size),
              kStatusFailed);
    // A failed export hands out no memory, so there is nothing to release here.
    EXPECT_EQ(packed, nullptr);
    EXPECT_THAT(m_Reports.Take(), ElementsAre("ioBuffer.m_Size <= UINT32_MAX"));
}

TEST_P(GeometryExport, FailsBeforeWorkingOutStripsThatWouldTakeFourGiB) {
    // A strip of a million indices becomes nearly three million of its own; 716 strips over the same ones
    // take 4 GiB even at 16 bits, which must be found before any of that memory is taken.
    constexpr std::uint32_t kIndexCount = 1'000'000;
    // A strip of 1,000,000 indices makes 999,998 triangles, or 5,999,988 bytes at 16 bits. 720 of
    // them come to 4,319,991,360 bytes, a little over 4 GiB.
    constexpr int kStripCount = 720;
    const auto strips = MakeSketched([](Sketch& sketch) {
        std::vector<std::uint8_t> indices(kIndexCount);
        // Indices that repeat 0, 1, 2 need three points only and leave no triangle with two equal
        // corners.
        for (std::uint32_t at = 0; at < kIndexCount; ++at) indices[at] = static_cast<std::uint8_t>(at % 3);
        sketch.Add(sketch.Points(3), sketch.Indices(indices));
        // Starts at 1 because Add has already made the first draw element.
        for (int strip = 1; strip < kStripCount; ++strip) sketch.Draw(0);
        for (vDrawElement& element : sketch.m_Info.m_DrawLists.back()) {
            element.m_Count = kIndexCount;
            element.m_Topology = vTopology::eTriangleStrip;
        }
    });
    char* packed = nullptr;
    unsigned size = 0;
    EXPECT_EQ(VEKExportTo4QVR().Export(*strips, nullptr, {}, packed, size), kStatusFailed);
    EXPECT_EQ(packed, nullptr);
    EXPECT_THAT(
        m_Reports.Messages(),
        ElementsAre(
            "The triangles and segments that strips, fans and loops become would take 4 GiB or more"));
    m_Reports.Take();
}

TEST_P(GeometryExport, WritesNoPointsAndNothingWithoutVertices) {
    const Exported document = ExportScene(*MakeSketched([](Sketch& sketch) {
        sketch.Add(sketch.Points(0), sketch.Indices());
        sketch.AddTriangle().m_Topology = vTopology::ePoints;
        sketch.AddTriangle();
        // Draws the third assembly with each topology value in turn. With the draw that
        // AddTriangle made there are ten, of which seven give drawing groups: four in the first
        // geometry and three in the second.
        for (int topology = 0; topology <= 8; ++topology)
            sketch.Draw(2).m_Topology = static_cast<vTopology>(topology);
    }));
    // The strip, the fan and the loop draw indices of their own, which make a second geometry.
    EXPECT_EQ(document["nodes"][0]["geometries"], ParseJson("[0, 1]"));
    EXPECT_EQ(document["geometries"][0]["vertexBuffers"], ParseJson("[2]"));
    EXPECT_THAT(Column(document["geometries"][0]["drawingGroups"], "mode"),
                ElementsAre("TRIANGLES", "LINES", "LINES", "TRIANGLES"));
    EXPECT_EQ(document["geometries"][1]["vertexBuffers"], ParseJson("[2]"));
    EXPECT_THAT(Column(document["geometries"][1]["drawingGroups"], "mode"),
                ElementsAre("TRIANGLES", "TRIANGLES", "LINES"));
    // From the indices 0, 1, 2 the strip and the fan each make one triangle, and the loop makes
    // three segments, the last one closing it from 2 to 0.
    EXPECT_THAT(document.Buffer<std::uint16_t>(document["geometries"][1]["indexBuffer"]),
                ElementsAre(0, 1, 2, 0, 1, 2, 0, 1, 2, 0));
}

TEST_P(GeometryExport, ReportsAndSkipsWhatADrawableGotWrong) {
    const Exported document = ExportScene(*MakeSketched([](Sketch& sketch) {
        const Stream::Component position{Stream::ePosition, Stream::eFloat, 3, 0, 12};
        // An assembly with nothing in it is drawn first, then one that does not exist, then one
        // without vertices. The last has a repeated position component, no indices and a material
        // index beyond its pool. That one is still written, without "graphicAttributes" and
        // "indexBuffer".
        sketch.m_Info.m_Assemblies.emplace_back();
        sketch.Draw(0);
        sketch.Draw(9);
        sketch.Add(nullptr, nullptr);
        sketch.Add(sketch.Vertices<float>({1, 2, 3}, {position, position}), sketch.Indices<std::uint16_t>({}))
            .m_Material = {Pool::eMaterial, 5};
    }));
    EXPECT_THAT(
        m_Reports.Take(),
        ElementsAre("assemblyItf", "assemblyItf->GetVertexStream()",
                    ByRoad("(presentAttribs & GetFlag(ePosition)) == 0",
                           "(presentAttribs & VEK4QVRStructs::GetFlagS(VEK4QVRStructs::ePosition)) == 0"),
                    "myIBO->m_SplitBuffers.size() >= 1", "ass", "ass", "iterRAss != m_AssToReal.end()",
                    "index < pool.size()"));
    EXPECT_EQ(document["geometries"],
              ParseJson(R"([{"vertexBuffers": [0, 1], "vertexLayout": 0, "drawingGroups": [
        {"start": 0, "count": 3, "mode": "TRIANGLES", "primitives": 2, "geometricType": "FACE"}]}])"));
}

TEST_P(GeometryExport, TakesTheLightMapsCoordinatesAsTheSecondSet) {
    const auto vertices = MakeVertexBuffer(TriangleData());
    VEKVizVertexBufferEditHelper editor;
    editor.Reset(vertices);
    // Each set holds a single value throughout, so the first number of a written buffer tells
    // which set it came from.
    for (const auto& [name, value] : {std::pair("baked", 1.0f), std::pair("detail", 2.0f)}) {
        const auto set = VEKVisTextureCoordinateSet::Build(3, 1, std::vector(3, value));
        set->SetIdentifier(name);
        editor.AddTextureCoordinateSet(set);
    }
    const auto lit = VEKSurfacicRep::CreateRep(), plain = VEKSurfacicRep::CreateRep();
    for (const auto& mesh : {lit, plain}) mesh->AddGP(MakeFace(vertices, {0, 1, 2}));

    VEKMaterialApplication lightMap;
    VEKMaterialApplicationOperations::SetChannelTexture(lightMap, VisUVSlot::eLightMap, MakeTexture());
    VEKMaterialApplicationOperations::SetExplicitMapping(lightMap, VisUVSlot::eLightMap, "baked");
    const auto room = MakeBag({lit});
    // The light map is applied to the bag, so `lit` gets it from its parent while `plain` stays
    // outside its reach.
    room->AddMaterialApplication(lightMap);
    const Exported document = ExportScene(*MakeBag({room, plain}));

    EXPECT_EQ(document["nodes"][0]["lightmaps"], ParseJson("[0]"));
    EXPECT_TRUE(!document["nodes"][2]["lightmaps"]);
    EXPECT_EQ(document["vertexLayouts"][0][1][0]["attribute"], "TEX_COORD_1");
    EXPECT_EQ(document.Buffer<float>(document["geometries"][0]["vertexBuffers"][1]).at(0), 1);
    // Both meshes draw the same vertex buffer but need different sets. Sharing a written stream by
    // its source alone would give one of them the wrong coordinates.
    EXPECT_EQ(document.Buffer<float>(document["geometries"][1]["vertexBuffers"][1]).at(0), 2);
}

TEST_P(GeometryExport, WritesAgainWhatTheReaderMade) {
    MeshData data = GridData();
    data.m_SecondTexCoords = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto mesh = MakeMesh(data);
    mesh->AddLineGP(VEKLineType::eSharpEdge, MakeLine({0, 0, 0, 1, 0, 0}));
    mesh->AddLineGP(VEKLineType::eSmoothEdge, MakeLine({2, 0, 0, 3, 0, 0, 4, 0, 0}));
    VEKMaterialApplication lit(MakeRef<VEKGraphicMaterial>().Get());
    VEKMaterialApplicationOperations::SetChannelTexture(lit, VisUVSlot::eLightMap, MakeTexture());
    VEKMaterialApplicationOperations::SetExplicitMapping(lit, VisUVSlot::eLightMap,
                                                         VEKVisTextureCoordinateSet::s_LegacyUVSet.Utf8());
    mesh->AddMaterialApplication(lit);

    char* packed = nullptr;
    unsigned size = 0;
    ASSERT_EQ(VEKExportTo4QVR().Export(*mesh, nullptr, {}, packed, size), kStatusOk);
    // Keeps the packed bytes alive for Unpack, which reads them after the reader has finished.
    const std::unique_ptr<char[]> owner(packed);
    VEKRep* read = nullptr;
    ASSERT_TRUE(VEK4QVRReader().Open(packed, size, read));
    const Exported before = Unpack({packed, size}), after = ExportScene(*AdoptRef(read));

    EXPECT_EQ(after["geometries"], before["geometries"]);
    EXPECT_EQ(after["vertexLayouts"], before["vertexLayouts"]);
    EXPECT_EQ(after["materials"], before["materials"]);
    EXPECT_EQ(after["nodes"][0], before["nodes"][0]);
    // Without a size the comparison above would also pass if both exports had lost the light maps.
    EXPECT_EQ(after["nodes"][0]["lightmaps"].Size(), 2u);
    // The reader keeps the points of the lines behind the vertices of the faces; they must not stay there.
    EXPECT_EQ(after["buffers"], before["buffers"]);
    for (const VisJSONValue& buffer : before["buffers"].Elements()) {
        // Equal descriptions say nothing about the contents, so the bytes are compared as well.
        // The entry of the first export serves for both, since the lists have just been compared.
        EXPECT_EQ(after.BytesOf(buffer), before.BytesOf(buffer));
    }
}

// TEST_P only defines the cases, and this instantiation makes them run. The StreamerBufferViews
// test is a plain TEST and does not depend on it.
RUN_ON_BOTH_ROADS(GeometryExport);

}  // namespace
