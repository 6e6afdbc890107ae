#include "host/system/VEKSysZipFile.h"

#include <libdeflate.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#include "host/system/VEKError.h"
#include "host/system/VEKFile.h"
#include "host/system/detail/LittleEndian.h"

namespace {

// Deflate spends at least two bits on a run of 258 bytes.
constexpr std::uint64_t kMaxDeflateRatio = 1032;

// On mesh data, libdeflate's higher levels take many times as long for next to nothing.
constexpr int kBestLibdeflateLevel = 6;

constexpr std::size_t kMaxFieldLength = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t kMaxPlainEntryCount = std::numeric_limits<std::uint16_t>::max();
constexpr std::uint64_t kZip64Threshold = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t kMaxPieceSize = 1u << 30;  // minizip counts bytes in 32 bits.
constexpr unsigned long kEncryptedFlag = 1u << 0;
constexpr unsigned long kUtf8NameFlag = 1u << 11;
constexpr std::uint64_t kZip64FieldId = 1;
constexpr int kRawMode = 1;
constexpr int kStoredMethod = 0;  // Beside Z_DEFLATED.

template <auto Free>
struct FreeWith {
    void operator()(auto* object) const { Free(object); }
};

void CloseWithoutComment(zipFile zip) {
    zipClose(zip, nullptr);
}

VEKStatus Fail(const std::string& reason) {
    return VEKError::Raise(kStatusFailed, "zip: " + reason);
}

std::uint32_t Checksum(std::span<const char> bytes) {
    return libdeflate_crc32(0, bytes.data(), bytes.size());
}

// The length of the stream, or 0 when it does not fit into `stream`.
std::size_t Deflate(std::span<const char> bytes, int effort, VEKBytes& stream) {
    constexpr int kBestEffort = VEKSysZipFile::kBestCompression;
    const int level = std::max(1, std::min(effort, kBestEffort) * kBestLibdeflateLevel / kBestEffort);
    const std::unique_ptr<libdeflate_compressor, FreeWith<libdeflate_free_compressor>> compressor(
        libdeflate_alloc_compressor(level));
    if (!compressor) return 0;
    return libdeflate_deflate_compress(compressor.get(), bytes.data(), bytes.size(), stream.data(),
                                       stream.size());
}

std::optional<VEKBytes> Inflate(std::span<const char> stream, std::size_t size) {
    const std::unique_ptr<libdeflate_decompressor, FreeWith<libdeflate_free_decompressor>> decompressor(
        libdeflate_alloc_decompressor());
    VEKBytes bytes(size);
    if (!decompressor || libdeflate_deflate_decompress(decompressor.get(), stream.data(), stream.size(),
                                                       bytes.data(), size, nullptr) != LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    return bytes;
}

zip_fileinfo StampedNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    zip_fileinfo info{};
    info.tmz_date.tm_sec = local.tm_sec;
    info.tmz_date.tm_min = local.tm_min;
    info.tmz_date.tm_hour = local.tm_hour;
    info.tmz_date.tm_mday = local.tm_mday;
    info.tmz_date.tm_mon = local.tm_mon;
    info.tmz_date.tm_year = local.tm_year;
    return info;
}

// Writes an entry whose stream was made by `method` from `bytes`.
bool WriteEntry(zipFile zip, const std::string& name, int method, std::span<const char> stream,
                std::span<const char> bytes) {
    const zip_fileinfo info = StampedNow();
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                kBestLibdeflateLevel, kRawMode, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, kUtf8NameFlag, bytes.size() >= kZip64Threshold) != ZIP_OK) {
        return false;
    }
    bool written = true;
    while (written && !stream.empty()) {
        const std::size_t size = std::min(stream.size(), kMaxPieceSize);
        written = zipWriteInFileInZip(zip, stream.data(), static_cast<unsigned>(size)) == ZIP_OK;
        stream = stream.subspan(size);
    }
    return zipCloseFileInZipRaw64(zip, bytes.size(), Checksum(bytes)) == ZIP_OK && written;
}

