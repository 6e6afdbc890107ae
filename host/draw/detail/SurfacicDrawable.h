#pragma once

#include "host/draw/vIDrawable.h"

// The drawable of every surfacic rep. It gives one draw information, or none when nothing is visible: an
// assembly for each vertex buffer that the faces use, and one for all the lines. It refuses other reps.
// It does not look at the rep's children.
class SurfacicDrawable final : public vIDrawable {
public:
    std::optional<Request> RequestDrawInformation(const VEKRep& rep, bool batched) const override;
    std::unique_ptr<vDrawInformation> CreateDrawInformation(const VEKRep& rep, const Request& request,
                                                            std::size_t position,
                                                            BufferFactory& factory) const override;
};
