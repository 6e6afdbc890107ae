#pragma once

#include "conversion/MaterialFacade.h"

class Vis4QVRStreamer;

// Material conversion for the streamer-based reader and writer. It borrows all it is given.
class VisMaterialSerializer4QVR final : public MaterialFacade {
public:
    // For StreamMappingInfo(), after SetStreamer() and SetSerializer().
    VisMaterialSerializer4QVR() = default;

    // For UnStreamApplication(), after SetStreamer(), SetRoot() and SetResourceLoader(). Of a wrapped
    // material, `entry` is the "EXT_Material_PBR" object.
    explicit VisMaterialSerializer4QVR(const VisJSONValue& entry);

    // Each reports a null argument and stores it all the same.
    void SetStreamer(Vis4QVRStreamer* streamer);
    void SetSerializer(MaterialExportContext* serializer);
    void SetRoot(const VisJSONValue* root);
    void SetResourceLoader(ImageTextureSource* resourceLoader);

private:
    std::unique_ptr<MaterialConverter> CreateConverter(VEK4QVRStructs::MaterialKind kind) const override;
    VisJSONValue* GetMaterialsMutable() const override;
    bool CheckImportSources() const override;
    VisMaterialModelVersion::TypeDesc GetUnknownModelTypeDesc(const VEKUnicodeString& name) const override;

    Vis4QVRStreamer* m_pStreamer = nullptr;
};
