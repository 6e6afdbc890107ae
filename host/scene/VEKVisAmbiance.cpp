/*
 * Creates ambiances, has the factory fill the predefined ones, and derives a light's direction
 * from its matrix or its matrix from a direction.
 */
#include "host/scene/VEKVisAmbiance.h"

#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"

Ref<VEKVisAmbiance> VEKVisAmbiance::Create(const char* name) {
    Ref<VEKVisAmbiance> ambiance = AdoptRef(new VEKVisAmbiance);
    // Null must stop here, since neither the name nor the factory's string_view can be made from
    // it.
    if (name) {
        ambiance->SetName(name);
        VEKVisInfiniteEnvironmentFactory::Fill(name, *ambiance);
    }
    return ambiance;
}

void VEKVisAmbiance::Light::SetMatrix(const VEK4x4Matrix& matrix) {
    m_Matrix = matrix;
    m_Direction = VEKMathDirectionf(matrix.GetAxis(2));
}

void VEKVisAmbiance::Light::SetDirection(const VEKMathDirectionf& direction) {
    m_Direction = direction;
    if (VEKMathDirectionf(m_Matrix.GetAxis(2)) == -direction) return;

    const VEKMathVector back = VEKMathVector(-direction).Normalized();
    if (back.IsZero()) return;
    // This product is zero when the light shines along Y, and the X axis then steps in. For the
    // direction (0, 0.6, -0.8), `back` is (0, -0.6, 0.8) and `right` is (1, 0, 0).
    VEKMathVector right = VEKMathVector(0, 1, 0).Cross(back).Normalized();
    if (right.IsZero()) right = {1, 0, 0};
    m_Matrix = VEK4x4Matrix(right, back.Cross(right), back, m_Matrix.GetTranslation());
}
