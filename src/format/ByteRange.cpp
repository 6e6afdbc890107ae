/*
 * Cuts a range out of a binary's bytes, or gives nothing if it does not fit.
 */
#include "format/ByteRange.h"

#include "host/system/VEKCheck.h"

std::optional<std::span<const char>> GetByteRange(std::span<const char> bytes, std::int64_t offset,
                                                  std::int64_t length) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    // Subtracting avoids the overflow that offset + length could bring. Of 10 bytes, offset 8
    // leaves 2, so a length of 3 fails.
    if (!CheckTrue(offset >= 0 && length >= 0 && length <= size - offset, "byteOffset + byteLength <= size",
                   "A range lies outside the bytes of its binary")) {
        return std::nullopt;
    }
    return bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}
