#include "reader/MeshBudget.h"

#include <algorithm>

#include "host/system/VEKCheck.h"

namespace {

// About the least text that a node or a geometry takes.
constexpr std::uint64_t kEntrySize = 64;

// Room for instancing. It grows fast, so that a tiny document stays cheap and a small one is not cramped.
constexpr std::uint64_t kBaseRoom = std::uint64_t{64} << 20;
constexpr std::uint64_t kRoomPerByte = 1024;
constexpr std::uint64_t kMaxRoom = std::uint64_t{1} << 30;

std::uint64_t GetAllowance(std::uint64_t documentSize) {
    return MeshBudget::kAllowancePerByte * documentSize +
           std::min(kBaseRoom + kRoomPerByte * documentSize, kMaxRoom);
}

}  // namespace

MeshBudget::MeshBudget(std::span<const VEK4QVRStructs::Binary> binaries, std::uint64_t entryCount)
    : m_Remaining(GetAllowance(VEK4QVRStructs::GetPayloadSize(binaries) + kEntrySize * entryCount)) {}

bool MeshBudget::Spend(std::uint64_t count, std::uint64_t bytesEach) {
    if (m_IsExhausted) return false;
    m_IsExhausted = !CheckTrue(count <= m_Remaining / bytesEach, "size <= m_Remaining",
                               "The meshes are out of all proportion to the document; the rest is left out");
    if (!m_IsExhausted) m_Remaining -= count * bytesEach;
    return !m_IsExhausted;
}
