#include "reader/GeometrySources.h"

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
            return m_Bytes.size() / sizeof(std::uint16_t);
        case eIndex32:
            return m_Bytes.size() / sizeof(std::uint32_t);
    }
    return 0;
}

Primitive DrawingGroupSource::GetRecord(std::size_t position) const {
    Primitive record;
    std::memcpy(&record, &m_Primitives[position * sizeof record], sizeof record);
    return record;
}

void GeometrySources::SetAttribute(AttributeKind kind, const AttributeSource& source) {
    if (source.m_Format != eFloat && source.m_Format != eDouble) {
        ReportFailure("Quantised vertex attributes cannot be read");
        return;
    }
    // The other attributes are vectors of three, whatever their layout says.
    const bool isTexCoord = kind == eUV0 || kind == eUV1;
    const bool hasDimension = source.m_Dimension >= 1 && static_cast<std::uint32_t>(source.m_Dimension) <=
                                                             VEKVisTextureCoordinateSet::kMaxDimension;
    if (isTexCoord && !CheckTrue(hasDimension, "hasDimension", "Texture coordinates have 1 to 4 components"))
        return;

    m_Attributes[kind] = source;
    if (!isTexCoord) m_Attributes[kind].m_Dimension = 3;
}

std::optional<AttributeKind> GetAttributeOfFlags(std::int32_t flags) {
    const int lowest = std::countr_zero(static_cast<std::uint32_t>(flags));
    if (lowest > eBinormal) return std::nullopt;
    return static_cast<AttributeKind>(lowest);
}
