#pragma once

#include <memory>

#include "conversion/MaterialConverter.h"
#include "format/VEK4QVREnums.h"

class Vis4QVRStreamer;

// Base of the streamer-based family of converters, which reach the document's sections through a streamer.
class l_VisMaterialSerializer4QVR : public virtual MaterialConverter {
public:
    // Null for a kind that has no converter. The streamer is borrowed.
    static std::unique_ptr<l_VisMaterialSerializer4QVR> Create(VEK4QVRStructs::MaterialKind kind,
                                                               Vis4QVRStreamer* streamer);

private:
    const VisJSONValue& GetTextures(const VisJSONValue& root) const override;
    VisJSONValue& GetTexturesMutable() override;
    VisJSONValue& GetExtensionsUsedMutable() override;

    Vis4QVRStreamer* m_pStreamer = nullptr;
};
