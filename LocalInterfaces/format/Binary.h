#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "format/ByteRange.h"

struct FreeDeleter {
    void operator()(char* block) const { std::free(block); }
};

// The writers' blocks come from malloc, because callers release the ones handed to them with free.
using MallocBlock = std::unique_ptr<char, FreeDeleter>;

namespace VEK4QVRStructs {

// One payload of a document. It owns its bytes while it is written, borrows them while it is read, and has
// none when it stands for an external image or its entry is missing.
class Binary {
public:
    std::int64_t m_Size = -1;  // As declared. In a document being read, GetBytes() may hold more or fewer.
    std::string m_Uri;

    bool HasBytes() const { return m_pData != nullptr; }
    std::span<const char> GetBytes() const { return {m_pData, m_HeldSize}; }

    // A range of the bytes really held. One outside them is reported and gives nothing.
    std::optional<std::span<const char>> GetRange(std::int64_t offset, std::int64_t length) const {
        return GetByteRange(GetBytes(), offset, length);
    }

    // The bytes must outlive the record.
    void Borrow(std::span<const char> bytes);

    // Appends `size` bytes to the record's own block and gives them, uninitialised. The block grows to
    // `capacity` when they do not fit, which moves what it holds.
    char* Extend(std::size_t size, std::size_t capacity);

    // Gives back the spare capacity of the record's own block.
    void Trim();

    // Hands over the record's own block and leaves it without bytes.
    MallocBlock TakeBlock();

private:
    void Reallocate(std::size_t capacity);

    const char* m_pData = nullptr;
    std::size_t m_HeldSize = 0;
    MallocBlock m_Block;
    std::size_t m_Capacity = 0;
};

// The bytes that a document holds, by which what reading it may cost is measured. A byte that several
// binaries hold, as when they name one entry at different lengths, counts once.
std::uint64_t GetPayloadSize(std::span<const Binary> binaries);

}  // namespace VEK4QVRStructs
