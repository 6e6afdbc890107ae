#pragma once

#include "host/math/VEK4x4Matrix.h"
#include "host/scene/VEK3DLightSourceRep.h"

class Vis4QVRStreamer;
class VisJSONValue;

// The first two axes of a light that has only a direction. The right vector stands at right angles to the
// direction and to `reference`, or to `fallback` when those two are parallel.
VEK3DLightSourceRep::UpAndRight ComputeUpAndRight(const VEKMathDirectionf& direction,
                                                  const VEKMathDirectionf& reference,
                                                  const VEKMathDirectionf& fallback);

// The light's own matrix, from its position and three axes.
VEK4x4Matrix MakeLightMatrix(const VEK3DLightSourceRep& light, const VEK3DLightSourceRep::UpAndRight& axes,
                             const VEKMathDirectionf& thirdAxis);

// An entry of "lights". That of an area light still lacks its type and its size.
VisJSONValue MakeLightEntry(const Vis4QVRStreamer& keys, const VEK3DLightSourceRep& light,
                            float falloffAngle);

// An entry of "lightInstances" or "directionalLights" for the newest entry of `lights`.
VisJSONValue MakeLightInstanceEntry(const Vis4QVRStreamer& keys, const VisJSONValue& lights, bool castShadows,
                                    const VEK4x4Matrix& matrix);
