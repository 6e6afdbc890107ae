#pragma once

// From "4QVR_LightMapMode", read when the library is loaded: -1 when it is unset, else 0 or 1.
extern const int g_LightMapMode;

// Whether "_4QVR_USE_PHYSICALMATERIAL" is present now.
bool IsPhysicalMaterialRequested();

// Whether it was present when the process first built a material.
bool UsesPhysicalMaterial();
