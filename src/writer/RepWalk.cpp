#include "writer/RepWalk.h"

#include <algorithm>
#include <functional>
#include <string>

#include "host/system/VEKCheck.h"

#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEKSurfacicRep.h"
#include "writer/DrawInformationWriter.h"

using VEK4QVRStructs::Node;

namespace {

bool IsBag(const VEKRep& rep) {
    return RepCast<VEK3DBagRep>(&rep) != nullptr;
}

const VEK4x4Matrix* MatrixOf(const VEKRep& rep) {
    const auto* bag = RepCast<VEK3DBagRep>(&rep);
    return bag ? bag->GetMatrix() : nullptr;
}

bool HasFaceMaterials(const VEKRep& rep) {
    const auto* surface = RepCast<VEKSurfacicRep>(&rep);
    return surface && surface->HasFaceMaterials();
}

void SetMatrix(Node& node, const VEK4x4Matrix& matrix) {
    node.m_Matrix = matrix.GetMatrix();
    node.m_NoMatrix = false;
}

Node MeshNodeAt(const vIDrawable::Placement& placement) {
    Node mesh;
    mesh.m_IsMesh = true;
    SetSphere(mesh, placement.m_Sphere);
    if (!placement.m_Matrix.IsIdentity()) SetMatrix(mesh, placement.m_Matrix);
    return mesh;
}

// Of an inherited set a subtree takes the colour and alpha alone. That there is one counts too, since it
// keeps the subtree from passing down a set of its own.
std::optional<VEKGraphicAttributeSet> TakenFrom(const std::optional<VEKGraphicAttributeSet>& inherited) {
    if (!inherited) return std::nullopt;
    VEKGraphicAttributeSet taken;
    taken.InheritColor(*inherited);
    return taken;
}

}  // namespace

RepLook RepLook::Of(const RepWalkState& state) {
    RepLook look{.m_InheritedAttributes = TakenFrom(state.m_InheritedAttributes),
                 .m_pLightMapApplication = state.m_pLightMapApplication,
                 .m_LightMapSetName = state.m_LightMapSetName};
    if (const VEKMaterialApplication* prevailing = state.m_pPrevailingMaterial) {
        look.m_pMaterial = prevailing->GetGraphicMaterial();
        look.m_MaterialLayer = prevailing->GetLayer();
        look.m_MaterialInheritance = prevailing->GetMaterialInheritance();
    }
    return look;
}

bool RepLook::operator==(const RepLook& other) const {
    const VEKMaterialApplication* lightMap = m_pLightMapApplication;
    const VEKMaterialApplication* otherLightMap = other.m_pLightMapApplication;
    const bool sameLightMap =
        lightMap && otherLightMap ? *lightMap == *otherLightMap : lightMap == otherLightMap;
    return sameLightMap && m_pMaterial == other.m_pMaterial && m_MaterialLayer == other.m_MaterialLayer &&
           m_MaterialInheritance == other.m_MaterialInheritance &&
           m_InheritedAttributes == other.m_InheritedAttributes &&
           m_LightMapSetName == other.m_LightMapSetName;
}

std::size_t RepLook::Hash() const {
    constexpr std::size_t kFactor = 0x100000001B3;
    // Of a light map application only whether there is one: applications equal by value need not share their
    // material.
    const std::size_t parts[] = {
        std::hash<const void*>{}(m_pMaterial),
        m_MaterialLayer,
        m_MaterialInheritance,
        m_InheritedAttributes ? std::hash<std::uint64_t>{}(m_InheritedAttributes->GetValue()) + 1 : 0,
        m_pLightMapApplication != nullptr,
        std::hash<std::string>{}(m_LightMapSetName.Utf8()),
    };
    std::size_t hash = 0;
    for (const std::size_t part : parts) hash = hash * kFactor + part;
    return hash;
}

RepWalk::RepWalk(DocumentWriter& document, RepWalkRoad& road, bool& noBatch)
    : m_Document(document),
      m_Records(document.GetRecords()),
      m_State(document.m_Walk),
      m_Spheres(document.m_NodeSpheres),
      m_Road(road),
      m_NoBatch(noBatch) {}

std::int32_t RepWalk::ProcessRep(const VEKRep& rep) {
    std::int32_t node = -1;
    Enter(rep);
    while (!m_Visits.empty()) {
        if (!ExportChildren(m_Visits.back())) continue;
        node = Leave();
        if (node >= 0 && !m_Visits.empty()) AddChild(m_Visits.back(), node);
    }
    return node;
}