// The little-endian number in `size` bytes from `offset`, as far as there are any.
std::uint64_t NumberAt(std::string_view bytes, std::size_t offset, std::size_t size) {
    const std::string_view field = bytes.substr(std::min(offset, bytes.size()), size);
    return LoadLittleEndian(field.data(), field.size());
}

std::string BytesOf(std::uint64_t number, std::size_t size) {
    std::string bytes(size, '\0');
    StoreLittleEndian(bytes.data(), size, number);
    return bytes;
}

// The record that ends an archive counts entries in 16 bits, and minizip 1.1 puts the zip64 records before it
// only for the sake of large offsets. This adds them to a closed archive that lacks them.
bool AddZip64End(const std::string& path, std::uint64_t entryCount) {
    constexpr std::string_view kLocatorSignature = "PK\6\7";
    constexpr std::streamoff kLocatorSize = 20, kEndSize = 22;
    constexpr std::size_t kDirectorySizeAt = 12, kDirectoryOffsetAt = 16;
    constexpr std::uint64_t kZip64Version = 45;

    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    std::string tail(kLocatorSize + kEndSize, '\0');
    if (!file.seekg(-std::ssize(tail), std::ios::end).read(tail.data(), std::ssize(tail))) return false;
    if (tail.starts_with(kLocatorSignature)) return true;

    const std::string end = tail.substr(kLocatorSize);
    const std::uint64_t directorySize = NumberAt(end, kDirectorySizeAt, 4);
    const std::uint64_t directoryOffset = NumberAt(end, kDirectoryOffsetAt, 4);
    const std::string version = BytesOf(kZip64Version, 2), firstDisk = BytesOf(0, 4),
                      diskCount = BytesOf(1, 4);
    const std::string count = BytesOf(entryCount, 8);
    const std::string fields = version + version + firstDisk + firstDisk + count + count +
                               BytesOf(directorySize, 8) + BytesOf(directoryOffset, 8);
    file.seekp(-kEndSize, std::ios::end);
    file << "PK\6\6" << BytesOf(fields.size(), 8) << fields;
    file << kLocatorSignature << firstDisk << BytesOf(directoryOffset + directorySize, 8) << diskCount << end;
    file.close();
    return !file.fail();
}

// What the archive's directory says about an entry's stored bytes.
struct Stream {
    unz_file_info64 m_Info;
    std::uint64_t m_HeaderOffset;
    bool m_FitsInFile;

    // From the entry's directory record and its extra fields, because minizip 1.1 overlooks the zip64 field
    // wherever a long has 64 bits.
    void ReadExtent(std::string_view record, std::string_view fields) {
        constexpr std::size_t kCompressedSizeAt = 20, kSizeAt = 24, kHeaderOffsetAt = 42;
        constexpr std::size_t kFieldHeaderSize = 4;
        while (fields.size() >= kFieldHeaderSize && NumberAt(fields, 0, 2) != kZip64FieldId) {
            fields.remove_prefix(std::min(fields.size(), kFieldHeaderSize + NumberAt(fields, 2, 2)));
        }
        std::size_t offset = kFieldHeaderSize;
        const auto widened = [&](std::size_t at) {
            const std::uint64_t number = NumberAt(record, at, 4);
            if (number != kZip64Threshold || offset + 8 > fields.size()) return number;
            return NumberAt(fields, std::exchange(offset, offset + 8), 8);
        };
        m_Info.uncompressed_size = widened(kSizeAt);
        m_Info.compressed_size = widened(kCompressedSizeAt);
        m_HeaderOffset = widened(kHeaderOffsetAt);
    }

    bool IsReadable() const {
        if (!m_FitsInFile || (m_Info.flag & kEncryptedFlag)) return false;
        if (m_Info.compression_method == kStoredMethod)
            return m_Info.uncompressed_size == m_Info.compressed_size;
        return m_Info.compression_method == Z_DEFLATED &&
               m_Info.uncompressed_size / kMaxDeflateRatio <= m_Info.compressed_size;
    }
};

