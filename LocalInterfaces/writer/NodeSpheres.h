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

// The sphere of each node written so far, as its parent sees it: through the node's matrix. It is empty for a
// node with nothing drawn below it and no sphere of its own, which adds nothing to its parent's.
class NodeSpheres {
public:
    void Keep(std::int32_t node, const VEK3DBoundingSphere& inParent) {
        if (node < 0) return;
        const auto position = static_cast<std::size_t>(node);
        if (position >= m_InParent.size()) m_InParent.resize(position + 1);
        m_InParent[position] = inParent;
    }

    VEK3DBoundingSphere InParent(std::int32_t node) const {
        const auto position = static_cast<std::size_t>(node);
        return node >= 0 && position < m_InParent.size() ? m_InParent[position] : VEK3DBoundingSphere();
    }

private:
    std::vector<VEK3DBoundingSphere> m_InParent;
};