// Goes on with the children of the newest visit. False when one of them has started a visit, which comes
// first.
bool RepWalk::ExportChildren(Visit& visit) {
    while (visit.m_NextChild < visit.m_Children.size()) {
        EnterChild(*visit.m_Children[visit.m_NextChild++], visit);
        if (&m_Visits.back() != &visit) return false;
    }
    return true;
}

// A child met before is referred to where its node fits this path, and walked again for its lights alone.
// Outside covering bags a node fits where it was written under the same look. Below one, where looks do not
// count since no geometry is written, a child met before is left out, or referred to the empty node made for
// it there.
void RepWalk::EnterChild(const VEKRep& child, Visit& parent) {
    std::int32_t known = -1;
    if (!m_Suppressed) {
        known = FindNodeOfRep(child, RepLook::Of(m_State));
        if (known < 0) return Enter(child);
    } else if (!HasNodeOfRep(child)) {  // A reference would draw its geometry twice.
        const auto met = m_SuppressedNodes.find(&child);
        if (met == m_SuppressedNodes.end() || (!m_Covered && met->second < 0)) return Enter(child);
        if (!m_Covered) known = met->second;
    }
    if (known >= 0) AddChild(parent, known);
    WriteLightsAgain(child);
}

// Starts a visit, unless the rep yields nothing or is a light.
void RepWalk::Enter(const VEKRep& rep) {
    if (!Reaches(rep)) return;

    Visit& visit = m_Visits.emplace_back();
    visit.m_pRep = &rep;
    visit.m_OuterState = m_State;
    visit.m_WasCovered = m_Covered;
    visit.m_Cover = GetCover();
    visit.m_LightsBefore = m_LightsMet;
    const VEK3DBoundingSphere& own = RepCast<VEK3DRep>(&rep)->GetBoundingElement();
    SetSphere(visit.m_Node, own);
    visit.m_GathersSphere = !IsTrueSphere(own);
    if (!visit.m_GathersSphere) visit.m_Sphere = own;
    if (const VEK4x4Matrix* matrix = MatrixOf(rep)) SetMatrix(visit.m_Node, *matrix);
    PassStateDown(rep);

    const vIDrawable* drawable = vIDrawable::Of(rep);
    visit.m_HasDrawable = drawable != nullptr;
    if (drawable && !m_Suppressed && WriteDrawable(rep, *drawable, visit)) {
        m_Drawn.insert(&rep);
        if (!IsBag(rep)) return;
        visit.m_Covers = m_Covered = m_Suppressed = true;
    }
    visit.m_Children = rep.GetChildren();
}

// Whether the walk goes into the rep: not into a hidden one, nor a light, which is written here, nor one that
// is no 3D rep. Below a covering bag, up to its first light, it goes only into bags, to look for lights.
bool RepWalk::Reaches(const VEKRep& rep) {
    if (rep.GetGraphicAttributeSet().IsHidden()) return false;
    if (WriteLight(rep)) {
        m_Covered = false;
        return false;
    }
    return RepCast<VEK3DRep>(&rep) && !(m_Covered && !IsBag(rep));
}

// Whether the rep is a light. Past the budget its instance is left out.
bool RepWalk::WriteLight(const VEKRep& rep) {
    if (m_LightsMet < kLightInstanceBudget) {
        if (!m_Road.WriteLight(rep)) return false;
    } else {
        if (!RepCast<VEK3DLightSourceRep>(&rep)) return false;
        ReportLightsLeftOut();
    }
    ++m_LightsMet;
    return true;
}

// A subtree met again is walked once more for its lights alone, which take this path's matrix. It makes no
// nodes, and goes by what its first walk found: which reps hold no light, and which drawables cover their
// subtree.
void RepWalk::WriteLightsAgain(const VEKRep& rep) {
    std::vector<LightVisit> visits;
    EnterForLights(rep, visits);
    while (!visits.empty()) {
        LightVisit& visit = visits.back();
        if (visit.m_NextChild > 0 && m_LightsMet > visit.m_LightsBeforeChild) {
            visit.m_LitChildren.push_back(visit.m_Children[visit.m_NextChild - 1]);
        }
        visit.m_LightsBeforeChild = m_LightsMet;
        if (visit.m_NextChild == visit.m_Children.size()) {
            LeaveForLights(visits);
        } else {
            EnterForLights(*visit.m_Children[visit.m_NextChild++], visits);
        }
    }
}

