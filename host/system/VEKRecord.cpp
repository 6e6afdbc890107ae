#include "host/system/VEKRecord.h"

#include <atomic>

namespace {
std::atomic<VEKRecord*> s_pMain = nullptr;
}

VEKRecord::VEKRecord(Mode mode) : m_Mode(mode), m_pPreviousMain(s_pMain.exchange(this)) {}

VEKRecord::~VEKRecord() {
    s_pMain = m_pPreviousMain;
}

VEKRecord* VEKRecord::GetMain() {
    return s_pMain;
}

void VEKRecord::SetMode(Mode mode) {
    const std::lock_guard lock(m_Mutex);
    m_Mode = mode;
}

bool VEKRecord::IsCapturing() const {
    const std::lock_guard lock(m_Mutex);
    return m_Mode == Mode::eCapture;
}

void VEKRecord::SetSoftwareRecordLevel(std::string_view name, int level) {
    const std::lock_guard lock(m_Mutex);
    m_Levels[std::string(name)] = level;
}

int VEKRecord::GetSoftwareRecordLevel(std::string_view name) const {
    const std::lock_guard lock(m_Mutex);
    const auto found = m_Levels.find(name);
    return found == m_Levels.end() ? 0 : found->second;
}
