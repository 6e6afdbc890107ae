/*
 * Checks the file functions against the real file system, mostly inside a temporary directory, and
 * then the reporting of failed checks. Failures come back as a status or an empty result, and a
 * failed write also leaves a message in the last error.
 */
#include "host/system/VEKFile.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/system/VEKCheck.h"
#include "host/system/VEKError.h"
#include "support/CheckCapture.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// The length is given because the literal contains a null byte, at which a conversion from a plain
// C string would stop.
constexpr std::string_view kBytes("a\0b", 3);

TEST(VEKFile, ReadsRegularFilesOnly) {
    const TempDir dir;
    ASSERT_EQ(VEKWriteFile(dir / "file", kBytes), kStatusOk);
    EXPECT_THAT(VEKReadFile(dir / "file").value().Span(), ElementsAre('a', '\0', 'b'));

    // Opening a pipe for reading normally waits for a writer, so a function that opened it without
    // looking first would hang the test.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
    for (const std::string& path : {dir / "missing", dir / "pipe", dir.Path()}) {
        EXPECT_FALSE(VEKIsReadableFile(path) || VEKReadFile(path)) << path;
    }
}

TEST(VEKFile, AFullDiskIsAFailureWithAReason) {
    // This device can be opened but refuses the data as a full disk does, so the failure comes
    // from the writing.
    EXPECT_LT(VEKWriteFile("/dev/full", kBytes), 0);
    EXPECT_THAT(VEKError::VEKGetLastError().value().m_Message, HasSubstr("/dev/full"));
    VEKError::VEKCleanLastError();
    EXPECT_FALSE(VEKError::VEKGetLastError());
}

TEST(VEKFile, CreatingNeverWritesThroughAFileOrALink) {
    const TempDir dir;
    WriteFile(dir / "file", "kept");
    // The link points to a name that does not exist, so creating through it would make "target".
    // The listing below shows that this did not happen and that no temporary file stayed behind.
    fs::create_symlink(dir / "target", dir / "link");
    EXPECT_EQ(VEKCreateFile(dir / "file", kBytes), kStatusAlreadyExists);
    EXPECT_EQ(VEKCreateFile(dir / "link", kBytes), kStatusAlreadyExists);
    EXPECT_EQ(ReadFile(dir / "file"), "kept");
    EXPECT_THAT(dir.List(), ElementsAre("file", "link"));
}

TEST(VEKFile, ADirectoryIsPrivateAndNeverSomebodyElses) {
    const TempDir dir;
    fs::create_directory(dir / "own");
    // A directory that exists and belongs to the user is accepted, but its permissions are
    // narrowed to the owner's.
    EXPECT_EQ(VEKCreateDirectory(dir / "own"), kStatusOk);
    EXPECT_EQ(fs::status(dir / "own").permissions(), fs::perms::owner_all);

    fs::create_directory_symlink(dir / "own", dir / "link");
    EXPECT_TRUE(Failed(VEKCreateDirectory(dir / "link")));
    // A trailing slash makes the system follow the link, so the path then looks like an ordinary
    // directory.
    EXPECT_TRUE(Failed(VEKCreateDirectory(dir / "link/")));

    // Only root can give a directory away; for nearly everybody else, "/" is somebody else's.
    struct stat top;
    ASSERT_EQ(stat("/", &top), 0);
    const bool givenAway = chown((dir / "own").c_str(), geteuid() + 1, getegid()) == 0;
    if (givenAway || geteuid() != top.st_uid) {
        EXPECT_TRUE(Failed(VEKCreateDirectory(givenAway ? dir / "own" : "/.")));
    }
}

TEST(VEKCheck, AReportIsOneLineUnlessASinkTakesIt) {
    testing::internal::CaptureStderr();
    {
        // The capture takes reports only within this block. Stderr is recorded around it, so the
        // single line expected at the end also shows that the report for "pointer" did not get
        // through.
        const CheckCapture capture;
        EXPECT_TRUE(CheckTrue(true, "holds"));
        EXPECT_FALSE(CheckPointer(static_cast<int*>(nullptr), "pointer"));
        EXPECT_THAT(capture.Expressions(), ElementsAre("pointer"));
    }
    Check_TRUE_Failed__("a < b", "File.cpp", 7, "why");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "File.cpp:7: check failed: a < b: why\n");
}

}  // namespace
