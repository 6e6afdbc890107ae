/*
 * Checks the zip class in both directions, and with the unzip program as well, so that it does not
 * merely agree with itself. Write packs a map of names and contents by way of files in the
 * temporary directory, and ReadArchive turns an archive back into such a map for comparison. An
 * archive being written has to be opened, filled with AddFile and then closed before it is read.
 * Two tests change the bytes of a finished archive to see that damage is noticed.
 */
#include "host/system/VEKSysZipFile.h"

#include <gmock/gmock.h>

#include <map>

#include "support/Document.h"
#include "support/TempDir.h"

namespace {

using Contents = std::map<std::string, std::string>;

// Repetitive, so that deflating it shows in the archive's size, and 1500 bytes long, a number that
// one test searches for in the raw archive.
const std::string kText(1500, 'a');
const std::string kUnreadable = "<unreadable>";

Contents ReadArchive(const std::string& path) {
    VEKSysZipFile zip;
    EXPECT_EQ(zip.OpenZip(path, VEKSysZipFile::eRead), kStatusOk);
    Contents contents;
    for (std::size_t i = 0; i < zip.BrowseZip().size(); ++i) {
        std::optional<VEKBytes> bytes;
        // An entry can fail on opening or on reading. Either way it is recorded as unreadable,
        // which keeps it apart from an empty entry and lets the loop go on to the others.
        if (Succeeded(zip.OpenFileInZip(i))) bytes = zip.ReadBufferInZip();
        contents[zip.BrowseZip()[i].m_Name.Utf8()] =
            bytes ? std::string(bytes->begin(), bytes->end()) : kUnreadable;
    }
    return contents;
}

class VEKSysZipFileTest : public testing::Test {
protected:
    VEKStatus Write(const std::string& path, const Contents& contents) {
        VEKSysZipFile zip;
        VEKStatus status = zip.OpenZip(path, VEKSysZipFile::eCreate);
        for (const auto& [name, bytes] : contents) {
            // The file is written even after a failure, but nothing more is added then, so the
            // first failure is the one returned.
            WriteFile(m_Dir / name, bytes);
            if (Succeeded(status))
                status = zip.AddFile(m_Dir / name, VEKSysZipFile::eDeflated, 9, m_Dir / "");
        }
        // Closing can fail too, so its status counts as the result.
        return Succeeded(status) ? zip.Close() : status;
    }

