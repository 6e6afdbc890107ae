/*
 * Turns a surfacic rep into draw information in two steps. RequestDrawInformation groups the
 * visible faces by vertex buffer, measures a sphere around what is drawn and stores the groups in
 * the request. CreateDrawInformation takes them out again and has a DrawInformationBuilder make
 * one vertex assembly for each group and one for all lines together. The builder describes each
 * stream to the factory by a layout or size and gives it a source, a function that copies the
 * values into a block. Both steps must get the same rep.
 */
#include "host/draw/detail/SurfacicDrawable.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "host/draw/detail/FaceGroups.h"

namespace {

using Face = VEKSurfacicRep::Face;
using Line = VEKSurfacicRep::Line;
using Stream = vIDrawInfoStream;

// What a request hands on, so that the indices are scanned once.
struct GroupedFaces final : VEKRefCounted {
    // The groups point to the rep's faces and buffers, so the rep must stay alive and unchanged as
    // long as the request is used.
    std::vector<FaceGroup> m_Groups;
};

bool IsDrawn(const Line& line) {
    return !line.m_Attributes.IsHidden() && line.m_spPrimitive->GetPointCount() >= 2;
}

vDrawableSemantic SemanticOf(VEKLineType type) {
    switch (type) {
        case VEKLineType::eSharpEdge:
            return vDrawableSemantic::eSharpEdge;
        case VEKLineType::eSmoothEdge:
            return vDrawableSemantic::eSmoothEdge;
        case VEKLineType::eWireEdge:
            return vDrawableSemantic::eWireEdge;
        case VEKLineType::eEdge:
            break;
    }
    return vDrawableSemantic::eEdge;
}

// Puts an array behind those that the layout has. An empty one is left out.
void AppendArray(Stream::Layout& layout, Stream::Kind kind, std::uint32_t dimension,
                 std::span<const float> values) {
    if (values.empty()) return;
    // The arrays lie one after another, not interleaved. For 4 vertices with positions and
    // normals, the positions start at 0, the normals at 48, and the size ends at 96.
    layout.m_Components.push_back(
        {kind, Stream::eFloat, dimension, layout.m_Size, dimension * sizeof(float)});
    layout.m_Size += values.size_bytes();
}

struct VertexArray {
    Stream::Kind m_Kind;
    std::span<const float> m_Values;
};

std::array<VertexArray, 4> ArraysOf(const FaceGroup& group) {
    const VEKViz3DFaceMutableVertexBuffer& vertices = *group.m_pVertices;
    return {{{Stream::ePosition, group.Drawn(vertices.GetPositions())},
             {Stream::eNormal, group.Drawn(vertices.GetNormals())},
             {Stream::eTangent, group.Drawn(vertices.GetTangents())},
             {Stream::eBinormal, group.Drawn(vertices.GetBinormals())}}};
}

// A vector is moved into the source and lives there, while a span remains a view, so what it shows
// must outlive the source. The array must hold at least as many bytes as the block.
template <class Array>
Stream::Source SourceOf(Array array) {
    return [array = std::move(array)](std::span<char> block) {
        std::memcpy(block.data(), array.data(), block.size());
    };
}

// Makes the one draw information of a rep.
class DrawInformationBuilder {
public:
    DrawInformationBuilder(vIDrawable::BufferFactory& factory, bool batched)
        : m_Factory(factory), m_Batched(batched) {
        // AddPrimitive takes the front list for granted.
        m_spInfo->m_DrawLists.resize(1);
    }

    void AddFaces(const FaceGroup& group) {
        std::vector<std::pair<vMaterialCode, FaceGroup::Member>> faces;
        faces.reserve(group.m_Members.size());
        std::size_t indexCount = 0;
        for (const FaceGroup::Member& member : group.m_Members) {
            faces.emplace_back(CodeOf(*member.m_pFace), member);
            // An upper bound, since AppendTriangles may leave some triangles out.
            indexCount += member.m_pFace->m_spPrimitive->GetIndices().size();
        }
        const auto byLook = [](const auto& a, const auto& b) { return a.first < b.first; };
        // Brings equal looks together, so that AddPrimitive can join them: A, B, A becomes A, A, B
        // and takes two elements instead of three. The sort is stable, so faces of one look keep
        // the rep's order.
        if (m_Batched && faces.size() > 1) std::stable_sort(faces.begin(), faces.end(), byLook);

        // Has to come before AddPrimitive, which names the newest assembly by its position. The
        // pointer still holds when the list of assemblies grows, as only the owning pointers move.
        vIVertexAssembly* assembly = StartAssembly();
        std::vector<std::uint32_t> indices;
        indices.reserve(indexCount);
        for (const auto& [code, face] : faces) {
            const std::size_t start = indices.size();
            group.AppendTriangles(face, indices);
            AddPrimitive(start, indices.size(), vTopology::eTriangles, code, vDrawableSemantic::eFace);
        }
        SetVertices(assembly, group);
        for (const auto& set : group.m_pVertices->GetTextureCoordinateSets()) AddSet(assembly, group, *set);
        SetIndices(assembly, std::move(indices));
    }

