/*
 * Checks the encoders that turn vertex components and indices into the bytes of an exported
 * buffer. Each case wraps a small array in a component description, runs one encoder on a target
 * through Encoded, and compares the values written. Besides the plain results, the cases pin down
 * what happens to short elements, unreadable sources, values out of range, NaN and the restart
 * marker.
 */
#include "writer/GeometryEncoding.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace {

using testing::ElementsAre;
using Stream = vIDrawInfoStream;

template <class Value>
std::span<const char> BytesOf(const std::vector<Value>& values) {
    // The span only refers to the vector, which has to outlive every use of it.
    return {reinterpret_cast<const char*>(values.data()), values.size() * sizeof(Value)};
}

// Runs an encoder on a target of `count` values that holds anything but zeros.
template <class Value, class Encoder>
std::vector<Value> Encoded(std::size_t count, Encoder encoder) {
    // With zeros as the filler, an encoder that skipped part of its target would look as if it had
    // written the zeros expected there.
    std::vector<Value> target(count, 77);
    encoder(std::span(reinterpret_cast<char*>(target.data()), count * sizeof(Value)));
    return target;
}

std::vector<float> Copied(std::span<const char> block, Stream::Component component, std::size_t vertices) {
    return Encoded<float>(3 * vertices, [&](auto target) { CopyVec3f({block, component}, target); });
}

std::vector<std::uint16_t> Quantized(const std::vector<float>& positions, const QuantizationBox& box) {
    const ComponentData source{BytesOf(positions), {Stream::ePosition, Stream::eFloat, 3, 0, 12}};
    return Encoded<std::uint16_t>(positions.size(),
                                  [&](auto target) { QuantizePosition(source, box, target); });
}

TEST(GeometryEncoding, CopiesTheFirstThreeValuesOfEachElement) {
    const std::vector<float> floats{1, 2, 3, 4, 5, 6, 7, 8};
    const auto copied = [&](std::uint32_t count, std::size_t offset, std::size_t stride) {
        return Copied(BytesOf(floats), {Stream::ePosition, Stream::eFloat, count, offset, stride}, 2);
    };
    EXPECT_THAT(copied(3, 4, 12), ElementsAre(2, 3, 4, 5, 6, 7));
    // The second element starts at byte 4 + 16 = 20, which is the sixth float, so 5 is skipped.
    EXPECT_THAT(copied(3, 4, 16), ElementsAre(2, 3, 4, 6, 7, 8));
    EXPECT_THAT(copied(4, 0, 16), ElementsAre(1, 2, 3, 5, 6, 7));
    EXPECT_THAT(copied(2, 0, 8), ElementsAre(1, 2, 0, 3, 4, 0));
    EXPECT_THAT(copied(1, 0, 4), ElementsAre(1, 0, 0, 2, 0, 0));

    const std::vector<double> doubles{0.1, -2, 1e300};
    // 1e300 is clamped to the largest float; a bare conversion of a double out of float's range is
    // undefined.
    EXPECT_THAT(Copied(BytesOf(doubles), {Stream::ePosition, Stream::eDouble, 3, 0, 24}, 1),
                ElementsAre(0.1f, -2, std::numeric_limits<float>::max()));
}

TEST(GeometryEncoding, WritesZerosForWhatItCannotRead) {
    const std::vector<float> floats{1, 2, 3, 4, 5};
    // Five floats are 20 bytes and the second element would end at byte 24. The whole element
    // becomes zeros, including the two values that are there.
    EXPECT_THAT(Copied(BytesOf(floats), {Stream::eNormal, Stream::eFloat, 3, 0, 12}, 2),
                ElementsAre(1, 2, 3, 0, 0, 0));
    EXPECT_THAT(Copied(BytesOf(floats), {Stream::eNormal, Stream::eFloat, 3, 400, 12}, 1),
                ElementsAre(0, 0, 0));
    EXPECT_THAT(Copied(BytesOf(floats), {Stream::eNormal, Stream::eUInt, 3, 0, 12}, 1), ElementsAre(0, 0, 0));
}

