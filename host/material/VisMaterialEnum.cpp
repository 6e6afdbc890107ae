/*
 * Translates UV slots to the texts used in documents and back, with names for two slots and
 * numbers for the others.
 */
#include "host/material/VisMaterialEnum.h"

#include <charconv>

namespace {

constexpr std::string_view kDefaultName = "Default";
constexpr std::string_view kLightMapName = "LightMap";
constexpr std::string_view kNumberedPrefix = "UV";

}  // namespace

std::string VisMaterialEnum::Convert(VisUVSlot slot) {
    if (slot == VisUVSlot::eDefault) return std::string(kDefaultName);
    if (slot == VisUVSlot::eLightMap) return std::string(kLightMapName);
    // Slot 0 becomes "UV0", which reads back as eNone.
    return std::string(kNumberedPrefix) + std::to_string(static_cast<std::uint32_t>(slot));
}

VisUVSlot VisMaterialEnum::Convert(std::string_view name) {
    if (name == kDefaultName) return VisUVSlot::eDefault;
    if (name == kLightMapName) return VisUVSlot::eLightMap;
    if (!name.starts_with(kNumberedPrefix)) return VisUVSlot::eNone;

    std::uint32_t number = 0;
    const char* end = name.data() + name.size();
    // The whole rest must be digits, so "UV7x" gives eNone. For "UV" alone or a number too large
    // for 32 bits, `number` keeps its 0, which is eNone as well.
    const bool isNumber = std::from_chars(name.data() + kNumberedPrefix.size(), end, number).ptr == end;
    return isNumber ? static_cast<VisUVSlot>(number) : VisUVSlot::eNone;
}
