/*
 * Turns vertex components and indices into the packed bytes of a target buffer. Positions, normals
 * and plain vectors share one path: EncodeElements works out how many elements fit, EncodeValues
 * picks the loop for the dimension, and EncodeRun hands each element to a small encoder. What the
 * source cannot fill becomes zero. Colours have their own path, since they also accept bytes and a
 * chosen number of channels. ConvertIndices narrows without checking the values, so the target
 * size has to be settled before, which is what NeedsWideIndices answers.
 */
#include "writer/GeometryEncoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "host/math/VEKMathCasts.h"

using VEK4QVRStructs::Float3;

namespace {

// Widens the box by one percent, so that rounding does not push points on the sphere outside it. A
// radius of 100 gives a half side of 101.
constexpr float kBoxMargin = 1.01f;
constexpr double kLastStep = 65535;
constexpr double kLastOctahedralCode = 4095;
constexpr float kFullByte = 255;

template <class Value>
Value Load(const char* bytes) {
    Value value;
    // Copied, because a component can start at an offset that is not aligned for its type.
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

float ToFloat(float value) {
    return value;
}

float ToFloat(double value) {
    return SaturatingCast<float>(value);
}

// The dimension is a template argument so that the loop has no test in it.
template <class Value, std::size_t kDimension, class Encode>
void EncodeRun(const char* source, std::size_t stride, std::size_t count, char* target, Encode encode) {
    for (std::size_t i = 0; i < count; ++i) {
        // Starts at zero for each element, so axes that the source lacks are encoded as 0: (3, 4)
        // arrives as (3, 4, 0).
        Float3 element{};
        for (std::size_t axis = 0; axis < kDimension; ++axis) {
            element[axis] = ToFloat(Load<Value>(source + i * stride + axis * sizeof(Value)));
        }
        const auto encoded = encode(element);
        std::memcpy(target + i * sizeof encoded, &encoded, sizeof encoded);
    }
}

template <class Value, class Encode>
void EncodeValues(const ComponentData& source, std::size_t count, char* target, Encode encode) {
    const char* first = source.m_Block.data() + source.m_Component.m_Offset;
    const std::size_t stride = source.m_Component.m_Stride;
    switch (source.m_Component.m_Count) {
        case 1:
            return EncodeRun<Value, 1>(first, stride, count, target, encode);
        case 2:
            return EncodeRun<Value, 2>(first, stride, count, target, encode);
        // Components past the third are skipped, since the stride leads to the next element. A
        // count of 0 does not get here, because ReadableCount gives 0 for it.
        default:
            return EncodeRun<Value, 3>(first, stride, count, target, encode);
    }
}

std::size_t ReadableCount(const ComponentData& source) {
    const vIDrawInfoStream::Component& component = source.m_Component;
    const bool isReal =
        component.m_Type == vIDrawInfoStream::eFloat || component.m_Type == vIDrawInfoStream::eDouble;
    return isReal && component.m_Count > 0 ? component.CountWithin(source.m_Block.size()) : 0;
}

// Fills the target with what `encode` makes of each element.
template <class Encode>
void EncodeElements(const ComponentData& source, std::span<char> target, Encode encode) {
    constexpr std::size_t kEncodedSize = sizeof encode(Float3());
    // The smaller side wins. With 10 readable elements of 12 encoded bytes and a target of 100
    // bytes, 8 are written and the last 4 bytes become zero.
    const std::size_t count = std::min(ReadableCount(source), target.size() / kEncodedSize);
    if (count > 0 && source.m_Component.m_Type == vIDrawInfoStream::eFloat) {
        EncodeValues<float>(source, count, target.data(), encode);
    } else if (count > 0) {
        EncodeValues<double>(source, count, target.data(), encode);
    }
    const std::span<char> rest = target.subspan(count * kEncodedSize);
    std::fill(rest.begin(), rest.end(), 0);
}

// Writes over the channels that the source has, and leaves the others alone.
template <class Value>
void CopyColorValues(const ComponentData& source, std::size_t count, std::size_t dimension, char* target) {
    const char* first = source.m_Block.data() + source.m_Component.m_Offset;
    // A source of four channels loses the fourth in a target of three. A source of three leaves
    // the fourth of a target of four at the zero that CopyColor put there.
    const std::size_t given = std::min<std::size_t>(source.m_Component.m_Count, dimension);
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t channel = 0; channel < given; ++channel) {
            const auto value = Load<Value>(first + i * source.m_Component.m_Stride + channel * sizeof(Value));
            float channelValue = 0;
            if constexpr (std::is_integral_v<Value>) {
                // Bytes are scaled to 0..1, so 51 becomes 0.2, while real values are not scaled.
                channelValue = static_cast<float>(value) / kFullByte;
            } else {
                channelValue = ToFloat(value);
            }
            std::memcpy(target + (i * dimension + channel) * sizeof(float), &channelValue, sizeof(float));
        }
    }
}

