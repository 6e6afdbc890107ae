#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "format/Binary.h"

// Nodes may repeat geometries, geometries may share buffers and primitives may overlap, so a few kilobytes
// can describe terabytes of meshes. The budget keeps what one document may build in proportion to its size.
class MeshBudget {
public:
    // What each byte of a document may cost, however large the document is.
    static constexpr std::uint64_t kAllowancePerByte = 64;

    // `entryCount` is the number of the document's nodes and geometries.
    MeshBudget(std::span<const VEK4QVRStructs::Binary> binaries, std::uint64_t entryCount);

    // Takes the bytes of `count` items. The first request that does not fit is reported; it and all later
    // ones are refused.
    bool Spend(std::uint64_t count, std::uint64_t bytesEach);

private:
    std::uint64_t m_Remaining;
    bool m_IsExhausted = false;
};
