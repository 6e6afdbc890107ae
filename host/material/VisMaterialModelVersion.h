#pragma once

#include <string>
#include <string_view>

#include "host/system/VEKHostApi.h"

namespace VisMaterialModelVersion {

inline constexpr int kPhongType = 1;
inline constexpr int kPhysicalType = 2;
inline constexpr int kPhysicallyBasedType = 4;

inline constexpr int kRelease2019 = 421;
inline constexpr int kRelease2021 = 423;

// Identifies a material model. A default descriptor is the invalid one.
struct VEK_HOST_API TypeDesc {
    int m_Type = 0;
    int m_Release = 0;

    static constexpr TypeDesc InvalidTypeDesc() { return {}; }

    // The two numbers with a point between them: "4.421".
    std::string ToString() const;

    // Reads what ToString() writes. Any other text gives false and changes nothing.
    bool FromString(std::string_view text);

    bool operator==(const TypeDesc&) const = default;
};

inline constexpr TypeDesc kPhong{kPhongType, kRelease2019};
inline constexpr TypeDesc kPhysical{kPhysicalType, kRelease2019};
inline constexpr TypeDesc kKWPBR19{kPhysicallyBasedType, kRelease2019};
inline constexpr TypeDesc kKWPBR21{kPhysicallyBasedType, kRelease2021};

}  // namespace VisMaterialModelVersion