// From -1..1.
std::uint32_t OctahedralCode(double coordinate) {
    // Adding 0.5 before the cast rounds to nearest: -1 gives 0, 0 gives 2048 and 1 gives 4095, so
    // a code fits in 12 bits.
    return static_cast<std::uint32_t>((coordinate * 0.5 + 0.5) * kLastOctahedralCode + 0.5);
}

std::array<std::uint8_t, kOctahedralNormalSize> ToOctahedral(const Float3& normal) {
    const double sum = std::abs(normal[0]) + std::abs(normal[1]) + std::abs(normal[2]);
    // Such a normal has no usable direction, and dividing by its sum would put NaN into the
    // integer casts. It gets zero bytes instead.
    if (sum == 0 || !std::isfinite(sum)) return {};

    double u = normal[0] / sum;
    double v = normal[1] / sum;
    // The lower half is folded outwards over the edges of the diamond. Both formulas need the
    // unfolded values, hence the temporary for u. (0, 0, -1) has u = v = 0 and is folded to (1,
    // 1).
    if (normal[2] < 0) {
        const double foldedU = (1 - std::abs(v)) * (u >= 0 ? 1 : -1);
        v = (1 - std::abs(u)) * (v >= 0 ? 1 : -1);
        u = foldedU;
    }
    // Two 12-bit codes make three bytes, the highest first. (0, 0, 1) gives 2048 twice, which is
    // 0x800800 and is stored as 80 08 00.
    const std::uint32_t code = OctahedralCode(u) << 12 | OctahedralCode(v);
    return {static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(code >> 8),
            static_cast<std::uint8_t>(code)};
}

// Steps are counted from the origin, so a small box far from it needs numbers of up to 41 bits.
class AxisQuantizer {
public:
    // The base is rounded down, coordinates to nearest. For a box from -1 to 1 the step is 2 /
    // 65535 and the base is floor(-32767.5) = -32768, so coordinate 0 gets the code 32768.
    AxisQuantizer(float min, float max) : m_Step((max - min) * (1 / kLastStep)), m_Base(StepsTo(min, 0)) {}

    std::uint16_t operator()(float coordinate) const {
        const std::int64_t steps = StepsTo(coordinate, 0.5);
        // Clamped before the cast, so a coordinate outside the box lands on the nearer end and
        // does not wrap around.
        return static_cast<std::uint16_t>(std::clamp(steps, m_Base, m_Base + UINT16_MAX) - m_Base);
    }

private:
    std::int64_t StepsTo(float coordinate, double rounding) const {
        // A box without extent has no step to divide by. Coordinates and base are then all 0, and
        // so is the code.
        return m_Step > 0 ? SaturatingCast<std::int64_t>(std::floor(coordinate / m_Step + rounding)) : 0;
    }

    // Must stay declared before m_Base, whose initializer calls StepsTo and so reads the step.
    double m_Step;
    std::int64_t m_Base;
};

template <class Source, class Target>
void ConvertRun(std::span<const char> source, char* target) {
    const char* bytes = source.data();
    // Trailing bytes that do not fill an index are ignored. The target must have room for this
    // many converted indices.
    const std::size_t count = source.size() / sizeof(Source);
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<Target>(Load<Source>(bytes + i * sizeof(Source)));
        std::memcpy(target + i * sizeof index, &index, sizeof index);
    }
}

