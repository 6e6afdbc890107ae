#pragma once

#include <cstdint>
#include <string>

#include "host/system/VEKHostApi.h"

// The value of an environment variable, or null when it is unset.
VEK_HOST_API const char* VEKGetEnv(const char* name);

// The number that a variable's value starts with, as atoi reads it: 0 when there is none.
VEK_HOST_API int VEKGetEnvAsInt(const char* name, int whenUnset);

VEK_HOST_API int VEKGetProcessId();

// Where the user's temporary files go.
VEK_HOST_API std::string VEKGetTempDirectory();

// Milliseconds since an arbitrary start. Never goes back.
VEK_HOST_API std::uint64_t GetTimeInMilliseconds();
