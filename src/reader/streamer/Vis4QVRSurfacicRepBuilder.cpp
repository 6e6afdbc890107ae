/*
 * Turns a node of the scene JSON into the mesh, drawing groups and light map of a surfacic rep.
 * Build is the way in: it hands this object to the mesh builder as its MeshSource, which is the
 * route to the geometry methods. Those follow indices from geometries to buffers to binaries, and
 * ReadBytes ends the path with spans that view the data without copying it. What differs between
 * format versions, such as the geometric type or the vertex attributes, is asked of methods
 * defined elsewhere. The light map comes last because it needs the material application on the
 * finished rep.
 */
#include "reader/streamer/Vis4QVRSurfacicRepBuilder.h"

#include <algorithm>

#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VisTextureFactory.h"
#include "reader/LightMap.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

using namespace VEK4QVRStructs;

// A node without geometries gives false with no report, while a mesh that cannot be built is
// reported.
bool Vis4QVRSurfacicRepBuilder::Build(VEKSurfacicRep& rep, const VisJSONValue& node) {
    std::vector<int> geometries;
    if (!Keys().GetNodeGeometries(node, geometries) || geometries.empty()) return false;

    // Made for the first node that has geometries and then shared by later ones. The budget counts
    // nodes and geometries together, so 10 nodes and 4 geometries give 14 entries.
    if (!m_Meshes) {
        const std::uint64_t entryCount = Keys().GetNodes(Root()).Size() + Keys().GetGeometries(Root()).Size();
        m_Meshes.emplace(static_cast<MeshSource&>(*this), MeshBudget(Resources().GetBinaries(), entryCount));
    }
    return CheckTrue(m_Meshes->Build(rep, geometries), "m_pVertxBuffer") && AddNodeLightMap(rep, node);
}

bool Vis4QVRSurfacicRepBuilder::IsTransparent(const VisJSONValue& material) const {
    bool transparent = false;
    Keys().GetMaterialTransparent(material, transparent);
    return transparent;
}

// The 64-bit index takes both the signed and the unsigned indices of the callers without changing
// their value.
const VisJSONValue& Vis4QVRSurfacicRepBuilder::GetBuffer(std::int64_t index) const {
    return Keys().GetBuffers(Root())[index];
}

GeometrySources Vis4QVRSurfacicRepBuilder::ReadGeometry(std::int32_t index) {
    const VisJSONValue& geometry = Keys().GetGeometries(Root())[index];
    if (!CheckTrue(geometry.IsObject(), "currGeom.IsObject()")) return {};
    // Without an index source the geometry comes back empty, before any vertex buffer is read.
    // Missing positions do not stop the reading here; AcceptsGeometries tests for them.
    const std::optional<IndexSource> indices = ReadIndices(geometry);
    if (!indices) return {};

    GeometrySources sources;
    sources.m_Indices = *indices;
    ReadVertexBuffers(geometry, sources);
    for (const VisJSONValue& group : Keys().GetDrawingGroups(geometry).Elements()) {
        // A group that is neither faces nor edges is left out, so positions in m_DrawingGroups
        // need not match those in the JSON.
        if (const auto source = ReadDrawingGroup(group)) sources.m_DrawingGroups.push_back(*source);
    }
    return sources;
}

// One geometry without positions costs the node its whole mesh.
bool Vis4QVRSurfacicRepBuilder::AcceptsGeometries(GeometryList geometries) const {
    const auto hasPositions = [](const GeometrySources* geometry) { return geometry->Has(ePosition); };
    // The first test also rejects an empty list, for which all_of alone would be true. If one of
    // two geometries has positions, the first test passes and the second fails, so the report
    // tells a partial gap from a total one.
    return CheckTrue(std::any_of(geometries.begin(), geometries.end(), hasPositions),
                     "finalSize[VEK4QVRStructs::ePosition]") &&
           CheckTrue(std::all_of(geometries.begin(), geometries.end(), hasPositions), "temp.m_SrcSize > 0");
}

// A single geometry keeps its own dimensions.
TexCoordLayout Vis4QVRSurfacicRepBuilder::GetTexCoordLayout(GeometryList geometries) const {
    // Several geometries get the default layout, whatever dimensions each of them has.
    if (geometries.size() != 1) return {};
    return {geometries.front()->GetAttribute(eUV0).m_Dimension,
            geometries.front()->GetAttribute(eUV1).m_Dimension};
}

void Vis4QVRSurfacicRepBuilder::OnShortFaceRecord() const {
    ReportFailure("A face needs three indices");
}

// Nothing when the entry lacks a key; empty when its range is not inside its binary.
std::optional<std::span<const char>> Vis4QVRSurfacicRepBuilder::ReadBytes(const VisJSONValue& buffer) const {
    // The two failures matter to callers: ReadIndices rejects a geometry when there is nothing,
    // but accepts an empty span as a source with no bytes. ReadPrimitives treats both as empty.
    unsigned binary = 0;
    std::uint64_t length = 0;
    std::uint64_t offset = 0;
    if (!Keys().GetBufferBinary(buffer, binary) || !Keys().GetBufferByteLength(buffer, length) ||
        !Keys().GetBufferByteOffset(buffer, offset)) {
        return std::nullopt;
    }
    return Resources()
        .GetBinaryData(binary, static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length))
        .value_or(std::span<const char>());
}

