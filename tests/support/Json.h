#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/json/VisFancyJSONWriter.h"
#include "host/json/VisJSONReader.h"

// The value of a text that is known to be JSON.
inline VisJSONValue ParseJson(std::string_view text) {
    VisJSONValue value;
    if (!VisJSONReader::Parse(text, value)) throw std::invalid_argument("not JSON: " + std::string(text));
    return value;
}

inline void PrintTo(const VisJSONValue& value, std::ostream* stream) {
    *stream << VisFancyJSONWriter::Write(value);
}
