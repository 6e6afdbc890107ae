/*
 * Checks how the drawable of a surfacic rep turns faces and lines into buffers, draw lists and
 * pools. A test builds a rep and asks its drawable for a request, which already holds the
 * placements; the request then goes with a factory into CreateDrawInformation. The plain factory
 * supplies the assemblies and streams that get filled, and the helpers copy them back as numbers
 * to compare. The buffers are packed: vertices and indices are regrouped, so expected indices
 * count from the start of the new buffer, not of the source.
 */
#include <gmock/gmock.h>

#include <tuple>

#include "host/draw/vIDrawable.h"
#include "host/material/VEKTexturePixelImage.h"
#include "support/Meshes.h"
#include "support/TestImages.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Stream = vIDrawInfoStream;
using Pool = vMaterialCode::Pool;

// The layout has no place for a name, so it is kept beside the data for GetNamedStream to hand
// back. Vertex and index streams use the same type and leave it unset.
struct PlainStream : vIDrawInfoStreamBaseAdaptor {
    using vIDrawInfoStreamBaseAdaptor::vIDrawInfoStreamBaseAdaptor;
    VEKUnicodeString m_Name;
};

// Holds its streams by Ref and lends out raw pointers, which are good only as long as the assembly
// keeps the stream.
struct PlainAssembly : vIVertexAssembly {
    Stream* GetVertexStream() const override { return m_spVertices.Get(); }
    Stream* GetIndexStream() const override { return m_spIndices.Get(); }
    // Past the last stream the result is null and name keeps its old value. The cast is unchecked
    // and relies on the stream having been made by PlainFactory.
    Stream* GetNamedStream(std::size_t position, VEKUnicodeString& name) const override {
        if (position >= m_Named.size()) return nullptr;
        name = static_cast<PlainStream&>(*m_Named[position]).m_Name;
        return m_Named[position].Get();
    }

    Ref<Stream> m_spVertices, m_spIndices;
    std::vector<Ref<Stream>> m_Named;
};

struct PlainFactory : vIDrawable::BufferFactory {
    void SetMemento(Memento*) override {}
    Memento* GetMemento() const override { return nullptr; }
    std::unique_ptr<vIVertexAssembly> CreateVertexAssembly() override {
        return std::make_unique<PlainAssembly>();
    }
    Ref<Stream> CreateVertexStream(Stream::Layout layout) override { return MakeRef<PlainStream>(layout); }
    Ref<Stream> CreateNamedVertexStream(Stream::Layout layout, const VEKUnicodeString& name) override {
        Ref<PlainStream> stream = MakeRef<PlainStream>(layout);
        stream->m_Name = name;
        return stream;
    }
    // The size is in bytes, as in the layout's m_Size. The single component has one value per
    // index, starts at 0 and has a stride of just its own size, so the indices lie back to back.
    Ref<Stream> CreateIndexStream(std::size_t size, Stream::Type type) override {
        return CreateVertexStream({size, {{Stream::eIndex, type, 1, 0, Stream::GetAttributeSize(type)}}});
    }
    void SetVertexStream(vIVertexAssembly* to, Stream* stream) override {
        Own(to).m_spVertices = ShareRef(stream);
    }
    void SetIndexStream(vIVertexAssembly* to, Stream* stream) override {
        Own(to).m_spIndices = ShareRef(stream);
    }
    void AddNamedStream(vIVertexAssembly* to, Stream* stream) override {
        Own(to).m_Named.push_back(ShareRef(stream));
    }

    // The assembly must not be null and must come from CreateVertexAssembly; static_cast checks
    // neither.
    static PlainAssembly& Own(vIVertexAssembly* assembly) { return static_cast<PlainAssembly&>(*assembly); }
};

// The rep must have a drawable of its own: for a bag, Of gives null and there is nothing to call.
vIDrawable::Request RequestOf(const VEKRep& rep, bool batched = true) {
    return vIDrawable::Of(rep)->RequestDrawInformation(rep, batched).value();
}

// The factory is gone when this returns, so the result may use the assemblies and streams it made
// but not the factory itself.
std::unique_ptr<vDrawInformation> Draw(const VEKRep& rep, bool batched = true) {
    PlainFactory factory;
    return vIDrawable::Of(rep)->CreateDrawInformation(rep, RequestOf(rep, batched), 0, factory);
}

// The stream's byte size has to be a multiple of sizeof(Value). The division rounds down while the
// copy takes the full size, so a remainder would be written past the end of the vector. 36 bytes
// read as float give 9 values.
template <class Value>
std::vector<Value> ValuesOf(const Stream* stream) {
    std::vector<Value> values(stream->GetLayout().m_Size / sizeof(Value));
    stream->CopyBufferData({reinterpret_cast<char*>(values.data()), stream->GetLayout().m_Size});
    return values;
}