template <class Source>
void ConvertFrom(std::span<const char> source, char* target, std::size_t targetSize) {
    if (targetSize == sizeof(std::uint16_t)) return ConvertRun<Source, std::uint16_t>(source, target);
    ConvertRun<Source, std::uint32_t>(source, target);
}

}  // namespace

QuantizationBox QuantizationBox::Around(const VEK3DBoundingSphere& sphere) {
    const float reach = sphere.GetRadius() * kBoxMargin;
    const VEKMathVectorf corner(reach, reach, reach);
    return {(sphere.GetCenter() - corner).ToArray(), (sphere.GetCenter() + corner).ToArray()};
}

void CopyVec3f(const ComponentData& source, std::span<char> target) {
    const vIDrawInfoStream::Component& component = source.m_Component;
    const bool isPacked = component.m_Type == vIDrawInfoStream::eFloat && component.m_Count == 3 &&
                          component.m_Stride == kVec3fSize;
    // The plain copy adds no zeros, so it is taken only when the source covers the whole target. A
    // shorter source goes through EncodeElements.
    if (isPacked && !target.empty() && ReadableCount(source) * kVec3fSize >= target.size()) {
        std::memcpy(target.data(), source.m_Block.data() + component.m_Offset, target.size());
        return;
    }
    EncodeElements(source, target, [](const Float3& element) { return element; });
}

void EncodeOctahedralNormal(const ComponentData& source, std::span<char> target) {
    EncodeElements(source, target, [](const Float3& normal) { return ToOctahedral(normal); });
}

void QuantizePosition(const ComponentData& source, const QuantizationBox& box, std::span<char> target) {
    const AxisQuantizer x(box.m_Min[0], box.m_Max[0]);
    const AxisQuantizer y(box.m_Min[1], box.m_Max[1]);
    const AxisQuantizer z(box.m_Min[2], box.m_Max[2]);
    EncodeElements(source, target, [&](const Float3& position) {
        return std::array{x(position[0]), y(position[1]), z(position[2])};
    });
}

void CopyColor(const ComponentData& source, std::size_t dimension, std::span<char> target) {
    // Comes first, so that the early returns and unsupported types below leave zeros and not old
    // bytes.
    std::fill(target.begin(), target.end(), 0);
    const vIDrawInfoStream::Component& component = source.m_Component;
    const std::size_t elementSize = dimension * sizeof(float);
    if (elementSize == 0 || component.m_Count == 0) return;
    const std::size_t count =
        std::min(component.CountWithin(source.m_Block.size()), target.size() / elementSize);

    switch (component.m_Type) {
        case vIDrawInfoStream::eFloat:
            return CopyColorValues<float>(source, count, dimension, target.data());
        case vIDrawInfoStream::eDouble:
            return CopyColorValues<double>(source, count, dimension, target.data());
        case vIDrawInfoStream::eUChar:
            return CopyColorValues<std::uint8_t>(source, count, dimension, target.data());
        default:
            return;
    }
}

bool NeedsWideIndices(std::span<const char> indices, std::size_t indexSize) {
    if (indexSize < sizeof(std::uint32_t)) return false;

    // No early exit, so that the compiler can test many indices at once. The subtraction takes every index
    // from 0xFFFF to 0xFFFFFFFE into the range below the difference, and all others out of it.
    constexpr std::uint32_t kFirstWide = UINT16_MAX;
    bool isWide = false;
    const std::size_t count = indices.size() / sizeof(std::uint32_t);
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = Load<std::uint32_t>(indices.data() + i * sizeof(std::uint32_t));
        // 0xFFFFFFFF may pass because ConvertRun narrows it to 0xFFFF. A real index 0xFFFF could
        // then not be told from it, and so it counts as wide.
        isWide |= index - kFirstWide < UINT32_MAX - kFirstWide;
    }
    return isWide;
}

void ConvertIndices(std::span<const char> source, std::size_t sourceSize, char* target,
                    std::size_t targetSize) {
    if (sourceSize == sizeof(std::uint8_t)) return ConvertFrom<std::uint8_t>(source, target, targetSize);
    if (sourceSize == sizeof(std::uint16_t)) return ConvertFrom<std::uint16_t>(source, target, targetSize);
    ConvertFrom<std::uint32_t>(source, target, targetSize);
}
