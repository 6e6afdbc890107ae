#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "format/VEK4QVREnums.h"
#include "host/json/VisJSONValue.h"

// What both roads ask about an entry of "materials".

// The physically based material that the entry wraps, or the null value.
inline const VisJSONValue& GetWrappedMaterial(const VisJSONValue& entry) {
    return entry["extensions"][VEK4QVRStructs::kPBRExtension];
}

// Whether entries of that kind have a "side".
inline bool HasSides(VEK4QVRStructs::MaterialKind kind) {
    using VEK4QVRStructs::MaterialKind;
    return kind == MaterialKind::eMeshBasic || kind == MaterialKind::ePhong ||
           kind == MaterialKind::ePhysical;
}

inline bool IsAmong(std::span<const std::string_view> keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
