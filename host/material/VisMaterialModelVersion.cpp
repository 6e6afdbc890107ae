/*
 * Writes a model descriptor as two numbers with a point between them, and reads that text back.
 */
#include "host/material/VisMaterialModelVersion.h"

#include <charconv>

namespace VisMaterialModelVersion {

std::string TypeDesc::ToString() const {
    return std::to_string(m_Type) + '.' + std::to_string(m_Release);
}

bool TypeDesc::FromString(std::string_view text) {
    const auto parse = [](std::string_view digits, int& number) {
        const char* end = digits.data() + digits.size();
        const std::from_chars_result result = std::from_chars(digits.data(), end, number);
        // Both tests are needed: "4x" parses but stops early, while an empty text reaches the end
        // with an error.
        return result.ec == std::errc() && result.ptr == end;
    };
    const std::size_t point = text.find('.');
    // Parsing into a copy keeps this descriptor intact when the second number fails, as in "4.x".
    TypeDesc parsed;
    if (point == std::string_view::npos || !parse(text.substr(0, point), parsed.m_Type) ||
        !parse(text.substr(point + 1), parsed.m_Release)) {
        return false;
    }
    *this = parsed;
    return true;
}

}  // namespace VisMaterialModelVersion
