/*
 * Extends a path as text and creates its directories.
 */
#include "host/system/KYBSysPath.h"

#include <filesystem>

#include "host/system/VEKError.h"

KYBSysPath& KYBSysPath::Append(std::string_view name) {
    constexpr char kSeparator = std::filesystem::path::preferred_separator;
    // An empty path gets no separator, as a leading one could turn a relative name into a path
    // from the root.
    if (!m_Path.empty() && m_Path.back() != kSeparator) m_Path += kSeparator;
    m_Path += name;
    return *this;
}

VEKStatus KYBSysPath::MakeDir() const {
    std::error_code error;
    // The returned bool is also false for a directory that already exists, so only `error`
    // decides.
    std::filesystem::create_directories(m_Path, error);
    return error ? VEKError::Raise(kStatusFailed, m_Path + ": " + error.message()) : kStatusOk;
}
