/*
 * Exports documents to disk as a packed file or as a zip archive and checks the bytes, the status
 * and what is left behind. The fixture gives each test its own output and temporary directory and
 * points TMPDIR at the second, so work files that stay behind show up in its listing. Several
 * tests prepare the work directory beforehand, under the name that the exporter uses in this
 * process.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <thread>

#include "support/CheckCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "writer/Exported.h"

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using BinaryBuffer = VEKExportTo4QVR::BinaryBuffer;

namespace {

// Until the end of the scope no file can grow beyond `size`, as on a full disk.
class FileSizeLimit {
public:
    // A write past the limit raises SIGXFSZ, which would end the process, so the signal is ignored
    // before the limit drops and the write fails with an error instead. The hard limit stays as it
    // was, which lets the destructor raise the soft one again.
    explicit FileSizeLimit(rlim_t size) : m_pHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_Previous);
        const rlimit limit{size, m_Previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Previous);
        std::signal(SIGXFSZ, m_pHandler);
    }

private:
    void (*m_pHandler)(int);
    rlimit m_Previous{};
};

// The buffer points into the string, which has to outlive it and keep its size.
BinaryBuffer Lend(std::string& bytes, std::string name) {
    return {bytes.data(), bytes.size(), std::move(name)};
}

class Containers : public testing::Test {
protected:
    VEKStatus Write(bool zip, const VEKUnicodeString& text, const std::vector<BinaryBuffer>& binaries = {}) {
        m_Settings.m_ZipOutput = zip;
        return VEKExportTo4QVR().Export(m_Path, text, binaries, m_Settings);
    }
    VEKStatus Zip(const VEKUnicodeString& text, const std::vector<BinaryBuffer>& binaries = {}) {
        return Write(true, text, binaries);
    }
    VEKStatus Pack(const VEKUnicodeString& text, const std::vector<BinaryBuffer>& binaries = {}) {
        return Write(false, text, binaries);
    }

    TempDir m_Output;
    TempDir m_Temp;
    // Has to be declared after m_Temp, whose path it reads on construction.
    ScopedEnv m_TempVariable{"TMPDIR", m_Temp.Path().c_str()};
    std::string m_Path = m_Output / "document.4qvr";
    std::string m_WorkDirectory = m_Temp / ("4qvr_" + std::to_string(getpid()));
    VEK4QVRExportSettings m_Settings;
    std::string m_Five = "12345";
    std::string m_Four = "abcd";
    CheckCapture m_Checks;
};

// The newline is dropped, and the three characters left become 6 bytes of UTF-16, the number in
// front. Two zeros bring 10 bytes to 12, and the 5 payload bytes grow to 8. The buffer without
// data adds nothing in spite of its size of 9, and the names are not used.
TEST_F(Containers, APackedFileWidensTheTextAndPadsEveryPiece) {
    ASSERT_EQ(Pack("{\xE9}\n", {Lend(m_Five, "a"), {nullptr, 9, "external"}, Lend(m_Four, "../any name")}),
              kStatusOk);
    EXPECT_EQ(ReadFile(m_Path), "\6\0\0\0{\0\xE9\0}\0\0\0"s + "12345\0\0\0"s + "abcd");
}

TEST_F(Containers, TheLastCharacterIsDroppedUnlessItIsTheClosingBrace) {
    for (const char* text : {"{}\n", "{}", "{} "}) {
        ASSERT_EQ(Pack(text), kStatusOk);
        EXPECT_EQ(ReadFile(m_Path), "\4\0\0\0{\0}\0"s);
        ASSERT_EQ(Zip(text), kStatusOk);
        EXPECT_EQ(Unzip(m_Path).m_Json, ParseJson("{}"));
    }
}

TEST_F(Containers, AnArchiveHoldsTheManifestAndThePayloads) {
    std::string empty;
    const VisJSONValue json = ParseJson(R"({"root": 3})");
    // The default buffer has a null pointer and is skipped, while the empty string has a valid one
    // and becomes an empty payload. The settings are untouched here, so an archive is the default.
    ASSERT_EQ(
        VEKExportTo4QVR().Export(m_Path, json, {Lend(m_Five, "a.bin"), {}, Lend(empty, "b.bin")}, m_Settings),
        kStatusOk);
    const Exported exported = Unzip(m_Path);
    EXPECT_EQ(exported.m_Json, json);
    EXPECT_THAT(exported.m_Payloads, ElementsAre(Pair("a.bin", "12345"), Pair("b.bin", "")));
    EXPECT_THAT(m_Temp.List(), IsEmpty());
    EXPECT_EQ(std::system(("unzip -tqq '" + m_Path + "'").c_str()), 0);
}

TEST_F(Containers, WhatCannotBeStoredLeavesTheTargetAlone) {
    WriteFile(m_Path, "before");
    WriteFile(m_Temp / "victim", "before");
    EXPECT_EQ(Pack(""), kStatusFailed);
    EXPECT_EQ(Zip(""), kStatusFailed);
    EXPECT_EQ(Zip("\n"), kStatusFailed);
    // These names would leave the work directory, cannot be file names or clash with the manifest.
    // The good payload comes first, so a refusal must undo or precede its work.
    for (const std::string& name :
         {"../victim"s, m_Temp / "victim", "a\\b"s, "c:x"s, ".."s, "."s, ""s, "a\0b"s, "manifest.json"s}) {
        EXPECT_EQ(Zip("{}", {Lend(m_Four, "good.bin"), Lend(m_Five, name)}), kStatusFailed) << name;
    }

    // The sizes alone must be refused: there are no such bytes.
    const BinaryBuffer half{m_Four.data(), std::uint64_t{1} << 31, "half"};
    // Twice 2^31 is 2^32, one more than 32 bits can hold.
    EXPECT_EQ(Pack("{}", {half, half}), kStatusFailed);
    // This size is 2^64 - 2, which wraps to 0 when rounded up to a multiple of four.
    EXPECT_EQ(Pack("{}", {{m_Four.data(), ~std::uint64_t{0} - 1, "wraps"}}), kStatusFailed);

    EXPECT_EQ(ReadFile(m_Path), "before");
    EXPECT_EQ(ReadFile(m_Temp / "victim"), "before");
    EXPECT_THAT(m_Temp.List(), ElementsAre("victim"));
}

// Random bytes hardly compress, so 3000 of them exceed a limit of 1000. One payload fits into
// 4000, but two do not.
TEST_F(Containers, AFailedWriteIsAFailureAndLeavesNoWorkFiles) {
    std::string noise(3000, '\0');
    std::generate(noise.begin(), noise.end(), std::minstd_rand());
    const std::vector binaries = {Lend(noise, "a.bin"), Lend(noise, "b.bin")};

    // Too little for a work file, then enough for each of them but not for the whole.
    for (const rlim_t room : {1000, 4000}) {
        VEKStatus zipped = kStatusOk;
        VEKStatus packed = kStatusOk;
        {
            const FileSizeLimit limit(room);
            zipped = Zip("{}", binaries);
            packed = Pack("{}", binaries);
        }
        EXPECT_EQ(zipped, kStatusFailed) << room;
        EXPECT_EQ(packed, kStatusFailed) << room;
        EXPECT_THAT(m_Temp.List(), IsEmpty());
    }

    m_Path = m_Output / "missing/document.4qvr";
    EXPECT_EQ(Pack("{}"), kStatusFailed);
    EXPECT_TRUE(Failed(Zip("{}")));
    EXPECT_THAT(m_Temp.List(), IsEmpty());
}

// Unlike a refused name, this one fails midway: the target is replaced by a readable archive with
// the payloads before it, and the status still tells of the failure.
TEST_F(Containers, AnArchiveEndsAtThePayloadThatCannotBeAdded) {
    const std::string tooLong(5000, 'x');
    EXPECT_EQ(Zip("{}", {Lend(m_Five, "a.bin"), Lend(m_Four, tooLong), Lend(m_Four, "c.bin")}),
              kStatusFailed);
    EXPECT_THAT(Unzip(m_Path).m_Payloads, ElementsAre(Pair("a.bin", "12345")));
    EXPECT_THAT(m_Temp.List(), IsEmpty());
}

// The old manifest is a link to a file elsewhere, which must not be written through, and the stale
// file must not get into the archive.
TEST_F(Containers, ALeftOverWorkDirectoryIsReusedWithoutFollowingItsLinks) {
    WriteFile(m_Output / "victim", "before");
    std::filesystem::create_directory(m_WorkDirectory);
    std::filesystem::create_symlink(m_Output / "victim", m_WorkDirectory + "/manifest.json");
    WriteFile(m_WorkDirectory + "/stale.bin", "stale");

    ASSERT_EQ(Zip("{}"), kStatusOk);
    EXPECT_THAT(Unzip(m_Path).m_Payloads, IsEmpty());
    EXPECT_EQ(ReadFile(m_Output / "victim"), "before");
    EXPECT_THAT(m_Temp.List(), IsEmpty());
}

TEST_F(Containers, ALinkInPlaceOfTheWorkDirectoryIsRefused) {
    WriteFile(m_Output / "victim", "before");
    std::filesystem::create_directory_symlink(m_Output.Path(), m_WorkDirectory);
    EXPECT_EQ(Zip("{}"), kStatusFailed);
    EXPECT_THAT(m_Output.List(), ElementsAre("victim"));
}

// Root can write whatever the permission bits say, so the refusal has to come from the owner of
// the directory. The payload bears the name of the file inside, which would show an overwrite.
TEST_F(Containers, AnotherUsersWorkDirectoryIsLeftAsItIs) {
    if (geteuid() != 0) GTEST_SKIP() << "Only root can give a directory to another user.";
    constexpr uid_t kOtherUser = 65534;
    constexpr auto kOpen = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                           std::filesystem::perms::others_exec;
    std::filesystem::create_directory(m_WorkDirectory);
    WriteFile(m_WorkDirectory + "/theirs.bin", "theirs");
    std::filesystem::permissions(m_WorkDirectory, kOpen);
    ASSERT_EQ(chown(m_WorkDirectory.c_str(), kOtherUser, kOtherUser), 0);

    EXPECT_EQ(Zip("{}", {Lend(m_Four, "theirs.bin")}), kStatusFailed);
    EXPECT_EQ(ReadFile(m_WorkDirectory + "/theirs.bin"), "theirs");
    EXPECT_EQ(std::filesystem::status(m_WorkDirectory).permissions(), kOpen);
    EXPECT_THAT(m_Output.List(), IsEmpty());
}

// The threads share one process id and one payload name, so work files kept apart by these alone
// would mix. The jthreads join when the vector is destroyed, before the fixture goes.
TEST_F(Containers, ArchivesWrittenSideBySideKeepTheirOwnPayloads) {
    std::vector<std::jthread> threads;
    for (const char letter : "abcd"s) {
        threads.emplace_back([this, letter] {
            const std::string path = m_Output / std::string(1, letter);
            std::string bytes(1000, letter);
            for (int round = 0; round < 20; ++round) {
                ASSERT_EQ(VEKExportTo4QVR().Export(path, VEKUnicodeString("{}"), {Lend(bytes, "a.bin")},
                                                   m_Settings),
                          kStatusOk);
                ASSERT_THAT(Unzip(path).m_Payloads, ElementsAre(Pair("a.bin", bytes)));
            }
        });
    }
}

}  // namespace
