#include "host/system/VEKFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "host/system/VEKError.h"

namespace {

constexpr mode_t kSharedFileMode = 0666;
constexpr mode_t kPrivateFileMode = 0600;
constexpr mode_t kPrivateDirectoryMode = 0700;

class Descriptor {
public:
    Descriptor(const std::string& path, int flags, mode_t mode = 0)
        : m_Value(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen()) Close();
    }

    bool IsOpen() const { return m_Value >= 0; }
    int Get() const { return m_Value; }
    bool Close() { return close(std::exchange(m_Value, -1)) == 0; }

private:
    int m_Value;
};

VEKStatus Fail(const std::string& path, int error = errno) {
    const VEKStatus status = error == EEXIST ? kStatusAlreadyExists : kStatusFailed;
    return VEKError::Raise(status, path + ": " + std::generic_category().message(error));
}

// Without O_NONBLOCK, opening a pipe would wait for a writer.
Descriptor OpenForReading(const std::string& path) {
    return {path, O_RDONLY | O_NONBLOCK};
}

std::optional<std::size_t> SizeOfRegularFile(const Descriptor& file) {
    struct stat status;
    if (!file.IsOpen() || fstat(file.Get(), &status) != 0) return std::nullopt;
    if (S_ISREG(status.st_mode)) return status.st_size;
    errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    return std::nullopt;
}

// Repeats read or write, which may each stop short, until all the bytes have moved.
template <class Transfer, class Byte>
bool TransferAll(Transfer transfer, const Descriptor& file, std::span<Byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = transfer(file.Get(), bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count == 0) errno = EIO;
        if (count <= 0) return false;
        bytes = bytes.subspan(count);
    }
    return true;
}

bool WriteAndClose(Descriptor& file, std::span<const char> bytes) {
    return TransferAll(write, file, bytes) && file.Close();
}

}  // namespace

bool VEKIsReadableFile(const std::string& path) {
    return SizeOfRegularFile(OpenForReading(path)).has_value();
}

std::optional<VEKBytes> VEKReadFile(const std::string& path) {
    const Descriptor file = OpenForReading(path);
    if (const std::optional<std::size_t> size = SizeOfRegularFile(file)) {
        VEKBytes bytes(*size);
        if (TransferAll(read, file, std::span(bytes.data(), *size))) return bytes;
    }
    Fail(path);
    return std::nullopt;
}

VEKStatus VEKWriteFile(const std::string& path, std::span<const char> bytes) {
    Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC, kSharedFileMode);
    return file.IsOpen() && WriteAndClose(file, bytes) ? kStatusOk : Fail(path);
}

VEKStatus VEKCreateFile(const std::string& path, std::span<const char> bytes) {
    Descriptor file(path, O_WRONLY | O_CREAT | O_EXCL, kPrivateFileMode);
    if (!file.IsOpen()) return Fail(path);
    if (WriteAndClose(file, bytes)) return kStatusOk;
    const VEKStatus status = Fail(path);
    unlink(path.c_str());
    return status;
}

VEKStatus VEKDeleteFile(const std::string& path) {
    return unlink(path.c_str()) == 0 ? kStatusOk : Fail(path);
}

VEKStatus VEKCreateDirectory(const std::string& path) {
    // With a trailing slash, O_NOFOLLOW would follow a link after all.
    const std::string name = path.substr(0, path.find_last_not_of('/') + 1);
    if (mkdir(name.c_str(), kPrivateDirectoryMode) == 0) return kStatusOk;
    if (errno != EEXIST) return Fail(path);

    const Descriptor directory(name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    struct stat status;
    if (!directory.IsOpen() || fstat(directory.Get(), &status) != 0) return Fail(path);
    if (status.st_uid != geteuid()) return Fail(path, EACCES);
    return fchmod(directory.Get(), kPrivateDirectoryMode) == 0 ? kStatusOk : Fail(path);
}

VEKStatus VEKDeleteDirectory(const std::string& path) {
    std::error_code error;
    const bool removed = std::filesystem::remove_all(path, error) > 0;
    return removed && !error ? kStatusOk : Fail(path, error ? error.value() : ENOENT);
}
