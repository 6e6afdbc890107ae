/*
 * Turns a list of geometries into the faces and lines of a surfacic rep. Build first looks for an
 * earlier mesh made from the same list and shares its primitives. Otherwise it merges the vertices
 * through m_Mesh and then walks the drawing groups, creating a primitive for each usable range.
 * Both ways draw on one budget, and each range is checked and paid for before its indices are
 * converted.
 */
#include "reader/MeshBuilder.h"

#include <algorithm>

#include "host/system/VEKCheck.h"
#include "reader/VEK4QVRPrimitives.h"

using namespace VEK4QVRStructs;

namespace {

// What the budget is charged, in bytes.
constexpr std::uint64_t kIndexCost = sizeof(std::uint32_t);
// Charged for each index of a line, since each becomes a point of three floats.
constexpr std::uint64_t kPointCost = 3 * sizeof(float);
constexpr std::uint64_t kFaceEntryCost = sizeof(VEKSurfacicRep::Face);
constexpr std::uint64_t kLineEntryCost = sizeof(VEKSurfacicRep::Line);
constexpr std::uint64_t kMaterialCost = sizeof(VEKMaterialApplication);
// A flat charge for each record, taken before it is known whether the record yields a primitive.
constexpr std::uint64_t kPrimitiveCost = kFaceEntryCost + kMaterialCost + sizeof(VEK3DFaceGP);

// A document that draws nothing twice never runs out, even with one-byte indices and a record per triangle.
static_assert(kPointCost <= MeshBudget::kAllowancePerByte &&
              kPrimitiveCost <= MeshBudget::kAllowancePerByte * sizeof(Primitive));

// Used for a face that comes from a whole group instead of a record.
constexpr std::uint32_t kNoId = 0;

VEKLineType ToLineType(GeometricType type) {
    switch (type) {
        case eSharpEdge:
            return VEKLineType::eSharpEdge;
        case eSmoothEdge:
            return VEKLineType::eSmoothEdge;
        case eWireEdge:
            return VEKLineType::eWireEdge;
        default:
            return VEKLineType::eEdge;
    }
}

// Records that are all empty count as none, so CreateFaceGPs then draws the range of the group
// itself.
bool HasRecordWithIndices(const DrawingGroupSource& group) {
    for (std::size_t position = 0; position < group.GetRecordCount(); ++position) {
        if (group.GetRecord(position).m_Count != 0) return true;
    }
    return false;
}

}  // namespace

// True means that the vertices were merged or the earlier primitives shared; single ranges may
// still have been left out.
bool MeshBuilder::Build(VEKSurfacicRep& rep, std::span<const std::int32_t> geometries) {
    if (geometries.empty()) return false;

    KnownGeometry& first = GetGeometry(geometries.front());
    // The list is remembered with its first geometry, one list for each. Lists 3, 5 and 3, 7 thus
    // displace one another. A new entry holds an empty list, which cannot match as geometries is
    // not empty here.
    if (std::equal(geometries.begin(), geometries.end(), first.m_MeshGeometries.begin(),
                   first.m_MeshGeometries.end())) {
        return SharePrimitives(rep, *first.m_spMesh);
    }

    m_GeometrySources.clear();
    for (const std::int32_t geometry : geometries)
        m_GeometrySources.push_back(&GetGeometry(geometry).m_Sources);
    // AcceptsGeometries has its say before the merge spends any budget.
    if (!m_Source.AcceptsGeometries(m_GeometrySources) ||
        !m_Mesh.Merge(m_GeometrySources, m_Source.GetTexCoordLayout(m_GeometrySources), m_Budget)) {
        return false;
    }

    AddPrimitives(rep);
    // Recorded only after a successful merge, so a failure leaves the earlier mesh available for
    // sharing.
    first.m_MeshGeometries.assign(geometries.begin(), geometries.end());
    first.m_spMesh = ShareRef(&rep);
    return true;
}

// Reads a geometry from m_Source at its first use only. Build keeps references and pointers to the
// entries while it adds others, so m_KnownGeometries must not move its elements.
MeshBuilder::KnownGeometry& MeshBuilder::GetGeometry(std::int32_t geometry) {
    const auto [known, isNew] = m_KnownGeometries.try_emplace(geometry);
    if (isNew) known->second.m_Sources = m_Source.ReadGeometry(geometry);
    return known->second;
}

