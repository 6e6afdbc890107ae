/*
 * Builds JSON values while arenas are in force on another thread, then uses, moves and extends
 * them after the arenas and the thread are gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "host/json/VisJSONArena.h"
#include "host/json/VisJSONValue.h"

namespace {

// Fills many slabs, with pieces of every length and some that are too large for one.
VisJSONValue MakeLargeList() {
    VisJSONValue list;
    for (int i = 0; i < 5000; ++i) {
        VisJSONValue& entry = list.Append();
        // Lengths run from 0 to 4999, about 12.5 million characters in all.
        entry["text"] = std::string(i, static_cast<char>('a' + i % 26));
        entry["numbers"].Append(i);
    }
    return list;
}

TEST(VisJSONArena, ValuesOutliveTheirArenaTheirDocumentAndTheirThread) {
    VisJSONValue list;
    std::thread([&] {
        const VisJSONArena outer;
        {
            const VisJSONArena inner;
            list.Append(MakeLargeList());
        }
        list.Append(MakeLargeList());
    }).join();
    const VisJSONValue expected = MakeLargeList();
    EXPECT_TRUE(list[0] == expected && list[1] == expected);

    // Takes one entry out before the rest is released. Entry 1000 holds 1000 times 'm', as 1000 %
    // 26 is 12. After nine appends its numbers are 1000 and 0 to 8, so index 9 holds 8.
    VisJSONValue kept = std::move(list[0][1000]);
    list = {};
    for (int i = 0; i < 9; ++i) kept["numbers"].Append(i);
    EXPECT_EQ(kept["text"].AsString(), std::string(1000, 'm'));
    EXPECT_EQ(kept["numbers"][0].AsInt(), 1000);
    EXPECT_EQ(kept["numbers"][9].AsInt(), 8);
}

}  // namespace
