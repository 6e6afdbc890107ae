/*
 * Turns one draw information into vertex, index and primitives buffers, geometries and drawing
 * groups in the document's record store. Write takes the assemblies first, so that assemblies over
 * the same streams share buffers through m_SepVBO and elements can find theirs by number in
 * m_AssToReal. It then gathers the ranges, makes index lists for the elements that need their own,
 * and turns the elements into drawing groups. Primitives gather in m_Primitives meanwhile and go
 * into a binary in one piece at the end. SphereAroundVertices depends on the drawing groups, so it
 * has a meaning once Write has run.
 */
#include "writer/DrawInformationWriter.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "format/RecordWriters.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

// A topology that is not listed counts as points, and WriteElement adds no drawing group for
// those.
DrawingMode ModeOf(vTopology topology) {
    switch (topology) {
        case vTopology::eLines:
        case vTopology::eLineStrip:
        case vTopology::eLineLoop:
            return eLines;
        case vTopology::eTriangles:
        case vTopology::eTriangleStrip:
        case vTopology::eTriangleFan:
            return eTriangles;
        default:
            return ePoints;
    }
}

// A list of indices that would take 4 GiB or more even at 16 bits. The records of as many segments would too.
constexpr std::uint64_t kMostAddedIndices = std::numeric_limits<std::uint32_t>::max() / sizeof(std::uint16_t);
constexpr const char* kTooManyAddedIndices =
    "The triangles and segments that strips, fans and loops become would take 4 GiB or more";

// Gives a pointer into the pool, or null when the index is past its end. WriteLook then leaves the
// group's attributes as they were and goes on.
template <class Entry>
const Entry* PoolEntry(const std::vector<Entry>& pool, std::uint32_t index) {
    return CheckTrue(index < pool.size(), "index < pool.size()") ? &pool[index] : nullptr;
}

}  // namespace

DrawInformationWriter::DrawInformationWriter(DocumentWriter& document, RepWalkRoad& road, DrawnRep& rep,
                                             const vDrawInformation& info, const QuantizationBox& box)
    : m_Document(document),
      m_Records(document.GetRecords()),
      m_Road(road),
      m_Encoder(document, road),
      m_Rep(rep),
      m_Info(info),
      m_Box(box) {}

void DrawInformationWriter::Write(Node& mesh) {
    // Elements name their assembly by position, so an assembly that fails still takes an entry
    // here. Skipping it would shift the ones after it onto the wrong buffers.
    for (const auto& assembly : m_Info.m_Assemblies) m_AssToReal.push_back(WriteAssembly(assembly.get()));
    // Without ranges m_RangeCounts stays empty, and AddPrimitives then covers the elements of a
    // batched rep whole.
    if (!m_Rep.m_Batched) CollectRanges();
    // Needs the finished m_AssToReal and the largest vertex count over all assemblies, and has to
    // come before WriteElement looks up m_Shapes.
    ShapeElements();

    // PlacePrimitives moves the buffers from this position to the end of the store, so the count
    // is taken after the vertex and index buffers have been added. A buffer of another kind added
    // between here and that call would be moved along with them.
    const std::int32_t firstPrimitiveBuffer = m_Records.GetBufferCount();
    for (const vDrawList& list : m_Info.m_DrawLists) {
        for (const vDrawElement& element : list) WriteElement(element, mesh);
    }
    PlacePrimitives(firstPrimitiveBuffer);
}

// Vertices that no drawing group draws are left out with their geometries, and so out of the sphere.
VEK3DBoundingSphere DrawInformationWriter::SphereAroundVertices() const {
    VEK3DBoundingSphere sphere;
    // The key begins with the vertex stream, as ChooseStreams puts it first, and that is the one
    // with the positions.
    for (const auto& [streams, buffers] : m_SepVBO) {
        if (buffers && IsDrawn(*buffers)) sphere += StreamEncoder::SphereAroundVertices(*streams.front());
    }
    return sphere;
}

