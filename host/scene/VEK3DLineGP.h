#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "host/scene/VEKGraphicPrimitive.h"

// One open polyline.
class VEK_HOST_API VEK3DLineGP : public VEKGraphicPrimitive {
public:
    // Copies three floats for each whole point.
    explicit VEK3DLineGP(std::span<const float> points);

    std::span<const float> GetPoints() const { return m_Points; }
    std::size_t GetPointCount() const { return m_Points.size() / 3; }

private:
    std::vector<float> m_Points;
};
