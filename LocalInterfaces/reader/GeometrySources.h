#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "format/VEK4QVRStructs.h"
#include "host/scene/VEKGraphicAttributeSet.h"

// One geometry as either road finds it. Every span has passed the gate and is borrowed from a binary; an
// empty one stands for something absent.

struct AttributeSource {
    VEK4QVRStructs::AttributeFormat m_Format = VEK4QVRStructs::eFloat;
    std::uint32_t m_Dimension = 3;
    std::span<const char> m_Bytes{};

    std::size_t GetComponentSize() const {
        return m_Format == VEK4QVRStructs::eDouble ? sizeof(double) : sizeof(float);
    }
    std::size_t GetFloatCount() const { return m_Bytes.size() / GetComponentSize(); }
};

struct IndexSource {
    VEK4QVRStructs::IndexFormat m_Format = VEK4QVRStructs::eIndex32;
    std::span<const char> m_Bytes{};

    std::size_t GetCount() const;
};

struct DrawingGroupSource {
    VEK4QVRStructs::GeometricType m_Type = VEK4QVRStructs::eNoGeometricType;
    std::int64_t m_Start = -1;
    std::int64_t m_Count = -1;
    std::span<const char> m_Primitives;
    VEKGraphicAttributeSet m_Attributes;
    const VEKMaterialApplication* m_pMaterial = nullptr;  // Lines carry none.

    bool IsFace() const { return m_Type == VEK4QVRStructs::eFace; }
    bool IsEdge() const { return m_Type >= VEK4QVRStructs::eEdge && m_Type <= VEK4QVRStructs::eWireEdge; }

    // The whole records of m_Primitives.
    std::size_t GetRecordCount() const { return m_Primitives.size() / sizeof(VEK4QVRStructs::Primitive); }
    VEK4QVRStructs::Primitive GetRecord(std::size_t position) const;
};

class GeometrySources {
public:
    // Replaces an earlier source of that kind. One of an unknown kind is left out; so is, with a report, one
    // that cannot be read as floats.
    void SetAttribute(const VEK4QVRStructs::VertexAttribute& attribute, std::span<const char> bytes);

    const AttributeSource& GetAttribute(VEK4QVRStructs::AttributeKind kind) const {
        return m_Attributes[kind];
    }
    bool Has(VEK4QVRStructs::AttributeKind kind) const { return m_Attributes[kind].GetFloatCount() > 0; }
    std::size_t GetVertexCount() const { return m_Attributes[VEK4QVRStructs::ePosition].GetFloatCount() / 3; }

    // Whether both read the very same bytes in the same way.
    bool SharesVerticesWith(const GeometrySources& other) const;

    IndexSource m_Indices;
    std::vector<DrawingGroupSource> m_DrawingGroups;

private:
    std::array<AttributeSource, VEK4QVRStructs::eBinormal + 1> m_Attributes;
};

// The geometries of one mesh node, in order.
using GeometryList = std::span<const GeometrySources* const>;

// Before version 3.0 a vertex buffer holds the attribute of its lowest flag.
std::optional<VEK4QVRStructs::AttributeKind> GetAttributeOfFlags(std::int32_t flags);
