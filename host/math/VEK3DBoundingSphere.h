#pragma once

#include <span>

#include "host/math/VEK4x4Matrix.h"
#include "host/math/VEKMathVector.h"

// What a bounding volume says about its content.
class VEKBoundingElement {
public:
    enum State : int {
        eEmpty = 0,     // There is nothing to bound.
        eBounded = 1,   // The volume encloses the content.
        eInfinite = 2,  // No volume can.
        eContain = 3,   // The content is to be taken as visible, whatever its extent.
    };

    explicit VEKBoundingElement(State state = eEmpty) : m_State(state) {}

    State GetState() const { return m_State; }
    bool IsEmpty() const { return m_State == eEmpty; }
    bool IsBounded() const { return m_State == eBounded; }
    bool IsInfinite() const { return m_State == eInfinite; }
    bool IsContain() const { return m_State == eContain; }
    bool operator==(const VEKBoundingElement&) const = default;

private:
    State m_State;
};

// Empty by default. Every operation rounds outwards, so a result really encloses what it stands for.
class VEK_HOST_API VEK3DBoundingSphere : public VEKBoundingElement {
public:
    VEK3DBoundingSphere() = default;
    explicit VEK3DBoundingSphere(State state) : VEKBoundingElement(state) {}
    // A negative radius gives the empty sphere, and a number that is not finite the infinite one.
    VEK3DBoundingSphere(const VEKMathPointf& center, float radius);

    // Around points given as x, y, z, x, y, z, ...; coordinates that are not finite are passed over.
    static VEK3DBoundingSphere Around(std::span<const float> coordinates);

    const VEKMathPointf& GetCenter() const { return m_Center; }
    float GetRadius() const { return m_Radius; }

    VEK3DBoundingSphere Transformed(const VEK4x4Matrix& matrix) const;

    // Grows to enclose the other sphere too.
    VEK3DBoundingSphere& operator+=(const VEK3DBoundingSphere& other);
    bool operator==(const VEK3DBoundingSphere&) const = default;

private:
    VEKMathPointf m_Center;
    float m_Radius = 0;
};
