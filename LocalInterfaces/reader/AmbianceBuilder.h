#pragma once

#include "format/ImageTextureSource.h"
#include "format/VEK4QVRStructs.h"
#include "host/scene/VEKVisAmbiance.h"

// An ambiance with the record's transformation, background, background geometry and ground. The record's
// lights are left to the functions below, since the roads accept different ones.
Ref<VEKVisAmbiance> BuildAmbiance(const VEK4QVRStructs::Ambiance& record, ImageTextureSource& images);

// A sky light gives the ambiance its sky; a light of any other kind its environment light.
void SetEnvironmentLight(const VEK4QVRStructs::Light& light, const VEK4QVRStructs::LightInstance& instance,
                         ImageTextureSource& images, VEKVisAmbiance& ambiance);

// Without a light, the colour and the intensity are the host's.
void AddDirectionalLight(const VEK4QVRStructs::Light* light, const VEK4QVRStructs::LightInstance& instance,
                         VEKVisAmbiance& ambiance);
