/*
 * Finds room for buffers in binaries and keeps the JSON entry of each binary in step with its
 * record. One binary stays open for each pair of kind and format; Allocate appends to it or starts
 * another. The caller has to fill the returned bytes before the next Allocate, which may move the
 * block. Finalize closes what is still open, once the last buffer is placed.
 */
#include "format/BinaryPacker.h"

#include <algorithm>
#include <limits>

#include "host/json/VisJSONValue.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

// A block that is being filled grows in few steps, yet stays in proportion to what it holds whatever the
// maximum size is.
constexpr std::uint64_t kGrowthFactor = 4;

}  // namespace

char* BinaryPacker::Allocate(Buffer& ioBuffer, Binaries& records, VisJSONValue& entries) {
    // A size of 0 or less, or one beyond 32 bits, gives null before any record or entry is
    // touched.
    if (!CheckTrue(ioBuffer.m_Size > 0, "ioBuffer.m_Size > 0") ||
        !CheckTrue(ioBuffer.m_Size <= std::numeric_limits<std::uint32_t>::max(),
                   "ioBuffer.m_Size <= UINT32_MAX")) {
        return nullptr;
    }
    const auto size = static_cast<std::uint64_t>(ioBuffer.m_Size);
    const std::pair key(ioBuffer.m_Kind, ioBuffer.m_Format);
    const auto current = m_CurrentBinaries.find(key);
    const bool hasCurrent = current != m_CurrentBinaries.end();
    const std::uint64_t used = hasCurrent ? records[current->second].GetBytes().size() : 0;

    // A binary that follows a full one is likely to fill up too, so it starts at that size.
    std::uint64_t capacity = std::min(m_MaxBinarySize, kGrowthFactor * (used + size));
    // The sum must stay below the maximum: with a maximum of 100 and 60 used, 30 more are
    // appended, but 40 more start a new binary.
    if (hasCurrent && used + size < m_MaxBinarySize) {
        ioBuffer.m_Binary = current->second;
        ioBuffer.m_Offset = used;
    } else {
        // A buffer above the maximum gets a binary of its own and leaves the open one for smaller
        // buffers to come. Otherwise the open one is closed, and its key must go, or the emplace
        // below would keep the old index.
        if (hasCurrent && size <= m_MaxBinarySize) {
            records[current->second].Trim();
            m_CurrentBinaries.erase(current);
        }
        ioBuffer.m_Binary = StartBinary(ioBuffer.m_Kind, records);
        ioBuffer.m_Offset = 0;
        // Image data never shares a binary. Nothing will follow in a binary that is not kept open,
        // so it gets exactly the size it needs.
        if (ioBuffer.m_Kind != eImageData && size < m_MaxBinarySize) {
            m_CurrentBinaries.emplace(key, ioBuffer.m_Binary);
        } else {
            capacity = size;
        }
    }

    Binary& binary = records[ioBuffer.m_Binary];
    char* const bytes = binary.Extend(size, capacity);
    VisJSONValue& entry = entries[ioBuffer.m_Binary];
    entry["byteLength"] = binary.m_Size;
    // The length changes with each buffer, but the name is needed only once, with the buffer at
    // the start.
    if (ioBuffer.m_Offset == 0) entry["uri"] = binary.m_Uri;
    return bytes;
}

std::int32_t BinaryPacker::StartBinary(BufferKind kind, Binaries& records) {
    const auto index = static_cast<std::int32_t>(records.size());
    Binary& binary = records.emplace_back();
    // The number counts by kind alone, so binaries of one kind but different formats still get
    // different names.
    binary.m_Uri = std::string(ToText(kBufferKinds, kind, "")) + '_' +
                   std::to_string(m_BinaryCounters.at(kind)++) + ".bin";
    return index;
}

void BinaryPacker::Finalize(Binaries& records) {
    for (const auto& [key, index] : m_CurrentBinaries) records[index].Trim();
    m_CurrentBinaries.clear();
}
