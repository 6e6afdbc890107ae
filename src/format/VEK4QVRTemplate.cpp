/*
 * Adds lights, light instances and textures to their lists, returning the index of each record,
 * and reads single entries and primitives back out. A position or buffer that cannot be resolved
 * gives false or -1 and leaves the caller's output as it was.
 */
#include "format/VEK4QVRTemplate.h"

#include <cstring>

using namespace VEK4QVRStructs;

std::int32_t VEK4QVRTemplate::AddLight(const Light& light) {
    return AppendOnce(m_Lights, m_LightIndices, light);
}

std::int32_t VEK4QVRTemplate::AddLightInstance(const LightInstance& instance) {
    return AppendOnce(m_LightInstances, m_LightInstanceIndices, instance);
}

std::int32_t VEK4QVRTemplate::AddTexture(const Texture& texture) {
    return AppendOnce(m_Textures, m_TextureIndices, texture);
}

bool VEK4QVRTemplate::GetDrawingGroup(std::int32_t position, const Geometry& geometry, DrawingGroup& group) {
    const DrawingGroup* const found = At(geometry.m_DrawingGroups, position);
    if (found) group = *found;
    return found != nullptr;
}

std::int32_t VEK4QVRTemplate::GetIndexAt(std::int32_t position, const std::vector<std::int32_t>& indices) {
    const std::int32_t* const index = At(indices, position);
    return index ? *index : -1;
}

bool VEK4QVRTemplate::GetPrimitives(std::int32_t buffer, std::vector<Primitive>& primitives) const {
    const Buffer* const record = GetBuffer(buffer);
    if (!record || record->m_Size % 4 != 0) return false;
    const auto bytes = GetBytes(*record);
    if (!bytes) return false;

    // New primitives go after those already in the vector. The checks come before the resize, so a
    // refused buffer adds nothing.
    const std::size_t first = primitives.size();
    const std::size_t count = bytes->size() / sizeof(Primitive);
    primitives.resize(first + count);
    // Without new primitives, `first` equals the size of the vector and there is no element to
    // take the address of.
    if (count > 0) std::memcpy(&primitives[first], bytes->data(), count * sizeof(Primitive));
    return true;
}
