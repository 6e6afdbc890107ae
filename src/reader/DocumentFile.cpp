/*
 * Loads a document into memory, either as one block for a plain file or as one block per entry for
 * a zip archive. GetInput tells the two apart by whether there are names, and hands out views into
 * this object, which must outlive them.
 */
#include "reader/DocumentFile.h"

#include "host/system/VEKCheck.h"
#include "host/system/VEKError.h"
#include "host/system/VEKFile.h"
#include "host/system/VEKSysZipFile.h"

std::optional<DocumentFile> DocumentFile::OpenFile(const char* path) {
    if (!path || !VEKIsReadableFile(path)) return std::nullopt;
    VEKSysZipFile zip;
    if (Failed(zip.OpenZip(path, VEKSysZipFile::eRead))) {
        VEKError::VEKCleanLastError();  // Being no archive is no error.
        return OpenC(path);
    }
    // GetInput takes a file without names for a plain one and reads its first block, so an archive
    // without entries must not get that far.
    if (zip.BrowseZip().empty()) return std::nullopt;
    DocumentFile file;
    file.ReadEntries(zip);
    return file;
}

std::optional<DocumentFile> DocumentFile::OpenC(const char* path) {
    std::optional<VEKBytes> bytes = path ? VEKReadFile(path) : std::nullopt;
    if (!bytes) return std::nullopt;
    DocumentFile file;
    file.m_Blocks.push_back(std::move(*bytes));
    return file;
}

DocumentInput DocumentFile::GetInput() const {
    if (m_Names.empty()) return m_Blocks.front().Span();
    return EntryArrays{m_Names.data(), m_Datas.data(), m_Sizes.data(),
                       static_cast<std::uint32_t>(m_Names.size())};
}

void DocumentFile::ReadEntries(VEKSysZipFile& zip) {
    for (const VEKSysZipFile::Entry& entry : zip.BrowseZip()) {
        std::optional<VEKBytes> bytes;
        // The number of names so far is the index of the current entry. That holds because each
        // pass adds a name, even for a damaged entry, which gets an empty block.
        if (Succeeded(zip.OpenFileInZip(m_Names.size()))) bytes = zip.ReadBufferInZip();
        zip.CloseFileInZip();
        CheckTrue(bytes.has_value(), "zip.ReadBufferInZip()", "an entry of the archive is damaged");

        const VEKBytes& block = m_Blocks.emplace_back(std::move(bytes).value_or(VEKBytes()));
        m_Names.push_back(entry.m_Name);
        m_Datas.push_back(block.data());
        m_Sizes.push_back(block.size());
    }
}
