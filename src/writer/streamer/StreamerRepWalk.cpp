/*
 * Connects the shared RepWalk to the streamer-based export. RepWalk drives the traversal and calls
 * back into the road, which sends lights, light maps and materials to the serializer and writes
 * vertex layouts through the streamer. ProcessRep ties the two together for a single rep.
 */
#include "format/keys/Vis4QVRStreamer.h"
#include "writer/RepWalk.h"
#include "writer/streamer/Vis4QVRSerializer.h"
#include "writer/streamer/l_VisExportTo4QVR.h"

using namespace VEK4QVRStructs;

namespace {

class StreamerRepWalkRoad final : public RepWalkRoad {
public:
    // Takes the streamer out of the serializer at once, so the serializer must already have one.
    // Both are held by reference and must outlive the road.
    explicit StreamerRepWalkRoad(Vis4QVRSerializer& serializer)
        : m_Serializer(serializer), m_Streamer(*serializer.GetStreamer()) {}

    bool WriteLight(const VEKRep& rep) override { return m_Serializer.WriteLight(&rep); }
    void WriteLightMap(const VEKRep& rep) override { m_Serializer.WriteLightMapTexture(&rep); }

    int WriteMaterial(const VEKMaterialApplication& application, bool doubleSided) override {
        return m_Serializer.WriteMaterialApplication(&application, doubleSided);
    }

    int WriteAttributeSet(const VEKGraphicAttributeSet& attributes, DrawingMode kind, float size) override {
        return m_Serializer.WriteAttributeSetMaterial(attributes, kind, size);
    }

    VisJSONValue& GetVertexLayouts() override { return m_Streamer.GetVertexLayoutsMutable(); }

    // The attribute and format are written as text looked up in the key tables, the dimension as a
    // plain value.
    void WriteVertexAttribute(const VertexAttribute& attribute, VisJSONValue& entry) override {
        m_Streamer.SetVertexLayoutAttribute(entry, ToText(kAttributeKinds, attribute.m_Attribute));
        m_Streamer.SetVertexLayoutFormat(entry, ToText(kAttributeFormats, attribute.m_Format));
        m_Streamer.SetVertexLayoutDimension(entry, attribute.m_Dimension);
    }

    // This road does not look ahead, so a large stream widens only the indices written after it.
    std::size_t CountVerticesAhead(std::span<const std::unique_ptr<vDrawInformation>>) const override {
        return 0;
    }

    void ReportSecondComponent(const std::string& attribute) const override {
        // Rebuilds the condition as text for the failing check: attribute "X" reads
        // "(presentAttribs & VEK4QVRStructs::GetFlagS(VEK4QVRStructs::X)) == 0".
        const std::string flag = "VEK4QVRStructs::GetFlagS(VEK4QVRStructs::" + attribute + ")";
        CheckTrue(false, ("(presentAttribs & " + flag + ") == 0").c_str());
    }

private:
    Vis4QVRSerializer& m_Serializer;
    Vis4QVRStreamer& m_Streamer;
};

}  // namespace

int l_VisExportTo4QVR::ProcessRep(const VEKRep& rep, Vis4QVRSerializer& serializer) {
    // Road and walk live for this one call, so no walk state carries over to the next rep.
    StreamerRepWalkRoad road(serializer);
    return RepWalk(serializer, road, m_NoBatch).ProcessRep(rep);
}
