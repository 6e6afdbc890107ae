/*
 * Turns batching off when VisuBatch4QV is zero or negative; unset counts as 1.
 */
#include "VEK4QVRExportSettings.h"

#include "host/system/VEKSystem.h"

VEK4QVRExportSettings::VEK4QVRExportSettings() {
    if (VEKGetEnvAsInt("VisuBatch4QV", 1) <= 0) m_Batch = false;
}
