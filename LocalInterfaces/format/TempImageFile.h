#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "format/VEK4QVREnums.h"

// A file in the "VEKTemp" directory, for the host's loaders and writers that want a path. It is always a new
// file: a name that is taken, even by a dangling link, is passed over for the next number. The file goes with
// the object unless it is kept.
class TempImageFile {
public:
    static constexpr const char* kDirectoryVariable = "VEKTemp";

    // Empty when the variable is unset. No file is made in an empty directory name.
    static std::string GetDirectory();

    // "4qvtmp.png", then "4qvtmp1.png" and so on. When a hundred are taken, the number is random.
    static TempImageFile CreateNumbered(VEK4QVRStructs::ImageFormat format, std::span<const char> bytes);

    // `stem` followed by the millisecond clock.
    static TempImageFile CreateStamped(std::string_view stem, VEK4QVRStructs::ImageFormat format,
                                       std::span<const char> bytes);

    TempImageFile(const TempImageFile&) = delete;
    TempImageFile& operator=(const TempImageFile&) = delete;
    ~TempImageFile() { Remove(); }

    // False when the file could not be made.
    explicit operator bool() const { return !m_Path.empty(); }
    const std::string& GetPath() const { return m_Path; }

    bool Remove();

    // Leaves the file in place and gives its path.
    std::string Keep();

private:
    TempImageFile(std::string_view stem, std::uint64_t firstNumber, VEK4QVRStructs::ImageFormat format,
                  std::span<const char> bytes);

    std::string m_Path;
};
