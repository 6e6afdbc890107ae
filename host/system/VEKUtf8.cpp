/*
 * Walks the text one sequence at a time, copying what is valid UTF-8 and widening any other byte
 * to the two-byte encoding of its Latin-1 code.
 */
#include "host/system/VEKUtf8.h"

#include <simdjson.h>

#include <algorithm>
#include <bit>

std::string ToValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const auto lead = static_cast<unsigned char>(text.front());
        const std::string_view sequence = text.substr(0, std::max(1, std::countl_one(lead)));
        if (lead < 0x80 || simdjson::validate_utf8(sequence)) {
            valid += sequence;
            text.remove_prefix(sequence.size());
        } else {
            // Byte 0xE9 becomes 0xC3 0xA9: 0xC0 | 3, then 0x80 | 0x29.
            valid += static_cast<char>(0xC0 | lead >> 6);
            valid += static_cast<char>(0x80 | (lead & 0x3F));
            text.remove_prefix(1);
        }
    }
    return valid;
}
