#pragma once

#include <string>

#include "host/json/VisJSONValue.h"

class VEK_HOST_API VisFancyJSONWriter {
public:
    // Indented UTF-8 that ends with one line feed, the same in every locale. A number is the shortest text
    // that reads back to it. JSON has no infinity and no NaN: they become the largest number and null.
    static std::string Write(const VisJSONValue& value);
};
