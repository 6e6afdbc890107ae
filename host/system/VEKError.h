#pragma once

#include <optional>
#include <string>

#include "host/system/VEKHostApi.h"
#include "host/system/VEKStatus.h"

// Why the calling thread's last system operation failed.
struct VEK_HOST_API VEKError {
    // Makes this the last error, and returns the status.
    static VEKStatus Raise(VEKStatus status, std::string message);
    static std::optional<VEKError> VEKGetLastError();
    static void VEKCleanLastError();

    VEKStatus m_Status;
    std::string m_Message;
};
