/*
 * Creates vertex, named and index streams whose contents are captured into blocks of one shared
 * memento. Each stream adds its block when it is built and finds it again by index, so blocks must
 * not be removed or reordered while streams refer to them. A memento from outside has to be set
 * before the first stream is created. The assembly then shares ownership of the streams attached
 * to it.
 */
#include "writer/VEKSerializationBufferFactory.h"

#include "host/system/VEKCheck.h"

namespace {

// What a block holds where its drawable writes nothing.
constexpr char kVertexFiller = '\xCF';
constexpr char kIndexFiller = '\xFF';
constexpr char kNamedFiller = 0;

// Runs the action only if both arguments are this factory's own types; otherwise nothing is
// attached. ShareRef gives the assembly a reference of its own.
template <class Action>
void Attach(vIVertexAssembly* assembly, vIDrawInfoStream* stream, Action action) {
    auto* ownAssembly = dynamic_cast<VEKSerializationVertexAssembly*>(assembly);
    auto* ownStream = dynamic_cast<VEKSerializationStream*>(stream);
    if (CheckPointer(ownAssembly, "iAssembly") && CheckPointer(ownStream, "iBuffer")) {
        action(*ownAssembly, ShareRef(ownStream));
    }
}

}  // namespace

// The block index is the block count before the body appends, so with 2 blocks present this stream
// gets index 2, the third. It is read through m_spMemento because the parameter has been moved
// from by then. An index stays valid when the vector of blocks grows, where a pointer to an
// element might not.
VEKSerializationStream::VEKSerializationStream(Layout layout, Ref<VEKSerializationBufferMemento> memento,
                                               char filler, VEKUnicodeString identifier)
    : vIDrawInfoStreamBaseAdaptor(std::move(layout)),
      m_Identifier(std::move(identifier)),
      m_spMemento(std::move(memento)),
      m_Block(m_spMemento->m_Blocks.size()) {
    m_spMemento->m_Blocks.emplace_back(GetLayout().m_Size, filler);
}

// Copies the buffer into its block first, whereas GetCaptured returns the block as it stands. Both
// views point into the memento.
std::span<const char> VEKSerializationStream::Capture() {
    std::vector<char>& block = m_spMemento->m_Blocks[m_Block];
    CopyBufferData(block);
    return block;
}

std::span<const char> VEKSerializationStream::GetCaptured() const {
    return m_spMemento->m_Blocks[m_Block];
}

VEKSerializationStream* VEKSerializationVertexAssembly::GetNamedStream(std::size_t position,
                                                                       VEKUnicodeString& name) const {
    // Past the last stream the result is null and the name is left untouched.
    if (position >= m_NamedStreams.size()) return nullptr;
    name = m_NamedStreams[position]->GetIdentifier();
    return m_NamedStreams[position].Get();
}

void VEKSerializationBufferFactory::SetMemento(Memento* memento) {
    // Accepted only while no memento is held. Once a stream has made NeedMemento create one, a
    // later memento is ignored, so the blocks are not split between two.
    if (!m_spMemento) m_spMemento = ShareRef(dynamic_cast<VEKSerializationBufferMemento*>(memento));
    NeedMemento();
}

const Ref<VEKSerializationBufferMemento>& VEKSerializationBufferFactory::NeedMemento() {
    if (!m_spMemento) m_spMemento = MakeRef<VEKSerializationBufferMemento>();
    return m_spMemento;
}

std::unique_ptr<vIVertexAssembly> VEKSerializationBufferFactory::CreateVertexAssembly() {
    return std::make_unique<VEKSerializationVertexAssembly>();
}

Ref<vIDrawInfoStream> VEKSerializationBufferFactory::CreateVertexStream(vIDrawInfoStream::Layout layout) {
    return MakeRef<VEKSerializationStream>(std::move(layout), NeedMemento(), kVertexFiller);
}

Ref<vIDrawInfoStream> VEKSerializationBufferFactory::CreateNamedVertexStream(
    vIDrawInfoStream::Layout layout, const VEKUnicodeString& identifier) {
    if (!CheckTrue(!identifier.IsNull(), "!iIdentifier.IsNull()")) return nullptr;
    return MakeRef<VEKSerializationStream>(std::move(layout), NeedMemento(), kNamedFiller, identifier);
}

Ref<vIDrawInfoStream> VEKSerializationBufferFactory::CreateIndexStream(std::size_t size,
                                                                       vIDrawInfoStream::Type format) {
    using Stream = vIDrawInfoStream;
    // Indices may be unsigned 8, 16 or 32 bit style formats only. Others return null before a
    // stream exists, so no block is added to the memento.
    if (!CheckTrue(format == Stream::eUChar || format == Stream::eUShort || format == Stream::eUInt,
                   "iFormat == vIDrawInfoStream::eUChar || iFormat == vIDrawInfoStream::eUShort || "
                   "iFormat == vIDrawInfoStream::eUInt")) {
        return nullptr;
    }
    Stream::Layout layout{size, {{Stream::eIndex, format, 1, 0, Stream::GetAttributeSize(format)}}};
    return MakeRef<VEKSerializationStream>(std::move(layout), NeedMemento(), kIndexFiller);
}

void VEKSerializationBufferFactory::SetVertexStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) {
    Attach(assembly, stream, [](auto& owner, auto held) { owner.m_spVertices = std::move(held); });
}

void VEKSerializationBufferFactory::SetIndexStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) {
    Attach(assembly, stream, [](auto& owner, auto held) { owner.m_spIndices = std::move(held); });
}

// Appends, while the vertex and index setters replace what was there. The order of the calls gives
// the positions that GetNamedStream expects.
void VEKSerializationBufferFactory::AddNamedStream(vIVertexAssembly* assembly, vIDrawInfoStream* stream) {
    Attach(assembly, stream, [](auto& owner, auto held) { owner.m_NamedStreams.push_back(std::move(held)); });
}
