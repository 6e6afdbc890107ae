// A large read asks for a key a million times, so a lookup that gives no text must not allocate.

#include <gtest/gtest.h>

#include <cstddef>

#include "Streamers.h"
#include "support/Json.h"

// The sanitizers' allocators call these hooks on every allocation; other builds have none.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*))
    __attribute__((weak));

namespace {

using namespace VEK4QVRStructs;
using Json = VisJSONValue;

// Per thread, so allocations that other threads make during a run are not counted.
thread_local bool t_Counting = false;
thread_local int t_Allocations = 0;

// Once installed, the hook sees allocations of the whole program, hence the flag. It must not
// allocate itself, or it would call itself again.
void OnMalloc(const volatile void*, std::size_t) {
    if (t_Counting) ++t_Allocations;
}
void OnFree(const volatile void*) {}

// The number of allocations that `run` makes.
template <class Run>
int CountAllocations(Run run) {
    // Runs once per instantiation. A weak function that nobody defines has a null address, so the
    // first operand keeps builds without a sanitizer from calling it.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                  __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
    // -1 means that counting is impossible, which the caller must not mistake for a run without
    // allocations.
    if (!installed) return -1;
    t_Allocations = 0;
    t_Counting = true;
    run();
    t_Counting = false;
    return t_Allocations;
}

TEST(KeyLookup, ReadsNumbersCodesAndArraysWithoutAllocating) {
    const Json document = ParseJson(R"({
        "root": 0,
        "buffers": [{"binary": 0, "byteOffset": 16, "byteLength": 64, "format": "UNSIGNED_INT"}],
        "nodes": [{"type": "Mesh3D", "matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                   "boundingSphere": {"center": [1, 2, 3], "radius": 4}}],
        "textures": [{"image": 0, "uWrap": "CLAMP_TO_EDGE"}]})");
    const Vis4QVRStreamer3_2 streamer;
    const Json& buffer = streamer.GetBuffers(document)[0];
    const Json& node = streamer.GetNodes(document)[0];
    const Json& texture = streamer.GetTextures(document)[0];

    // The starting values differ from the expected ones, so the checks below notice a getter that
    // reports success without writing.
    unsigned binary = 9, image = 9;
    uint64_t offset = 0;
    IndexFormat format = eIndex8;
    NodeKind kind = eNode3D;
    TextureWrap wrap = eRepeat;
    TextureFilter filter = eLinear;
    std::array<double, 16> matrix{};
    Float4 sphere{};
    bool found = true;
    // No expectations inside the run, since they could allocate. Results are gathered in one flag,
    // and &= lets the later statements run after a failure.
    const int allocations = CountAllocations([&] {
        found &= streamer.GetRootIndex(document) == 0;
        found &= streamer.GetBufferBinary(buffer, binary) && streamer.GetBufferByteOffset(buffer, offset);
        found &= streamer.GetBufferFormat(buffer, format);
        found &= streamer.GetNodeType(node, kind) && streamer.GetNodeMatrix(node, matrix);
        found &= streamer.GetBoundingSphereCenterRadius(streamer.GetNodeBoundingSphere(node), sphere);
        found &= streamer.GetTextureImage(texture, image) && streamer.GetTextureWrapU(texture, wrap);
        // Returns false for the absent key, yet writes eNearest over the eLinear set above.
        found &= !streamer.GetTextureMinFilter(texture, filter);  // Absent and optional.
    });
    // Skipping returns from the test, so the value checks below also need a sanitizer build.
    if (allocations < 0) GTEST_SKIP() << "only a sanitizer's allocator tells";
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(offset, 16u);
    EXPECT_EQ(format, eIndex32);
    EXPECT_EQ(kind, eMesh3D);
    EXPECT_EQ(wrap, eClampToEdge);
    EXPECT_EQ(filter, eNearest);
    EXPECT_EQ(sphere[3], 4);
}

}  // namespace
