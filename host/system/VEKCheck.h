#pragma once

#include <functional>

#include "host/system/VEKHostApi.h"

// One failed check. The texts are valid only while the sink runs.
struct VEKCheckReport {
    enum class Kind { eCondition, ePointer };

    Kind m_Kind;
    const char* m_Expression;
    const char* m_File;
    int m_Line;
    const char* m_Message;  // Empty when there is none.
};

using VEKCheckSink = std::function<void(const VEKCheckReport&)>;

// Sends the reports of all threads to `sink`, one at a time, and returns the previous sink.
// With an empty sink, as at the start, each report is one line on standard error.
VEK_HOST_API VEKCheckSink VEKSetCheckSink(VEKCheckSink sink);

// Both report and return: a failed check never ends the program.
VEK_HOST_API void Check_TRUE_Failed__(const char* expression, const char* file, int line,
                                      const char* message = nullptr);
VEK_HOST_API void Check_Pointer_Failed__(const char* expression, const char* file, int line,
                                         const char* message = nullptr);

// Reports `expression` unless the condition holds, and returns the condition.
inline bool CheckTrue(bool condition, const char* expression, const char* message = nullptr,
                      const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!condition) Check_TRUE_Failed__(expression, file, line, message);
    return condition;
}

// Reports `expression` when the raw or smart pointer is null, and returns whether it is set.
template <class Pointer>
bool CheckPointer(const Pointer& pointer, const char* expression, const char* message = nullptr,
                  const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!pointer) Check_Pointer_Failed__(expression, file, line, message);
    return static_cast<bool>(pointer);
}

// Reports a failure that no condition describes, under the expression "0". Returns false.
inline bool ReportFailure(const char* message = nullptr, const char* file = __builtin_FILE(),
                          int line = __builtin_LINE()) {
    return CheckTrue(false, "0", message, file, line);
}
