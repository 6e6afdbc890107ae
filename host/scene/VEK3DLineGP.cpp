/*
 * Copies a polyline's floats without an incomplete last point.
 */
#include "host/scene/VEK3DLineGP.h"

// Of 8 floats, 8 % 3 = 2 are dropped, which leaves two points.
VEK3DLineGP::VEK3DLineGP(std::span<const float> points)
    : m_Points(points.begin(), points.end() - points.size() % 3) {}
