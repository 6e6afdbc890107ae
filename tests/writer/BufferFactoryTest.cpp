/*
 * Gives the buffer factory small streams, mementos and arguments it refuses, then checks the
 * blocks it captured and the checks it reported. Blocks come back in creation order, index data
 * among vertex data.
 */
#include <gmock/gmock.h>

#include "support/CheckCapture.h"
#include "writer/VEKSerializationBufferFactory.h"

namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Stream = vIDrawInfoStream;

TEST(BufferFactory, GivesEachStreamABlockOfItsOwn) {
    VEKSerializationBufferFactory factory;
    factory.CreateVertexStream({2, {}});
    factory.CreateIndexStream(2, Stream::eUShort);
    factory.CreateNamedVertexStream({1, {}}, "uv");
    // The name repeats the one above, yet this adds a fourth block instead of replacing or
    // extending the third.
    factory.CreateNamedVertexStream({3, {}}, "uv");
    EXPECT_THAT(factory.GetCapturedBuffers(),
                ElementsAre(ElementsAre('\xCF', '\xCF'), ElementsAre('\xFF', '\xFF'), testing::SizeIs(1),
                            testing::SizeIs(3)));
}

TEST(BufferFactory, GoesOnFromTheFirstMementoOnly) {
    VEKSerializationBufferFactory first, second, third;
    first.CreateVertexStream({2, {}});
    second.SetMemento(first.GetMemento());
    EXPECT_EQ(second.GetCapturedBuffers().size(), 1u);

    // Even a null memento counts as the first, so the real one that follows is ignored and no
    // block arrives.
    third.SetMemento(nullptr);
    third.SetMemento(first.GetMemento());
    EXPECT_EQ(third.GetCapturedBuffers().size(), 0u);
}

TEST(BufferFactory, ReportsWhatItCannotTake) {
    CheckCapture reports;
    VEKSerializationBufferFactory factory;
    const auto assembly = factory.CreateVertexAssembly();
    EXPECT_FALSE(factory.CreateNamedVertexStream({4, {}}, ""));
    EXPECT_FALSE(factory.CreateIndexStream(4, Stream::eFloat));
    // The inner CreateVertexStream succeeds, so the null assembly causes the only report here.
    factory.SetVertexStream(nullptr, factory.CreateVertexStream({4, {}}).Get());
    factory.AddNamedStream(assembly.get(), nullptr);
    EXPECT_THAT(reports.Expressions(),
                ElementsAre("!iIdentifier.IsNull()", StartsWith("iFormat == "), "iAssembly", "iBuffer"));
}

}  // namespace
