#pragma once

#include <memory>

#include "conversion/MaterialConverter.h"
#include "format/VEK4QVREnums.h"

// Base of the template-based family of converters, which work on the JSON root directly.
class l_VisMaterial4QVRSerializer : public virtual MaterialConverter {
public:
    // Null for a kind that has no converter. Only export needs `destinationRoot`, which is borrowed.
    static std::unique_ptr<l_VisMaterial4QVRSerializer> Create(VEK4QVRStructs::MaterialKind kind,
                                                               VisJSONValue* destinationRoot);

private:
    const VisJSONValue& GetTextures(const VisJSONValue& root) const override { return root["textures"]; }
    VisJSONValue& GetTexturesMutable() override { return (*m_pDestRootJson)["textures"]; }
    VisJSONValue& GetExtensionsUsedMutable() override { return (*m_pDestRootJson)["extensionsUsed"]; }
};
