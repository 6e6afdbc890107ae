#include "host/system/VEKError.h"

#include <utility>

namespace {
thread_local std::optional<VEKError> s_LastError;
}

VEKStatus VEKError::Raise(VEKStatus status, std::string message) {
    s_LastError = VEKError{status, std::move(message)};
    return status;
}

std::optional<VEKError> VEKError::VEKGetLastError() {
    return s_LastError;
}

void VEKError::VEKCleanLastError() {
    s_LastError.reset();
}
