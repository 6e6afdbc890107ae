/*
 * Connects the shared RepWalk to the template writer. ProcessRep builds a road around the context
 * and lets the walk call it for lights, materials and vertex layouts. The walk thus decides what
 * is written and when, and the road decides where it goes in the context's JSON root.
 */
#include <algorithm>

#include "host/json/VisJSONValue.h"
#include "host/system/VEKCheck.h"
#include "writer/RepWalk.h"
#include "writer/template/SerializerCtx.h"
#include "writer/template/VEKExportTo4QVR_Impl.h"

using namespace VEK4QVRStructs;

namespace {

// Forwards the walk's calls to one context. The context is held by reference and has to outlive
// the road, which lives for a single ProcessRep call.
class TemplateRepWalkRoad final : public RepWalkRoad {
public:
    explicit TemplateRepWalkRoad(SerializerCtx& context) : m_Context(context) {}

    bool WriteLight(const VEKRep& rep) override { return m_Context.ExportLight(&rep); }
    void WriteLightMap(const VEKRep& rep) override { m_Context.AddLightMapTexture(&rep); }

    int WriteMaterial(const VEKMaterialApplication& application, bool doubleSided) override {
        return m_Context.AddMaterialApplication(&application, doubleSided);
    }

    int WriteAttributeSet(const VEKGraphicAttributeSet& attributes, DrawingMode kind, float size) override {
        return m_Context.AddAttributeSetMaterial(attributes, kind, size);
    }

    VisJSONValue& GetVertexLayouts() override { return m_Context.GetRoot()["vertexLayouts"]; }

    void WriteVertexAttribute(const VertexAttribute& attribute, VisJSONValue& entry) override {
        entry["attribute"] = ToText(kAttributeKinds, attribute.m_Attribute);
        entry["format"] = ToText(kAttributeFormats, attribute.m_Format);
        entry["dimension"] = attribute.m_Dimension;
    }

    // This road looks at every stream first, so one large stream widens all the indices of its rep.
    std::size_t CountVerticesAhead(std::span<const std::unique_ptr<vDrawInformation>> infos) const override {
        // Streams of 100 and 70000 vertices give 70000, more than 16-bit indices can address.
        // Missing infos, assemblies and vertex streams are skipped, and with no stream at all the
        // result is 0.
        std::size_t largest = 0;
        for (const auto& info : infos) {
            if (!info) continue;
            for (const auto& assembly : info->m_Assemblies) {
                const vIDrawInfoStream* vertices = assembly ? assembly->GetVertexStream() : nullptr;
                if (vertices) largest = std::max(largest, vertices->GetCount());
            }
        }
        return largest;
    }

    void ReportSecondComponent(const std::string& attribute) const override {
        // The condition is a fixed false, so a call always counts as a failed check, with the
        // attribute's name in its text.
        CheckTrue(false, ("(presentAttribs & GetFlag(" + attribute + ")) == 0").c_str());
    }

private:
    SerializerCtx& m_Context;
};

}  // namespace

int VEKExportTo4QVR_Impl::ProcessRep(const VEKRep& rep, SerializerCtx& iCtx) {
    TemplateRepWalkRoad road(iCtx);
    return RepWalk(iCtx, road, m_NoBatch).ProcessRep(rep);
}
