#pragma once

#include <functional>
#include <map>
#include <string>

#include "format/VEK4QVREnums.h"
#include "host/json/VisJSONValue.h"
#include "host/material/VEKPhysicalMaterialCB.h"

class DocumentWriter;
class VEKGraphicAttributeSet;
class VEKGraphicMaterial;
class VEKMaterialApplication;
class VEKPhysicalMaterialHolder;
class VEKRep;
class Vis4QVRStreamer;
class VisMaterialApplication;

// A key of a material or texture entry, as each road reaches it.
struct MaterialKey {
    const char* m_Name;
    bool (Vis4QVRStreamer::*m_Setter)(VisJSONValue& owner, VisJSONValue value) const;
    const char* m_NameBefore3_0 = m_Name;
};

// Sends a material application to the road's step for its kind: a host material model goes through
// conversion, any other material is written as it stands. Gives what the step gives, or -1.
int DispatchMaterialApplication(const VEKMaterialApplication* application,
                                const std::function<int(const VEKGraphicMaterial*)>& writeGraphic,
                                const std::function<int(const VisMaterialApplication*)>& writeModel);

// Reports an application's light map, which the materials of a partial document have no place for.
void ReportLightMapLeftOut(const VEKMaterialApplication& application);

// Writes the entries of "materials" and their "textures", on either road. Each operation gives the position
// of the material's entry, or -1. A material is written once for each sidedness.
class MaterialWriter {
public:
    int WritePhong(const VEKGraphicMaterial& material, bool doubleSided);
    int WritePhysical(const VEKPhysicalMaterialHolder& holder, bool doubleSided);

    // An entry that says no more than which sides are shown.
    int WriteOtherMaterial(const VEKGraphicMaterial& material, bool doubleSided);

    // Through material conversion. A model without a converter has no entry.
    int WriteModelMaterial(const VisMaterialApplication& application, bool doubleSided);

    // `size` is that of points.
    int WriteAttributeSet(const VEKGraphicAttributeSet& attributes, VEK4QVRStructs::DrawingMode kind,
                          float size);

    // Makes the light map that holds for `rep` that of the walk. Gives the texture entry written, or -1.
    int WriteLightMap(const VEKRep& rep);

protected:
    explicit MaterialWriter(DocumentWriter& document) : m_Document(document) {}
    ~MaterialWriter() = default;

    // Stores a member. The null value, which stands for a code without a text, is not stored.
    virtual void Set(VisJSONValue& owner, const MaterialKey& key, VisJSONValue value) = 0;
    virtual bool HasTextureMappings() const = 0;

    // Leaves the member of a wrap that the host does not have as it is, and reports it.
    virtual void KeepHoldersWrap(VisJSONValue& texture, const MaterialKey& key) = 0;

    // Appends at most one entry.
    virtual void Convert(const VisMaterialApplication& application) = 0;

    // The roads store these two with different JSON types.
    virtual VisJSONValue ToOpacity(float transparency) const = 0;
    virtual VisJSONValue ToLineWidth(int pixels) const = 0;

    virtual void FinishPhongEntry(VisJSONValue&) {}
    virtual void FinishPhysicalEntry(VisJSONValue&) {}

private:
    using TextureHandler = VEKPhysicalMaterialWriteCB::TextureHandler;

    template <class Write>
    int WriteOnce(const VEKGraphicMaterial& material, bool doubleSided, Write write);

    VisJSONValue StartEntry(VEK4QVRStructs::MaterialKind kind, bool doubleSided);
    int Append(const char* section, VisJSONValue entry);
    void WriteSampler(const VEKGraphicMaterial& material, VisJSONValue& texture);
    void WritePhongTexture(const VEKGraphicMaterial& material, VisJSONValue& entry);
    void WritePhysicalTexture(const VEKPhysicalMaterialHolder& holder, const TextureHandler& handler);
    void WritePhysicalWrap(VisJSONValue& texture, const MaterialKey& key, VEKSamplerWrap wrap);
    Ref<VEKPixelImage> LoadImageOnce(const std::string& path);
    VisJSONValue MakeMapping(const VEKPhysicalMaterialHolder& holder, const TextureHandler& handler);

    DocumentWriter& m_Document;
    std::map<std::string, Ref<VEKPixelImage>> m_LoadedImages;  // By path. Null for a failure.
};
