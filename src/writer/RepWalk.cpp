#include "writer/RepWalk.h"

#include "host/scene/VEK3DBagRep.h"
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

}  // namespace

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

// A child that has been met before is referred to, or left out.
void RepWalk::EnterChild(const VEKRep& child, Visit& parent) {
    const std::int32_t known = m_Records.FindNodeOfRep(&child);
    if (!m_Suppressed) return known >= 0 ? AddChild(parent, known) : Enter(child);
    if (known >= 0) return;  // A reference would draw its geometry twice.

    const auto met = m_SuppressedNodes.find(&child);
    if (met == m_SuppressedNodes.end()) return Enter(child);
    if (m_Covered) return;
    return met->second >= 0 ? AddChild(parent, met->second) : Enter(child);
}

// Starts a visit, unless the rep yields nothing or is a light.
void RepWalk::Enter(const VEKRep& rep) {
    if (rep.GetGraphicAttributeSet().IsHidden()) return;
    if (m_Road.WriteLight(rep)) {
        m_Covered = false;
        return;
    }
    const auto* rep3D = RepCast<VEK3DRep>(&rep);
    if (!rep3D || (m_Covered && !IsBag(rep))) return;

    Visit& visit = m_Visits.emplace_back();
    visit.m_pRep = &rep;
    visit.m_OuterState = m_State;
    visit.m_WasCovered = m_Covered;
    const VEK3DBoundingSphere& own = rep3D->GetBoundingElement();
    SetSphere(visit.m_Node, own);
    visit.m_GathersSphere = !IsTrueSphere(own);
    if (!visit.m_GathersSphere) visit.m_Sphere = own;
    if (const VEK4x4Matrix* matrix = MatrixOf(rep)) SetMatrix(visit.m_Node, *matrix);
    PassStateDown(rep);

    const vIDrawable* drawable = vIDrawable::Of(rep);
    visit.m_HasDrawable = drawable != nullptr;
    if (drawable && !m_Suppressed && WriteDrawable(rep, *drawable, visit)) {
        if (!IsBag(rep)) return;
        visit.m_Covers = m_Covered = m_Suppressed = true;
    }
    visit.m_Children = rep.GetChildren();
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

    if (visit.m_GathersSphere) SetSphere(visit.m_Node, visit.m_Sphere);
    std::int32_t node = -1;
    if (m_Suppressed) {
        const bool skipped = visit.m_HasDrawable ? visit.m_WasCovered : m_Covered;
        if (!skipped) node = m_Records.AddNode(std::move(visit.m_Node));
        if (!skipped || m_Covered) m_SuppressedNodes[visit.m_pRep] = node;
    } else {
        node = m_Records.AddNodeOfRep(std::move(visit.m_Node), visit.m_pRep);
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
