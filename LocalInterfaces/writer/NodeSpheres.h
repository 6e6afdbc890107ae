#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/VEK4QVRStructs.h"
#include "host/math/VEK3DBoundingSphere.h"

// Whether a sphere says where its content lies. The host leaves a rep's sphere empty until someone sets one,
// and older documents carry radius 0 for every node.
inline bool IsTrueSphere(const VEK3DBoundingSphere& sphere) {
    return sphere.IsBounded() && sphere.GetRadius() > 0;
}

// A node keeps its default, radius 0 at the origin, for a sphere that bounds nothing.
inline void SetSphere(VEK4QVRStructs::Node& node, const VEK3DBoundingSphere& sphere) {
    if (!sphere.IsBounded()) return;
    node.m_BoundingCenter = sphere.GetCenter().ToArray();
    node.m_BoundingRadius = sphere.GetRadius();
}

// The sphere of each node written so far, in the node's own frame. It is empty for a node with nothing drawn
// below it and no sphere of its own, which adds nothing to its parent's.
class NodeSpheres {
public:
    void Keep(std::int32_t node, const VEK3DBoundingSphere& sphere) {
        if (node < 0) return;
        const auto position = static_cast<std::size_t>(node);
        if (position >= m_Spheres.size()) m_Spheres.resize(position + 1);
        m_Spheres[position] = sphere;
    }

    // As the node's parent sees it: through the matrix of `record`, the node's.
    VEK3DBoundingSphere InParent(std::int32_t node, const VEK4QVRStructs::Node& record) const {
        const auto position = static_cast<std::size_t>(node);
        if (node < 0 || position >= m_Spheres.size()) return {};
        return record.m_NoMatrix ? m_Spheres[position]
                                 : m_Spheres[position].Transformed(VEK4x4Matrix(record.m_Matrix));
    }

private:
    std::vector<VEK3DBoundingSphere> m_Spheres;
};
