/*
 * Parses text with simdjson and rebuilds its tree as a VisJSONValue. Parse strips a byte order
 * mark and runs ParseUtf8, then once more on converted text if the first run reports bad UTF-8.
 * Convert recurses through ConvertArray and ConvertObject. The caller's value is assigned after
 * the whole tree is converted, so a failed parse leaves it alone.
 */
#include "host/json/VisJSONReader.h"

#include <simdjson.h>

#include "host/json/VisJSONArena.h"
#include "host/system/VEKUtf8.h"

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Far beyond any scene, and low enough for the recursions over a value to be safe on a small stack.
constexpr std::size_t kMaxDepth = 256;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

VisJSONValue Convert(element source);

VisJSONValue ConvertArray(simdjson::dom::array source) {
    // simdjson's size() stops at 0xFFFFFF, so it is a hint: Append adds blocks for what a longer
    // array holds.
    VisJSONValue array = VisJSONValue::WithCapacity(VisJSONValue::eArray, source.size());
    for (const element item : source) array.Append(Convert(item));
    return array;
}

VisJSONValue ConvertObject(simdjson::dom::object source) {
    VisJSONValue object = VisJSONValue::WithCapacity(VisJSONValue::eObject, source.size());
    // A repeated name finds the member made first and replaces its value, so {"a":1,"b":2,"a":3}
    // becomes a with 3, then b with 2.
    for (const auto member : source) object[member.key] = Convert(member.value);
    return object;
}

VisJSONValue ConvertInteger(std::int64_t integer) {
    return std::in_range<int>(integer) ? VisJSONValue(static_cast<int>(integer)) : VisJSONValue(integer);
}

VisJSONValue Convert(element source) {
    switch (source.type()) {
        case element_type::ARRAY:
            return ConvertArray(source.get_array().value_unsafe());
        case element_type::OBJECT:
            return ConvertObject(source.get_object().value_unsafe());
        case element_type::INT64:
            return ConvertInteger(source.get_int64().value_unsafe());
        // simdjson reports UINT64 just for integers above the signed range, so 9223372036854775808
        // is kept as a double, and larger ones may be rounded.
        case element_type::UINT64:
        case element_type::DOUBLE:
            return source.get_double().value_unsafe();
        case element_type::STRING:
            return source.get_string().value_unsafe();
        case element_type::BOOL:
            return source.get_bool().value_unsafe();
        default:
            return {};
    }
}

simdjson::error_code ParseUtf8(std::string_view text, VisJSONValue& value) {
    const VisJSONArena arena;
    simdjson::dom::parser parser;
    element root;
    simdjson::error_code error = parser.allocate(text.size(), kMaxDepth);
    if (!error) error = parser.parse(text.data(), text.size()).get(root);
    // The elements point into `parser`, so they have to be converted before it goes.
    if (!error) value = Convert(root);
    return error;
}

}  // namespace

bool VisJSONReader::Parse(std::string_view text, VisJSONValue& value) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.empty()) return false;
    simdjson::error_code error = ParseUtf8(text, value);
    if (error == simdjson::UTF8_ERROR) error = ParseUtf8(ToValidUtf8(text), value);
    return error == simdjson::SUCCESS;
}
