// What a version, a road or a container does not carry of the showroom. An allowance is exact: a trip also
// fails when it keeps what is given up here.
#include "roundtrip/Allowances.h"

#include <fnmatch.h>

namespace {

// Removes every entry whose name fits one of the patterns, in which * stands for any text.
void Drop(Picture& picture, std::initializer_list<std::string> patterns) {
    for (const std::string& pattern : patterns) {
        std::erase_if(picture, [&](const auto& entry) {
            return fnmatch(pattern.c_str(), entry.first.c_str(), 0) == 0;
        });
    }
}

void Multiply(Picture& picture, const std::string& name, double factor) {
    if (!picture.contains(name)) return;
    for (double& number : picture[name]) number *= factor;
}

bool StreamerWrites(const Trip& trip) {
    return trip.m_Writer == Road::eStreamer;
}

bool StreamerReads(const Trip& trip) {
    return trip.m_Reader == Road::eStreamer;
}

bool MixesRoads(const Trip& trip) {
    return trip.m_Writer != trip.m_Reader;
}

void AllowForSurroundings(Picture& picture, const Trip& trip) {
    // Lights, cameras and ambiances came with 3.1.
    if (trip.m_Version < 3.1f) Drop(picture, {"*/light/*", "camera/*", "effects/*", "ambiance/*"});

    // The streamer-based road has no area lights, has post effects from 3.2, and writes no falloff.
    if (StreamerWrites(trip) || StreamerReads(trip)) {
        Drop(picture, {"area/light/*"});
        if (trip.m_Version < 3.2f) Drop(picture, {"effects/*"});
    }
    if (StreamerWrites(trip)) Multiply(picture, "spot/light/falloff", 0);

    // Only opening a file hands out post effects.
    if (trip.m_Carrier == Carrier::ePackedMemory || trip.m_Carrier == Carrier::eEntries)
        Drop(picture, {"effects/*"});
}

void AllowForDirectionalLight(Picture& picture, const Trip& trip) {
    // Its power is scaled on reading, and not scaled back on writing.
    Multiply(picture, "directional/light/power", 0.0079);

    // The roads take its axis in opposite senses.
    if (MixesRoads(trip)) Multiply(picture, "directional/light/direction", -1);
}

// The streamer-based reader has light maps from 3.1, and only for a mesh that names a material.
void AllowForLightMaps(Picture& picture, const Trip& trip) {
    if (StreamerReads(trip))
        Drop(picture, {trip.m_Version < 3.1f ? "*/light map/*" : "lit without material/light map/*"});
}

void AllowForPhysicalModel(Picture& picture, const Trip& trip, const std::string& bay) {
    // Only the streamer-based road writes a height map, and only it reads what it wrote.
    if (!StreamerWrites(trip) || !StreamerReads(trip)) Drop(picture, {bay + "/material/heightMap/*"});

    // Each road has its own key for the bump scale, which is 1 without one.
    if (MixesRoads(trip) && picture.contains(bay + "/material/bumpScale/value")) {
        Drop(picture, {bay + "/material/bumpScale/texture/*"});
        picture[bay + "/material/bumpScale/value"] = {1};
    }
}

void AllowForMaterials(Picture& picture, const Trip& trip) {
    // A "Phong" entry is not marked transparent, so its texture is read without alpha.
    Drop(picture, {"classic/material/texture/alpha"});

    // Only the physical and physically based models keep a border colour, and the host's physical material
    // where the key has a setter.
    Drop(picture, {"phong model/*/border"});
    if (StreamerWrites(trip) && trip.m_Version < 2.5f) Drop(picture, {"host physical/*/border"});

    // The streamer-based road has one key for the two alpha switches of the physically based models. It reads
    // that key as the one switch, and the template-based road as the other.
    if (StreamerReads(trip)) {
        Drop(picture, {"pbr*/IsAlphaTestEnabled/*"});
    } else if (StreamerWrites(trip)) {
        Drop(picture, {"pbr*/UseAlphaDiffuseChannel/*"});
    }
    AllowForPhysicalModel(picture, trip, "physical model");
}

}  // namespace

Picture AfterFirstTrip(Picture picture, const Trip& trip) {
    AllowForSurroundings(picture, trip);
    AllowForDirectionalLight(picture, trip);
    AllowForLightMaps(picture, trip);
    AllowForMaterials(picture, trip);
    return picture;
}

Picture AfterSecondTrip(Picture picture, const Trip& trip) {
    AllowForDirectionalLight(picture, trip);

    // The host's physical material has become one of the physical model.
    AllowForPhysicalModel(picture, trip, "host physical");

    // The alpha switch that one road has read is not the one that the other road needs.
    if (MixesRoads(trip)) Drop(picture, {"pbr*/UseAlphaDiffuseChannel/*", "pbr*/albedo/texture/alpha"});
    return picture;
}
