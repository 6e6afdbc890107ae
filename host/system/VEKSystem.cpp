#include "host/system/VEKSystem.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>

const char* VEKGetEnv(const char* name) {
    return name ? std::getenv(name) : nullptr;
}

int VEKGetEnvAsInt(const char* name, int whenUnset) {
    const char* value = VEKGetEnv(name);
    if (!value) return whenUnset;
    return static_cast<int>(std::clamp<long long>(std::strtoll(value, nullptr, 10), INT_MIN, INT_MAX));
}

int VEKGetProcessId() {
    return getpid();
}

std::string VEKGetTempDirectory() {
    const char* directory = VEKGetEnv("TMPDIR");
    return directory && *directory ? directory : "/tmp";
}

std::uint64_t GetTimeInMilliseconds() {
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}
