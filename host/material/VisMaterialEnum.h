#pragma once

#include <string>
#include <string_view>

#include "host/material/VisMaterialApplication.h"

// The names of UV slots in streamed documents.
namespace VisMaterialEnum {

// "Default", "LightMap", or else "UV" and the slot's number.
VEK_HOST_API std::string Convert(VisUVSlot slot);

// VisUVSlot::eNone for a text that names no slot.
VEK_HOST_API VisUVSlot Convert(std::string_view name);

}  // namespace VisMaterialEnum
