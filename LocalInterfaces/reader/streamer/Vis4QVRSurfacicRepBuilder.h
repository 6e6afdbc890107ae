#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "reader/MeshBuilder.h"
#include "reader/streamer/Vis4QVRRepBuilder.h"

// Builds "Mesh3D" nodes. What depends on the format's version is left to a subclass for each.
class Vis4QVRSurfacicRepBuilder : public Vis4QVRRepBuilder, private MeshSource {
public:
    Ref<VEKSurfacicRep> CreateRep() const override { return VEKSurfacicRep::CreateRep(); }
    bool Build(VEKSurfacicRep& rep, const VisJSONValue& node) override;

protected:
    virtual VEK4QVRStructs::GeometricType GetGeometricType(const VisJSONValue& group) const = 0;
    virtual bool GetLightmaps(const VisJSONValue& /*node*/, std::vector<int>& /*textures*/) const {
        return false;
    }
    virtual bool IsDoubleSided(const VisJSONValue& material) const = 0;
    virtual bool IsVisible(const VisJSONValue& material) const = 0;
    virtual bool IsTransparent(const VisJSONValue& material) const;

    // What the buffer at `position` among a geometry's vertex buffers holds. Nothing when it cannot be used.
    virtual std::optional<VEK4QVRStructs::VertexAttribute> GetVertexAttribute(const VisJSONValue& buffer,
                                                                              std::int32_t layout,
                                                                              std::size_t position) const = 0;
    virtual std::int32_t GetVertexLayoutIndex(const VisJSONValue& /*geometry*/) const { return -1; }

    const VisJSONValue& GetBuffer(std::int64_t index) const;

private:
    GeometrySources ReadGeometry(std::int32_t index) override;
    bool AcceptsGeometries(GeometryList geometries) const override;
    TexCoordLayout GetTexCoordLayout(GeometryList geometries) const override;
    void OnShortFaceRecord() const override;

    std::optional<std::span<const char>> ReadBytes(const VisJSONValue& buffer) const;
    std::optional<IndexSource> ReadIndices(const VisJSONValue& geometry) const;
    void ReadVertexBuffers(const VisJSONValue& geometry, GeometrySources& sources) const;
    std::optional<DrawingGroupSource> ReadDrawingGroup(const VisJSONValue& group);
    std::span<const char> ReadPrimitives(const VisJSONValue& buffer) const;
    BasicAppearance ReadAppearance(const VisJSONValue& group) const;
    bool AddNodeLightMap(VEKSurfacicRep& rep, const VisJSONValue& node) const;

    StreamerMaterialCache m_MaterialCache{"-1 == envMap"};
    std::optional<MeshBuilder> m_Meshes;  // Made for the first node, when the binaries are loaded.
};