    void AddLines(std::span<const Line> lines) {
        // Without this, a rep with faces alone would get an assembly without points.
        if (std::none_of(lines.begin(), lines.end(), [](const Line& line) { return IsDrawn(line); })) return;

        vIVertexAssembly* assembly = StartAssembly();
        std::vector<float> points;
        for (const Line& line : lines) {
            if (!IsDrawn(line)) continue;
            // Counted in points, not floats: after a first line of 3 points, the next one starts
            // at 3.
            const std::size_t start = points.size() / 3;
            const std::span<const float> own = line.m_spPrimitive->GetPoints();
            points.insert(points.end(), own.begin(), own.end());
            AddPrimitive(start, points.size() / 3, vTopology::eLineStrip, CodeOf(line.m_Attributes),
                         SemanticOf(line.m_Type));
        }
        std::vector<std::uint32_t> indices(points.size() / 3);
        std::iota(indices.begin(), indices.end(), 0);
        SetPoints(assembly, std::move(points));
        SetIndices(assembly, std::move(indices));
    }

    std::unique_ptr<vDrawInformation> Finish() { return std::move(m_spInfo); }

private:
    using Pool = vMaterialCode::Pool;
    using MaterialKey = std::pair<VEKGraphicAttributeSet, const VEKGraphicMaterial*>;

    vMaterialCode CodeOf(const VEKGraphicAttributeSet& attributes) {
        auto& pool = m_spInfo->m_AttributePool;
        const auto [entry, isNew] = m_AttributeCodes.try_emplace(attributes, pool.size());
        if (isNew) pool.push_back(attributes);
        return {Pool::eAttributes, entry->second};
    }

    vMaterialCode CodeOf(const Face& face) {
        const VEKMaterialApplication* application = face.GetMaterialApplication();
        if (!application) return CodeOf(face.m_Attributes);

        // Faces hold copies, so equal applications are found by their material and then by value.
        auto& pool = m_spInfo->m_MaterialPool;
        const auto [entry, isNew] =
            m_MaterialCodes.try_emplace({face.m_Attributes, application->GetGraphicMaterial()});
        // A new entry holds 0, which need not exist in the pool yet, so isNew is asked first. The
        // map remembers the latest application for a key: one that differs gets a new code and
        // takes its place, while faces with the earlier code keep it.
        if (isNew || *pool[entry->second].m_pApplication != *application) {
            entry->second = static_cast<std::uint32_t>(pool.size());
            pool.push_back({face.m_Attributes, application});
        }
        return {Pool::eMaterial, entry->second};
    }

    vIVertexAssembly* StartAssembly() {
        return m_spInfo->m_Assemblies.emplace_back(m_Factory.CreateVertexAssembly()).get();
    }

    // Adds the indices from `start` to `end` of the newest assembly. Triangles of one look share an element;
    // strips cannot, as they would be joined.
    void AddPrimitive(std::size_t start, std::size_t end, vTopology topology, vMaterialCode code,
                      vDrawableSemantic semantic) {
        const vPrimitiveRange range{static_cast<std::uint32_t>(start),
                                    static_cast<std::uint32_t>(end - start),
                                    static_cast<std::uint32_t>(m_spInfo->m_Assemblies.size() - 1)};
        // Joined elements no longer tell the faces apart, so without batching each face or line
        // also gets a range of its own.
        if (!m_Batched) m_spInfo->m_Ranges[semantic].push_back(range);

        vDrawList& list = m_spInfo->m_DrawLists.front();
        // A start above 0 means that the last element belongs to this assembly, so nothing is
        // joined across vertex buffers, and back() has an element to give. Indices 0 to 6 and 6 to
        // 9 of one look become one element of 9.
        if (topology == vTopology::eTriangles && start > 0 && list.back().m_Material == code) {
            list.back().m_Count += range.m_Count;
        } else {
            list.push_back({range.m_Start, range.m_Count, range.m_Assembly, topology, code, semantic});
        }
    }

    void SetVertices(vIVertexAssembly* assembly, const FaceGroup& group) {
        const auto arrays = ArraysOf(group);
        Stream::Layout layout;
        layout.m_Components.reserve(arrays.size());
        for (const VertexArray& array : arrays) AppendArray(layout, array.m_Kind, 3, array.m_Values);

        const Ref<Stream> stream = m_Factory.CreateVertexStream(std::move(layout));
        if (!stream) return;
        // Captures views, not the vertices, so the buffer must outlive the source. The order and
        // the skipped empty arrays must match the layout above, or components would read each
        // other's values.
        stream->SetSource([arrays](std::span<char> block) {
            for (const VertexArray& array : arrays) {
                if (array.m_Values.empty()) continue;
                std::memcpy(block.data(), array.m_Values.data(), array.m_Values.size_bytes());
                block = block.subspan(array.m_Values.size_bytes());
            }
        });
        m_Factory.SetVertexStream(assembly, stream.Get());
    }

