#include "reader/MeshBudget.h"

#include <unordered_set>

#include "host/system/VEKCheck.h"

namespace {

// A document that repeats nothing spends about twenty times its payloads at the most: on lines with
// one-byte indices, or on a record for each triangle. The rest is room for honest instancing.
constexpr std::uint64_t kBaseAllowance = std::uint64_t{128} << 20;
constexpr std::uint64_t kAllowancePerPayloadByte = 64;
constexpr std::uint64_t kAllowancePerEntry = 4096;

// Binaries that name the same entry count once.
std::uint64_t GetPayloadSize(std::span<const VEK4QVRStructs::Binary> binaries) {
    std::unordered_set<const char*> counted;
    std::uint64_t size = 0;
    for (const VEK4QVRStructs::Binary& binary : binaries) {
        const std::span<const char> bytes = binary.GetBytes();
        if (!bytes.empty() && counted.insert(bytes.data()).second) size += bytes.size();
    }
    return size;
}

}  // namespace

MeshBudget::MeshBudget(std::span<const VEK4QVRStructs::Binary> binaries, std::uint64_t entryCount)
    : m_Remaining(kBaseAllowance + kAllowancePerPayloadByte * GetPayloadSize(binaries) +
                  kAllowancePerEntry * entryCount) {}

bool MeshBudget::Spend(std::uint64_t count, std::uint64_t bytesEach) {
    if (m_IsExhausted) return false;
    m_IsExhausted = !CheckTrue(count <= m_Remaining / bytesEach, "size <= m_Remaining",
                               "The meshes are out of all proportion to the document; the rest is left out");
    if (!m_IsExhausted) m_Remaining -= count * bytesEach;
    return !m_IsExhausted;
}
