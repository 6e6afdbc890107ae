#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/system/VEKBytes.h"
#include "host/system/VEKHostApi.h"
#include "host/system/VEKStatus.h"
#include "host/system/VEKUnicodeString.h"

// A zip archive, open for creating or for reading. It reads stored and deflated entries, zip64 included.
// A failure also leaves its reason in VEKError.
class VEK_HOST_API VEKSysZipFile {
public:
    enum OpenMode { eCreate = 1, eRead = 3 };
    enum Method { eStored = 0, eDeflated = 1 };

    // Effort of deflation, from 1 to this: the most that still pays on mesh data.
    static constexpr int kBestCompression = 9;

    struct Entry {
        VEKUnicodeString m_Name;
        std::uint64_t m_Size;  // As the archive declares it.
    };

    VEKSysZipFile();
    ~VEKSysZipFile();

    VEKStatus OpenZip(const VEKUnicodeString& path, OpenMode mode);

    // Completes an archive being created. Its entries are safe on disk only when this succeeds.
    VEKStatus Close();

    // Adds a file that lies below `baseDirectory`, named by its path from there.
    VEKStatus AddFile(const std::string& path, Method method, int effort, const std::string& baseDirectory);

    // The entries of an archive being read, in its order.
    const std::vector<Entry>& BrowseZip() const;

    // Opens the entry at a position of BrowseZip. Refuses a declared size that its stored bytes cannot yield.
    VEKStatus OpenFileInZip(std::size_t position);
    // The open entry's bytes; nothing unless they are whole and match their checksum.
    std::optional<VEKBytes> ReadBufferInZip();
    void CloseFileInZip();

private:
    struct Archive;
    std::unique_ptr<Archive> m_pArchive;
};
