#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/system/VEKBytes.h"
#include "host/system/VEKUnicodeString.h"
#include "reader/Container.h"

class VEKSysZipFile;

// The contents of a document's file, in memory.
class DocumentFile {
public:
    // A zip archive gives its entries, and any other file is taken as packed. Nothing when the file cannot be
    // read or is an archive without entries. A damaged entry is reported and has no bytes.
    static std::optional<DocumentFile> OpenFile(const char* path);

    // The whole file, taken as packed.
    static std::optional<DocumentFile> OpenC(const char* path);

    // Borrows from this object.
    DocumentInput GetInput() const;

private:
    void ReadEntries(VEKSysZipFile& zip);

    std::vector<VEKBytes> m_Blocks;  // One per entry, or the packed buffer alone.
    std::vector<VEKUnicodeString> m_Names;
    std::vector<const char*> m_Datas;
    std::vector<std::uint64_t> m_Sizes;
};
