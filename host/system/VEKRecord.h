#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "host/system/VEKHostApi.h"

// A recording of a program run. While it captures, components note the level of their software; while it
// replays, they look that level up and behave as they did then.
class VEK_HOST_API VEKRecord {
public:
    enum class Mode { eCapture, eReplay };

    // The record is the main one while it lives. It must outlive the calls that may use it, and any
    // record made after it.
    explicit VEKRecord(Mode mode);
    VEKRecord(const VEKRecord&) = delete;
    VEKRecord& operator=(const VEKRecord&) = delete;
    ~VEKRecord();

    // Null when nothing is captured or replayed.
    static VEKRecord* GetMain();

    void SetMode(Mode mode);
    bool IsCapturing() const;

    void SetSoftwareRecordLevel(std::string_view name, int level);
    // 0 when none is recorded.
    int GetSoftwareRecordLevel(std::string_view name) const;

private:
    mutable std::mutex m_Mutex;
    Mode m_Mode;
    std::map<std::string, int, std::less<>> m_Levels;
    VEKRecord* m_pPreviousMain;
};
