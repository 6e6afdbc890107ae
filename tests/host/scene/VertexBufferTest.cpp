/*
 * Checks how vertex buffers and primitives bring loose input into a consistent shape. Arrays are
 * cut or padded to the vertex count, texture coordinate sets that do not fit are refused, and
 * index and point lists lose an incomplete tail.
 */
#include <gmock/gmock.h>

#include "host/scene/VEKVizVertexBufferEditHelper.h"
#include "support/Meshes.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Set = VEKVisTextureCoordinateSet;

template <class T>
std::vector<T> ToVector(std::span<const T> values) {
    return {values.begin(), values.end()};
}

TEST(VertexBuffer, EveryArrayIsFittedToTheVertexCount) {
    // Seven position values make two whole vertices, and the seventh is dropped. Two vertices need
    // six normal values and four coordinates, so {9} is padded with zeros and the five coordinates
    // are cut to four. Tangents that were not given stay empty.
    const auto buffer = MakeVertexBuffer({.m_Positions = {1, 2, 3, 4, 5, 6, 7},
                                          .m_Normals = {9},
                                          .m_TexCoords = {1, 2, 3, 4, 5},
                                          .m_SecondTexCoords = {8}});
    EXPECT_THAT(ToVector(buffer->GetPositions()), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_THAT(ToVector(buffer->GetNormals()), ElementsAre(9, 0, 0, 0, 0, 0));
    EXPECT_THAT(ToVector(buffer->GetTangents()), IsEmpty());
    EXPECT_THAT(ToVector(buffer->FindTextureCoordinateSet(Set::s_DefaultTCSet)->GetCoordinates()),
                ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(ToVector(buffer->FindTextureCoordinateSet(Set::s_LegacyUVSet)->GetCoordinates()),
                ElementsAre(8, 0, 0, 0));
}

TEST(VertexBuffer, ASetMustCoverTheVerticesAndReplacesItsNamesake) {
    const auto buffer = MakeVertexBuffer(GridData());
    VEKVizVertexBufferEditHelper editor;
    // This set would fit the grid, but the helper has no buffer before a successful Reset.
    EXPECT_EQ(editor.AddTextureCoordinateSet(Set::Build(4, 3, {})), kStatusFailed);
    EXPECT_EQ(editor.Reset(nullptr), kStatusFailed);
    ASSERT_EQ(editor.Reset(buffer), kStatusOk);
    // The grid has four vertices, which a set for three does not cover. The next set covers them
    // but is refused for its dimension of 5.
    EXPECT_EQ(editor.AddTextureCoordinateSet(Set::Build(3, 3, {})), kStatusFailed);
    EXPECT_EQ(editor.AddTextureCoordinateSet(Set::Build(4, 5, {})), kStatusFailed);

    EXPECT_EQ(editor.AddTextureCoordinateSet(Set::Build(4, 3, {})), kStatusOk);
    // A count of one shows that no namesake stands beside the new set, and the dimension of 3 that
    // it is the new one.
    ASSERT_EQ(buffer->GetTextureCoordinateSets().size(), 1u);
    EXPECT_EQ(buffer->GetTextureCoordinateSets()[0]->GetDimension(), 3u);
}

TEST(Primitives, KeepOnlyWholeTrianglesAndPoints) {
    // Four indices hold one triangle and a spare, which is dropped. Without a vertex buffer the
    // face still refers to one, with no vertices.
    const auto face = MakeFace(nullptr, {0, 1, 2, 3});
    EXPECT_THAT(ToVector(face->GetIndices()), ElementsAre(0, 1, 2));
    EXPECT_EQ(face->GetVertexBuffer().GetVertexCount(), 0u);
    EXPECT_THAT(ToVector(MakeLine({1, 2, 3, 4, 5})->GetPoints()), ElementsAre(1, 2, 3));
}

}  // namespace