void RepWalk::EnterForLights(const VEKRep& rep, std::vector<LightVisit>& visits) {
    if (!Reaches(rep) || !MayHoldLights(rep)) return;
    if (m_LightsMet >= kLightInstanceBudget) return ReportLightsLeftOut();

    LightVisit& visit = visits.emplace_back();
    visit.m_pRep = &rep;
    visit.m_OuterMatrix = m_State.m_CurrentMatrix;
    visit.m_Cover = GetCover();
    visit.m_LightsBefore = m_LightsMet;
    if (const VEK4x4Matrix* matrix = MatrixOf(rep))
        m_State.m_CurrentMatrix = *matrix * m_State.m_CurrentMatrix;
    if (!m_Suppressed && m_Drawn.contains(&rep)) {
        if (!IsBag(rep)) return;
        visit.m_Covers = m_Covered = m_Suppressed = true;
    }
    const auto lit = m_LitChildren.find({&rep, visit.m_Cover});
    visit.m_Children = lit == m_LitChildren.end() ? rep.GetChildren() : lit->second;
}

void RepWalk::LeaveForLights(std::vector<LightVisit>& visits) {
    LightVisit& visit = visits.back();
    if (visit.m_Covers) m_Covered = m_Suppressed = false;
    NoteLightsSince(*visit.m_pRep, visit.m_Cover, visit.m_LightsBefore);
    m_LitChildren.try_emplace({visit.m_pRep, visit.m_Cover}, std::move(visit.m_LitChildren));
    m_State.m_CurrentMatrix = visit.m_OuterMatrix;
    visits.pop_back();
}

// Once, for the first light left out, or the first subtree with lights not walked again.
void RepWalk::ReportLightsLeftOut() {
    if (m_LightsLeftOut) return;
    m_LightsLeftOut = !CheckTrue(m_LightsMet < kLightInstanceBudget, "m_LightsMet < kLightInstanceBudget",
                                 "The scene holds too many light instances; the rest are left out");
}

RepWalk::Cover RepWalk::GetCover() const {
    if (!m_Suppressed) return Cover::eNone;
    return m_Covered ? Cover::eCovered : Cover::eOpen;
}

// Remembers a rep that was left with no light met since it was entered.
void RepWalk::NoteLightsSince(const VEKRep& rep, Cover cover, std::size_t lightsBefore) {
    if (m_LightsMet == lightsBefore) m_LightFree[&rep] |= static_cast<std::uint8_t>(cover);
}

bool RepWalk::MayHoldLights(const VEKRep& rep) const {
    const auto found = m_LightFree.find(&rep);
    return found == m_LightFree.end() || (found->second & static_cast<std::uint8_t>(GetCover())) == 0;
}

void RepWalk::PassStateDown(const VEKRep& rep) {
    if (const VEK4x4Matrix* matrix = MatrixOf(rep))
        m_State.m_CurrentMatrix = *matrix * m_State.m_CurrentMatrix;
    if (!m_State.m_InheritedAttributes && rep.PassesAttributesDown()) {
        m_State.m_InheritedAttributes = rep.GetGraphicAttributeSet();
    }
    if (rep.GetGraphicMaterial()) {
        m_State.m_pPrevailingMaterial =
            PrevailingMaterialApplication(rep.GetMaterialApplication(), m_State.m_pPrevailingMaterial);
    }
    m_Road.WriteLightMap(rep);
}

// Ends the newest visit. Gives the rep's node, or -1.
std::int32_t RepWalk::Leave() {
    Visit& visit = m_Visits.back();
    if (visit.m_Covers) m_Covered = m_Suppressed = false;

    NoteLightsSince(*visit.m_pRep, visit.m_Cover, visit.m_LightsBefore);
    if (visit.m_GathersSphere) SetSphere(visit.m_Node, visit.m_Sphere);
    std::int32_t node = -1;
    if (m_Suppressed) {
        const bool skipped = visit.m_HasDrawable ? visit.m_WasCovered : m_Covered;
        if (!skipped) node = m_Records.AddNode(std::move(visit.m_Node));
        if (!skipped || m_Covered) m_SuppressedNodes[visit.m_pRep] = node;
    } else {
        node = m_Records.AddNodeOfRep(std::move(visit.m_Node), visit.m_pRep);
        RepLook look = RepLook::Of(visit.m_OuterState);
        const WrittenKey key(visit.m_pRep, look.Hash());  // Before the look moves.
        m_NodesOfRep.emplace(key, WrittenNode{std::move(look), node});
    }
    m_Spheres.Keep(node, visit.m_Sphere);
    m_State = std::move(visit.m_OuterState);
    m_Visits.pop_back();
    return node;
}

