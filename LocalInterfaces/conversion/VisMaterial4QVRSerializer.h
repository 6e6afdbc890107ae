#pragma once

#include "conversion/MaterialFacade.h"

// Material conversion for the template-based reader and writer. It borrows all it is given.
class VisMaterial4QVRSerializer final : public MaterialFacade {
public:
    // For UnStreamApplication(). Of a wrapped material, `entry` is the "EXT_Material_PBR" object.
    // `secondSetName` names the meshes' second texture coordinate set.
    VisMaterial4QVRSerializer(const VisJSONValue& root, const VisJSONValue& entry, ImageTextureSource& images,
                              const VEKUnicodeString& secondSetName);

    // For StreamMappingInfo(), which writes into `root`.
    VisMaterial4QVRSerializer(MaterialExportContext& context, VisJSONValue& root);

private:
    std::unique_ptr<MaterialConverter> CreateConverter(VEK4QVRStructs::MaterialKind kind) const override;
    VisJSONValue* GetMaterialsMutable() const override;
    bool CheckImportSources() const override { return true; }
    VisMaterialModelVersion::TypeDesc GetUnknownModelTypeDesc(const VEKUnicodeString& name) const override;

    VisJSONValue* m_pDestinationRoot = nullptr;
};
