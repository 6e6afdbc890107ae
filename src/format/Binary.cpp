/*
 * Holds the bytes of one binary, either borrowed or in a growing block of its own, and counts the
 * distinct bytes behind a set of binaries. m_Block is set only for owned bytes, while m_pData
 * points to the bytes in both cases. Growing or trimming may move the block, so a pointer from
 * Extend is good only until the next such call.
 */
#include "format/Binary.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace VEK4QVRStructs {

void Binary::Borrow(std::span<const char> bytes) {
    // The returned block is dropped at once, which frees any bytes owned so far.
    TakeBlock();
    m_pData = bytes.data();
    m_HeldSize = bytes.size();
}

char* Binary::Extend(std::size_t size, std::size_t capacity) {
    // Borrowed bytes are not carried over: without a block the new bytes start at 0 in a fresh
    // one.
    const std::size_t offset = m_Block ? m_HeldSize : 0;
    // With 10 bytes held, room for 12 and a capacity of 64 asked for, adding 6 needs 16 and so
    // reallocates to 64.
    if (offset + size > m_Capacity) Reallocate(std::max(offset + size, capacity));
    m_HeldSize = offset + size;
    m_Size = static_cast<std::int64_t>(m_HeldSize);
    return m_Block.get() + offset;
}

void Binary::Trim() {
    if (m_Capacity > m_HeldSize) Reallocate(m_HeldSize);
}

MallocBlock Binary::TakeBlock() {
    // The pointer and sizes are cleared so that this object no longer refers to bytes that now
    // belong to the caller. m_Size is left as it is.
    m_pData = nullptr;
    m_HeldSize = m_Capacity = 0;
    return std::move(m_Block);
}

void Binary::Reallocate(std::size_t capacity) {
    char* const previous = m_Block.release();
    char* const block = static_cast<char*>(std::realloc(previous, capacity));
    // On success realloc has disposed of the old block, and on failure the old block is still
    // valid. It is therefore taken back before the throw, and the binary stays as it was.
    m_Block.reset(block ? block : previous);
    if (!block) throw std::bad_alloc();
    m_pData = block;
    m_Capacity = capacity;
}

std::uint64_t GetPayloadSize(std::span<const Binary> binaries) {
    // Binaries may name one entry at different lengths, in any order, so the bytes are the union of their
    // spans. Addresses are compared as numbers, since the spans lie in separate blocks.
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;
    for (const Binary& binary : binaries) {
        const std::span<const char> bytes = binary.GetBytes();
        const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
        if (!bytes.empty()) spans.emplace_back(begin, begin + bytes.size());
    }
    std::sort(spans.begin(), spans.end());

    // The sorted spans 100-150, 100-200 and 180-220 add 50, 50 and 20, which makes 120, because
    // only the part beyond the covered end counts.
    std::uint64_t size = 0;
    std::uintptr_t covered = 0;
    for (const auto& [begin, end] : spans) {
        const std::uintptr_t from = std::max(begin, covered);
        if (end > from) size += end - from;
        covered = std::max(covered, end);
    }
    return size;
}

}  // namespace VEK4QVRStructs
