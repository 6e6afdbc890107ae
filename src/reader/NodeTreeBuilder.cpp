#include "reader/NodeTreeBuilder.h"

#include <algorithm>

#include "host/system/VEKCheck.h"

bool NodeTreeBuilder::Build(VEK3DBagRep& root, std::int32_t rootNode) {
    const std::int32_t node = std::max(rootNode, 0);
    std::optional<NodeDescription> description = m_Source.ReadNode(node);
    if (!description) return false;
    if (description->m_IsMesh) {
        BuildMeshNode(root, node, *description);
        return true;
    }

    Open(ShareRef(&root), node, std::move(*description));
    while (!m_Path.empty()) {
        OpenGroup& group = m_Path.back();
        if (group.m_NextChild == group.m_Children.size()) {
            CloseInnermost();
        } else if (const std::int32_t child = group.m_Children[group.m_NextChild++]; child >= 0) {
            BuildNode(*group.m_spRep, child);
        }
    }
    return true;
}

void NodeTreeBuilder::BuildNode(VEKRep& parent, std::int32_t node) {
    if (const auto [known, isNew] = m_NodeReps.try_emplace(node); !isNew) {
        const NodeRep& earlier = known->second;
        if (!CheckTrue(!earlier.m_IsOpen, "!earlier.m_IsOpen", "A node is its own ancestor")) return;
        if (earlier.m_pRep) parent.AddChild(ShareRef(earlier.m_pRep));
        return;
    }

    std::optional<NodeDescription> description = m_Source.ReadNode(node);
    if (!description) return;
    if (description->m_IsMesh) {
        BuildMeshNode(parent, node, *description);
    } else {
        Open(VEK3DBagRep::CreateRep(), node, std::move(*description));
    }
}

void NodeTreeBuilder::BuildMeshNode(VEKRep& parent, std::int32_t node, const NodeDescription& description) {
    if (description.m_Children.empty()) return;

    const Ref<VEKSurfacicRep> mesh = m_Source.CreateNodeRep();
    const bool namesMaterialInForce = SetupNodeRep(*mesh, description);
    m_Source.BuildSurfacicRep(*mesh, node, m_InheritedMaterial);
    if (namesMaterialInForce) m_InheritedMaterial = -1;

    // Only a bag has a matrix. It is the bag that is shared, so every occurrence of the node is placed.
    Ref<VEKRep> placed = mesh;
    if (description.m_Matrix) {
        const Ref<VEK3DBagRep> bag = VEK3DBagRep::CreateRep();
        bag->SetMatrix(*description.m_Matrix);
        bag->AddChild(mesh);
        placed = bag;
    }
    m_NodeReps[node].m_pRep = placed.Get();
    parent.AddChild(std::move(placed));
}

void NodeTreeBuilder::Open(Ref<VEK3DBagRep> rep, std::int32_t node, NodeDescription description) {
    if (description.m_Matrix) rep->SetMatrix(*description.m_Matrix);
    const bool namesMaterialInForce = SetupNodeRep(*rep, description);
    m_NodeReps[node] = {rep.Get(), true};
    m_Path.push_back({node, std::move(rep), std::move(description.m_Children), 0, namesMaterialInForce});
}

// A group joins its parent only now. Until then it has no ancestors for the host to search for a cycle.
void NodeTreeBuilder::CloseInnermost() {
    OpenGroup group = std::move(m_Path.back());
    m_Path.pop_back();
    m_NodeReps[group.m_Node].m_IsOpen = false;

    // Also for a node whose own material gave way to an ancestor's: its later siblings then apply theirs.
    // The look of stored documents depends on it.
    if (group.m_NamesMaterialInForce) m_InheritedMaterial = -1;
    if (!m_Path.empty()) m_Path.back().m_spRep->AddChild(std::move(group.m_spRep));
}

// True when the node names a material and one is in force for its subtree: its own, or an ancestor's.
bool NodeTreeBuilder::SetupNodeRep(VEKRep& rep, const NodeDescription& description) {
    if (description.m_BoundingSphere) rep.SetBoundingSphere(*description.m_BoundingSphere);
    if (description.m_Material < 0) return false;

    if (m_InheritedMaterial < 0) {
        const VEKMaterialApplication* application = m_Source.GetMaterial(description.m_Material);
        if (!application) {
            VEKGraphicAttributeSet attributes = rep.GetGraphicAttributeSet();
            const bool isInherited = m_Source.FillNodeAttributes(description.m_Material, attributes);
            rep.SetGraphicAttributeSet(attributes);
            if (isInherited) rep.SetInheritanceMode(VEKInheritanceMode::kAttributes);
            return false;
        }
        rep.AddMaterialApplication(*application);
        m_InheritedMaterial = description.m_Material;
    }
    rep.SetSubtreeMaterialFlag(true);
    return true;
}
