#pragma once

#include "host/scene/VEK3DViewpoint.h"

// A viewpoint that clips where it is told to. Only a subclass may choose the planes of a host viewpoint.
class ClippedViewpoint : public VEK3DViewpoint {
public:
    explicit ClippedViewpoint(NearFar planes) { m_ExplicitNearFar = planes; }
};
