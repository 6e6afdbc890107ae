#pragma once

#include "format/VEK4QVREnums.h"

// The keys and texts of the format that more than one converter uses. The host's own are in
// VisMaterialStrings.
namespace MaterialEntryKeys {

inline constexpr char kType[] = "type";
inline constexpr const char* kPhysicalType =
    ToText(VEK4QVRStructs::kMaterialKinds, VEK4QVRStructs::MaterialKind::ePhysical);
inline constexpr char kDiffuseAlpha[] = "diffuseAlpha";

// A parameter in object form.
inline constexpr char kValue[] = "value";
inline constexpr char kMADCoefficients[] = "MADCoefficients";
inline constexpr char kTexture[] = "texture";

// An entry of "textures".
inline constexpr char kImage[] = "image";
inline constexpr char kBorderColor[] = "borderColor";
inline constexpr char kMagFilter[] = "magFilter";
inline constexpr char kMinFilter[] = "minFilter";
inline constexpr char kUWrap[] = "uWrap";
inline constexpr char kVWrap[] = "vWrap";
inline constexpr char kMapping[] = "mapping";

// Its "mapping".
inline constexpr char kSlot[] = "slot";
inline constexpr char kOperator[] = "operator";
inline constexpr char kTransform[] = "transform";
inline constexpr char kUvTransform[] = "uvTransform";

}  // namespace MaterialEntryKeys