// A geometry can exist without a drawing group, because WriteElement makes it before it drops
// points. The test is the one by which WriteGeometries leaves geometries out, and the two have to
// agree for the sphere to match what is written.
bool DrawInformationWriter::IsDrawn(const SeparatedBuffers& buffers) const {
    const RecordStore& records = m_Records;
    return std::any_of(buffers.m_GeometryOfIndexBuffer.begin(), buffers.m_GeometryOfIndexBuffer.end(),
                       [&](const auto& entry) {
                           const Geometry* geometry = records.GetGeometry(entry.second);
                           return geometry && !geometry->m_DrawingGroups.empty();
                       });
}

DrawInformationWriter::RealAssembly DrawInformationWriter::WriteAssembly(
    const vIVertexAssembly* assemblyItf) {
    // The result tells three failures apart for WriteElement: no usable assembly, an assembly
    // without a vertex stream, and streams that gave no buffers. The first two fail a check there,
    // while the last is passed over in silence.
    const auto* assembly = dynamic_cast<const VEKSerializationVertexAssembly*>(assemblyItf);
    if (!CheckPointer(assembly, "assemblyItf")) return {};
    if (!CheckPointer(assembly->GetVertexStream(), "assemblyItf->GetVertexStream()"))
        return {.m_Found = true};

    // The key is the chosen trio of streams. A trio that gave no buffers is remembered too, so a
    // second assembly over it does not try the split again.
    const auto [entry, isNew] = m_SepVBO.try_emplace(ChooseStreams(*assembly));
    if (isNew) entry->second = WriteVertices(entry->first);

    RealAssembly real{.m_Found = true, .m_HasStreams = true};
    if (!entry->second) return real;
    // Points into the map's entry, which therefore has to stay in place while later assemblies add
    // theirs. GeometryOf also writes through this pointer.
    real.m_pBuffers = &*entry->second;
    if (VEKSerializationStream* myIBO = assembly->GetIndexStream()) {
        // WriteVertices has already counted this assembly's vertices, so the largest count passed
        // here covers them.
        m_Encoder.ConvertIndexBuffer(*myIBO, m_Rep.m_LargestVertexCount);
        if (CheckTrue(!myIBO->m_SplitBuffers.empty(), "myIBO->m_SplitBuffers.size() >= 1")) {
            real.m_IndexBuffer = myIBO->m_SplitBuffers.front();
            // Set just when the stream has a split buffer. ShapedAssemblyOf takes a null here to
            // mean that there are no indices to make a shape from.
            real.m_pIndices = myIBO;
        }
    }
    return real;
}

// The second set is the light map's, else the last one that is not the default.
DrawInformationWriter::Streams DrawInformationWriter::ChooseStreams(
    const VEKSerializationVertexAssembly& assembly) const {
    // Of several sets that are not the default, the last one wins. With the default set, A and B,
    // the pair is the default and B, but a light map on A makes it the default and A.
    VEKSerializationStream* first = nullptr;
    VEKSerializationStream* lightMap = nullptr;
    VEKSerializationStream* last = nullptr;
    for (const Ref<VEKSerializationStream>& set : assembly.GetNamedStreams()) {
        const VEKUnicodeString& name = set->GetIdentifier();
        (name == VEKVisTextureCoordinateSet::s_DefaultTCSet ? first : last) = set.Get();
        // Tested apart from the default name, since the light map may use the default set. Both
        // places then hold the same stream, a case that WriteVertices looks for.
        if (name == m_Document.m_Walk.m_LightMapSetName) lightMap = set.Get();
    }
    if (lightMap && lightMap == first && last) {
        ReportFailure("A texture coordinate set is left out for the light map's copy of the default set");
    }
    return {assembly.GetVertexStream(), first, lightMap ? lightMap : last};
}