// Charges for new entries but not for indices or points, because the primitives themselves are
// shared.
bool MeshBuilder::SharePrimitives(VEKSurfacicRep& rep, const VEKSurfacicRep& earlier) {
    if (!m_Budget.Spend(earlier.GetFaces().size(), kFaceEntryCost) ||
        !m_Budget.Spend(earlier.GetLines().size(), kLineEntryCost)) {
        return false;
    }
    for (const VEKSurfacicRep::Face& face : earlier.GetFaces()) {
        const VEKMaterialApplication* material =
            face.m_Applications.empty() ? nullptr : face.m_Applications[0].Get();
        // Charged face by face, as not every face has a material. If the budget ends here, the
        // faces added so far stay in the rep.
        if (material && !m_Budget.Spend(1, kMaterialCost)) return false;
        rep.AddGPWithMaterials(face.m_spPrimitive, face.m_Attributes, {material});
    }
    for (const VEKSurfacicRep::Line& line : earlier.GetLines()) {
        rep.AddLineGP(line.m_Type, line.m_spPrimitive, line.m_Attributes);
    }
    return true;
}

void MeshBuilder::AddPrimitives(VEKSurfacicRep& rep) {
    for (std::size_t position = 0; position < m_GeometrySources.size(); ++position) {
        for (const DrawingGroupSource& group : m_GeometrySources[position]->m_DrawingGroups) {
            // A group without records still counts as one, since it can yield a face from its own
            // range. Once a charge fails, all later ones fail too, so the walk ends.
            if (!m_Budget.Spend(std::max<std::size_t>(group.GetRecordCount(), 1), kPrimitiveCost)) return;
            if (group.IsFace()) CreateFaceGPs({rep, position, group});
            if (group.IsEdge()) CreateLineGPs({rep, position, group});
        }
    }
}

void MeshBuilder::CreateFaceGPs(const Target& target) {
    const DrawingGroupSource& group = target.m_Group;
    if (!HasRecordWithIndices(group)) {
        // The range of a group is signed, and a negative value would turn into a huge one in the
        // casts below.
        if (CheckTrue(group.m_Start >= 0, "start >= 0") && CheckTrue(group.m_Count >= 0, "count >= 0")) {
            CreateFaceGP(target, static_cast<std::uint64_t>(group.m_Start),
                         static_cast<std::uint64_t>(group.m_Count), kNoId);
        }
        return;
    }
    for (std::size_t position = 0; position < group.GetRecordCount(); ++position) {
        const Primitive record = group.GetRecord(position);
        if (record.m_Count >= 3) {
            CreateFaceGP(target, record.m_Start, record.m_Count, record.m_Id);
        } else {
            m_Source.OnShortFaceRecord();
        }
    }
}

// HasIndices has to come before MergeIndexBuffers, which relies on a valid range.
void MeshBuilder::CreateFaceGP(const Target& target, std::uint64_t start, std::uint64_t count,
                               std::uint32_t id) {
    if (!m_Mesh.HasIndices(target.m_Geometry, start, count) || !m_Budget.Spend(count, kIndexCost)) return;
    // Drops indices that do not complete a triangle: of 8, the first 6 are used, though all 8 are
    // charged.
    const auto triangles = m_Mesh.MergeIndexBuffers(target.m_Geometry, start, count - count % 3);
    if (!triangles) return;

    target.m_Rep.AddGPWithMaterials(MakeRef<VEK4QVRFaceGP>(m_Mesh.GetVertexBuffer(), *triangles, id),
                                    target.m_Group.m_Attributes, {target.m_Group.m_pMaterial});
}

// Goes by records alone: unlike a face group, an edge group without any draws nothing. Records
// with fewer than two indices are passed over without a report.
void MeshBuilder::CreateLineGPs(const Target& target) {
    for (std::size_t position = 0; position < target.m_Group.GetRecordCount(); ++position) {
        const Primitive record = target.m_Group.GetRecord(position);
        if (record.m_Count >= 2) CreateLineGP(target, record);
    }
}

void MeshBuilder::CreateLineGP(const Target& target, const Primitive& record) {
    if (!m_Mesh.HasIndices(target.m_Geometry, record.m_Start, record.m_Count) ||
        !m_Budget.Spend(record.m_Count, kPointCost)) {
        return;
    }
    const auto range = m_Mesh.MergeIndexBuffers(target.m_Geometry, record.m_Start, record.m_Count);
    if (!range) return;

    // The restart marker gives the origin.
    const std::span<const float> positions = m_Mesh.GetVertexBuffer()->GetPositions();
    // Starts from zeros, so that a skipped point is already the origin.
    m_LinePoints.assign(3 * range->size(), 0.0f);
    for (std::size_t point = 0; point < range->size(); ++point) {
        // A stray index has already ended the method, so any number but the marker is a vertex of
        // the buffer. Vertex 5 takes floats 15 to 17.
        const std::size_t vertex = (*range)[point];
        if (vertex != VEK3DFaceGP::kRestartIndex)
            std::copy_n(&positions[3 * vertex], 3, &m_LinePoints[3 * point]);
    }
    target.m_Rep.AddLineGP(ToLineType(target.m_Group.m_Type),
                           MakeRef<VEK4QVRLineGP>(m_LinePoints, record.m_Id), target.m_Group.m_Attributes);
}
