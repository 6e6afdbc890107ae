/*
 * Answers the questions of the surfacic rep builder whose JSON keys differ between format
 * versions. The geometric type comes either from the primitive buffer or from the drawing group
 * itself. Vertex attributes come either from flags on the buffer or from a layout that the
 * geometry names, in which case the place of the buffer in its list matters. The methods keep no
 * state of their own and read through Root() and Keys().
 */
#include "reader/streamer/Vis4QVRSurfacicRepBuilderVersions.h"

#include "format/keys/Vis4QVRStreamer.h"
#include "reader/MaterialEntry.h"

using namespace VEK4QVRStructs;

GeometricType Vis4QVRSurfacicRepBuilder2_3::GetGeometricType(const VisJSONValue& group) const {
    GeometricType type = eNoGeometricType;
    unsigned primitives = 0;
    // The getter has to run first because it fills `primitives`. The cast makes a stored -1
    // negative again, so it counts as unnamed and the type stays eNoGeometricType.
    const bool isNamed =
        Keys().GetDrawingGroupPrimitives(group, primitives) && static_cast<std::int32_t>(primitives) >= 0;
    if (CheckTrue(isNamed, "primitiveBuffer >= 0"))
        Keys().GetBufferGeometricType(GetBuffer(primitives), type);
    return type;
}

bool Vis4QVRSurfacicRepBuilder2_3::IsDoubleSided(const VisJSONValue& material) const {
    // The starting value decides for a material without a side: it is double-sided.
    int side = kBothSides;
    Keys().GetMaterialSide(material, side);
    return side == kBothSides;
}

bool Vis4QVRSurfacicRepBuilder2_3::IsVisible(const VisJSONValue& material) const {
    bool visible = true;
    Keys().GetMaterialVisible(material, visible);
    return visible;
}

std::optional<VertexAttribute> Vis4QVRSurfacicRepBuilder2_3::GetVertexAttribute(
    const VisJSONValue& buffer, std::int32_t /*layout*/, std::size_t /*position*/) const {
    int flags = 0;
    if (!Keys().GetBufferAttributes(buffer, flags)) return std::nullopt;
    const std::optional<AttributeKind> kind = GetAttributeOfFlags(flags);
    // Color is reported but still returned as an attribute. Only flags without a known kind give
    // nothing, and the buffer is then skipped.
    if (!kind || *kind == eColor) ReportFailure("The vertex buffer holds no attribute that is drawn");
    return kind ? std::optional(VertexAttribute{*kind}) : std::nullopt;
}

GeometricType Vis4QVRSurfacicRepBuilder2_4::GetGeometricType(const VisJSONValue& group) const {
    GeometricType type = eNoGeometricType;
    Keys().GetDrawingGroupGeometricType(group, type);
    // A missing type is reported and returned as it is; the caller decides what becomes of the
    // group.
    CheckTrue(type != eNoGeometricType, "ret != vDrawableSemantic::kNone");
    return type;
}

bool Vis4QVRSurfacicRepBuilder3_0::IsDoubleSided(const VisJSONValue& material) const {
    const std::optional<MaterialKind> kind = GetMaterialKind(material);
    int side = 0;
    // The side is read only for a kind that has sides. Other materials, and those of unknown kind,
    // are compared with the starting value 0, not with kBothSides as in 2_3.
    if (kind && HasSides(*kind)) Keys().GetMaterialSide(material, side);
    return side == kBothSides;
}

std::optional<VertexAttribute> Vis4QVRSurfacicRepBuilder3_0::GetVertexAttribute(
    const VisJSONValue& /*buffer*/, std::int32_t layout, std::size_t position) const {
    // A layout has a list for each vertex buffer, or a single list with an attribute for each.
    const VisJSONValue& lists = Keys().GetVertexLayouts(Root())[layout];
    // For the buffer at position 2, three lists give lists[2][0], while a single list gives
    // lists[0][2]. With just one buffer both forms meet at lists[0][0].
    const VisJSONValue& entry = lists.Size() > 1 ? lists[position][0] : lists[0][position];

    VertexAttribute attribute;
    // Attribute and format are required, but the dimension may be missing and then keeps its
    // initial value.
    if (!Keys().GetVertexLayoutAttribute(entry, attribute.m_Attribute) ||
        !Keys().GetVertexLayoutFormat(entry, attribute.m_Format)) {
        return std::nullopt;
    }
    Keys().GetVertexLayoutDimension(entry, attribute.m_Dimension);
    return attribute;
}

std::int32_t Vis4QVRSurfacicRepBuilder3_0::GetVertexLayoutIndex(const VisJSONValue& geometry) const {
    unsigned layout = 0;
    // Layout 0 is a valid index, so -1 has to mark a geometry that names none.
    return Keys().GetGeometryVertexLayout(geometry, layout) ? static_cast<std::int32_t>(layout) : -1;
}

bool Vis4QVRSurfacicRepBuilder3_1::GetLightmaps(const VisJSONValue& node, std::vector<int>& textures) const {
    // AddNodeLightMap uses the first of these textures and treats false as a node without a light
    // map.
    return Keys().GetNodeLightmaps(node, textures);
}