std::optional<DrawInformationWriter::SeparatedBuffers> DrawInformationWriter::WriteVertices(
    const Streams& streams) {
    // An empty result leaves out whatever draws from these streams, so a stream that lacks its
    // buffers is never written in part.
    const auto [vertices, firstSet, secondSet] = streams;
    const std::size_t vertexCount = StreamEncoder::CountVertices(*vertices);
    if (vertexCount == 0) return std::nullopt;
    // Positions that are left out take the rest of the assembly with them, as if it had no vertices.
    if (!StreamEncoder::HasPositions(*vertices)) {
        m_Encoder.LeaveOutPositions(*vertices);
        return std::nullopt;
    }
    // Raised before the indices are converted, because WriteAssembly and ShapeElements hand this
    // count to the encoder along with them.
    m_Rep.m_LargestVertexCount = std::max(m_Rep.m_LargestVertexCount, vertexCount);

    VertexLayout layout;
    m_Encoder.SplitVertexStreams(*vertices, m_Box, vertexCount, layout);
    if (firstSet) m_Encoder.SplitTexCoordStreams(eUV0, *firstSet, vertexCount, layout);

    // Without vertex layouts a buffer's format names its set, so a light map on the default set needs a copy.
    const bool copiesFirstSet =
        secondSet && secondSet == firstSet && m_Document.GetFormatVersion() < kLayoutVersion;
    StreamEncoder::Copy copy;
    if (copiesFirstSet) {
        copy = m_Encoder.CopyTexCoordStreams(eUV1, *secondSet, vertexCount, layout);
        if (copy.m_LacksBuffers) return std::nullopt;
    } else if (secondSet) {
        m_Encoder.SplitTexCoordStreams(eUV1, *secondSet, vertexCount, layout);
    }

    SeparatedBuffers separated;
    // The buffers go in as vertices, first set, second set. Where the second set is a copy, its
    // place in the loop is null and the copy's buffers follow after it, which keeps the same
    // order.
    for (const VEKSerializationStream* stream : {vertices, firstSet, copiesFirstSet ? nullptr : secondSet}) {
        if (!stream) continue;
        if (stream->m_LacksBuffers) return std::nullopt;
        const std::vector<std::int32_t>& buffers = stream->m_SplitBuffers;
        separated.m_Buffers.insert(separated.m_Buffers.end(), buffers.begin(), buffers.end());
    }
    separated.m_Buffers.insert(separated.m_Buffers.end(), copy.m_Buffers.begin(), copy.m_Buffers.end());
    separated.m_Layout = m_Encoder.WriteVertexLayout(layout);

    // An earlier draw information may have quantised the stream, and only its box decodes the positions.
    separated.m_Box = m_Encoder.CompressesPositions() ? vertices->m_Box : m_Box;
    return separated;
}

void DrawInformationWriter::CollectRanges() {
    // Walks the semantics by their numeric codes, so one whose code lies outside these two ends
    // has no ranges collected.
    for (int code = eFace; code <= eSurfacicPoint; ++code) {
        const auto semantic = static_cast<vDrawableSemantic>(code);
        for (const vPrimitiveRange& range : m_Info.GetGPMap(semantic)) {
            // When two ranges have the same semantic, assembly and start, the first one met keeps
            // its count and the later one is dropped.
            m_RangeCounts.try_emplace({semantic, range.m_Assembly, range.m_Start}, range.m_Count);
        }
    }
}

// Strips, fans and loops get indices of their own, which the draw information adds after those of its
// assemblies: one list for each index stream that they draw from.
void DrawInformationWriter::ShapeElements() {
    // When the lists would grow too large, m_Shapes stays empty and FitsShapes has already told
    // the document to refuse the geometry.
    if (!FitsShapes()) return;
    struct Source {
        SourceIndices m_Indices;
        std::optional<std::size_t> m_List;
    };
    // Indices are captured once for an index stream, however many elements draw from it.
    std::map<VEKSerializationStream*, Source> sources;
    std::vector<std::vector<std::uint32_t>> lists;
    for (const vDrawList& list : m_Info.m_DrawLists) {
        for (const vDrawElement& element : list) {
            const RealAssembly* real = ShapedAssemblyOf(element);
            if (!real) continue;

            const auto [entry, isNew] = sources.try_emplace(real->m_pIndices);
            Source& source = entry->second;
            if (isNew) source.m_Indices = StreamEncoder::CapturedIndices(*real->m_pIndices);
            ShapedElement shaped{ElementShape::Of(element, source.m_Indices)};
            // A line list keeps the source's indices. Its shape is still stored, because
            // AddPrimitives uses it to make a record for each segment.
            if (shaped.m_Shape.HasOwnIndices()) {
                if (!source.m_List) {
                    source.m_List = lists.size();
                    lists.emplace_back();
                }
                shaped.m_List = *source.m_List;
                std::vector<std::uint32_t>& added = lists[shaped.m_List];
                // Where the element's indices begin in the shared list. If the elements before it
                // added 12 indices, its base is 12, and Cover adds that to the positions within
                // the shape.
                shaped.m_Base = added.size();
                const std::span<const std::uint32_t> own = shaped.m_Shape.GetIndices();
                added.insert(added.end(), own.begin(), own.end());
            }
            // The key is the element's address, by which WriteElement finds the shape again, so
            // the draw lists must not move their elements in between.
            m_Shapes.emplace(&element, std::move(shaped));
        }
    }

    // Buffers are written once the lists are complete, since a later draw list may still add to an
    // earlier index list. Until then an element knows its list by number, and buffers[i] holds
    // lists[i].
    std::vector<std::int32_t> buffers;
    for (const std::vector<std::uint32_t>& added : lists)
        buffers.push_back(m_Encoder.WriteIndices(added, m_Rep.m_LargestVertexCount));
    for (auto& [element, shaped] : m_Shapes) {
        if (shaped.m_Shape.HasOwnIndices()) shaped.m_IndexBuffer = buffers[shaped.m_List];
    }
}

