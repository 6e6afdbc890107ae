#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "host/draw/vIDrawable.h"
#include "writer/DocumentWriter.h"
#include "writer/NodeSpheres.h"
#include "writer/RepWalkRoad.h"

// Turns a rep tree into the node, geometry and buffer records of a document. A rep that is met again is
// referred to, not written again. The walk keeps its own stack, since a tree may be of any depth.
class RepWalk {
public:
    // `noBatch` is set, and stays so, once a bag has refused to give batched draw information.
    RepWalk(DocumentWriter& document, RepWalkRoad& road, bool& noBatch);

    // The rep's node, or -1 when it yields none. Children come before their parent in "nodes".
    std::int32_t ProcessRep(const VEKRep& rep);

private:
    // A rep that has been entered and not yet left.
    struct Visit {
        const VEKRep* m_pRep = nullptr;
        RepWalkState m_OuterState;
        VEK4QVRStructs::Node m_Node;
        // In the node's own frame: its rep's sphere, or, while it gathers, the one around what is drawn below
        // the node so far.
        VEK3DBoundingSphere m_Sphere;
        bool m_GathersSphere = false;
        std::vector<VEKRep*> m_Children;
        std::size_t m_NextChild = 0;
        bool m_HasDrawable = false;
        bool m_WasCovered = false;
        bool m_Covers = false;
    };

    void Enter(const VEKRep& rep);
    bool ExportChildren(Visit& visit);
    void EnterChild(const VEKRep& child, Visit& parent);
    void PassStateDown(const VEKRep& rep);
    std::int32_t Leave();

    // Lists the node below the parent, whose sphere takes in the node's.
    void AddChild(Visit& parent, std::int32_t node);

    bool WriteDrawable(const VEKRep& rep, const vIDrawable& drawable, Visit& visit);
    void WriteMeshes(const VEKRep& rep, const vIDrawable& drawable, const vIDrawable::Request& request,
                     bool batched, Visit& visit);
    void WriteNodeMaterial(const VEKRep& rep, VEK4QVRStructs::Node& node);

    DocumentWriter& m_Document;
    RecordStore& m_Records;
    RepWalkState& m_State;
    NodeSpheres& m_Spheres;
    RepWalkRoad& m_Road;
    bool& m_NoBatch;
    std::deque<Visit> m_Visits;  // A visit stays in place while deeper ones are added.

    // Below a bag whose drawable gave the geometry of its subtree, the walk goes on only to find lights. No
    // geometry is asked for (suppressed), and up to the first light no nodes are made (covered).
    bool m_Suppressed = false;
    bool m_Covered = false;

    // The empty node of a rep walked while suppressed, or -1 for a covered rep without lights. They are kept
    // apart from the document's, since such a rep still needs its geometry where it is met elsewhere.
    std::unordered_map<const VEKRep*, std::int32_t> m_SuppressedNodes;
};
