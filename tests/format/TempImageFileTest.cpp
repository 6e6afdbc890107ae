/*
 * Exercises temporary image files, which are created in the directory that the VEKTemp variable
 * names. Numbered files take the first free name, stamped ones join a prefix and digits, and a
 * file goes with its object unless Keep releases it. The ScopedEnv must therefore live until the
 * files are created.
 */
#include "format/TempImageFile.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace VEK4QVRStructs;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view kContent = "content";

TEST(TempImageFile, PassesOverFilesAndLinksWithoutWritingThrough) {
    const TempDir dir;
    const TempDir elsewhere;
    const ScopedEnv temp("VEKTemp", dir.Path().c_str());
    WriteFile(dir / "4qvtmp.png", "mine");
    // The link's target does not exist, so a test that follows links would take the name for free
    // and then create "victim" in the other directory.
    std::filesystem::create_symlink(elsewhere / "victim", dir / "4qvtmp1.png");

    EXPECT_EQ(TempImageFile::CreateNumbered(ePNG, kContent).Keep(), dir / "4qvtmp2.png");
    EXPECT_EQ(ReadFile(dir / "4qvtmp2.png"), kContent);
    EXPECT_EQ(ReadFile(dir / "4qvtmp.png"), "mine");
    EXPECT_THAT(elsewhere.List(), IsEmpty());
}

TEST(TempImageFile, DoesNotCountPastAllTheFilesLeftBehind) {
    const TempDir dir;
    const ScopedEnv temp("VEKTemp", dir.Path().c_str());
    for (int i = 0; i < 102; ++i) TempImageFile::CreateNumbered(ePNG, kContent).Keep();
    // The plain name and the numbers 1 to 99 make 100 names. The other two files must be named
    // differently, which bounds the search.
    EXPECT_THAT(dir.List(), testing::AllOf(testing::SizeIs(102), testing::Contains("4qvtmp99.png"),
                                           testing::Not(testing::Contains("4qvtmp100.png"))));
}

TEST(TempImageFile, StampedFilesOfOneMomentDifferAndGoWithTheirObjects) {
    const TempDir dir;
    const ScopedEnv temp("VEKTemp", dir.Path().c_str());
    {
        const TempImageFile files[] = {TempImageFile::CreateStamped("texture", eDDS, kContent),
                                       TempImageFile::CreateStamped("texture", eDDS, kContent),
                                       TempImageFile::CreateStamped("texture", eDDS, kContent)};
        const auto isStamped = testing::MatchesRegex("texture[0-9]+\\.dds");
        EXPECT_THAT(dir.List(), ElementsAre(isStamped, isStamped, isStamped));
    }
    EXPECT_THAT(dir.List(), IsEmpty());
}

TEST(TempImageFile, NeedsAnExistingDirectory) {
    const TempDir dir;
    const std::string missing = dir / "missing";
    // A null, an empty and a nonexistent directory all yield an empty result, and the missing
    // directory is not created.
    for (const char* directory : {static_cast<const char*>(nullptr), "", missing.c_str()}) {
        const ScopedEnv temp("VEKTemp", directory);
        EXPECT_FALSE(TempImageFile::CreateNumbered(ePNG, kContent));
    }
    EXPECT_THAT(dir.List(), IsEmpty());
}

}  // namespace