// Elements may draw the same indices many times over, so that the lists are measured before they are made.
bool DrawInformationWriter::FitsShapes() {
    std::map<const VEKSerializationStream*, std::uint64_t> mostIndices;
    for (const vDrawList& list : m_Info.m_DrawLists) {
        for (const vDrawElement& element : list) {
            const RealAssembly* real = ShapedAssemblyOf(element);
            if (!real) continue;
            // The sum is kept for each index stream because ShapeElements makes one list for each.
            // Two strips of 1,000 indices over the same stream count 2,994 each, 5,988 together.
            std::uint64_t& most = mostIndices[real->m_pIndices];
            most += ElementShape::MostIndicesOf(element, real->m_pIndices->GetCount());
            if (most > kMostAddedIndices) {
                ReportFailure(kTooManyAddedIndices);
                m_Document.RefuseGeometry();
                return false;
            }
        }
    }
    return true;
}

// The assembly of an element that is written in other terms, when it has what they are made of.
const DrawInformationWriter::RealAssembly* DrawInformationWriter::ShapedAssemblyOf(
    const vDrawElement& element) const {
    // FitsShapes and ShapeElements both choose their elements through this test, so what is
    // measured is what is made. The result points into m_AssToReal, which must not grow while it
    // is in use.
    if (!ElementShape::Reshapes(element.m_Topology) || element.m_Assembly >= m_AssToReal.size())
        return nullptr;
    const RealAssembly& real = m_AssToReal[element.m_Assembly];
    return real.m_pIndices && real.m_pBuffers ? &real : nullptr;
}

void DrawInformationWriter::WriteElement(const vDrawElement& element, Node& mesh) {
    // A copy, because the index buffer may be replaced below for this element alone while others
    // still draw with the assembly's own.
    RealAssembly real =
        element.m_Assembly < m_AssToReal.size() ? m_AssToReal[element.m_Assembly] : RealAssembly();
    if (!CheckPointer(real.m_Found, "ass") || !CheckTrue(real.m_HasStreams, "iterRAss != m_AssToReal.end()"))
        return;
    if (!real.m_pBuffers) return;

    const auto found = m_Shapes.find(&element);
    const ShapedElement* shaped = found == m_Shapes.end() ? nullptr : &found->second;
    const bool hasOwnIndices = shaped && shaped->m_Shape.HasOwnIndices();
    if (hasOwnIndices) {
        // Nothing is drawn when every triangle has two equal corners.
        if (shaped->m_Shape.GetIndices().empty()) return;
        // A different index buffer leads GeometryOf to a different geometry, so reshaped elements
        // are kept apart from those that draw the source's indices.
        real.m_IndexBuffer = shaped->m_IndexBuffer;
    }

    const std::int32_t geometry = GeometryOf(real, mesh);
    DrawingGroup group{.m_Start = element.m_Start,
                       .m_Count = static_cast<std::int32_t>(element.m_Count),
                       .m_Mode = ModeOf(element.m_Topology)};
    if (group.m_Mode == ePoints) return;
    if (hasOwnIndices) {
        // Start and count now refer to the added list. With a base of 12 and two triangles the
        // group starts at 12 and counts 6, whatever the element's own range was.
        group.m_Start = static_cast<std::int64_t>(shaped->m_Base);
        group.m_Count = static_cast<std::int32_t>(shaped->m_Shape.GetIndices().size());
    }

    WriteLook(element.m_Material, group);
    group.m_Primitives = AddPrimitives(element, group.m_Mode, shaped);
    if (m_Document.GetFormatVersion() >= kLayoutVersion) {
        group.m_GeometricType = static_cast<GeometricType>(element.m_Semantic);
    }
    m_Records.GetGeometry(geometry)->m_DrawingGroups.push_back(group);
}

