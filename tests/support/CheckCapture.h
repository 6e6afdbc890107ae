/*
 * Replaces the check sink for as long as the object lives and stores the expression and the
 * message of each report. The destructor puts the former sink back, so nested captures must end in
 * reverse order.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/system/VEKCheck.h"

// Collects the check reports made while it lives.
class CheckCapture {
public:
    CheckCapture()
        : m_Previous(VEKSetCheckSink([this](const VEKCheckReport& report) {
              m_Expressions.emplace_back(report.m_Expression);
              m_Messages.emplace_back(report.m_Message);
          })) {}
    // The installed sink holds `this`, so a copy would not receive the reports and would restore
    // the sink a second time.
    CheckCapture(const CheckCapture&) = delete;
    CheckCapture& operator=(const CheckCapture&) = delete;
    ~CheckCapture() { VEKSetCheckSink(std::move(m_Previous)); }

    const std::vector<std::string>& Expressions() const { return m_Expressions; }
    const std::vector<std::string>& Messages() const { return m_Messages; }

    // The expressions so far. The capture starts afresh.
    std::vector<std::string> Take() {
        m_Messages.clear();
        return std::exchange(m_Expressions, {});
    }

private:
    std::vector<std::string> m_Expressions;
    std::vector<std::string> m_Messages;
    // Declared after the lists, so that they exist before the sink that fills them is installed.
    VEKCheckSink m_Previous;
};
