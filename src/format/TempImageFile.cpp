/*
 * Writes image bytes to a new file in the directory named by an environment variable and holds its
 * path until the file is removed or kept. An empty m_Path means that no file is held, which is
 * also the outcome when there is no directory, no extension for the format or no successful write.
 */
#include "format/TempImageFile.h"

#include <random>
#include <utility>

#include "host/system/KYBSysPath.h"
#include "host/system/VEKFile.h"
#include "host/system/VEKSystem.h"

using namespace VEK4QVRStructs;

std::string TempImageFile::GetDirectory() {
    const char* const directory = VEKGetEnv(kDirectoryVariable);
    return directory ? directory : "";
}

TempImageFile TempImageFile::CreateNumbered(ImageFormat format, std::span<const char> bytes) {
    return {"4qvtmp", 0, format, bytes};
}

TempImageFile TempImageFile::CreateStamped(std::string_view stem, ImageFormat format,
                                           std::span<const char> bytes) {
    return {stem, static_cast<std::uint32_t>(GetTimeInMilliseconds()), format, bytes};
}

TempImageFile::TempImageFile(std::string_view stem, std::uint64_t firstNumber, ImageFormat format,
                             std::span<const char> bytes) {
    const std::string directory = GetDirectory();
    const char* const extension = ToText(kImageFormats, format);
    if (directory.empty() || !extension) return;

    VEKStatus status = kStatusAlreadyExists;
    // Only a name already taken leads to another attempt. Success and any other failure both end
    // the loop.
    for (std::uint64_t attempt = 0; status == kStatusAlreadyExists; ++attempt) {
        // Files are left here, so counting past all of them would take ever longer.
        constexpr std::uint64_t kCountedAttempts = 100;
        const std::uint64_t number =
            attempt < kCountedAttempts ? firstNumber + attempt : std::random_device()();
        // The number 0 is left out: counting from 0 tries 4qvtmp, then 4qvtmp1 up to 4qvtmp99, and
        // random numbers after that.
        const std::string name = std::string(stem) + (number ? std::to_string(number) : "") + '.' + extension;
        std::string path = KYBSysPath(directory).Append(name).GetString();
        status = VEKCreateFile(path, bytes);
        if (Succeeded(status)) m_Path = std::move(path);
    }
}

bool TempImageFile::Remove() {
    // Keep empties m_Path before the deletion, so a second call finds nothing to delete and
    // returns true.
    return m_Path.empty() || Succeeded(VEKDeleteFile(Keep()));
}

std::string TempImageFile::Keep() {
    return std::exchange(m_Path, {});
}