// Reads 32-bit indices; a stream of a narrower type would come out as wrong numbers.
std::vector<std::uint32_t> IndicesOf(const vDrawInformation& info, std::size_t assembly = 0) {
    return ValuesOf<std::uint32_t>(info.m_Assemblies.at(assembly)->GetIndexStream());
}

// Fits draw list elements and ranges alike, as both have these three fields. Turning them into int
// lets the tests write plain literals without sign warnings.
MATCHER_P3(IsRun, assembly, start, count, "") {
    return std::tuple<int, int, int>(arg.m_Assembly, arg.m_Start, arg.m_Count) ==
           std::tuple(assembly, start, count);
}

// Positions, normals and binormals share one stream, whereas each set of texture coordinates gets
// a named stream of its own.
TEST(SurfacicDrawable, GivesEveryArrayOfTheVertexBuffer) {
    MeshData data = TriangleData();
    data.m_Normals = {0, 0, 1, 0, 0, 2, 0, 0, 3};
    data.m_Binormals = {4, 0, 0, 5, 0, 0, 6, 0, 0};
    data.m_TexCoords = {1, 2, 3, 4, 5, 6};
    data.m_SecondTexCoords = {6, 5, 4, 3, 2, 1};
    const auto mesh = MakeMesh(data);
    const auto info = Draw(*mesh);

    ASSERT_EQ(info->m_Assemblies.size(), 1u);
    const vIVertexAssembly& assembly = *info->m_Assemblies[0];
    const Stream* vertices = assembly.GetVertexStream();
    // The arrays lie one after the other and are not interleaved: 3 vertices of 3 floats take 36
    // bytes, so normals start at 36 and binormals at 72, each with a stride of 12.
    const auto isArray = [](Stream::Kind kind, std::size_t offset) {
        return testing::FieldsAre(kind, Stream::eFloat, 3u, offset, 12u);
    };
    EXPECT_THAT(vertices->GetLayout().m_Components,
                ElementsAre(isArray(Stream::ePosition, 0), isArray(Stream::eNormal, 36),
                            isArray(Stream::eBinormal, 72)));
    EXPECT_EQ(vertices->GetCount(), 3u);
    EXPECT_THAT(ValuesOf<float>(vertices),
                ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 4, 0, 0, 5, 0, 0, 6, 0, 0));

    VEKUnicodeString name;
    // Each call overwrites name, so it has to be checked before the next stream is fetched.
    EXPECT_EQ(ValuesOf<float>(assembly.GetNamedStream(0, name)), data.m_TexCoords);
    EXPECT_EQ(name, VEKVisTextureCoordinateSet::s_DefaultTCSet);
    EXPECT_EQ(ValuesOf<float>(assembly.GetNamedStream(1, name)), data.m_SecondTexCoords);
    EXPECT_EQ(name, VEKVisTextureCoordinateSet::s_LegacyUVSet);
}

// The bag itself has no drawable; the mesh below it is what gets drawn.
TEST(SurfacicDrawable, GivesTheTrianglesLinesAndMaterialsOfAMeshUnderABag) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    material->SetTextureImage(VEKTexturePixelImage::Create(*MakeImage()).Get());
    const VEKMaterialApplication application(material.Get());
    const auto mesh = MakeMesh(GridData(), &application, Colored(1, 2, 3));
    // Both sharp edges look the same and so share attribute entry 0, but they stay separate
    // elements, since one strip would draw a line from the end of the first to the start of the
    // second. The wire edge has default attributes and takes entry 1.
    mesh->AddLineGP(VEKLineType::eSharpEdge, MakeLine({0, 0, 0, 1, 0, 0, 1, 1, 0}), Colored(9, 9, 9));
    mesh->AddLineGP(VEKLineType::eSharpEdge, MakeLine({0, 1, 0, 0, 0, 0}), Colored(9, 9, 9));
    mesh->AddLineGP(VEKLineType::eWireEdge, MakeLine({5, 5, 5, 6, 6, 6}));
    const auto bag = MakeBag({mesh});
    EXPECT_EQ(vIDrawable::Of(*bag), nullptr);

    const auto info = Draw(*bag->GetChildren().at(0));
    const auto element = [](unsigned start, unsigned count, unsigned assembly, vTopology topology,
                            vMaterialCode code, vDrawableSemantic semantic) {
        return testing::FieldsAre(start, count, assembly, topology, code, semantic);
    };
    // Lines go into a second assembly with their points strung together: 3, 2 and 2 points give
    // the starts 0, 3 and 5. The face names an entry of the material pool, the lines entries of
    // the attribute pool.
    EXPECT_THAT(
        info->m_DrawLists,
        ElementsAre(ElementsAre(
            element(0, 6, 0, vTopology::eTriangles, {Pool::eMaterial, 0}, vDrawableSemantic::eFace),
            element(0, 3, 1, vTopology::eLineStrip, {Pool::eAttributes, 0}, vDrawableSemantic::eSharpEdge),
            element(3, 2, 1, vTopology::eLineStrip, {Pool::eAttributes, 0}, vDrawableSemantic::eSharpEdge),
            element(5, 2, 1, vTopology::eLineStrip, {Pool::eAttributes, 1}, vDrawableSemantic::eWireEdge))));
    EXPECT_THAT(IndicesOf(*info, 0), ElementsAre(0, 1, 3, 0, 3, 2));
    EXPECT_THAT(IndicesOf(*info, 1), ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_THAT(ValuesOf<float>(info->m_Assemblies[1]->GetVertexStream()),
                ElementsAre(0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 5, 5, 5, 6, 6, 6));
    EXPECT_THAT(info->m_AttributePool, ElementsAre(Colored(9, 9, 9), VEKGraphicAttributeSet()));
    ASSERT_EQ(info->m_MaterialPool.size(), 1u);
    EXPECT_EQ(info->m_MaterialPool[0].m_Attributes, Colored(1, 2, 3));
    EXPECT_EQ(info->m_MaterialPool[0].m_pApplication->GetGraphicMaterial(), material.Get());
    EXPECT_EQ(PixelsOf(*material->GetTextureImage()), PixelsOf(*MakeImage()));
    VEKUnicodeString setName;
    EXPECT_THAT(ValuesOf<float>(info->m_Assemblies[0]->GetNamedStream(0, setName)),
                ElementsAre(0, 0, 1, 0, 0, 1, 1, 1));
}