std::optional<IndexSource> Vis4QVRSurfacicRepBuilder::ReadIndices(const VisJSONValue& geometry) const {
    unsigned index = 0;
    // A geometry that names no index buffer gets the null value, so the object test below reports
    // it the same way as a bad entry.
    const VisJSONValue& buffer =
        Keys().GetGeometryIndexBuffer(geometry, index) ? GetBuffer(index) : VisJSONValue::theNULL;
    IndexFormat format = eIndex32;
    if (!CheckTrue(buffer.IsObject(), "indexBuffer.IsObject()") || !Keys().GetBufferFormat(buffer, format)) {
        return std::nullopt;
    }
    const std::optional<std::span<const char>> bytes = ReadBytes(buffer);
    return bytes ? std::optional(IndexSource{format, *bytes}) : std::nullopt;
}

void Vis4QVRSurfacicRepBuilder::ReadVertexBuffers(const VisJSONValue& geometry,
                                                  GeometrySources& sources) const {
    std::vector<int> buffers;
    Keys().GetGeometryVertexBuffers(geometry, buffers);
    // The layout is looked up once for each geometry and passed along with the buffer's place in
    // the list. A skipped buffer must not shift the places of those after it, because a version
    // may find the attribute by that place.
    const std::int32_t layout = GetVertexLayoutIndex(geometry);
    for (std::size_t position = 0; position < buffers.size(); ++position) {
        const VisJSONValue& buffer = GetBuffer(buffers[position]);
        const std::optional<VertexAttribute> attribute = GetVertexAttribute(buffer, layout, position);
        if (!attribute) continue;
        if (const auto bytes = ReadBytes(buffer)) sources.SetAttribute(*attribute, *bytes);
    }
}

std::optional<DrawingGroupSource> Vis4QVRSurfacicRepBuilder::ReadDrawingGroup(const VisJSONValue& group) {
    DrawingGroupSource source;
    source.m_Type = GetGeometricType(group);
    if (!source.IsFace() && !source.IsEdge()) return std::nullopt;

    if (unsigned primitives = 0; Keys().GetDrawingGroupPrimitives(group, primitives)) {
        // The index is read as unsigned, so a stored -1 may appear as 4294967295. The cast turns
        // that back into -1, which means no buffer, and m_Primitives stays empty.
        if (static_cast<std::int32_t>(primitives) >= 0)
            source.m_Primitives = ReadPrimitives(GetBuffer(primitives));
    } else if (source.IsEdge()) {
        ReportFailure("Edges need primitive records");
    }
    FillGraphicAttributes(source.m_Attributes, ReadAppearance(group));
    // Edges are complete here: material and the fallback range are read for faces only.
    if (source.IsEdge()) return source;

    if (unsigned index = 0;
        Keys().GetDrawingGroupMaterial(group, index) && static_cast<std::int32_t>(index) >= 0) {
        source.m_pMaterial =
            m_MaterialCache.GetMaterial({Root(), Keys(), Resources()}, static_cast<std::int32_t>(index));
    }

    // The group's own range only stands in for empty records.
    if (source.GetRecordCount() > 0 && source.GetRecord(0).m_Count != 0) return source;
    // Reached when there are no records or the first one has a count of 0. A group with start 6
    // and count 12 then supplies that range. Both keys share one variable, so each copy depends on
    // its own getter having succeeded; otherwise the start could end up as the count.
    std::uint64_t number = 0;
    if (Keys().GetDrawingGroupStart(group, number)) source.m_Start = static_cast<std::int64_t>(number);
    if (Keys().GetDrawingGroupCount(group, number)) source.m_Count = static_cast<std::int64_t>(number);
    return source;
}

std::span<const char> Vis4QVRSurfacicRepBuilder::ReadPrimitives(const VisJSONValue& buffer) const {
    const std::span<const char> bytes = ReadBytes(buffer).value_or(std::span<const char>());
    // Records consist of 4-byte units. A size of 24 passes, while 10 leaves a remainder of 2, is
    // reported and gives an empty span. Zero bytes pass without a report.
    return CheckTrue(bytes.size() % 4 == 0, "(size & 3) == 0") ? bytes : std::span<const char>();
}

BasicAppearance Vis4QVRSurfacicRepBuilder::ReadAppearance(const VisJSONValue& group) const {
    unsigned index = 0;
    // A group without graphic attributes, or one naming a missing material, gets the default
    // appearance and no report.
    if (!Keys().GetDrawingGroupGraphicAttributes(group, index)) return {};
    const VisJSONValue& material = Keys().GetMaterials(Root())[index];
    if (!material) return {};

    BasicAppearance appearance = ReadColorAndWidth(Keys(), material, GetMaterialKind(material));
    appearance.m_DoubleSided = IsDoubleSided(material);
    appearance.m_Visible = IsVisible(material);
    appearance.m_Transparent = IsTransparent(material);
    return appearance;
}

// A node that names no material has no use for a light map.
bool Vis4QVRSurfacicRepBuilder::AddNodeLightMap(VEKSurfacicRep& rep, const VisJSONValue& node) const {
    std::vector<int> textures;
    // Only the first light map is used. Having none is a normal case and counts as success.
    if (!GetLightmaps(node, textures) || textures.empty()) return true;
    const Ref<VEKTexturePixelImage> image = Resources().CreateTexturePixelImage(textures.front(), false);
    // An image that cannot be made costs the node its light map but not its mesh, so this is still
    // true.
    if (unsigned material = 0; !image || !Keys().GetNodeMaterial(node, material)) return true;

    // More than one application is only reported, and the work goes on with the one
    // GetMaterialApplication returns. Only a null application makes the node fail.
    CheckTrue(rep.GetMaterialApplications().size() == 1, "listAppl.length() == 1");
    const VEKMaterialApplication* application = rep.GetMaterialApplication();
    if (!CheckPointer(application, "matAppl")) return false;
    AddLightMap(rep, *application, VisTextureFactory::CreateTexture(image.Get()),
                Resources().GetTextureUVTransform(Keys().GetTextures(Root())[textures.front()]));
    return true;
}
