#pragma once

#include "host/scene/VEK3DFaceGP.h"
#include "host/scene/VEK3DLineGP.h"

// The host's geometry classes, as the readers make them: the primitives take the id of their record.

class VEK4QVRFaceVertexBuffer : public VEKViz3DFaceMutableVertexBuffer {
public:
    using VEKViz3DFaceMutableVertexBuffer::VEKViz3DFaceMutableVertexBuffer;
};

class VEK4QVRFaceGP : public VEK3DFaceGP {
public:
    VEK4QVRFaceGP(Ref<const VEKViz3DFaceMutableVertexBuffer> vertices, std::span<const std::uint32_t> indices,
                  std::uint32_t id)
        : VEK3DFaceGP(std::move(vertices), indices) {
        m_Id = id;
    }
};

class VEK4QVRLineGP : public VEK3DLineGP {
public:
    VEK4QVRLineGP(std::span<const float> points, std::uint32_t id) : VEK3DLineGP(points) { m_Id = id; }
};
