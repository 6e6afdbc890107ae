/*
 * Packs byte ranges into binaries of limited size through a RecordStore, and counts the bytes that
 * binaries hold. Place reserves a range, adds its record, fills the range with a byte derived from
 * the record's index and returns the location as text. After each test of the fixture TearDown
 * finalizes the binaries and checks all ranges and JSON entries again, so a test that only calls
 * Place also proves that growing a block loses nothing. The maximum is 100 bytes until a test sets
 * another.
 */
#include <gmock/gmock.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "format/RecordStore.h"
#include "support/CheckCapture.h"
#include "support/Json.h"

using namespace VEK4QVRStructs;
using testing::ElementsAre;

namespace {

class BinaryPacking : public testing::Test {
protected:
    BinaryPacking() { m_Records.SetMaxBinarySize(100); }

    // Places a range, fills it with a byte of its own, and tells where it went.
    std::string Place(std::int64_t size, BufferKind kind = eVertexData, int key = 1) {
        Buffer request{.m_Size = size, .m_Kind = kind, .m_Format = key};
        // Writes the chosen binary and offset into the request, which therefore must be added as a
        // record only afterwards. When refused, no record is added and the indexes stay in step
        // with the fill bytes.
        char* const bytes = m_Records.AllocateBinaryBuffer(request, m_Entries);
        if (!bytes) return "nowhere";
        std::memset(bytes, m_Records.AddBuffer(request), static_cast<std::size_t>(size));
        return m_Records.m_Binaries[request.m_Binary].m_Uri + " at " + std::to_string(request.m_Offset);
    }

    // However the blocks grew and were cut, each range holds its bytes and each entry describes its record.
    void TearDown() override {
        // Comes first, because the entries have to match the sizes that the binaries have after
        // it.
        m_Records.FinalizeBinaries();
        for (int i = 0; i < m_Records.GetBufferCount(); ++i) {
            EXPECT_THAT(m_Records.GetBytes(m_Records.m_Buffers[i]).value(),
                        testing::Each(static_cast<char>(i)));
        }
        // Ends the check here on a mismatch, before the loop reads an entry that does not exist.
        ASSERT_EQ(m_Entries.Size(), m_Records.m_Binaries.size());
        for (int i = 0; i < m_Records.GetBinaryCount(); ++i) {
            EXPECT_THAT(m_Entries[i].GetMemberNames(), ElementsAre("byteLength", "uri"));
            EXPECT_EQ(m_Entries[i]["uri"], m_Records.m_Binaries[i].m_Uri);
            EXPECT_EQ(m_Entries[i]["byteLength"], m_Records.m_Binaries[i].GetBytes().size());
        }
    }

