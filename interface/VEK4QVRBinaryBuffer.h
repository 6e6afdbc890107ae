#pragma once

#include <cstdint>

#include "host/system/VEKUnicodeString.h"

// One payload of a document. The caller releases the m_pData that a writer hands out with free(). Readers and
// writers both name it BinaryBuffer.
struct VEK4QVRBinaryBuffer {
    char* m_pData = nullptr;
    std::uint64_t m_Size = 0;
    VEKUnicodeString m_Name;  // The payload's "uri", such as VertexData_0.bin.
};
