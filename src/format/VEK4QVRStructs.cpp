/*
 * Defines the order of images, lights, light instances and textures, by which equal records can be
 * recognised. Each operator compares the keys that KeyOf builds from the fields, one after
 * another, so the first difference decides. A field missing from KeyOf would make two records that
 * differ only there count as the same.
 */
#include "format/VEK4QVRStructs.h"

#include <bit>
#include <tuple>

#include "host/material/VEKMaterialApplication.h"
#include "host/material/VEKTexturePixelImage.h"

namespace VEK4QVRStructs {
namespace {

static_assert(std::endian::native == std::endian::little, "Payloads are copied as they are stored");

// Unlike the floats, their bits have a strict order even when one is not a number.
template <class Floats>
auto Bits(const Floats& floats) {
    // The order is that of the stored bits, not of the numbers: 0.0 and -0.0 count as different,
    // while two NaNs with the same bits are equal.
    return std::bit_cast<std::array<std::uint32_t, sizeof(Floats) / sizeof(std::uint32_t)>>(floats);
}

auto KeyOf(const Image& image) {
    // The key refers to the fields of the image instead of copying them, so it must not outlive
    // the image. The string view in the key of a light has the same limit.
    return std::tie(image.m_Binary, image.m_ByteOffset, image.m_ByteLength, image.m_Format, image.m_Name);
}

auto KeyOf(const Light& light) {
    return std::tuple(Bits(light.m_EmissionColor), light.m_Type, Bits(light.m_EmissionValue), light.m_Image,
                      Bits(light.m_CutoffAngle), Bits(light.m_FalloffAngle), std::string_view(light.m_Name));
}

auto KeyOf(const LightInstance& instance) {
    return std::tuple(Bits(instance.m_Matrix), instance.m_Light, instance.m_CastShadows);
}

auto KeyOf(const Texture& texture) {
    const TextureMapping& mapping = texture.m_Mapping;
    return std::tuple(texture.m_HasBorderColor, texture.m_Image, texture.m_MinFilter, texture.m_MagFilter,
                      texture.m_WrapU, texture.m_WrapV, Bits(texture.m_BorderColor), mapping.m_IsOperator,
                      Bits(mapping.m_UvTransform), mapping.m_Type, Bits(mapping.m_Transform));
}

}  // namespace

Material::Material() = default;
Material::Material(const Material&) = default;
Material::Material(Material&&) noexcept = default;
Material& Material::operator=(const Material&) = default;
Material& Material::operator=(Material&&) noexcept = default;
Material::~Material() = default;

bool operator<(const Image& a, const Image& b) {
    return KeyOf(a) < KeyOf(b);
}

bool operator<(const Light& a, const Light& b) {
    return KeyOf(a) < KeyOf(b);
}

bool operator<(const LightInstance& a, const LightInstance& b) {
    return KeyOf(a) < KeyOf(b);
}

bool operator<(const Texture& a, const Texture& b) {
    return KeyOf(a) < KeyOf(b);
}

}  // namespace VEK4QVRStructs
