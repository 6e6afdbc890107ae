/*
 * Gives typed access to geometry that is held as raw bytes. It counts indices by their width,
 * copies primitive records out, and files vertex attributes by kind so that two geometries can be
 * compared for shared vertices.
 */
#include "reader/GeometrySources.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

std::size_t IndexSource::GetCount() const {
    switch (m_Format) {
        case eIndex8:
            return m_Bytes.size();
        case eIndex16:
            // Division drops an incomplete index at the end: 7 bytes make 3 indices of 16 bits.
            return m_Bytes.size() / sizeof(std::uint16_t);
        case eIndex32:
            return m_Bytes.size() / sizeof(std::uint32_t);
    }
    return 0;
}

// Copies the record, so the bytes need no particular alignment. The position must be below the
// number of records, as it is not checked here.
Primitive DrawingGroupSource::GetRecord(std::size_t position) const {
    Primitive record;
    std::memcpy(&record, &m_Primitives[position * sizeof record], sizeof record);
    return record;
}

void GeometrySources::SetAttribute(const VertexAttribute& attribute, std::span<const char> bytes) {
    if (attribute.m_Attribute == eUnknownAttribute) return;
    if (attribute.m_Format != eFloat && attribute.m_Format != eDouble) {
        ReportFailure("Quantised vertex attributes cannot be read");
        return;
    }
    // All but texture coordinates are vectors of three, whatever their layout says.
    const bool isTexCoord = attribute.m_Attribute == eUV0 || attribute.m_Attribute == eUV1;
    // A negative dimension wraps to a huge unsigned number and so fails the upper bound below.
    const auto dimension = static_cast<std::uint32_t>(isTexCoord ? attribute.m_Dimension : 3);
    if (CheckTrue(dimension >= 1 && dimension <= VEKVisTextureCoordinateSet::kMaxDimension,
                  "dimension >= 1 && dimension <= kMaxDimension")) {
        m_Attributes[attribute.m_Attribute] = {attribute.m_Format, dimension, bytes};
    }
}

// Compares addresses and sizes, not contents, so equal data stored twice does not count as shared.
bool GeometrySources::SharesVerticesWith(const GeometrySources& other) const {
    const auto isSame = [](const AttributeSource& a, const AttributeSource& b) {
        return a.m_Bytes.data() == b.m_Bytes.data() && a.m_Bytes.size() == b.m_Bytes.size() &&
               a.m_Format == b.m_Format && a.m_Dimension == b.m_Dimension;
    };
    return std::equal(m_Attributes.begin(), m_Attributes.end(), other.m_Attributes.begin(), isSame);
}

std::optional<AttributeKind> GetAttributeOfFlags(std::int32_t flags) {
    // The lowest set bit decides and higher ones are ignored: flags of 12 give 2. Zero gives 32,
    // which is no attribute.
    const int lowest = std::countr_zero(static_cast<std::uint32_t>(flags));
    if (lowest > eBinormal) return std::nullopt;
    return static_cast<AttributeKind>(lowest);
}
