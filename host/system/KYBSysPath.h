#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "host/system/VEKHostApi.h"
#include "host/system/VEKStatus.h"

// A path in the platform's notation.
class VEK_HOST_API KYBSysPath {
public:
    explicit KYBSysPath(std::string path) : m_Path(std::move(path)) {}

    // Adds a name, behind the platform's separator.
    KYBSysPath& Append(std::string_view name);

    // Creates the directory, and those above it, where missing.
    VEKStatus MakeDir() const;

    const std::string& GetString() const { return m_Path; }

private:
    std::string m_Path;
};
