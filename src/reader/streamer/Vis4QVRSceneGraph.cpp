/*
 * Builds the scene from a JSON document whose version decides both the streamer that reads the
 * keys and the rep builder. The constructor wires these and the resource importer to one JSON
 * root, and Build then makes the node tree, the view and the ambiance in that order. BuildRoot
 * loads the binaries before NodeTreeBuilder runs. The remaining methods work on single nodes and
 * materials: what a node holds, which material it has and how its surface is built.
 */
#include "reader/streamer/Vis4QVRSceneGraph.h"

#include <algorithm>

#include "format/keys/Vis4QVRStreamer.h"
#include "reader/streamer/Vis4QVRRepBuilder.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

using namespace VEK4QVRStructs;

Vis4QVRSceneGraph::Vis4QVRSceneGraph(std::shared_ptr<Vis4QVRResourceImporter> resourceLoader,
                                     std::shared_ptr<VisJSONValue> jsonRoot)
    : m_pResLoader(std::move(resourceLoader)), m_pJSONRoot(std::move(jsonRoot)) {
    // Each early return leaves a later member unset. IsReady finds that out, so Build then returns
    // false.
    if (!CheckPointer(m_pJSONRoot, "m_pJSONRoot") || !CheckPointer(m_pResLoader, "m_pResLoader.get()"))
        return;

    const Version version = Vis4QVRStreamer::GetVersion(*m_pJSONRoot);
    m_pStreamer = Vis4QVRStreamer::Create(version);
    if (!CheckPointer(m_pStreamer, "m_pStreamer.get()")) return;
    m_pResLoader->SetStreamer(m_pStreamer);
    m_pResLoader->SetJSONRoot(m_pJSONRoot);

    m_RepBuilder = Vis4QVRRepBuilder::Create(Vis4QVRRepBuilder::eSurfacic, version);
    if (!CheckPointer(m_RepBuilder, "m_RepBuilder.get()")) return;
    m_RepBuilder->SetStreamer(m_pStreamer);
    m_RepBuilder->SetJSONRoot(m_pJSONRoot);
    m_RepBuilder->SetResourceLoader(m_pResLoader);
}

bool Vis4QVRSceneGraph::Build(Ref<VEKRep>& root, Ref<VEKVisAmbiance>& ambiance,
                              Ref<VEK3DViewpoint>& viewpoint, Ref<VEKVisPostEffects>& postEffects) {
    // The caller's root is replaced once the tree is complete; on failure none of the four
    // arguments is touched.
    Ref<VEKRep> built = BuildRoot();
    if (!built) return false;
    root = std::move(built);
    // A scene without a view or an ambiance still counts as built; nothing from these two calls
    // changes the result.
    CreateActiveView(viewpoint, postEffects);
    CreateAmbiance(ambiance);
    return true;
}

bool Vis4QVRSceneGraph::IsReady() const {
    return CheckPointer(m_pResLoader, "m_pResLoader") && CheckPointer(m_pJSONRoot, "m_pJSONRoot") &&
           CheckPointer(m_pStreamer, "m_pStreamer") && m_RepBuilder;
}

Ref<VEKRep> Vis4QVRSceneGraph::BuildRoot() {
    if (!IsReady() || !m_pResLoader->LoadBinaries(m_pJSONRoot.get(), m_pStreamer.get())) return nullptr;
    const Vis4QVRStreamer& keys = *m_pStreamer;

    const Ref<VEK3DBagRep> root = VEK3DBagRep::CreateRep();
    // Millimetre is the unit if the header names none. The matrix brings lengths to millimetres: a
    // unit of 1000 mm gives a scale of 1000.
    Unit unit = eMillimetre;
    keys.GetHeaderUnit(keys.GetHeader(*m_pJSONRoot), unit);
    m_UnitScale = static_cast<float>(GetMillimetresPerUnit(unit));
    root->SetMatrix(VEK4x4Matrix::Scaling(m_UnitScale));
    AddLightInstances(*root);

    // A negative root index means node 0, so -1 becomes 0.
    const std::int32_t rootNode = std::max(keys.GetRootIndex(*m_pJSONRoot), 0);
    // The order matters: the node list must be an array before a node is taken from it, and the
    // root node an object before the tree is built.
    const bool isBuilt = CheckTrue(keys.GetNodes(*m_pJSONRoot).IsArray(), "!!nodes && nodes.IsArray()") &&
                         CheckTrue(GetNode(rootNode).IsObject(), "!!currNode && currNode.IsObject()") &&
                         NodeTreeBuilder(*this).Build(*root, rootNode);
    return isBuilt ? root : nullptr;
}