void RepWalk::AddChild(Visit& parent, std::int32_t node) {
    parent.m_Node.m_Children.push_back(node);
    if (!parent.m_GathersSphere) return;
    if (const Node* record = m_Records.GetNode(node)) parent.m_Sphere += m_Spheres.InParent(node, *record);
}

std::int32_t RepWalk::FindNodeOfRep(const VEKRep& rep, const RepLook& look) const {
    const auto [first, last] = m_NodesOfRep.equal_range(WrittenKey(&rep, look.Hash()));
    const auto written =
        std::find_if(first, last, [&](const auto& entry) { return entry.second.m_Look == look; });
    return written == last ? -1 : written->second.m_Node;
}

bool RepWalk::HasNodeOfRep(const VEKRep& rep) const {
    const auto next = m_NodesOfRep.lower_bound(WrittenKey(&rep, 0));
    return next != m_NodesOfRep.end() && next->first.first == &rep;
}

// Whether the drawable gave any draw information. A refusal is no error: the rep is then a plain group.
bool RepWalk::WriteDrawable(const VEKRep& rep, const vIDrawable& drawable, Visit& visit) {
    const bool batched = !m_NoBatch && m_Document.GetSettings().m_Batch;
    const std::optional<vIDrawable::Request> request = drawable.RequestDrawInformation(rep, batched);
    if (!request && IsBag(rep) && (rep.GetInheritanceMode() & VEKInheritanceMode::kMayRefuseBatch)) {
        m_NoBatch = true;
    }
    if (!request || request->m_Placements.empty()) return false;

    WriteMeshes(rep, drawable, *request, batched, visit);
    WriteNodeMaterial(rep, visit.m_Node);
    return true;
}

// Each draw information becomes a mesh node below the rep's. A lone one that needs no matrix is the rep's
// node.
void RepWalk::WriteMeshes(const VEKRep& rep, const vIDrawable& drawable, const vIDrawable::Request& request,
                          bool batched, Visit& visit) {
    Node& node = visit.m_Node;
    const std::vector<vIDrawable::Placement>& placements = request.m_Placements;
    node.m_IsMesh = placements.size() == 1 && placements.front().m_Matrix.IsIdentity() && !IsBag(rep);

    VEKSerializationBufferFactory factory;
    std::vector<std::unique_ptr<vDrawInformation>> infos;
    for (std::size_t i = 0; i < placements.size(); ++i) {
        infos.push_back(drawable.CreateDrawInformation(rep, request, i, factory));
    }

    DrawnRep drawn{batched, HasFaceMaterials(rep), m_Road.CountVerticesAhead(infos)};
    for (std::size_t i = 0; i < placements.size(); ++i) {
        Node mesh = MeshNodeAt(placements[i]);
        // A drawable of another's making may leave the sphere out.
        const bool hasTrueSphere = IsTrueSphere(placements[i].m_Sphere);
        VEK3DBoundingSphere sphere = hasTrueSphere ? placements[i].m_Sphere : VEK3DBoundingSphere();
        if (infos[i]) {
            const QuantizationBox box = QuantizationBox::Around(placements[i].m_Sphere);
            DrawInformationWriter writer(m_Document, m_Road, drawn, *infos[i], box);
            writer.Write(node.m_IsMesh ? node : mesh);
            if (!hasTrueSphere) sphere = writer.SphereAroundVertices();
        }
        if (node.m_IsMesh) {
            if (visit.m_GathersSphere) visit.m_Sphere += sphere;
            continue;
        }
        SetSphere(mesh, sphere);
        const std::int32_t index = m_Records.AddNode(std::move(mesh));
        m_Spheres.Keep(index, sphere);
        AddChild(visit, index);
    }
}

void RepWalk::WriteNodeMaterial(const VEKRep& rep, Node& node) {
    const VEKGraphicAttributeSet& attributes = rep.GetGraphicAttributeSet();
    if (m_State.m_pPrevailingMaterial && !HasFaceMaterials(rep)) {
        node.m_Material = m_Road.WriteMaterial(*m_State.m_pPrevailingMaterial, attributes.IsDoubleSided());
    } else if (!rep.GetGraphicMaterial() && rep.PassesAttributesDown()) {
        node.m_Material = m_Road.WriteAttributeSet(attributes, VEK4QVRStructs::eTriangles, 0);
    }
}