    void SetPoints(vIVertexAssembly* assembly, std::vector<float> points) {
        Stream::Layout layout;
        // The layout takes its size from the points before they are moved into the source, which
        // then owns them.
        AppendArray(layout, Stream::ePosition, 3, points);
        const Ref<Stream> stream = m_Factory.CreateVertexStream(std::move(layout));
        if (!stream) return;
        stream->SetSource(SourceOf(std::move(points)));
        m_Factory.SetVertexStream(assembly, stream.Get());
    }

    void AddSet(vIVertexAssembly* assembly, const FaceGroup& group, const VEKVisTextureCoordinateSet& set) {
        // Cut to the same run as the positions, since the shifted indices apply to each vertex
        // stream alike.
        const std::span<const float> coordinates = group.Drawn(set.GetCoordinates(), set.GetDimension());
        Stream::Layout layout;
        AppendArray(layout, Stream::eTexCoord, set.GetDimension(), coordinates);
        const Ref<Stream> stream = m_Factory.CreateNamedVertexStream(std::move(layout), set.GetIdentifier());
        if (!stream) return;
        stream->SetSource(SourceOf(coordinates));
        m_Factory.AddNamedStream(assembly, stream.Get());
    }

    void SetIndices(vIVertexAssembly* assembly, std::vector<std::uint32_t> indices) {
        const Ref<Stream> stream =
            m_Factory.CreateIndexStream(std::span(indices).size_bytes(), Stream::eUInt);
        if (!stream) return;
        stream->SetSource(SourceOf(std::move(indices)));
        m_Factory.SetIndexStream(assembly, stream.Get());
    }

    vIDrawable::BufferFactory& m_Factory;
    bool m_Batched;
    std::unique_ptr<vDrawInformation> m_spInfo = std::make_unique<vDrawInformation>();
    std::map<VEKGraphicAttributeSet, std::uint32_t> m_AttributeCodes;
    // The keys are ordered by material address, but this does not show in the codes, which are
    // pool positions in order of first use.
    std::map<MaterialKey, std::uint32_t> m_MaterialCodes;
};

}  // namespace

std::optional<vIDrawable::Request> SurfacicDrawable::RequestDrawInformation(const VEKRep& rep,
                                                                            bool batched) const {
    const auto* surface = RepCast<VEKSurfacicRep>(&rep);
    // No value means another kind of rep. A surfacic rep with nothing to draw gives a request
    // without placements instead.
    if (!surface) return std::nullopt;

    // The rep's own sphere is only what someone said of it, and quantisation rests on this one.
    VEK3DBoundingSphere sphere;
    Ref<GroupedFaces> faces = MakeRef<GroupedFaces>();
    faces->m_Groups = GroupFaces(*surface);
    bool anyDrawn = !faces->m_Groups.empty();
    for (const FaceGroup& group : faces->m_Groups) {
        // Takes in the drawn runs alone, so vertices outside them in a shared buffer do not widen
        // the sphere.
        sphere += VEK3DBoundingSphere::Around(group.Drawn(group.m_pVertices->GetPositions()));
    }
    for (const Line& line : surface->GetLines()) {
        if (!IsDrawn(line)) continue;
        anyDrawn = true;
        sphere += VEK3DBoundingSphere::Around(line.m_spPrimitive->GetPoints());
    }

    Request request;
    request.m_Batched = batched;
    request.m_spPrepared = std::move(faces);
    // There is at most one placement, so 0 is the only position for which CreateDrawInformation
    // can give a result.
    if (anyDrawn) request.m_Placements.push_back({VEK4x4Matrix(), sphere});
    return request;
}

std::unique_ptr<vDrawInformation> SurfacicDrawable::CreateDrawInformation(const VEKRep& rep,
                                                                          const Request& request,
                                                                          std::size_t position,
                                                                          BufferFactory& factory) const {
    const auto* surface = RepCast<VEKSurfacicRep>(&rep);
    // Also null when the request holds nothing or something prepared by other code, and then
    // nothing is created.
    const auto* faces = dynamic_cast<const GroupedFaces*>(request.m_spPrepared.Get());
    if (!surface || !faces || position >= request.m_Placements.size()) return nullptr;

    factory.SetMemento(request.m_spMemento.Get());
    DrawInformationBuilder builder(factory, request.m_Batched);
    for (const FaceGroup& group : faces->m_Groups) builder.AddFaces(group);
    builder.AddLines(surface->GetLines());
    return builder.Finish();
}
