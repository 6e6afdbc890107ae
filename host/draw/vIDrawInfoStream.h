#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "host/system/VEKRefCounted.h"

// An array of vertices or of indices in a draw information.
class VEK_HOST_API vIDrawInfoStream : public VEKRefCounted {
public:
    enum Kind : std::uint32_t {
        eIndex = 0,
        ePosition = 1,
        eNormal = 2,
        eColor = 3,
        eTexCoord = 4,
        eTangent = 5,
        eBinormal = 6,
    };

    enum Type : std::uint32_t { eFloat = 1, eDouble = 2, eUChar = 6, eUShort = 7, eUInt = 8 };

    // One attribute of the stream. Element i is `m_Count` values at byte `m_Offset + i * m_Stride`,
    // which describes interleaved attributes as well as consecutive arrays.
    struct Component {
        Kind m_Kind;
        Type m_Type;
        std::uint32_t m_Count;
        std::size_t m_Offset;
        std::size_t m_Stride;

        // How many whole elements end within the first `size` bytes.
        VEK_HOST_API std::size_t CountWithin(std::size_t size) const;
    };

    struct Layout {
        std::size_t m_Size = 0;  // Of the whole stream, in bytes.
        std::vector<Component> m_Components;
    };

    // Writes the stream's bytes into a block of the layout's size.
    using Source = std::function<void(std::span<char>)>;

    // The bytes of one value, or 0 for an unknown type.
    static std::size_t GetAttributeSize(Type type);

    virtual const Layout& GetLayout() const = 0;

    // The number of vertices or indices that every component has.
    virtual std::size_t GetCount() const = 0;

    // A drawable says where the bytes come from; they are not produced until someone copies them.
    virtual void SetSource(Source source) = 0;

    // Fills `block`, which must have the layout's size. Otherwise, or without a source, leaves it alone.
    virtual void CopyBufferData(std::span<char> block) const = 0;
};

// The base for a buffer factory's streams.
class VEK_HOST_API vIDrawInfoStreamBaseAdaptor : public vIDrawInfoStream {
public:
    explicit vIDrawInfoStreamBaseAdaptor(Layout layout) : m_Layout(std::move(layout)) {}

    const Layout& GetLayout() const final { return m_Layout; }
    std::size_t GetCount() const final;
    void SetSource(Source source) final { m_Source = std::move(source); }
    void CopyBufferData(std::span<char> block) const final;

private:
    Layout m_Layout;
    Source m_Source;
};
