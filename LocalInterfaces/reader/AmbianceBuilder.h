#pragma once

#include "format/ImageTextureSource.h"
#include "format/VEK4QVRStructs.h"
#include "host/scene/VEKVisAmbiance.h"

// The parts of an ambiance, one by one, since the roads accept different ones. Each of the first three takes
// its own members of the record.
void SetBackground(const VEK4QVRStructs::Ambiance& record, ImageTextureSource& images,
                   VEKVisAmbiance& ambiance);
void SetBackgroundGeometry(const VEK4QVRStructs::Ambiance& record, VEKVisAmbiance& ambiance);
void SetGround(const VEK4QVRStructs::Ambiance& record, VEKVisAmbiance& ambiance);

// A sky light gives the ambiance its sky; a light of any other kind its environment light.
void SetEnvironmentLight(const VEK4QVRStructs::Light& light, const VEK4QVRStructs::LightInstance& instance,
                         ImageTextureSource& images, VEKVisAmbiance& ambiance);

// Without a light, the colour and the intensity are the host's.
void AddDirectionalLight(const VEK4QVRStructs::Light* light, const VEK4QVRStructs::LightInstance& instance,
                         VEKVisAmbiance& ambiance);
