#pragma once

#include <string>
#include <string_view>
#include <utility>

// A text, held as UTF-8.
class VEKUnicodeString {
public:
    // The answers of Compare.
    enum Comparison { eDifferent = 0, eEqual = 2 };

    VEKUnicodeString() = default;
    VEKUnicodeString(const char* text) : m_Text(text ? text : "") {}
    VEKUnicodeString(std::string text) : m_Text(std::move(text)) {}
    explicit VEKUnicodeString(std::string_view text) : m_Text(text) {}

    // Valid until the string changes.
    const char* ConvertToChar() const { return m_Text.c_str(); }
    const std::string& Utf8() const { return m_Text; }

    bool IsNull() const { return m_Text.empty(); }

    Comparison Compare(const VEKUnicodeString& other) const { return *this == other ? eEqual : eDifferent; }
    bool operator==(const VEKUnicodeString&) const = default;
    bool operator==(const char* text) const { return m_Text == (text ? text : ""); }

private:
    std::string m_Text;
};

// A text of plain bytes.
using VEKString = std::string;
