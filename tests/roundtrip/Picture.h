#pragma once

#include <map>
#include <string>
#include <vector>

#include "roundtrip/Showroom.h"

// What a viewer would show of a scene, as numbers under names such as "classic/faces/normals",
// "spot/light/direction" or "camera/origin". Geometry and lights are in world space, and named by their bay.
using Picture = std::map<std::string, std::vector<double>>;

Picture TakePicture(const Scene& scene);

// One line for each entry that is missing, extra, or different beyond the rounding of a float.
std::vector<std::string> ListDifferences(const Picture& expected, const Picture& actual);
