/*
 * Serves pieces of memory from the slab of the thread's newest arena, or from the heap, each
 * behind a header that tells which. Arenas on a thread form a stack through m_pOuter, so they must
 * end in the reverse order of their making.
 */
#include "host/json/VisJSONArena.h"

#include <new>
#include <utility>

namespace {

constexpr std::size_t kSlabSize = 64 << 10;
constexpr std::size_t kMaxPieceSize = kSlabSize / 16;
constexpr std::size_t kAlignment = 8;

thread_local VisJSONArena* s_pNewest = nullptr;

}  // namespace

struct VisJSONArena::Slab final : VEKRefCounted {
    // Stands before each piece. Null for one that the heap gave.
    struct alignas(kAlignment) Header {
        Ref<Slab> m_spSlab;
    };

    Slab() {}  // Leaves the bytes as they are.

    // Rounding up keeps the next piece aligned: 45 bytes take 48. It cannot pass the end, since
    // m_Used and kSlabSize are multiples of 8 and FindRoom has checked the unrounded size.
    void* Cut(std::size_t size) {
        void* const piece = m_Bytes + m_Used;
        m_Used += (size + kAlignment - 1) / kAlignment * kAlignment;
        return piece;
    }

    std::size_t m_Used = 0;
    alignas(kAlignment) char m_Bytes[kSlabSize];
};

VisJSONArena::VisJSONArena() : m_pOuter(std::exchange(s_pNewest, this)) {}

VisJSONArena::~VisJSONArena() {
    s_pNewest = m_pOuter;
}

void* VisJSONArena::Allocate(std::size_t size) {
    size += sizeof(Slab::Header);
    Slab* const slab = s_pNewest ? s_pNewest->FindRoom(size) : nullptr;
    auto* const header = new (slab ? slab->Cut(size) : ::operator new(size)) Slab::Header{ShareRef(slab)};
    return header + 1;
}

void VisJSONArena::Free(void* memory) noexcept {
    Slab::Header* const header = static_cast<Slab::Header*>(memory) - 1;
    // The reference leaves the header first, because the header lies inside the slab, which may go
    // when `slab` leaves scope.
    const Ref<Slab> slab = std::move(header->m_spSlab);
    if (!slab) ::operator delete(header);
}

VisJSONArena::Slab* VisJSONArena::FindRoom(std::size_t size) {
    // A document that would not fill one slab gets none.
    m_RequestedSize += size;
    if (size > kMaxPieceSize || m_RequestedSize < kSlabSize) return nullptr;
    if (!m_spSlab || kSlabSize - m_spSlab->m_Used < size) m_spSlab = MakeRef<Slab>();
    return m_spSlab.Get();
}
