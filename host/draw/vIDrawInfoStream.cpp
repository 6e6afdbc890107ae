/*
 * Counts the whole elements that fit a stream's layout, and fills a block from the stream's source
 * when the block has the layout's size.
 */
#include "host/draw/vIDrawInfoStream.h"

#include <algorithm>

std::size_t vIDrawInfoStream::Component::CountWithin(std::size_t size) const {
    const std::size_t elementSize = GetAttributeSize(m_Type) * m_Count;
    if (m_Stride == 0 || m_Offset >= size || size - m_Offset < elementSize) return 0;
    // The last element may end without a full stride: 48 bytes, offset 12, stride 24 and 12-byte
    // elements give (48 - 12 - 12) / 24 + 1 = 2. For an empty element, 1 stands in as the size.
    return (size - m_Offset - std::max<std::size_t>(elementSize, 1)) / m_Stride + 1;
}

std::size_t vIDrawInfoStream::GetAttributeSize(Type type) {
    switch (type) {
        case eUChar:
            return 1;
        case eUShort:
            return 2;
        case eFloat:
        case eUInt:
            return 4;
        case eDouble:
            return 8;
    }
    return 0;
}

std::size_t vIDrawInfoStreamBaseAdaptor::GetCount() const {
    if (m_Layout.m_Components.empty()) return 0;
    std::size_t count = m_Layout.m_Size;
    for (const Component& component : m_Layout.m_Components) {
        count = std::min(count, component.CountWithin(m_Layout.m_Size));
    }
    return count;
}

void vIDrawInfoStreamBaseAdaptor::CopyBufferData(std::span<char> block) const {
    if (m_Source && !block.empty() && block.size() == m_Layout.m_Size) m_Source(block);
}
