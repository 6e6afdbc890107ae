#pragma once

#include <cstdint>

#include "format/VEK4QVRStructs.h"

class VisJSONValue;

// Each prints a record into its entry. `version` is the document's, and chooses the keys that changed at 3.0.
namespace VEK4QVRStructs {

// From this version on, vertex layouts and drawing groups say what buffers used to.
inline constexpr float kLayoutVersion = 3.0f;

void WriteBinary(const Binary& binary, VisJSONValue& entry);
void WriteBuffer(const Buffer& buffer, VisJSONValue& entry, float version);

// The keys of the compressions are written only while _4QVR_QUANTIZATION is in the environment.
void WriteGeometry(const Geometry& geometry, VisJSONValue& entry, float version);

// The bounding box written is the cube around the bounding sphere.
void WriteNode(const Node& node, VisJSONValue& entry);

// Writes nothing for a code without a text.
void WriteGeometricType(VisJSONValue& owner, const char* key, std::int32_t code);

}  // namespace VEK4QVRStructs
