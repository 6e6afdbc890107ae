/*
 * Turns a template document into a scene: a root rep scaled to millimetres with the lights and the
 * node tree under it, then the active view, then the ambiance. Build keeps that order because
 * BuildRoot stores m_UnitScale, which the view's camera is built with. ReadNode and
 * BuildSurfacicRep take nodes by their index in the document.
 */
#include "reader/template/VEK4QVRSceneGraph.h"

#include "format/VEK4QVRTemplate.h"

VEK4QVRSceneGraph::VEK4QVRSceneGraph(VEK4QVRTemplate& document)
    : m_pDocument(&document),
      m_Meshes(*this,
               MeshBudget(document.m_Binaries, document.m_Nodes.size() + document.m_Geometries.size())) {}

// The result tells only whether the document has an ambiance entry; the root is set even when it
// is false.
bool VEK4QVRSceneGraph::Build(Ref<VEKRep>& root, Ref<VEKVisAmbiance>& ambiance,
                              Ref<VEK3DViewpoint>& viewpoint, Ref<VEKVisPostEffects>& postEffects) {
    root = BuildRoot();
    CreateActiveView(viewpoint, postEffects);
    return CreateAmbiance(ambiance);
}

Ref<VEKRep> VEK4QVRSceneGraph::BuildRoot() {
    const Ref<VEK3DBagRep> root = VEK3DBagRep::CreateRep();
    m_UnitScale = static_cast<float>(GetMillimetresPerUnit(m_pDocument->m_Header.m_Unit));
    root->SetMatrix(VEK4x4Matrix::Scaling(m_UnitScale));
    AddLightInstances(*root);
    NodeTreeBuilder(*this).Build(*root, m_pDocument->GetRootIndex());
    return root;
}

std::optional<NodeDescription> VEK4QVRSceneGraph::ReadNode(std::int32_t index) {
    const VEK4QVRStructs::Node* node = m_pDocument->GetNode(index);
    if (!node) return std::nullopt;

    NodeDescription description;
    description.m_IsMesh = node->m_IsMesh;
    if (node->m_HasBoundingSphere) {
        description.m_BoundingSphere.emplace(VEKMathPointf::From(node->m_BoundingCenter.data()),
                                             node->m_BoundingRadius);
    }
    if (!node->m_NoMatrix) description.m_Matrix.emplace(std::span(node->m_Matrix));
    description.m_Material = node->m_Material;
    description.m_Children = node->m_Children;
    return description;
}

void VEK4QVRSceneGraph::BuildSurfacicRep(VEKSurfacicRep& rep, std::int32_t node,
                                         std::int32_t inheritedMaterial) {
    // The index must name an existing node, as one for which ReadNode gave a description does.
    const VEK4QVRStructs::Node& record = *m_pDocument->GetNode(node);
    if (!m_Meshes.Build(rep, record.m_Children)) return;
    // A rep without faces takes no inherited light map, but still gets the node's own.
    if (!rep.GetFaces().empty()) AddInheritedLightMap(rep, inheritedMaterial);
    AddNodeLightMap(rep, record);
}