const VisJSONValue& Vis4QVRSceneGraph::GetNode(std::int32_t index) const {
    return m_pStreamer->GetNodes(*m_pJSONRoot)[index];
}

// Gives nullopt when the entry isn't an object or its type can't be read; sphere, matrix and
// material may be missing.
std::optional<NodeDescription> Vis4QVRSceneGraph::ReadNode(std::int32_t index) {
    const Vis4QVRStreamer& keys = *m_pStreamer;
    const VisJSONValue& node = GetNode(index);
    NodeKind kind = eNode3D;
    if (!CheckTrue(!!node, "0") || !CheckTrue(node.IsObject(), "!!node && node.IsObject()") ||
        !keys.GetNodeType(node, kind)) {
        return std::nullopt;
    }
    // An external node is built as a group.
    CheckTrue(kind == eMesh3D || kind == eNode3D,
              "type == VEK4QVRStructs::eMesh3D || type == VEK4QVRStructs::eNode3D");

    NodeDescription description;
    description.m_IsMesh = kind == eMesh3D;
    const VisJSONValue& sphere = keys.GetNodeBoundingSphere(node);
    // The first three values are the center and the fourth is the radius.
    if (Float4 values{}; !!sphere && keys.GetBoundingSphereCenterRadius(sphere, values)) {
        description.m_BoundingSphere.emplace(VEKMathPointf::From(values.data()), values[3]);
    }
    if (Matrix4d matrix = kIdentity<double>; keys.GetNodeMatrix(node, matrix)) {
        description.m_Matrix.emplace(std::span<const double, 16>(matrix));
    }
    if (unsigned material = 0; keys.GetNodeMaterial(node, material)) {
        description.m_Material = static_cast<std::int32_t>(material);
        CheckTrue(description.m_Material >= 0, "material >= 0");
    }
    // m_Children holds geometries for a mesh and child nodes for a group, so it has to be read
    // together with m_IsMesh.
    if (description.m_IsMesh) {
        keys.GetNodeGeometries(node, description.m_Children);
    } else {
        keys.GetNodeChildren(node, description.m_Children);
    }
    return description;
}

const VEKMaterialApplication* Vis4QVRSceneGraph::GetMaterial(std::int32_t index) {
    return m_MaterialCache.GetMaterial({*m_pJSONRoot, *m_pStreamer, *m_pResLoader}, index);
}

bool Vis4QVRSceneGraph::FillNodeAttributes(std::int32_t index, VEKGraphicAttributeSet& attributes) {
    const Vis4QVRStreamer& keys = *m_pStreamer;
    const VisJSONValue& material = keys.GetMaterials(*m_pJSONRoot)[index];
    if (!CheckTrue(!!material, "0")) return true;
    const std::optional<MaterialKind> kind = m_RepBuilder->GetMaterialKind(material);
    // These two kinds set no graphic attributes. An unread kind equals neither, so it goes on and
    // its color, opacity and visibility are still read.
    if (kind == MaterialKind::ePhysical || kind == MaterialKind::eKWPBR19) return true;

    BasicAppearance appearance = ReadColorAndWidth(keys, material, kind);
    int side = 0;
    keys.GetMaterialSide(material, side);
    appearance.m_DoubleSided = side == kBothSides;
    keys.GetMaterialVisible(material, appearance.m_Visible);
    keys.GetMaterialTransparent(material, appearance.m_Transparent);
    FillGraphicAttributes(attributes, appearance);
    return true;
}

Ref<VEKSurfacicRep> Vis4QVRSceneGraph::CreateNodeRep() {
    return m_RepBuilder->CreateRep();
}

// On this road an inherited material brings no light map.
void Vis4QVRSceneGraph::BuildSurfacicRep(VEKSurfacicRep& rep, std::int32_t node,
                                         std::int32_t /*inheritedMaterial*/) {
    m_RepBuilder->Build(rep, GetNode(node));
}
