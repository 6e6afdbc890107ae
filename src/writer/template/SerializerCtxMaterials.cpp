/*
 * Writes materials into the JSON root and returns their index, or -1 on failure.
 * AddMaterialApplication splits applications into graphic materials and Vis models. Graphic
 * materials are looked up first and then sorted by type. The writing itself runs in the shared
 * MaterialWriter, which calls back into TemplateMaterialWriter for key names, value forms and
 * finishing touches.
 */
#include "conversion/VisMaterial4QVRSerializer.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/system/VEKCheck.h"
#include "writer/MaterialWriter.h"
#include "writer/template/SerializerCtx.h"

namespace {

// Stores every key straight in the JSON root.
class TemplateMaterialWriter final : public MaterialWriter {
public:
    explicit TemplateMaterialWriter(SerializerCtx& context) : MaterialWriter(context), m_Context(context) {}

private:
    void Set(VisJSONValue& owner, const MaterialKey& key, VisJSONValue value) override {
        // A null value leaves the key out. Otherwise the version picks the name: 2.3 uses
        // m_NameBefore3_0, while 3.0 and later use m_Name.
        if (!value.IsNULL()) owner[IsFrom3_0() ? key.m_Name : key.m_NameBefore3_0] = std::move(value);
    }

    bool HasTextureMappings() const override { return IsFrom3_0(); }

    void KeepHoldersWrap(VisJSONValue&, const MaterialKey&) override {
        ReportFailure("A texture's wrap is unknown, and the material's wrap is written");
    }

    void Convert(const VisMaterialApplication& application) override {
        VisMaterial4QVRSerializer(m_Context, m_Context.m_RootJson).StreamMappingInfo(&application);
    }

    // A transparency of 0.25 is written as an opacity of 0.75.
    VisJSONValue ToOpacity(float transparency) const override { return 1.0f - transparency; }
    VisJSONValue ToLineWidth(int pixels) const override { return pixels; }

    void FinishPhongEntry(VisJSONValue& entry) override { entry["visible"] = true; }

    // This road stores the alpha test as the threshold that it cuts at.
    void FinishPhysicalEntry(VisJSONValue& entry) override {
        constexpr float kAlphaThreshold = 0.5f;
        // The read goes through a const view, so that it does not add a missing key. True becomes
        // 0.5; false stays as it is.
        if (std::as_const(entry)["alphaTest"].AsBool()) entry["alphaTest"] = kAlphaThreshold;
    }

    bool IsFrom3_0() const { return m_Context.GetFormatVersion() >= 3.0f; }

    // Only a reference, so a writer must not outlive its context. The methods below build one per
    // call.
    SerializerCtx& m_Context;
};

}  // namespace

int SerializerCtx::AddMaterialApplication(const VEKMaterialApplication* application, bool doubleSided) {
    return DispatchMaterialApplication(
        application,
        [&](const VEKGraphicMaterial* material) { return AddGraphicMaterial(material, doubleSided); },
        [&](const VisMaterialApplication* model) { return AddVisMaterial(model, doubleSided); });
}

int SerializerCtx::AddVisMaterial(const VisMaterialApplication* application, bool doubleSided) {
    if (!CheckPointer(application, "vMat")) return -1;
    const VEKGraphicMaterial* material = application->GetGraphicMaterial();
    // The result is not used: a graphic material of another type is reported and the model is
    // still written. A model without a graphic material passes.
    CheckTrue(!material || material->GetMatType() == OmbraMaterial,
              "vMat->GetGraphicMaterial()->GetMatType() == OmbraMaterial");
    return TemplateMaterialWriter(*this).WriteModelMaterial(*application, doubleSided);
}

int SerializerCtx::AddGraphicMaterial(const VEKGraphicMaterial* material, bool doubleSided) {
    if (!CheckPointer(material, "iMat")) return -1;
    // The side is part of the lookup, so one material can have an entry for each side setting.
    if (const int known = m_4QVRTemplate.FindMaterial(material, doubleSided); known >= 0) return known;

    const VEKMaterialType type = material->GetMatType();
    // Unlike in AddVisMaterial, a failed check ends the call here.
    if (!CheckTrue(type != OmbraMaterial, "matType != OmbraMaterial")) return -1;
    if (type == ePhysicalMaterial) return AddPhysicalMaterial(material, doubleSided);
    TemplateMaterialWriter writer(*this);
    return type == eClassicMaterial ? writer.WritePhong(*material, doubleSided)
                                    : writer.WriteOtherMaterial(*material, doubleSided);
}

int SerializerCtx::AddPhysicalMaterial(const VEKGraphicMaterial* material, bool doubleSided) {
    if (!CheckPointer(material, "iMat")) return -1;
    // The type value does not prove the class. If the object is no holder, the cast gives null,
    // which is reported and returned as -1.
    const auto* holder = dynamic_cast<const VEKPhysicalMaterialHolder*>(material);
    if (!CheckPointer(holder, "pMat")) return -1;
    return TemplateMaterialWriter(*this).WritePhysical(*holder, doubleSided);
}

int SerializerCtx::AddAttributeSetMaterial(const VEKGraphicAttributeSet& attributes,
                                           VEK4QVRStructs::DrawingMode kind, float size) {
    return TemplateMaterialWriter(*this).WriteAttributeSet(attributes, kind, size);
}

int SerializerCtx::AddLightMapTexture(const VEKRep* rep) {
    // Having no rep is no error here, so -1 comes back without a report.
    return rep ? TemplateMaterialWriter(*this).WriteLightMap(*rep) : -1;
}
