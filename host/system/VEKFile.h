#pragma once

#include <optional>
#include <span>
#include <string>

#include "host/system/VEKBytes.h"
#include "host/system/VEKHostApi.h"
#include "host/system/VEKStatus.h"

// Files and directories, by UTF-8 path. A failure also leaves its reason in VEKError.

// What VEKCreateFile gives when the name is taken.
inline constexpr VEKStatus kStatusAlreadyExists = static_cast<VEKStatus>(0x800700B7u);

// True for a regular file that can be opened for reading.
VEK_HOST_API bool VEKIsReadableFile(const std::string& path);

// The whole of a regular file, or nothing.
VEK_HOST_API std::optional<VEKBytes> VEKReadFile(const std::string& path);

// Creates or replaces a file. Fails unless every byte was written.
VEK_HOST_API VEKStatus VEKWriteFile(const std::string& path, std::span<const char> bytes);

// Creates a file for its owner alone, and never writes through an existing file or link. A file that could
// not be filled is removed again.
VEK_HOST_API VEKStatus VEKCreateFile(const std::string& path, std::span<const char> bytes);

VEK_HOST_API VEKStatus VEKDeleteFile(const std::string& path);

// Creates a directory for its owner alone. One that this user already owns is made private and reused; a
// link or another user's directory is refused.
VEK_HOST_API VEKStatus VEKCreateDirectory(const std::string& path);

// Removes a directory with all that it holds. Links are removed, not followed.
VEK_HOST_API VEKStatus VEKDeleteDirectory(const std::string& path);
