#pragma once

#include "conversion/MaterialConverter.h"

// The host's Phong model and "Phong" entries. Import brings back the three colours alone.
class PhongConverter : public virtual MaterialConverter {
private:
    void StreamMaterial() override;
    void UnStreamMaterial() override;

    void StreamMap(bool transparent);
};
