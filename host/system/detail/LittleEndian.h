/*
 * Loads and stores unsigned numbers lowest byte first, by shifting single bytes, so the result
 * depends on neither the processor's byte order nor the pointer's alignment.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// The unsigned number in the `size` bytes, at most eight, that start at `bytes`.
inline std::uint64_t LoadLittleEndian(const char* bytes, std::size_t size) {
    std::uint64_t value = 0;
    // The cast to unsigned char keeps a byte such as 0x80 from being sign-extended over the higher
    // bytes.
    for (std::size_t i = 0; i < size; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    return value;
}

inline void StoreLittleEndian(char* bytes, std::size_t size, std::uint64_t value) {
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
}

inline std::uint32_t LoadU16(const char* bytes) {
    return static_cast<std::uint32_t>(LoadLittleEndian(bytes, 2));
}

inline std::uint32_t LoadU32(const char* bytes) {
    return static_cast<std::uint32_t>(LoadLittleEndian(bytes, 4));
}

inline void StoreU32(char* bytes, std::uint32_t value) {
    StoreLittleEndian(bytes, 4, value);
}