// Four faces are red and one is green, and the second red one has a vertex buffer of its own. That
// face lands in assembly 1 either way, since a run cannot span two assemblies.
TEST(SurfacicDrawable, BatchesFacesByLookOrKeepsTheirOrderAndRanges) {
    const auto vertices = MakeVertexBuffer(GridData());
    const auto mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(vertices, {0, 1, 2}), Colored(255, 0, 0));
    mesh->AddGP(MakeFace(MakeVertexBuffer(TriangleData()), {2, 1, 0}), Colored(255, 0, 0));
    mesh->AddGP(MakeFace(vertices, {1, 2, 3}), Colored(0, 255, 0));
    mesh->AddGP(MakeFace(vertices, {2, 3, 0}), Colored(255, 0, 0));
    mesh->AddGP(MakeFace(vertices, {3, 0, 1}), Colored(255, 0, 0));

    const auto batched = Draw(*mesh, true);
    // Batching pulls the three red faces of the shared buffer together into 9 indices and puts the
    // green one behind them, out of its original order. No ranges are kept.
    EXPECT_THAT(batched->m_DrawLists[0], ElementsAre(IsRun(0, 0, 9), IsRun(0, 9, 3), IsRun(1, 0, 3)));
    EXPECT_THAT(IndicesOf(*batched), ElementsAre(0, 1, 2, 2, 3, 0, 3, 0, 1, 1, 2, 3));
    EXPECT_THAT(batched->m_Ranges, IsEmpty());

    const auto plain = Draw(*mesh, false);
    // Without batching the order within the buffer stays, and only neighbours of the same look
    // merge: the last two red faces form one run of 6. The ranges still list them singly, so each
    // face can be found again.
    EXPECT_THAT(plain->m_DrawLists[0],
                ElementsAre(IsRun(0, 0, 3), IsRun(0, 3, 3), IsRun(0, 6, 6), IsRun(1, 0, 3)));
    EXPECT_THAT(IndicesOf(*plain), ElementsAre(0, 1, 2, 1, 2, 3, 2, 3, 0, 3, 0, 1));
    EXPECT_THAT(plain->m_Ranges[vDrawableSemantic::eFace],
                ElementsAre(IsRun(0, 0, 3), IsRun(0, 3, 3), IsRun(0, 6, 3), IsRun(0, 9, 3), IsRun(1, 0, 3)));
}

TEST(SurfacicDrawable, SharesAPoolEntryOnlyBetweenEqualApplications) {
    const auto material = MakeRef<VEKGraphicMaterial>();
    const VEKMaterialApplication usual(material.Get());
    // The same material on layer 3 is enough to make a different application.
    const VEKMaterialApplication layered(material.Get(), VEKMaterialApplication::kInherited, 3);
    const auto face = MakeFace(MakeVertexBuffer(TriangleData()), {0, 1, 2});
    const auto mesh = VEKSurfacicRep::CreateRep();
    // One face is added three times: the first two share a pool entry and merge into 6 indices,
    // the third gets entry 1 and a run of its own.
    for (const auto* application : {&usual, &usual, &layered})
        mesh->AddGPWithMaterials(face, {}, {application});

    const auto info = Draw(*mesh);
    EXPECT_THAT(info->m_DrawLists[0], ElementsAre(IsRun(0, 0, 6), IsRun(0, 6, 3)));
    EXPECT_EQ(info->m_MaterialPool.at(1).m_pApplication->GetLayer(), 3u);
}

