#pragma once

#include <cstdint>

#include "host/system/VEKRefCounted.h"

// A face or a line. A primitive never changes once it is made, so reps may share it.
class VEK_HOST_API VEKGraphicPrimitive : public VEKRefCounted {
public:
    // The number by which the primitive's maker knows it; 0 when it gave none.
    std::uint32_t GetId() const { return m_Id; }

protected:
    VEKGraphicPrimitive() = default;

    std::uint32_t m_Id = 0;
};