// minizip walks the directory. The streams are read from the file directly, since minizip would miss those
// of zip64 entries and copy the others a byte at a time.
class ArchiveFile {
public:
    explicit ArchiveFile(const std::string& path) : m_File(path, std::ios::binary) {}

    // Empty unless the record is there.
    std::string ReadDirectoryRecord(std::uint64_t offset) {
        constexpr std::size_t kRecordSize = 46;
        return ReadRecord(offset, "PK\1\2", kRecordSize);
    }

    std::optional<VEKBytes> ReadStream(const Stream& stream) {
        constexpr std::size_t kHeaderSize = 30, kNameLengthAt = 26, kFieldsLengthAt = 28;
        const std::string header = ReadRecord(stream.m_HeaderOffset, "PK\3\4", kHeaderSize);
        if (header.empty()) return std::nullopt;
        const std::uint64_t skipped =
            NumberAt(header, kNameLengthAt, 2) + NumberAt(header, kFieldsLengthAt, 2);
        VEKBytes bytes(stream.m_Info.compressed_size);
        if (!Read(stream.m_HeaderOffset + kHeaderSize + skipped, {bytes.data(), bytes.size()}))
            return std::nullopt;
        return bytes;
    }

private:
    bool Read(std::uint64_t offset, std::span<char> bytes) {
        m_File.clear();
        m_File.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(m_File.read(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    }

    std::string ReadRecord(std::uint64_t offset, std::string_view signature, std::size_t size) {
        std::string record(size, '\0');
        return Read(offset, record) && record.starts_with(signature) ? record : std::string();
    }

    std::ifstream m_File;
};

}  // namespace

struct VEKSysZipFile::Archive {
    bool OpenForReading(const std::string& path);
    bool ReadDirectoryRecord(unzFile zip, std::span<char> name, std::span<char> fields);

    std::unique_ptr<std::remove_pointer_t<zipFile>, FreeWith<CloseWithoutComment>> m_Writer;
    std::string m_WrittenPath;
    std::uint64_t m_WrittenCount = 0;
    bool m_WriteFailed = false;

    std::optional<ArchiveFile> m_Reader;
    std::uint64_t m_UnclaimedBytes = 0;
    std::vector<Entry> m_Entries;
    std::vector<Stream> m_Streams;
    const Stream* m_pOpenStream = nullptr;
};

bool VEKSysZipFile::Archive::OpenForReading(const std::string& path) {
    std::error_code error;
    m_UnclaimedBytes = std::filesystem::file_size(path, error);
    if (error) return false;
    m_Reader.emplace(path);
    const std::unique_ptr<std::remove_pointer_t<unzFile>, FreeWith<unzClose>> zip(unzOpen64(path.c_str()));
    unz_global_info64 directory;
    if (!zip || unzGetGlobalInfo64(zip.get(), &directory) != UNZ_OK) return false;

    std::vector<char> name(kMaxFieldLength);
    std::vector<char> fields(kMaxFieldLength);
    for (std::uint64_t i = 0; i < directory.number_entry; ++i) {
        const int moved = i == 0 ? unzGoToFirstFile(zip.get()) : unzGoToNextFile(zip.get());
        if (moved != UNZ_OK || !ReadDirectoryRecord(zip.get(), name, fields)) return false;
    }
    return true;
}

bool VEKSysZipFile::Archive::ReadDirectoryRecord(unzFile zip, std::span<char> name, std::span<char> fields) {
    Stream stream{};
    unz_file_info64& info = stream.m_Info;
    const std::string record = m_Reader->ReadDirectoryRecord(unzGetOffset64(zip));
    if (record.empty() || unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), fields.data(),
                                                  fields.size(), nullptr, 0) != UNZ_OK) {
        return false;
    }
    stream.ReadExtent(record, {fields.data(), info.size_file_extra});

    // Entries that share their stored bytes would let a small file unfold without bound.
    stream.m_FitsInFile = info.compressed_size <= m_UnclaimedBytes;
    if (stream.m_FitsInFile) m_UnclaimedBytes -= info.compressed_size;
    m_Entries.push_back({std::string(name.data(), info.size_filename), info.uncompressed_size});
    m_Streams.push_back(stream);
    return true;
}