    RecordStore m_Records;
    VisJSONValue m_Entries;
};

// The maximum itself is out of reach: 4 + 36 + 59 = 99 fits, and one byte more would make 100, so
// it opens the next binary.
TEST_F(BinaryPacking, FillsABinaryWhileItStaysBelowTheMaximum) {
    EXPECT_EQ(Place(4), "VertexData_0.bin at 0");
    EXPECT_EQ(Place(36), "VertexData_0.bin at 4");
    EXPECT_EQ(Place(59), "VertexData_0.bin at 40");
    EXPECT_EQ(Place(1), "VertexData_1.bin at 0");
    EXPECT_EQ(Place(1), "VertexData_1.bin at 1");
    EXPECT_EQ(m_Entries, ParseJson(R"([{"uri": "VertexData_0.bin", "byteLength": 99},
                                       {"uri": "VertexData_1.bin", "byteLength": 2}])"));
}

// The 101 bytes get a binary of their own and packing goes on in VertexData_0 at 10. The 100 bytes
// are not above the maximum, so their binary becomes the current one; it is full, and the last
// range needs VertexData_3.
TEST_F(BinaryPacking, ARangeAboveTheMaximumLeavesTheCurrentBinaryOpenAndOneAtItDoesNot) {
    EXPECT_EQ(Place(10), "VertexData_0.bin at 0");
    EXPECT_EQ(Place(101), "VertexData_1.bin at 0");
    EXPECT_EQ(Place(10), "VertexData_0.bin at 10");
    EXPECT_EQ(Place(100), "VertexData_2.bin at 0");
    EXPECT_EQ(Place(10), "VertexData_3.bin at 0");
}

// Numbers in the names count per kind and not per key. Each image gets a new binary even with an
// equal key, while the first vertex binary stays open for its key.
TEST_F(BinaryPacking, KindsKeysAndImagesNeverShareABinary) {
    EXPECT_EQ(Place(8, eVertexData, 1), "VertexData_0.bin at 0");
    EXPECT_EQ(Place(8, eVertexData, 2), "VertexData_1.bin at 0");
    EXPECT_EQ(Place(8, eIndexData, 1), "IndexData_0.bin at 0");
    EXPECT_EQ(Place(8, ePrimitiveData, 0), "PrimitiveData_0.bin at 0");
    EXPECT_EQ(Place(8, eImageData, 0), "ImageData_0.bin at 0");
    EXPECT_EQ(Place(8, eImageData, 0), "ImageData_1.bin at 0");
    EXPECT_EQ(Place(8, eVertexData, 1), "VertexData_0.bin at 8");
}

TEST_F(BinaryPacking, AnyMaximumIsSafe) {
    m_Records.SetMaxBinarySize(0);
    EXPECT_EQ(Place(50), "VertexData_0.bin at 0");
    // Cut to 32 bits this would be 8, and the 5000 bytes would no longer fit behind the first 4.
    m_Records.SetMaxBinarySize((std::uint64_t{1} << 32) + 8);
    EXPECT_EQ(Place(4), "VertexData_1.bin at 0");
    EXPECT_EQ(Place(5000), "VertexData_1.bin at 4");
    // With the largest value, a sum such as maximum plus size would wrap around.
    m_Records.SetMaxBinarySize(~std::uint64_t{0});
    EXPECT_EQ(Place(50000), "VertexData_1.bin at 5004");
}

TEST_F(BinaryPacking, RefusesAnEmptyRangeAndOneOfFourGibibytes) {
    const CheckCapture checks;
    // The last size is one above UINT32_MAX. The refused ranges leave no binary behind, so the
    // range placed below starts VertexData_0.
    for (const std::int64_t size : {0LL, -1LL, 1LL << 32}) EXPECT_EQ(Place(size), "nowhere");
    EXPECT_THAT(checks.Expressions(),
                ElementsAre("ioBuffer.m_Size > 0", "ioBuffer.m_Size > 0", "ioBuffer.m_Size <= UINT32_MAX"));
    EXPECT_EQ(Place(1), "VertexData_0.bin at 0");
}

// Binaries of a document being read borrow spans of its entries, which may be shared or overlap.
TEST(PayloadSize, CountsEachHeldByteOnceInAnyOrder) {
    const std::string entry(100, 'x');
    const std::string other(10, 'y');
    struct Case {
        std::vector<std::pair<std::size_t, std::size_t>> m_Spans;  // Offset and length in the entry.
        bool m_WithOther;
        std::uint64_t m_Size;
    };
    // In the third case 25 to 75 and 0 to 50 overlap and together cover 0 to 75. In the fourth, 10
    // + 10 bytes and the 10 of the other string make 30; the empty span at 5 adds nothing.
    const Case cases[] = {{{{0, 1}, {0, 8}, {0, 100}}, false, 100},
                          {{{0, 100}, {0, 8}, {0, 1}}, false, 100},
                          {{{25, 50}, {0, 50}}, false, 75},
                          {{{0, 10}, {20, 10}, {5, 0}}, true, 30},
                          {{}, false, 0}};
    for (std::size_t at = 0; at < std::size(cases); ++at) {
        const auto& [spans, withOther, size] = cases[at];
        // The flag counts as 0 or 1, which leaves the last binary free for the other string.
        std::vector<Binary> binaries(spans.size() + withOther);
        for (std::size_t i = 0; i < spans.size(); ++i)
            binaries[i].Borrow(std::span(entry).subspan(spans[i].first, spans[i].second));
        if (withOther) binaries.back().Borrow(other);
        EXPECT_EQ(GetPayloadSize(binaries), size) << "case " << at;
    }
}

}  // namespace