// Elements over the same buffers share a geometry.
std::int32_t DrawInformationWriter::GeometryOf(const RealAssembly& assembly, Node& mesh) {
    SeparatedBuffers& separated = *assembly.m_pBuffers;
    // Index buffers are told apart within one set of vertex buffers, so the same index buffer over
    // other vertices gets another geometry.
    const auto [entry, isNew] = separated.m_GeometryOfIndexBuffer.try_emplace(assembly.m_IndexBuffer);
    if (!isNew) return entry->second;

    Geometry geometry;
    geometry.m_VertexBuffers = separated.m_Buffers;
    geometry.m_IndexBuffer = assembly.m_IndexBuffer;
    if (m_Document.GetFormatVersion() >= kLayoutVersion) geometry.m_VertexLayout = separated.m_Layout;
    geometry.m_BoundingBoxMin = separated.m_Box.m_Min;
    geometry.m_BoundingBoxMax = separated.m_Box.m_Max;
    geometry.m_QuantizedPositions = m_Encoder.CompressesPositions();
    geometry.m_OctahedralNormals = m_Encoder.CompressesNormals();
    entry->second = m_Records.AddGeometry(std::move(geometry));

    // This is the geometry's number in the record store. RenumberGeometries later turns it into
    // the position at which it was written, or removes it.
    mesh.m_Children.push_back(entry->second);
    const RepWalkState& walk = m_Document.m_Walk;
    // RenumberGeometries pairs light maps with children by position, so the two lists have to be
    // added to together.
    if (walk.m_LightMapTexture != -1 && !walk.m_LightMapSetName.IsNull()) {
        mesh.m_LightMaps.push_back(walk.m_LightMapTexture);
    }
    return entry->second;
}

void DrawInformationWriter::WriteLook(vMaterialCode code, DrawingGroup& group) {
    const RepWalkState& walk = m_Document.m_Walk;
    bool hasOwnMaterial = false;
    switch (code.m_Pool) {
        case vMaterialCode::Pool::eAttributes:
            if (const auto* entry = PoolEntry(m_Info.m_AttributePool, code.m_Index)) {
                // Copied because inheriting a colour changes the set, and the pool's entry may
                // serve other elements.
                VEKGraphicAttributeSet attributes = *entry;
                if (walk.m_InheritedAttributes) attributes.InheritColor(*walk.m_InheritedAttributes);
                group.m_GraphicAttributes = m_Road.WriteAttributeSet(attributes, group.m_Mode, 0);
            }
            break;
        case vMaterialCode::Pool::eMaterial:
            if (const auto* entry = PoolEntry(m_Info.m_MaterialPool, code.m_Index)) {
                hasOwnMaterial = WriteMaterialLook(*entry, group);
            }
            break;
        case vMaterialCode::Pool::ePoint:
            if (const auto* entry = PoolEntry(m_Info.m_PointPool, code.m_Index)) {
                group.m_GraphicAttributes =
                    m_Road.WriteAttributeSet(entry->m_Attributes, group.m_Mode, entry->m_Size);
            }
            break;
        case vMaterialCode::Pool::eExtended:
            if (const auto* entry = PoolEntry(m_Info.m_ExtendedPool, code.m_Index)) {
                group.m_GraphicAttributes = m_Road.WriteAttributeSet(*entry, group.m_Mode, 0);
            }
            break;
        case vMaterialCode::Pool::eNone:
            break;
    }
    // Also reached when the pool index was bad or the entry had no material, so such a group still
    // takes the prevailing one if the rep has face materials.
    if (m_Rep.m_HasFaceMaterials && !hasOwnMaterial && walk.m_pPrevailingMaterial) {
        group.m_Material = m_Road.WriteMaterial(*walk.m_pPrevailingMaterial, true);
    }
}

