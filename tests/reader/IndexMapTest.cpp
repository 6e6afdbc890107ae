/*
 * Fills an IndexMap with multiples of its bucket count, which a plain remainder would all put into
 * bucket 0.
 */
#include <gtest/gtest.h>

#include "reader/IndexMap.h"

TEST(IndexMap, MultiplesOfTheBucketCountDoNotShareABucket) {
    constexpr std::int32_t kCount = 10000;
    IndexMap<int> map;
    map.reserve(kCount);
    const auto step = static_cast<std::int32_t>(map.bucket_count());
    for (std::int32_t i = 0; i < kCount; ++i) map[i * step] = i;
    EXPECT_LT(map.bucket_size(map.bucket(0)), kCount / 2);
}
