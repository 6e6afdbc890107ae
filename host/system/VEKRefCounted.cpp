#include "host/system/VEKRefCounted.h"

VEKRefCounted::~VEKRefCounted() = default;

void VEKRefCounted::Release() const {
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}
