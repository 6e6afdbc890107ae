#pragma once

#include <optional>

#include "host/math/VEK4x4Matrix.h"
#include "host/scene/VEK3DRep.h"

// A group of reps, which a matrix may place.
class VEK_HOST_API VEK3DBagRep : public VEK3DRep {
public:
    static Ref<VEK3DBagRep> CreateRep();

    static const VEKMetaClass& MetaObject();
    const VEKMetaClass& GetMetaObject() const override;

    // Null until a matrix is set. A new matrix replaces the old one.
    const VEK4x4Matrix* GetMatrix() const { return m_Matrix ? &*m_Matrix : nullptr; }
    void SetMatrix(const VEK4x4Matrix& matrix) { m_Matrix = matrix; }

protected:
    VEK3DBagRep() = default;

private:
    std::optional<VEK4x4Matrix> m_Matrix;
};