// Nothing added before the first check can be drawn: a hidden face, a hidden line, a line of one
// point, a face without indices, and one that uses index 4 where the grid has only vertices 0 to
// 3. The request then has no placement at all.
TEST(SurfacicDrawable, LeavesOutWhatCannotBeSeen) {
    VEKGraphicAttributeSet hidden;
    hidden.SetHidden(true);
    const auto vertices = MakeVertexBuffer(GridData());
    const auto mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(vertices, {0, 1, 2}), hidden);
    mesh->AddLineGP(VEKLineType::eEdge, MakeLine({0, 0, 0, 1, 1, 1}), hidden);
    mesh->AddLineGP(VEKLineType::eEdge, MakeLine({0, 0, 0}));
    mesh->AddGP(MakeFace(vertices, {}));
    mesh->AddGP(MakeFace(vertices, {0, 1, 4}));
    EXPECT_THAT(RequestOf(*mesh).m_Placements, IsEmpty());

    // The indices are taken in threes from the start. The first triple contains the restart index
    // and the last one the index 4, so only 1, 2, 3 is left. Vertex 0 is then unused, and the
    // triple becomes 0, 1, 2.
    mesh->AddGP(MakeFace(vertices, {1, VEK3DFaceGP::kRestartIndex, 2, 1, 2, 3, 1, 2, 4}));
    const auto info = Draw(*mesh);
    EXPECT_THAT(info->m_DrawLists[0], ElementsAre(IsRun(0, 0, 3)));
    EXPECT_THAT(IndicesOf(*info), ElementsAre(0, 1, 2));
    EXPECT_THAT(ValuesOf<float>(info->m_Assemblies[0]->GetVertexStream()),
                ElementsAre(1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1));
}

// The span in use is taken over both faces: the first needs only vertex 2, the second 1 to 3.
// Vertices 1 to 3 are copied and 1 is subtracted from each index, so 3, 2, 1 becomes 2, 1, 0.
// Texture coordinates are cut to the same span, or they would no longer match.
TEST(SurfacicDrawable, LeavesOutTheVerticesBeforeAndBehindThoseInUse) {
    const auto vertices = MakeVertexBuffer({.m_Positions = {-99, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 99, 0, 0},
                                            .m_TexCoords = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}});
    const auto mesh = VEKSurfacicRep::CreateRep();
    mesh->AddGP(MakeFace(vertices, {2, 2, 2}));
    mesh->AddGP(MakeFace(vertices, {3, 2, 1}));
    const auto info = Draw(*mesh);

    VEKUnicodeString name;
    const vIVertexAssembly& assembly = *info->m_Assemblies.at(0);
    EXPECT_THAT(IndicesOf(*info), ElementsAre(1, 1, 1, 2, 1, 0));
    EXPECT_THAT(ValuesOf<float>(assembly.GetVertexStream()), ElementsAre(1, 0, 0, 2, 0, 0, 3, 0, 0));
    EXPECT_THAT(ValuesOf<float>(assembly.GetNamedStream(0, name)), ElementsAre(2, 3, 4, 5, 6, 7));
    // The outer vertices at -99 and 99 do not count here either; x from 1 to 3 gives centre 2 and
    // radius 1.
    EXPECT_EQ(RequestOf(*mesh).m_Placements.at(0).m_Sphere, VEK3DBoundingSphere({2, 0, 0}, 1));
}

TEST(SurfacicDrawable, EnclosesFacesAndLinesWhateverTheRepsOwnSphereSays) {
    const auto mesh =
        MakeMesh({.m_Positions = {-1, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0}, .m_Indices = {0, 1, 3}});
    mesh->AddLineGP(VEKLineType::eEdge, MakeLine({7, 0, 0, 9, 0, 0}));
    // A sphere far from the geometry, so that using it would show in the result.
    mesh->SetBoundingSphere({{100, 100, 100}, 1});

    const vIDrawable::Placement placement = RequestOf(*mesh).m_Placements.at(0);
    EXPECT_TRUE(placement.m_Matrix.IsIdentity());
    // The face starts at x = -1 and the line ends at 9, which gives centre 4 and radius 5; the
    // points at y = 1 and y = -1 lie within that.
    EXPECT_EQ(placement.m_Sphere, VEK3DBoundingSphere({4, 0, 0}, 5));
}

}  // namespace
