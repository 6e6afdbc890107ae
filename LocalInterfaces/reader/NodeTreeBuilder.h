#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEKSurfacicRep.h"
#include "reader/IndexMap.h"

// What a node says about its rep.
struct NodeDescription {
    bool m_IsMesh = false;
    std::optional<VEK3DBoundingSphere> m_BoundingSphere;
    std::optional<VEK4x4Matrix> m_Matrix;
    std::int32_t m_Material = -1;
    std::vector<std::int32_t> m_Children;  // The geometries of a mesh, else nodes.
};

// What the walk over the nodes asks of a road.
class NodeSource {
public:
    // Nothing for a node that is to be left out with its subtree.
    virtual std::optional<NodeDescription> ReadNode(std::int32_t node) = 0;

    // Borrowed. Null for a material that only gives graphic attributes.
    virtual const VEKMaterialApplication* GetMaterial(std::int32_t material) = 0;

    // For a node whose material has no application. Tells whether the subtree inherits the attributes.
    virtual bool FillNodeAttributes(std::int32_t material, VEKGraphicAttributeSet& attributes) = 0;

    // For a mesh node. Every other node gets a bag.
    virtual Ref<VEKSurfacicRep> CreateNodeRep() { return VEKSurfacicRep::CreateRep(); }

    // The rep has its material already. `inheritedMaterial` is the one in force, its own included, or -1.
    virtual void BuildSurfacicRep(VEKSurfacicRep& rep, std::int32_t node, std::int32_t inheritedMaterial) = 0;

protected:
    ~NodeSource() = default;
};

// Builds the reps of a document's nodes. Each node is read once and its rep shared, and the walk keeps a
// stack of its own, so the cost is linear whatever the shape of the graph.
class NodeTreeBuilder {
public:
    explicit NodeTreeBuilder(NodeSource& source) : m_Source(source) {}

    // A group is built on `root` itself, where its matrix replaces the unit scale; a mesh goes under it.
    // A negative index stands for 0. False when the node cannot be read.
    bool Build(VEK3DBagRep& root, std::int32_t rootNode);

private:
    // A group whose children are being built.
    struct OpenGroup {
        std::int32_t m_Node;
        Ref<VEK3DBagRep> m_spRep;
        std::vector<std::int32_t> m_Children;
        std::size_t m_NextChild;
        bool m_NamesMaterialInForce;
    };

    struct NodeRep {
        VEKRep* m_pRep = nullptr;  // Null for a node that is left out.
        bool m_IsOpen = false;
    };

    void BuildNode(VEKRep& parent, std::int32_t node);
    void BuildMeshNode(VEKRep& parent, std::int32_t node, const NodeDescription& description);
    void Open(Ref<VEK3DBagRep> rep, std::int32_t node, NodeDescription description);
    void CloseInnermost();
    bool SetupNodeRep(VEKRep& rep, const NodeDescription& description);

    NodeSource& m_Source;
    std::vector<OpenGroup> m_Path;
    IndexMap<NodeRep> m_NodeReps;
    std::int32_t m_InheritedMaterial = -1;
};
