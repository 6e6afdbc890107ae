#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "VEK4QVRExportSettings.h"
#include "format/VEK4QVRStructs.h"

class VisJSONValue;

// Packs ranges of one kind and key into one binary until the next would not fit. Images never share one. The
// records and the "binaries" array are kept in step.
class BinaryPacker {
public:
    using Binaries = std::vector<VEK4QVRStructs::Binary>;

    void SetMaxBinarySize(std::uint64_t size) { m_MaxBinarySize = size; }

    // Reserves m_Size bytes for the request's m_Kind and m_Format, which is the packing key, and sets its
    // m_Binary and m_Offset. The bytes are uninitialised, maybe unaligned, and move with the next call.
    // A size below 1, or of 4 GiB or more, is reported and gives null.
    char* Allocate(VEK4QVRStructs::Buffer& ioBuffer, Binaries& records, VisJSONValue& entries);

    // Cuts the binaries still being filled to their size.
    void Finalize(Binaries& records);

private:
    std::int32_t StartBinary(VEK4QVRStructs::BufferKind kind, Binaries& records);

    std::uint64_t m_MaxBinarySize = VEK4QVRExportSettings::kDefaultMaxBinarySize;
    std::map<std::pair<VEK4QVRStructs::BufferKind, std::int32_t>, std::int32_t> m_CurrentBinaries;
    std::array<std::uint32_t, std::size(VEK4QVRStructs::kBufferKinds)> m_BinaryCounters{};
};
