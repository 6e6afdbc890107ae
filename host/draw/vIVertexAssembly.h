#pragma once

#include <cstddef>

#include "host/draw/vIDrawInfoStream.h"
#include "host/system/VEKUnicodeString.h"

// The streams that are drawn together: vertices, indices into them, and named texture coordinate sets.
// A buffer factory makes and fills it.
class vIVertexAssembly {
public:
    virtual ~vIVertexAssembly() = default;

    // Each is null when the assembly has none.
    virtual vIDrawInfoStream* GetVertexStream() const = 0;
    virtual vIDrawInfoStream* GetIndexStream() const = 0;

    // Null beyond the last named stream.
    virtual vIDrawInfoStream* GetNamedStream(std::size_t position, VEKUnicodeString& name) const = 0;
};
