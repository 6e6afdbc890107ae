#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "format/Binary.h"

class VEKUnicodeString;
class VisJSONValue;

// Named entries, as three borrowed arrays. A null data pointer marks an entry without bytes.
struct EntryArrays {
    const VEKUnicodeString* m_pEntryNames = nullptr;
    const char* const* m_pEntryDatas = nullptr;
    const std::uint64_t* m_pEntrySizes = nullptr;
    std::uint32_t m_EntryCount = 0;
};

// A document as it reaches a road, borrowed for the call: entries, or one packed buffer.
using DocumentInput = std::variant<EntryArrays, std::span<const char>>;

// Finds the text and the payloads among named entries. Of entries with one name, the first counts.
class EntryContainer {
public:
    explicit EntryContainer(const EntryArrays& entries = {});

    void Add(const VEKUnicodeString& name, const char* data, std::uint64_t size);

    bool HasManifest() const;
    bool ParseManifest(VisJSONValue& root) const;

    // Lends a binary the entry that its uri names, up to its declared size. Gives the size of the whole
    // entry, or nothing when there is none.
    std::optional<std::uint64_t> Place(VEK4QVRStructs::Binary& binary) const;

private:
    std::map<std::string, std::span<const char>, std::less<>> m_Entries;
};

// Finds the text and the payloads in a packed buffer: the text's length, the text in 16-bit units, then the
// payloads, each at a multiple of 4.
class PackedContainer {
public:
    explicit PackedContainer(std::span<const char> buffer = {});

    bool ParseManifest(VisJSONValue& root) const;

    // Lends a binary the next payload, or as much of it as the buffer still holds.
    void Place(VEK4QVRStructs::Binary& binary);

private:
    std::span<const char> Take(std::uint64_t size);

    std::span<const char> m_Rest;
    std::span<const char> m_Units;
};

// Whether an entry of "binaries" stands for an image outside the document. It has no payload.
bool IsExternalBinary(const VisJSONValue& entry);
