#pragma once

#include "host/scene/VEK3DViewpoint.h"

class ImageAdder;
class VEKSupport;
class VEKVisPostEffects;
class Vis4QVRStreamer;
class VisJSONValue;

// The first of the support's viewpoints that is both 3D and active, or null.
const VEK3DViewpoint* FindActive3DViewpoint(const VEKSupport* support);

// The viewpoint's sensor for a picture of the viewport's shape, or for a square one without a viewport.
VEK3DViewpoint::SensorSize GetSensorSize(const VEK3DViewpoint& viewpoint, const VEKViewport& viewport);

// Each of these fills an entry of "cameras".
void WriteCameraKeys(const Vis4QVRStreamer& keys, const VEK3DViewpoint& viewpoint,
                     const VEKViewport& viewport, VisJSONValue& camera);
void WriteBladeKeys(const Vis4QVRStreamer& keys, const VEK3DViewpoint& viewpoint, VisJSONValue& camera);
void WritePostEffectKeys(Vis4QVRStreamer& keys, const VEKVisPostEffects& effects, ImageAdder& images,
                         VisJSONValue& camera);

// An entry of "renderFrames" for the newest entry of `cameras`.
VisJSONValue MakeRenderFrameEntry(const Vis4QVRStreamer& keys, const VisJSONValue& cameras,
                                  const VEKViewport& viewport);
