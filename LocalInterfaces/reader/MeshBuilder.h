#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "host/scene/VEKSurfacicRep.h"
#include "reader/GeometrySources.h"
#include "reader/IndexMap.h"
#include "reader/MergedMesh.h"
#include "reader/MeshBudget.h"

// What the building of meshes asks of a road.
class MeshSource {
public:
    // Called once for each geometry. The drawing groups' materials must outlive the builder.
    virtual GeometrySources ReadGeometry(std::int32_t geometry) = 0;

    // Whether a node with these geometries gets a mesh at all.
    virtual bool AcceptsGeometries(GeometryList) const { return true; }

    virtual TexCoordLayout GetTexCoordLayout(GeometryList geometries) const = 0;

    // A face record with fewer than three indices has been skipped.
    virtual void OnShortFaceRecord() const {}

protected:
    ~MeshSource() = default;
};

// Turns the geometries of a mesh node into the faces and lines of its rep.
class MeshBuilder {
public:
    MeshBuilder(MeshSource& source, const MeshBudget& budget) : m_Source(source), m_Budget(budget) {}

    // False when the geometries give no vertex buffer. Nodes that list the same geometries share their
    // primitives.
    bool Build(VEKSurfacicRep& rep, std::span<const std::int32_t> geometries);

private:
    struct KnownGeometry {
        GeometrySources m_Sources;
        // The last mesh whose list began with this geometry.
        std::vector<std::int32_t> m_MeshGeometries{};
        Ref<const VEKSurfacicRep> m_spMesh{};
    };

    // The drawing group being built.
    struct Target {
        VEKSurfacicRep& m_Rep;
        std::size_t m_Geometry;  // Its position in the node's list.
        const DrawingGroupSource& m_Group;
    };

    KnownGeometry& GetGeometry(std::int32_t geometry);
    bool SharePrimitives(VEKSurfacicRep& rep, const VEKSurfacicRep& earlier);
    void AddPrimitives(VEKSurfacicRep& rep);
    void CreateFaceGPs(const Target& target);
    void CreateFaceGP(const Target& target, std::uint64_t start, std::uint64_t count, std::uint32_t id);
    void CreateLineGPs(const Target& target);
    void CreateLineGP(const Target& target, const VEK4QVRStructs::Primitive& record);

    MeshSource& m_Source;
    MeshBudget m_Budget;
    IndexMap<KnownGeometry> m_KnownGeometries;

    // Of the node being built.
    std::vector<const GeometrySources*> m_GeometrySources;
    MergedMesh m_Mesh;
    std::vector<float> m_LinePoints;
};
