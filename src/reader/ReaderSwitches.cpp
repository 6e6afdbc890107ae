/*
 * Reads switches from the environment.
 */
#include "reader/ReaderSwitches.h"

#include "host/system/VEKSystem.h"

namespace {

// Gives -1 when the variable is unset, otherwise 0 or 1.
int ReadLightMapMode() {
    constexpr const char* kVariable = "4QVR_LightMapMode";
    if (!VEKGetEnv(kVariable)) return -1;
    return VEKGetEnvAsInt(kVariable, 0) != 0 ? 1 : 0;
}

}  // namespace

const int g_LightMapMode = ReadLightMapMode();

// Presence alone counts, so even a value of 0 requests it.
bool IsPhysicalMaterialRequested() {
    return VEKGetEnv("_4QVR_USE_PHYSICALMATERIAL") != nullptr;
}

// Keeps the answer of its first call.
bool UsesPhysicalMaterial() {
    static const bool s_WasRequested = IsPhysicalMaterialRequested();
    return s_WasRequested;
}