TEST(GeometryEncoding, FoldsNormalsOntoTheOctahedron) {
    // Two 12-bit numbers share three bytes, the first number leading. (1, 0, 0) gives 0xFFF and
    // 0x800, hence FF F8 00. Normals that have no direction or are not finite give three zero
    // bytes.
    const struct {
        std::vector<float> m_Normal;
        std::vector<std::uint8_t> m_Code;
    } cases[] = {
        {{0, 0, 1}, {0x80, 0x08, 0x00}},
        {{0, 0, -1}, {0xFF, 0xFF, 0xFF}},
        {{1, 0, 0}, {0xFF, 0xF8, 0x00}},
        {{0, -3, 0}, {0x80, 0x00, 0x00}},
        // (-1/4, 1/2) folds to (-1/2, 3/4): 1024 and 3583.
        {{-1, 2, -1}, {0x40, 0x0D, 0xFF}},
        {{0, 0, 0}, {0, 0, 0}},
        {{NAN, 0, 1}, {0, 0, 0}},
        {{INFINITY, 0, 1}, {0, 0, 0}},
    };
    for (const auto& test : cases) {
        const ComponentData source{BytesOf(test.m_Normal), {Stream::eNormal, Stream::eFloat, 3, 0, 12}};
        EXPECT_EQ(Encoded<std::uint8_t>(3, [&](auto target) { EncodeOctahedralNormal(source, target); }),
                  test.m_Code)
            << testing::PrintToString(test.m_Normal);
    }
}

TEST(GeometryEncoding, QuantizesWithinTheBox) {
    const QuantizationBox unit{{-1, -1, -1}, {1, 1, 1}};
    // Codes count from 32768 in the middle of the box. 0.5 lies 16383.75 steps above it and rounds
    // to 49152; the lower corner, 32767.5 steps below, gets 1 rather than 0.
    EXPECT_THAT(Quantized({-1, 0, 0.5f}, unit), ElementsAre(1, 32768, 49152));
    // Values outside the box are clamped to the ends of the range, infinity included.
    EXPECT_THAT(Quantized({1, -5, INFINITY}, unit), ElementsAre(65535, 0, 65535));
    EXPECT_THAT(Quantized({3, 3, NAN}, {{3, 3, 3}, {3, 3, 3}}), ElementsAre(0, 0, 0));
}

TEST(GeometryEncoding, QuantizesASmallPartFarFromTheOrigin) {
    // A step is 1/65535, so the box starts 2^36 steps out.
    constexpr float kFar = 1 << 20;
    // A float has 24 significant bits, too few to number single steps at that distance. The
    // position has to be taken relative to the box before it is scaled.
    const auto codes =
        Quantized({kFar, kFar + 0.25f, kFar + 1}, {{kFar, kFar, kFar}, {kFar + 1, kFar + 1, kFar + 1}});
    EXPECT_NEAR(codes[0], 0, 1);
    EXPECT_NEAR(codes[1], 16384, 1);
    EXPECT_EQ(codes[2], 65535);
}

TEST(GeometryEncoding, NeedsWideIndicesFor0xFFFFAndAllAboveButTheRestartMarker) {
    // 0xFFFFFFFF marks a restart and can shrink to 0xFFFF, but then 0xFFFF can no longer name
    // vertex 65535, which needs 32 bits.
    const std::pair<std::vector<std::uint32_t>, bool> cases[] = {{{0, 65534, 0xFFFFFFFF}, false},
                                                                 {{65535}, true},
                                                                 {{0xFFFFFFFE, 0}, true},
                                                                 {{0x10000}, true},
                                                                 {{}, false}};
    for (const auto& [indices, isWide] : cases) {
        EXPECT_EQ(NeedsWideIndices(BytesOf(indices), sizeof(std::uint32_t)), isWide)
            << testing::PrintToString(indices);
    }
    // In a 16-bit source 0xFFFF already is the marker, so it asks for no widening.
    const std::vector<std::uint16_t> shortIndices{0xFFFF};
    EXPECT_FALSE(NeedsWideIndices(BytesOf(shortIndices), sizeof(std::uint16_t)));
}

TEST(GeometryEncoding, CopiesColoursOfBytesAsFractionsOfOne) {
    const std::vector<std::uint8_t> bytes{255, 0, 51, 128, 0, 255, 0, 0};
    const ComponentData source{BytesOf(bytes), {Stream::eColor, Stream::eUChar, 4, 0, 4}};
    EXPECT_THAT(Encoded<float>(8, [&](auto target) { CopyColor(source, 4, target); }),
                ElementsAre(1, 0, 0.2f, 128 / 255.0f, 0, 1, 0, 0));
    // Three values where there is room for no more, and zeros where the source ends.
    EXPECT_THAT(Encoded<float>(9, [&](auto target) { CopyColor(source, 3, target); }),
                ElementsAre(1, 0, 0.2f, 0, 1, 0, 0, 0, 0));
}

}  // namespace
