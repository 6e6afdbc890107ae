/*
 * Maintains the edges of the scene graph, along with each rep's materials and drawable. An edge is
 * stored twice, as a ChildLink in the parent and a ParentLink in the child, and each end holds the
 * other's index, so a change to one list must repair the indices in the other. AddChild makes both
 * ends and Unlink cuts both, leaving a gap that CloseGaps squeezes out later. Only the child end
 * owns a reference; the bare parent pointer is gone by the time the parent's destructor ends.
 */
#include "host/scene/VEKRep.h"

#include <algorithm>
#include <unordered_set>

#include "host/draw/vIDrawable.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/system/VEKCheck.h"

namespace {
// The null base ends the climb in IsAKindOf.
constexpr VEKMetaClass kMetaClass{"VEKRep", nullptr};
}

const VEKMetaClass& VEKRep::MetaObject() {
    return kMetaClass;
}

const VEKMetaClass& VEKRep::GetMetaObject() const {
    return kMetaClass;
}

VEKRep::VEKRep() = default;

// A descendant that is about to die loses its children first, so that no destructor runs inside another.
VEKRep::~VEKRep() {
    std::vector<Ref<VEKRep>> orphans;
    MoveChildrenTo(orphans);
    while (!orphans.empty()) {
        const Ref<VEKRep> orphan = std::move(orphans.back());
        orphans.pop_back();
        // A count of 1 means that the local reference is the last, so the orphan dies at the end
        // of this turn. A rep with other owners keeps its subtree. One that is queued twice is
        // passed over at first and emptied on its second turn.
        if (orphan->GetReferenceCount() == 1) orphan->MoveChildrenTo(orphans);
    }
}

bool VEKRep::AddChild(Ref<VEKRep> child) {
    if (!CheckPointer(child, "child")) return false;
    // Reps in a cycle would hold references to each other and never be freed.
    if (!CheckTrue(!IsBelowOrAt(*child), "!IsBelowOrAt(*child)", "A rep cannot be its own ancestor"))
        return false;

    // Bound before the move below empties `child`. The parent's position is likewise read before
    // the new entry is added.
    std::vector<ParentLink>& parents = child->m_Parents;
    m_Children.push_back({std::move(child), parents.size()});
    parents.push_back({this, m_Children.size() - 1});
    return true;
}

bool VEKRep::RemoveChild(const VEKRep& child) {
    const ChildLink* link = FindLastLink(child);
    if (!link) return false;

    // This may be the last reference, so it is held until the gap is counted and the list is in
    // order. The caller's `child` may be dead after the return.
    const Ref<VEKRep> removed = Unlink(static_cast<std::size_t>(link - m_Children.data()));
    ++m_GapCount;
    // From five children, the third removal leaves 3 gaps against 2 children and packs the list.
    // Waiting this long spreads the cost of a pass over the removals before it.
    if (m_GapCount > GetChildCount()) CloseGaps();
    return true;
}

std::vector<VEKRep*> VEKRep::GetChildren() const {
    std::vector<VEKRep*> children;
    children.reserve(GetChildCount());
    for (const ChildLink& link : m_Children) {
        if (link.m_spChild) children.push_back(link.m_spChild.Get());
    }
    return children;
}

VEKRep* VEKRep::GetParent(std::size_t position) const {
    return position < m_Parents.size() ? m_Parents[position].m_pParent : nullptr;
}

void VEKRep::AddMaterialApplication(const VEKMaterialApplication& application) {
    m_Applications.push_back(MakeRef<VEKMaterialApplication>(application));
}

bool VEKRep::RemoveMaterialApplication(const VEKMaterialApplication& application) {
    const VEKMaterialApplication* address = &application;
    // Compares addresses, so the object once given to AddMaterialApplication is not found, only
    // the rep's copy of it.
    return std::erase_if(m_Applications, [address](const auto& own) { return own.Get() == address; }) > 0;
}

