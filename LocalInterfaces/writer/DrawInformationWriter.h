#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "writer/ElementShape.h"
#include "writer/StreamEncoder.h"

// What the draw informations of one rep have in common.
struct DrawnRep {
    bool m_Batched = true;
    // A node's material would override those of the faces, so the other groups take it one by one instead.
    bool m_HasFaceMaterials = false;
    std::size_t m_LargestVertexCount = 0;
};

// Writes the buffers and geometries of one draw information, and lists the geometries in its mesh node.
class DrawInformationWriter {
public:
    DrawInformationWriter(DocumentWriter& document, RepWalkRoad& road, DrawnRep& rep,
                          const vDrawInformation& info, const QuantizationBox& box);

    void Write(VEK4QVRStructs::Node& mesh);

    // Around the vertices that it wrote and draws, in the draw information's own frame.
    VEK3DBoundingSphere SphereAroundVertices() const;

private:
    // The vertices and the two texture coordinate sets that the format has room for. Either set may be null.
    using Streams = std::array<VEKSerializationStream*, 3>;

    struct SeparatedBuffers {
        std::vector<std::int32_t> m_Buffers;
        std::int32_t m_Layout = -1;
        QuantizationBox m_Box;
        std::map<std::int32_t, std::int32_t> m_GeometryOfIndexBuffer;
    };

    struct RealAssembly {
        bool m_Found = false;
        bool m_HasStreams = false;
        SeparatedBuffers* m_pBuffers = nullptr;  // Null when there are no vertices.
        std::int32_t m_IndexBuffer = -1;
        VEKSerializationStream* m_pIndices = nullptr;
    };

    // An element that is written in other terms than its own, and where its own indices went.
    struct ShapedElement {
        ElementShape m_Shape;
        std::size_t m_List = 0;  // Of the lists of indices that the draw information adds.
        std::size_t m_Base = 0;  // The position of the shape's first index in its list.
        std::int32_t m_IndexBuffer = -1;
    };

    using RangeKey = std::tuple<vDrawableSemantic, std::uint32_t, std::uint32_t>;  // With assembly and start.

    RealAssembly WriteAssembly(const vIVertexAssembly* assemblyItf);
    Streams ChooseStreams(const VEKSerializationVertexAssembly& assembly) const;
    std::optional<SeparatedBuffers> WriteVertices(const Streams& streams);
    bool IsDrawn(const SeparatedBuffers& buffers) const;
    void CollectRanges();
    void ShapeElements();
    bool FitsShapes();
    const RealAssembly* ShapedAssemblyOf(const vDrawElement& element) const;

    void WriteElement(const vDrawElement& element, VEK4QVRStructs::Node& mesh);
    std::int32_t GeometryOf(const RealAssembly& assembly, VEK4QVRStructs::Node& mesh);
    void WriteLook(vMaterialCode code, VEK4QVRStructs::DrawingGroup& group);
    bool WriteMaterialLook(const vGfxAttribMat& entry, VEK4QVRStructs::DrawingGroup& group);
    std::int32_t AddPrimitives(const vDrawElement& element, VEK4QVRStructs::DrawingMode mode,
                               const ShapedElement* shaped);
    void PlacePrimitives(std::int32_t firstBuffer);

    DocumentWriter& m_Document;
    RecordStore& m_Records;
    RepWalkRoad& m_Road;
    StreamEncoder m_Encoder;
    DrawnRep& m_Rep;
    const vDrawInformation& m_Info;
    QuantizationBox m_Box;

    std::vector<RealAssembly> m_AssToReal;  // By the number of the assembly.
    std::map<Streams, std::optional<SeparatedBuffers>> m_SepVBO;
    std::map<RangeKey, std::uint32_t> m_RangeCounts;
    std::vector<VEK4QVRStructs::Primitive> m_Primitives;
    std::map<const vDrawElement*, ShapedElement> m_Shapes;
};
