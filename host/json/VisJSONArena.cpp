#include "host/json/VisJSONArena.h"

#include <new>
#include <utility>

namespace {

constexpr std::size_t kSlabSize = 64 << 10;
constexpr std::size_t kMaxPieceSize = kSlabSize / 16;

thread_local VisJSONArena* s_pNewest = nullptr;

}  // namespace

struct VisJSONArena::Slab final : VEKRefCounted {
    // Stands before each allocation. Null for one that the heap gave.
    using Owner = Ref<Slab>;

    Slab() {}  // Leaves the bytes as they are.

    std::size_t m_Used = 0;
    alignas(std::max_align_t) char m_Bytes[kSlabSize];
};

VisJSONArena::VisJSONArena() : m_pOuter(std::exchange(s_pNewest, this)) {}

VisJSONArena::~VisJSONArena() {
    s_pNewest = m_pOuter;
}

void* VisJSONArena::Allocate(std::size_t size) {
    size += sizeof(Slab::Owner);
    Slab* const slab = s_pNewest ? s_pNewest->FindRoom(size) : nullptr;
    void* const piece =
        slab ? slab->m_Bytes + std::exchange(slab->m_Used, slab->m_Used + size) : ::operator new(size);
    return new (piece) Slab::Owner(ShareRef(slab)) + 1;
}

void VisJSONArena::Free(void* memory) noexcept {
    Slab::Owner* const piece = static_cast<Slab::Owner*>(memory) - 1;
    const Slab::Owner slab = std::move(*piece);
    if (!slab) ::operator delete(piece);
}

VisJSONArena::Slab* VisJSONArena::FindRoom(std::size_t size) {
    // A document that would not fill one slab gets none.
    m_RequestedSize += size;
    if (size > kMaxPieceSize || m_RequestedSize < kSlabSize) return nullptr;
    if (!m_spSlab || kSlabSize - m_spSlab->m_Used < size) m_spSlab = MakeRef<Slab>();
    return m_spSlab.Get();
}
