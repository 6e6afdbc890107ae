/*
 * Packs a document's text and its binary payloads either into one buffer, which can also be
 * written to a file, or into a zip archive. Both ways trim the text through GetStoredText first.
 * For the buffer, the full size is worked out before anything is allocated, and the packing
 * functions then fill it front to back, each handing the next its start. For the archive, the
 * names are checked, then a WorkDirectory holds each entry as a file while it is being added.
 */
#include "writer/OutputContainers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

#include "format/ContainerLayout.h"
#include "host/system/VEKCheck.h"
#include "host/system/VEKFile.h"
#include "host/system/VEKSysZipFile.h"
#include "host/system/VEKSystem.h"

namespace {

constexpr std::uint64_t kMaxPackedSize = std::numeric_limits<std::uint32_t>::max();

std::string_view GetStoredText(std::string_view text) {
    // Drops a single trailing character other than the closing brace: "{}" and a newline become
    // "{}", while "{}" stays as it is.
    if (!text.empty() && text.back() != '}') text.remove_suffix(1);
    return text;
}

// Any result above kMaxPackedSize stands for "too large".
std::uint64_t GetPackedSize(std::string_view storedText, std::span<const Payload> payloads) {
    std::uint64_t size = sizeof(std::uint32_t) + PaddedSize(2 * std::uint64_t{storedText.size()});
    for (const Payload& payload : payloads) {
        // Stopping here, with each payload capped below, keeps the 64-bit sum from wrapping
        // however many payloads there are.
        if (size > kMaxPackedSize) break;
        size += PaddedSize(std::min<std::uint64_t>(payload.m_Bytes.size(), kMaxPackedSize));
    }
    return size;
}

// Each gives the position after the padded piece.
char* PackText(std::string_view text, char* out) {
    // Counts bytes without the padding, so ten characters give 20. The cast loses nothing because
    // PackSingleBuffer has already turned away larger sizes.
    const auto length = static_cast<std::uint32_t>(2 * text.size());
    std::memcpy(out, &length, sizeof length);
    out += sizeof length;
    for (const char character : text) {
        // Without the unsigned step, a byte such as 0xC3 could be sign-extended to 0xFFC3 instead
        // of 0x00C3.
        const std::uint16_t unit = static_cast<unsigned char>(character);
        std::memcpy(out, &unit, sizeof unit);
        out += sizeof unit;
    }
    return std::fill_n(out, PaddedSize(length) - length, '\0');
}

char* PackBytes(std::span<const char> bytes, char* out) {
    out = std::copy(bytes.begin(), bytes.end(), out);
    return std::fill_n(out, PaddedSize(bytes.size()) - bytes.size(), '\0');
}

// The name is joined to the work directory, and must not lead out of it on any platform.
bool IsPlainFileName(std::string_view name) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the null character in the searched set; a plain literal would end before
    // it.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:\0"sv) == name.npos;
}

// The host's archives take files, so each entry passes through a directory. It is named after the process,
// whose exports therefore take turns.
class WorkDirectory {
public:
    WorkDirectory() : m_Path(GetWorkDirectory()), m_Exists(Succeeded(VEKCreateDirectory(m_Path))) {}
    ~WorkDirectory() { Remove(); }

    bool Exists() const { return m_Exists; }
    // The exchange makes a second call do nothing and succeed, so the destructor does not delete
    // again after an explicit Remove.
    bool Remove() { return !std::exchange(m_Exists, false) || Succeeded(VEKDeleteDirectory(m_Path)); }

    bool AddTo(VEKSysZipFile& archive, const Payload& payload) const {
        const std::string base = m_Path + '/';
        const std::string file = base + std::string(payload.m_Name);
        VEKStatus status = VEKCreateFile(file, payload.m_Bytes);
        // Left behind by a dead process that had the same id.
        if (status == kStatusAlreadyExists && Succeeded(VEKDeleteFile(file)))
            status = VEKCreateFile(file, payload.m_Bytes);
        if (Failed(status)) return false;

        status = archive.AddFile(file, VEKSysZipFile::eDeflated, VEKSysZipFile::kBestCompression, base);
        // Deleted whether or not the entry was added, so that entries do not pile up in the
        // directory.
        VEKDeleteFile(file);
        return Succeeded(status);
    }

private:
    static std::string GetWorkDirectory() {
        std::string path = VEKGetTempDirectory();
        std::replace(path.begin(), path.end(), '\\', '/');
        if (!path.ends_with('/')) path += '/';
        // With process id 812, "C:\Temp" gives "C:/Temp/4qvr_812".
        return path + "4qvr_" + std::to_string(VEKGetProcessId());
    }

    static inline std::mutex s_Turn;

    // Must stay the first member: the lock is then taken before the directory is created and
    // released only after the destructor has removed it.
    std::lock_guard<std::mutex> m_Lock{s_Turn};
    std::string m_Path;
    bool m_Exists;
};

VEKStatus WriteArchive(const VEKUnicodeString& path, std::string_view manifest,
                       std::span<const Payload> payloads, const WorkDirectory& directory) {
    VEKSysZipFile archive;
    if (const VEKStatus status = archive.OpenZip(path, VEKSysZipFile::eCreate); Failed(status)) return status;
    bool added = directory.AddTo(archive, {manifest, kManifestName});
    // After the first failure the remaining payloads are skipped, but the archive is still closed
    // below.
    for (const Payload& payload : payloads) added = added && directory.AddTo(archive, payload);
    const bool closed = Succeeded(archive.Close());
    return StatusOf(added && closed);
}

}  // namespace

PackedBuffer PackSingleBuffer(std::string_view text, std::span<const Payload> payloads) {
    const std::string_view storedText = GetStoredText(text);
    const std::uint64_t size = GetPackedSize(storedText, payloads);
    if (text.empty() ||
        !CheckTrue(size <= kMaxPackedSize, "size <= UINT32_MAX", "The document is too large to pack")) {
        return {};
    }

    // Not make_unique, which would clear the whole array first.
    PackedBuffer packed{std::unique_ptr<char[]>(new char[size]), static_cast<unsigned>(size)};
    char* out = PackText(storedText, packed.m_pData.get());
    for (const Payload& payload : payloads) out = PackBytes(payload.m_Bytes, out);
    return packed;
}

VEKStatus WritePackedFile(const VEKUnicodeString& path, std::string_view text,
                          std::span<const Payload> payloads) {
    const PackedBuffer packed = PackSingleBuffer(text, payloads);
    return StatusOf(packed.m_pData &&
                    Succeeded(VEKWriteFile(path.Utf8(), {packed.m_pData.get(), packed.m_Size})));
}

VEKStatus WriteZip(const VEKUnicodeString& path, std::string_view text, std::span<const Payload> payloads) {
    if (text.size() < 2) return kStatusFailed;
    for (const Payload& payload : payloads) {
        const bool hasUsableName = IsPlainFileName(payload.m_Name) && payload.m_Name != kManifestName;
        if (!CheckTrue(hasUsableName, "IsPlainFileName(name)",
                       "A binary's name cannot be used in an archive")) {
            return kStatusFailed;
        }
    }

    WorkDirectory directory;
    if (!directory.Exists()) return kStatusFailed;
    const VEKStatus status = WriteArchive(path, GetStoredText(text), payloads, directory);
    // Removed explicitly because the destructor could not report a failure; a directory left
    // behind fails the export even when the archive was written.
    return directory.Remove() ? status : kStatusFailed;
}
