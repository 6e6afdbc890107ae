#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/draw/vIDrawable.h"
#include "writer/GeometryEncoding.h"

// Owns the blocks into which the streams of one rep are captured.
class VEKSerializationBufferMemento final : public vIDrawable::BufferFactory::Memento {
public:
    std::vector<std::vector<char>> m_Blocks;
};

// A stream with a block of plain memory, and a record of the buffers that it has been encoded into.
class VEKSerializationStream final : public vIDrawInfoStreamBaseAdaptor {
public:
    // Adds a block of the layout's size to the memento, with `filler` in every byte.
    VEKSerializationStream(Layout layout, Ref<VEKSerializationBufferMemento> memento, char filler,
                           VEKUnicodeString identifier = {});

    const VEKUnicodeString& GetIdentifier() const { return m_Identifier; }

    // Kept for whoever holds the stream. The writers give it no meaning.
    std::uint64_t GetHostValue() const { return m_HostValue; }
    void SetHostValue(std::uint64_t value) { m_HostValue = value; }

    // Has the drawable fill the block, and gives it.
    std::span<const char> Capture();
    // The block as the last capture left it.
    std::span<const char> GetCaptured() const;

    bool m_Converted = false;
    std::vector<std::int32_t> m_SplitBuffers;  // One buffer for each component that is written.
    bool m_LacksBuffers = false;               // The document had no room for one of them.
    QuantizationBox m_Box;                     // The one that its positions were encoded in.

private:
    VEKUnicodeString m_Identifier;
    Ref<VEKSerializationBufferMemento> m_spMemento;
    std::size_t m_Block;
    std::uint64_t m_HostValue = 0;
};

class VEKSerializationVertexAssembly final : public vIVertexAssembly {
public:
    VEKSerializationStream* GetVertexStream() const override { return m_spVertices.Get(); }
    VEKSerializationStream* GetIndexStream() const override { return m_spIndices.Get(); }
    VEKSerializationStream* GetNamedStream(std::size_t position, VEKUnicodeString& name) const override;

    std::span<const Ref<VEKSerializationStream>> GetNamedStreams() const { return m_NamedStreams; }

private:
    friend class VEKSerializationBufferFactory;

    Ref<VEKSerializationStream> m_spVertices;
    Ref<VEKSerializationStream> m_spIndices;
    std::vector<Ref<VEKSerializationStream>> m_NamedStreams;
};

// The factory through which a writer has the host build the draw informations of one rep.
class VEKSerializationBufferFactory final : public vIDrawable::BufferFactory {
public:
    // The first memento stays.
    void SetMemento(Memento* memento) override;
    Memento* GetMemento() const override { return m_spMemento.Get(); }

    std::unique_ptr<vIVertexAssembly> CreateVertexAssembly() override;
    Ref<vIDrawInfoStream> CreateVertexStream(vIDrawInfoStream::Layout layout) override;

    // An empty identifier, and a format that is not one for indices, are reported and give null.
    Ref<vIDrawInfoStream> CreateNamedVertexStream(vIDrawInfoStream::Layout layout,
                                                  const VEKUnicodeString& identifier) override;
    Ref<vIDrawInfoStream> CreateIndexStream(std::size_t size, vIDrawInfoStream::Type format) override;

    // An argument that is null, or that another kind of factory made, is reported.
    void SetVertexStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) override;
    void SetIndexStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) override;
    void AddNamedStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) override;

    // The blocks, in the order in which their streams were made.
    const std::vector<std::vector<char>>& GetCapturedBuffers() { return NeedMemento()->m_Blocks; }

private:
    const Ref<VEKSerializationBufferMemento>& NeedMemento();

    Ref<VEKSerializationBufferMemento> m_spMemento;
};
