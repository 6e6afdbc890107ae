/*
 * Passes failed checks to a single sink, or prints them while none is set. Both kinds of failure
 * go through Report, which holds the lock for as long as the sink runs. VEKSetCheckSink takes the
 * same lock, so it waits for a report that another thread is making before it swaps the sink.
 */
#include "host/system/VEKCheck.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

struct Reporter {
    std::recursive_mutex m_Mutex;  // Recursive, since a sink may call code that checks.
    VEKCheckSink m_Sink;
};

Reporter& GetReporter() {
    // Made on first use, so a check can already report while other static objects are being
    // initialized.
    static Reporter reporter;
    return reporter;
}

void Print(const VEKCheckReport& report) {
    const char* what = report.m_Kind == VEKCheckReport::Kind::ePointer ? "null pointer" : "check failed";
    // Gives "a.cpp:12: null pointer: face", and adds a colon and the message only if there is one.
    std::fprintf(stderr, "%s:%d: %s: %s%s%s\n", report.m_File, report.m_Line, what, report.m_Expression,
                 *report.m_Message ? ": " : "", report.m_Message);
}

void Report(VEKCheckReport::Kind kind, const char* expression, const char* file, int line,
            const char* message) {
    // Print reads the first character of the message, so null has to become an empty text first.
    const auto text = [](const char* maybeNull) { return maybeNull ? maybeNull : ""; };
    const VEKCheckReport report{kind, text(expression), text(file), line, text(message)};
    Reporter& reporter = GetReporter();
    const std::lock_guard lock(reporter.m_Mutex);
    if (reporter.m_Sink) {
        reporter.m_Sink(report);
    } else {
        Print(report);
    }
}

}  // namespace

VEKCheckSink VEKSetCheckSink(VEKCheckSink sink) {
    Reporter& reporter = GetReporter();
    const std::lock_guard lock(reporter.m_Mutex);
    return std::exchange(reporter.m_Sink, std::move(sink));
}

void Check_TRUE_Failed__(const char* expression, const char* file, int line, const char* message) {
    Report(VEKCheckReport::Kind::eCondition, expression, file, line, message);
}

void Check_Pointer_Failed__(const char* expression, const char* file, int line, const char* message) {
    Report(VEKCheckReport::Kind::ePointer, expression, file, line, message);
}
