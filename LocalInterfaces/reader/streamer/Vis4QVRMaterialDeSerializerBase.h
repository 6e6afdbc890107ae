#pragma once

#include "format/VEK4QVREnums.h"
#include "host/material/VEKMaterialApplication.h"

class Vis4QVRResourceImporter;
class Vis4QVRStreamer;
class VisJSONValue;

// Turns one entry of "materials" into a host material. Each derived class takes one kind of entry; the
// operation for the other kind reports and gives null.
class Vis4QVRMaterialDeSerializerBase {
public:
    Vis4QVRMaterialDeSerializerBase(Vis4QVRStreamer& streamer, const VisJSONValue& root,
                                    Vis4QVRResourceImporter& importer)
        : m_Streamer(streamer), m_Root(root), m_Importer(importer) {}
    virtual ~Vis4QVRMaterialDeSerializerBase() = default;

    virtual Ref<VEKMaterialApplication> DeserializeVisMaterial(const VisJSONValue& material,
                                                               VEK4QVRStructs::MaterialKind kind);
    virtual Ref<VEKMaterialApplication> DeserializeGraphicMaterial(const VisJSONValue& material);

protected:
    Vis4QVRStreamer& m_Streamer;
    const VisJSONValue& m_Root;
    Vis4QVRResourceImporter& m_Importer;
};
