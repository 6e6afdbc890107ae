#pragma once

#include <string_view>

#include "host/json/VisJSONValue.h"

class VEK_HOST_API VisJSONReader {
public:
    // False, with `value` untouched, when the text is no JSON document, is nested too deep, or holds what
    // has no value here: an integer beyond 64 bits, a real beyond a double, or half a surrogate pair. Bytes
    // that are not UTF-8 are taken as Latin-1. Of members with the same name, the last value holds.
    static bool Parse(std::string_view text, VisJSONValue& value);
};
