#pragma once

#include <initializer_list>
#include <ostream>
#include <vector>

#include "VEK4QVRExportSettings.h"
#include "host/material/VEKMaterialApplication.h"
#include "roundtrip/Showroom.h"
#include "support/Road.h"

enum class Carrier { eZip, ePackedFile, ePackedMemory, eEntries };

// One way out of a scene and back into one.
struct Trip {
    Road m_Writer;
    float m_Version;
    Road m_Reader;
    Carrier m_Carrier = Carrier::eZip;
};

// Each pair of roads, the writer's first, at each of the versions, through one container.
std::vector<Trip> ListRoadPairs(std::initializer_list<float> versions, Carrier carrier = Carrier::eZip);

// The roads and the version, such as TemplateToStreamer32.
std::ostream& operator<<(std::ostream& stream, const Trip& trip);

// Writes the scene and opens what was written. The trip decides the version and the container, and
// `settings` the rest.
Scene Travel(const Scene& scene, const Trip& trip, VEK4QVRExportSettings settings = {});

// Writes the application alone with ExportMaterials, on the writer's road in force, and gives the one that
// LoadMaterials reads back, or an empty application.
VEKMaterialApplication TravelAlone(VEKMaterialApplication application, const VEK4QVRExportSettings& settings);
