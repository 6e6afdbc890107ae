#pragma once

#include <memory>
#include <vector>

#include "conversion/MaterialExportContext.h"
#include "format/ImageTextureSource.h"
#include "format/VEK4QVREnums.h"
#include "host/material/VisMaterialSerializer.h"

class MaterialConverter;

// Plugs the host's material streaming into a 4QVR document. An object converts one material, in one
// direction. The two derived classes say where the document is and which family of converters serves it.
class MaterialFacade : public VisMaterialSerializer {
public:
    ~MaterialFacade() override;

    // Export. Appends one entry to "materials", with its textures and images. An application that is not
    // of the host's material model, or whose model has no converter, appends nothing.
    void StreamMappingInfo(const VisMaterialApplication* application) override;

    // Import. Gives the application the material of the entry and, if it is textured, its mapping.
    // On failure the application stays as it was.
    void UnStreamApplication(VisMaterialApplication* application, VEK4QVRStructs::MaterialKind kind);

    void WriteJSON(VisJSONValue& document) override;
    void ReadJSON(VisJSONValue& document) override;
    int AddTexture(const IVisTexturePtr& texture) override;
    IVisTexturePtr GetTexture(int index) override;
    int AddResource() override;
    IVisTexturePtr GetResource() override;
    VEKUnicodeString GetModelName(const VisMaterialModelVersion::TypeDesc& typeDesc) const override;
    VisMaterialModelVersion::TypeDesc GetModelTypeDesc(const VEKUnicodeString& name) const override;
    int GetWrapMode(std::string_view name) const override;
    std::string GetWrapModeName(int mode) const override;
    bool QueryFlag() const override { return false; }

protected:
    MaterialFacade();

    // Null for a kind that has no converter.
    virtual std::unique_ptr<MaterialConverter> CreateConverter(VEK4QVRStructs::MaterialKind kind) const = 0;

    // The "materials" of the document being written. Null, with a report, when the facade has none.
    virtual VisJSONValue* GetMaterialsMutable() const = 0;

    // Reports the first thing, beside the entry, that an import needs and the facade was not given.
    virtual bool CheckImportSources() const = 0;

    virtual VisMaterialModelVersion::TypeDesc GetUnknownModelTypeDesc(const VEKUnicodeString& name) const = 0;

    // All borrowed.
    MaterialExportContext* m_pCtx = nullptr;
    const VisJSONValue* m_pRoot4QVR = nullptr;
    const VisJSONValue* m_pMat4QVR = nullptr;
    ImageTextureSource* m_pResourceLoader = nullptr;
    const VEKUnicodeString* m_pSecondSetName = nullptr;  // Import. Null for the converters' own.

private:
    std::unique_ptr<MaterialConverter> m_pLetter;
    std::vector<IVisTexturePtr> m_TextureList;
    VisJSONValue m_MappingInfo;
    VEK4QVRStructs::MaterialKind m_MaterialKind{};
    bool m_FirstJSONSeen = false;
    bool m_TextureRequested = false;
};
