#pragma once

#include "reader/streamer/Vis4QVRSurfacicRepBuilder.h"

// Each class holds what its version changed.

// The buffers themselves say what they hold.
class Vis4QVRSurfacicRepBuilder2_3 : public Vis4QVRSurfacicRepBuilder {
protected:
    VEK4QVRStructs::GeometricType GetGeometricType(const VisJSONValue& group) const override;
    bool IsDoubleSided(const VisJSONValue& material) const override;
    bool IsVisible(const VisJSONValue& material) const override;
    std::optional<VEK4QVRStructs::VertexAttribute> GetVertexAttribute(const VisJSONValue& buffer,
                                                                      std::int32_t layout,
                                                                      std::size_t position) const override;
};

// The geometric type moves to the drawing group.
class Vis4QVRSurfacicRepBuilder2_4 : public Vis4QVRSurfacicRepBuilder2_3 {
protected:
    VEK4QVRStructs::GeometricType GetGeometricType(const VisJSONValue& group) const override;
};

class Vis4QVRSurfacicRepBuilder2_5 : public Vis4QVRSurfacicRepBuilder2_4 {};

// Vertex layouts arrive. Faces have one side unless they ask for two, and no primitive is hidden.
class Vis4QVRSurfacicRepBuilder3_0 : public Vis4QVRSurfacicRepBuilder2_5 {
protected:
    bool IsDoubleSided(const VisJSONValue& material) const override;
    bool IsVisible(const VisJSONValue&) const override { return true; }
    std::optional<VEK4QVRStructs::VertexAttribute> GetVertexAttribute(const VisJSONValue& buffer,
                                                                      std::int32_t layout,
                                                                      std::size_t position) const override;
    std::int32_t GetVertexLayoutIndex(const VisJSONValue& geometry) const override;
};

// Nodes get light maps.
class Vis4QVRSurfacicRepBuilder3_1 : public Vis4QVRSurfacicRepBuilder3_0 {
protected:
    bool GetLightmaps(const VisJSONValue& node, std::vector<int>& textures) const override;
};

class Vis4QVRSurfacicRepBuilder3_2 : public Vis4QVRSurfacicRepBuilder3_1 {};
