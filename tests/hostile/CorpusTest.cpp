// Replays the fuzzers' corpus: the seeds, and under names that start with "found-" the inputs that found
// faults.

#include <gtest/gtest.h>

#include <filesystem>

#include "Targets.h"
#include "support/TempDir.h"

namespace {

struct Target {
    const char* m_Name;
    bool (*m_pRun)(std::string_view);
};

class Corpus : public testing::TestWithParam<Target> {};

TEST_P(Corpus, NoInputFindsAFaultAndTheSeedsStillOpen) {
    int count = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(FUZZ_DIR "/corpus/" + std::string(GetParam().m_Name))) {
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        const std::string bytes = ReadFile(file.path().string());
        const std::vector<char> exactBlock(bytes.begin(), bytes.end());
        const bool opens = GetParam().m_pRun({exactBlock.data(), exactBlock.size()});
        // The streamer-based reader does not know version 2.4.
        EXPECT_TRUE(opens || name.starts_with("found-") || name == "scene-2.4.json");
        ++count;
    }
    EXPECT_GT(count, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, Corpus,
                         testing::Values(Target{"packed", FuzzPacked}, Target{"zip", FuzzZip},
                                         Target{"image", FuzzImage}, Target{"values", FuzzValues}),
                         [](const auto& target) { return target.param.m_Name; });

}  // namespace
