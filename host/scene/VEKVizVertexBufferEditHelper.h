#pragma once

#include "host/scene/VEKViz3DFaceMutableVertexBuffer.h"
#include "host/system/VEKStatus.h"

// Changes a vertex buffer after it was made.
class VEK_HOST_API VEKVizVertexBufferEditHelper {
public:
    // Chooses the buffer to change. Fails for null.
    VEKStatus Reset(Ref<VEKViz3DFaceMutableVertexBuffer> buffer);

    // Adds a set, in place of one with the same name. Fails without a buffer or a set, and when their
    // vertex counts differ.
    VEKStatus AddTextureCoordinateSet(Ref<VEKVisTextureCoordinateSet> set);

private:
    Ref<VEKViz3DFaceMutableVertexBuffer> m_spBuffer;
};