VEKSysZipFile::VEKSysZipFile() : m_pArchive(std::make_unique<Archive>()) {}

VEKSysZipFile::~VEKSysZipFile() = default;

VEKStatus VEKSysZipFile::OpenZip(const VEKUnicodeString& path, OpenMode mode) {
    if (m_pArchive->m_Writer || m_pArchive->m_Reader) return Fail("an archive is already open");
    if (mode == eCreate) {
        m_pArchive->m_WrittenPath = path.Utf8();
        m_pArchive->m_Writer.reset(zipOpen64(path.ConvertToChar(), APPEND_STATUS_CREATE));
        return m_pArchive->m_Writer ? kStatusOk : Fail("cannot create " + path.Utf8());
    }
    if (m_pArchive->OpenForReading(path.Utf8())) return kStatusOk;
    *m_pArchive = {};
    return Fail(path.Utf8() + " is no readable archive");
}

VEKStatus VEKSysZipFile::Close() {
    Archive archive = std::exchange(*m_pArchive, {});
    if (archive.m_Reader) return kStatusOk;
    if (!archive.m_Writer) return Fail("no archive is open");
    const bool closed = zipClose(archive.m_Writer.release(), nullptr) == ZIP_OK &&
                        (archive.m_WrittenCount <= kMaxPlainEntryCount ||
                         AddZip64End(archive.m_WrittenPath, archive.m_WrittenCount));
    return closed && !archive.m_WriteFailed ? kStatusOk : Fail("cannot complete the archive");
}

VEKStatus VEKSysZipFile::AddFile(const std::string& path, Method method, int effort,
                                 const std::string& baseDirectory) {
    if (!m_pArchive->m_Writer) return Fail("no archive is being created");
    const std::string name = std::filesystem::path(path).lexically_relative(baseDirectory).generic_string();
    if (name.empty() || name.starts_with("../")) return Fail(path + " is not below " + baseDirectory);
    const std::optional<VEKBytes> bytes = VEKReadFile(path);
    if (!bytes) return kStatusFailed;

    // What deflation would not shrink is stored.
    VEKBytes deflated(method == eDeflated ? bytes->size() : 0);
    const std::size_t deflatedSize = deflated.size() > 0 ? Deflate(bytes->Span(), effort, deflated) : 0;
    const std::span<const char> stream =
        deflatedSize > 0 ? deflated.Span().first(deflatedSize) : bytes->Span();
    if (WriteEntry(m_pArchive->m_Writer.get(), name, deflatedSize > 0 ? Z_DEFLATED : kStoredMethod, stream,
                   bytes->Span())) {
        ++m_pArchive->m_WrittenCount;
        return kStatusOk;
    }
    m_pArchive->m_WriteFailed = true;
    return Fail("cannot write " + name);
}

const std::vector<VEKSysZipFile::Entry>& VEKSysZipFile::BrowseZip() const {
    return m_pArchive->m_Entries;
}

VEKStatus VEKSysZipFile::OpenFileInZip(std::size_t position) {
    const std::vector<Stream>& streams = m_pArchive->m_Streams;
    const bool readable = position < streams.size() && streams[position].IsReadable();
    m_pArchive->m_pOpenStream = readable ? &streams[position] : nullptr;
    return readable ? kStatusOk : Fail("cannot open entry " + std::to_string(position));
}

std::optional<VEKBytes> VEKSysZipFile::ReadBufferInZip() {
    if (const Stream* stream = m_pArchive->m_pOpenStream) {
        const unz_file_info64& info = stream->m_Info;
        std::optional<VEKBytes> bytes = m_pArchive->m_Reader->ReadStream(*stream);
        if (bytes && info.compression_method == Z_DEFLATED)
            bytes = Inflate(bytes->Span(), info.uncompressed_size);
        if (bytes && Checksum(bytes->Span()) == info.crc) return bytes;
    }
    Fail("the entry is damaged or not open");
    return std::nullopt;
}

void VEKSysZipFile::CloseFileInZip() {
    m_pArchive->m_pOpenStream = nullptr;
}