// Whether the group keeps the entry's material, which gives way to a prevailing one of a lower layer.
bool DrawInformationWriter::WriteMaterialLook(const vGfxAttribMat& entry, DrawingGroup& group) {
    group.m_GraphicAttributes = m_Road.WriteAttributeSet(entry.m_Attributes, group.m_Mode, 0);
    const VEKMaterialApplication* own = entry.m_pApplication;
    if (!own) return false;

    const VEKMaterialApplication* prevailing = m_Document.m_Walk.m_pPrevailingMaterial;
    // On equal layers the entry's own material stays. Own layer 2 against prevailing layer 1 gives
    // way, while 1 against 1 does not.
    const bool keepsOwn = !prevailing || own->GetLayer() <= prevailing->GetLayer();
    group.m_Material =
        m_Road.WriteMaterial(keepsOwn ? *own : *prevailing, entry.m_Attributes.IsDoubleSided());
    return keepsOwn;
}

// Gives the element's primitives buffer. Until PlacePrimitives, its offset counts within m_Primitives.
std::int32_t DrawInformationWriter::AddPrimitives(const vDrawElement& element, DrawingMode mode,
                                                  const ShapedElement* shaped) {
    const std::size_t first = m_Primitives.size();
    // Start and count are positions in the source's indices. A shape translates them into its own
    // pieces, while other elements record them unchanged.
    const auto cover = [&](std::uint32_t start, std::uint32_t count) {
        if (shaped) {
            shaped->m_Shape.Cover(start, std::uint64_t{start} + count, shaped->m_Base, m_Primitives);
        } else {
            m_Primitives.push_back({0, 0, start, count});
        }
    };
    if (m_RangeCounts.empty()) cover(element.m_Start, element.m_Count);

    bool hasRanges = false;
    // Relies on the keys being ordered by semantic, then assembly, then start, so that the
    // element's ranges lie next to each other and the loop can stop at the first that does not
    // belong.
    auto range = m_RangeCounts.lower_bound({element.m_Semantic, element.m_Assembly, element.m_Start});
    for (; range != m_RangeCounts.end(); ++range) {
        const auto [semantic, assembly, start] = range->first;
        if (semantic != element.m_Semantic || assembly != element.m_Assembly) break;
        // The search began at the element's start, so the unsigned difference cannot wrap. An
        // element with start 30 and count 60 takes the ranges that start from 30 to 89.
        if (start - element.m_Start >= element.m_Count) break;
        cover(start, range->second);
        hasRanges = true;
    }
    // Faces without a record are drawn whole, lines not at all.
    if (!m_RangeCounts.empty() && !hasRanges && mode == eLines) cover(element.m_Start, element.m_Count);

    const bool carriesType = m_Document.GetFormatVersion() < kLayoutVersion;
    // The buffer is added even when nothing was covered, with a size of zero, so the group has a
    // buffer number either way.
    return m_Records.AddBuffer(
        {.m_Offset = first * sizeof(Primitive),
         .m_Size = static_cast<std::int64_t>((m_Primitives.size() - first) * sizeof(Primitive)),
         .m_Kind = ePrimitiveData,
         .m_Format = carriesType ? static_cast<std::int32_t>(element.m_Semantic) : 0});
}

// All the primitives of a draw information take one range of a binary.
void DrawInformationWriter::PlacePrimitives(std::int32_t firstBuffer) {
    if (m_Primitives.empty()) return;
    const std::size_t size = m_Primitives.size() * sizeof(Primitive);
    // Serves just to receive the binary and offset of the whole block and is not added to the
    // store.
    Buffer place{.m_Size = static_cast<std::int64_t>(size), .m_Kind = ePrimitiveData};
    char* const bytes = m_Document.AllocateBinaryBuffer(place);
    if (!bytes) return;

    std::memcpy(bytes, m_Primitives.data(), size);
    // Offsets counted from the start of m_Primitives become offsets in the binary. A buffer at 48
    // in a block placed at 1000 ends up at 1048, so this must run once.
    for (Buffer& buffer : std::span(m_Records.m_Buffers).subspan(firstBuffer)) {
        buffer.m_Binary = place.m_Binary;
        buffer.m_Offset += place.m_Offset;
    }
}
