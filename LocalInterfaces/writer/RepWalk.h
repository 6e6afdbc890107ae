#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "format/PooledMap.h"
#include "host/draw/vIDrawable.h"
#include "writer/DocumentWriter.h"
#include "writer/NodeSpheres.h"
#include "writer/RepWalkRoad.h"

// Turns a rep tree into the node, geometry and buffer records of a document. A rep that is met again under
// the same look is referred to, not written again; under another look it is written again, as nodes of its
// own. Its lights are written for every path. The walk keeps its own stack, since a tree may be of any depth.
class RepWalk {
public:
    // Light instances multiply with the paths through shared subtrees. Past this many the rest are left out.
    static constexpr std::size_t kLightInstanceBudget = 65'536;

    // `noBatch` is set, and stays so, once a bag has refused to give batched draw information.
    RepWalk(DocumentWriter& document, RepWalkRoad& road, bool& noBatch);

    // The rep's node, or -1 when it yields none. Children come before their parent in "nodes".
    std::int32_t ProcessRep(const VEKRep& rep);

private:
    // Where the walk stands: outside the bags whose drawable covers their subtree, or below one, up to its
    // first light and after it. As flags, since a rep may be found to hold no light under several.
    enum class Cover : std::uint8_t { eNone = 1, eCovered = 2, eOpen = 4 };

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
        Cover m_Cover = Cover::eNone;
        std::size_t m_LightsBefore = 0;
    };

    // A rep entered again only for its lights.
    struct LightVisit {
        const VEKRep* m_pRep = nullptr;
        VEK4x4Matrix m_OuterMatrix;
        std::vector<VEKRep*> m_Children;
        std::size_t m_NextChild = 0;
        std::size_t m_LightsBeforeChild = 0;
        std::vector<VEKRep*> m_LitChildren;  // Those of the children walked so far that held lights.
        bool m_Covers = false;
        Cover m_Cover = Cover::eNone;
        std::size_t m_LightsBefore = 0;
    };

    struct WrittenNode {
        RepLook m_Look;
        std::int32_t m_Node = -1;
    };

    void Enter(const VEKRep& rep);
    bool ExportChildren(Visit& visit);
    void EnterChild(const VEKRep& child, Visit& parent);
    void PassStateDown(const VEKRep& rep);
    std::int32_t Leave();

    bool Reaches(const VEKRep& rep);
    bool WriteLight(const VEKRep& rep);
    void WriteLightsAgain(const VEKRep& rep);
    void EnterForLights(const VEKRep& rep, std::vector<LightVisit>& visits);
    void LeaveForLights(std::vector<LightVisit>& visits);
    void ReportLightsLeftOut();
    Cover GetCover() const;
    void NoteLightsSince(const VEKRep& rep, Cover cover, std::size_t lightsBefore);
    bool MayHoldLights(const VEKRep& rep) const;

    // The node written for the rep under that look, or -1.
    std::int32_t FindNodeOfRep(const VEKRep& rep, const RepLook& look) const;
    bool HasNodeOfRep(const VEKRep& rep) const;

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

    // The nodes of the reps written outside such bags, each with the look that it was written under. Keyed by
    // that look's hash too, since a rep may be reached by many looks.
    using WrittenKey = std::pair<const VEKRep*, std::size_t>;
    Pooled<std::pmr::multimap<WrittenKey, WrittenNode>> m_NodesOfRep;

    // What a walk for lights alone needs to know of the reps that it goes through: where each was found to
    // hold no light, and which drawables outside covering bags gave draw information.
    PooledHashMap<const VEKRep*, std::uint8_t> m_LightFree;
    Pooled<std::pmr::unordered_set<const VEKRep*>> m_Drawn;

    // The children that held lights when a walk for lights alone first went through the rep, by where it
    // stood. Later walks go through those alone, so that a wide subtree costs its width once.
    PooledMap<std::pair<const VEKRep*, Cover>, std::vector<VEKRep*>> m_LitChildren;

    std::size_t m_LightsMet = 0;  // Written, or left out past the budget.
    bool m_LightsLeftOut = false;

    // The empty node of a rep walked while suppressed, or -1 for a covered rep without lights. They are kept
    // apart from the document's, since such a rep still needs its geometry where it is met elsewhere.
    std::unordered_map<const VEKRep*, std::int32_t> m_SuppressedNodes;
};
