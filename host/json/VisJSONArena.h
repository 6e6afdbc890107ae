#pragma once

#include <cstddef>

#include "host/system/VEKRefCounted.h"

// While an arena lives, the small arrays, objects and texts that its thread makes are cut from shared slabs.
// Put one around the making of a large document, whose hundreds of thousands of pieces would otherwise be
// scattered over the heap and freed one by one.
//
// Values behave as ever, and may outlive the arena: a slab goes with the last piece in it.
class VEK_HOST_API VisJSONArena {
public:
    VisJSONArena();
    VisJSONArena(const VisJSONArena&) = delete;
    VisJSONArena& operator=(const VisJSONArena&) = delete;
    ~VisJSONArena();

private:
    friend class VisJSONValue;
    struct Slab;

    // From the thread's newest arena, or else from the heap. Aligned to 8 bytes.
    static void* Allocate(std::size_t size);
    static void Free(void* memory) noexcept;

    Slab* FindRoom(std::size_t size);

    VisJSONArena* m_pOuter;
    Ref<Slab> m_spSlab;
    std::size_t m_RequestedSize = 0;
};