    TempDir m_Dir;
    // Uses m_Dir, which therefore has to be declared before it.
    const std::string m_Path = m_Dir / "archive.zip";
};

TEST_F(VEKSysZipFileTest, WritesWhatUnzipAccepts) {
    const Contents contents{{"text", kText}, {"empty", ""}, {"caf\xC3\xA9", "x"}};
    ASSERT_EQ(Write(m_Path, contents), kStatusOk);
    EXPECT_EQ(std::system(("unzip -tqq " + m_Path).c_str()), 0);
    EXPECT_LT(ReadFile(m_Path).size(), kText.size() / 3);
    EXPECT_EQ(ReadArchive(m_Path), contents);
}

TEST_F(VEKSysZipFileTest, KeepsMoreEntriesThanSixteenBitsCount) {
    // One more than 65536, so a count cut to sixteen bits would come out as 1. The same file is
    // added again and again, so entries may share a name.
    constexpr std::size_t kCount = 65537;
    WriteFile(m_Dir / "entry", "x");
    VEKSysZipFile zip;
    ASSERT_EQ(zip.OpenZip(m_Path, VEKSysZipFile::eCreate), kStatusOk);
    for (std::size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(zip.AddFile(m_Dir / "entry", VEKSysZipFile::eStored, 0, m_Dir.Path()), kStatusOk);
    ASSERT_EQ(zip.Close(), kStatusOk);
    EXPECT_EQ(std::system(("unzip -tqq " + m_Path).c_str()), 0);

    ASSERT_EQ(zip.OpenZip(m_Path, VEKSysZipFile::eRead), kStatusOk);
    EXPECT_EQ(zip.BrowseZip().size(), kCount);
    EXPECT_EQ(zip.OpenFileInZip(kCount - 1), kStatusOk);
    EXPECT_TRUE(zip.ReadBufferInZip());
}

TEST_F(VEKSysZipFileTest, ReadsWhatZipWrites) {
    // Compressed, stored, with the 64-bit fields forced, and with the sizes placed after the data
    // instead of before it.
    for (const char* options : {"-9", "-0", "-fz", "-fd"}) {
        Document{kText, {{"empty", ""}}}.WriteZip(m_Path, options);
        EXPECT_EQ(ReadArchive(m_Path), (Contents{{"manifest.json", kText}, {"empty", ""}})) << options;
    }
}

TEST_F(VEKSysZipFileTest, ReturnsEveryFailureToWrite) {
    EXPECT_TRUE(Failed(Write("/dev/full", {{"text", kText}})));
    EXPECT_TRUE(Failed(Write(m_Dir / "missing/archive.zip", {})));

    VEKSysZipFile zip;
    ASSERT_EQ(zip.OpenZip(m_Path, VEKSysZipFile::eCreate), kStatusOk);
    EXPECT_TRUE(Failed(zip.AddFile(m_Dir / "missing", VEKSysZipFile::eStored, 0, m_Dir.Path())));
    // The first Write above left "text" in the directory, so the file does exist; it fails because
    // it is not below "elsewhere".
    EXPECT_TRUE(Failed(zip.AddFile(m_Dir / "text", VEKSysZipFile::eStored, 0, m_Dir / "elsewhere")));
}

TEST_F(VEKSysZipFileTest, ADamagedEntryHasNoBytesAndTheOthersDo) {
    // Stored without compression, the text stands in the archive as it is and can be found there.
    // Changing one letter leaves the checksum wrong for that entry alone.
    Document{"first entry", {{"other", "second"}}}.WriteZip(m_Path, "-0");
    std::string archive = ReadFile(m_Path);
    archive[archive.find("first entry")] = 'F';
    WriteFile(m_Path, archive);
    EXPECT_EQ(ReadArchive(m_Path), (Contents{{"manifest.json", kUnreadable}, {"other", "second"}}));
}

TEST_F(VEKSysZipFileTest, RefusesASizeThatTheStreamCannotYield) {
    ASSERT_EQ(Write(m_Path, {{"text", kText}}), kStatusOk);
    std::string archive = ReadFile(m_Path);
    const std::string declared = BytesOf<std::uint32_t>({1500});
    // The size is recorded in more than one place, so each match is replaced. Searching on from
    // the same position comes to an end because the new bytes no longer match.
    for (std::size_t at = 0; (at = archive.find(declared)) != std::string::npos;) {
        archive.replace(at, 4, BytesOf<std::uint32_t>({0xF0000000}));
    }
    WriteFile(m_Path, archive);

    VEKSysZipFile zip;
    ASSERT_EQ(zip.OpenZip(m_Path, VEKSysZipFile::eRead), kStatusOk);
    EXPECT_EQ(zip.BrowseZip().at(0).m_Size, 0xF0000000);
    // The list shows the size as declared, but so few compressed bytes cannot grow to almost 4 GB,
    // so the entry is refused on opening, before a buffer of that size is needed.
    EXPECT_TRUE(Failed(zip.OpenFileInZip(0)));
}

TEST_F(VEKSysZipFileTest, OtherFilesAreNoArchives) {
    WriteFile(m_Path, kText);
    // A file with other contents, a directory and a path where nothing exists.
    for (const std::string& path : {m_Path, m_Dir.Path(), m_Dir / "missing"}) {
        EXPECT_TRUE(Failed(VEKSysZipFile().OpenZip(path, VEKSysZipFile::eRead))) << path;
    }
}

}  // namespace