VEKMaterialApplication* VEKRep::GetMaterialApplication() const {
    for (const Ref<VEKMaterialApplication>& application : m_Applications) {
        if (application->GetGraphicMaterial()) return application.Get();
    }
    return m_Applications.empty() ? nullptr : m_Applications.front().Get();
}

VEKGraphicMaterial* VEKRep::GetGraphicMaterial() const {
    const VEKMaterialApplication* application = GetMaterialApplication();
    return application ? application->GetGraphicMaterial() : nullptr;
}

// Costs nothing while a graph is built from the top down or from the bottom up.
bool VEKRep::IsBelowOrAt(const VEKRep& rep) const {
    if (this == &rep) return true;
    if (m_Parents.empty() || rep.GetChildCount() == 0) return false;

    std::unordered_set<const VEKRep*> seen;
    std::vector<const VEKRep*> pending{this};
    while (!pending.empty()) {
        const VEKRep* current = pending.back();
        pending.pop_back();
        for (const ParentLink& link : current->m_Parents) {
            if (link.m_pParent == &rep) return true;
            // A rep reached by several paths is queued once, or stacked diamonds would double the
            // work at each level.
            if (seen.insert(link.m_pParent).second) pending.push_back(link.m_pParent);
        }
    }
    return false;
}

// Searches from whichever end of the edge has the shorter list.
const VEKRep::ChildLink* VEKRep::FindLastLink(const VEKRep& child) const {
    if (m_Children.size() <= child.m_Parents.size()) {
        const auto found = std::find_if(m_Children.rbegin(), m_Children.rend(), [&](const ChildLink& link) {
            return link.m_spChild.Get() == &child;
        });
        return found == m_Children.rend() ? nullptr : &*found;
    }
    const ChildLink* last = nullptr;
    for (const ParentLink& link : child.m_Parents) {
        if (link.m_pParent != this) continue;
        const ChildLink* candidate = &m_Children[link.m_ChildPosition];
        // Unlink shuffles the child's list, so its order says nothing about positions here. The
        // highest address in `m_Children` is the last occurrence.
        if (!last || candidate > last) last = candidate;
    }
    return last;
}

// Leaves a gap among the children. In the child's list, the last parent fills the hole.
Ref<VEKRep> VEKRep::Unlink(std::size_t position) {
    ChildLink& link = m_Children[position];
    std::vector<ParentLink>& parents = link.m_spChild->m_Parents;
    const ParentLink last = parents.back();
    parents[link.m_ParentPosition] = last;
    // The moved entry's other end must learn its new index. With parents A, B and C, cutting A
    // puts C at 0 and changes its link from 2 to 0. When the cut entry is itself the last, both
    // writes change nothing.
    last.m_pParent->m_Children[last.m_ChildPosition].m_ParentPosition = link.m_ParentPosition;
    parents.pop_back();
    // Moving the reference out makes the gap, which the caller must count or clear away.
    return std::move(link.m_spChild);
}

void VEKRep::CloseGaps() {
    std::erase_if(m_Children, [](const ChildLink& link) { return !link.m_spChild; });
    m_GapCount = 0;
    for (std::size_t position = 0; position < m_Children.size(); ++position) {
        const ChildLink& link = m_Children[position];
        // Packing shifts the children but not their lists of parents, so `m_ParentPosition` still
        // holds and leads to the index to renew.
        link.m_spChild->m_Parents[link.m_ParentPosition].m_ChildPosition = position;
    }
}

void VEKRep::MoveChildrenTo(std::vector<Ref<VEKRep>>& orphans) {
    // Goes backwards, so that the destructor, which pops from the end, takes the first child
    // first.
    for (std::size_t position = m_Children.size(); position-- > 0;) {
        if (m_Children[position].m_spChild) orphans.push_back(Unlink(position));
    }
    m_Children.clear();
    m_GapCount = 0;
}

void VEKRep::SetDrawable(Ref<const vIDrawable> drawable) {
    m_spDrawable = std::move(drawable);
}
