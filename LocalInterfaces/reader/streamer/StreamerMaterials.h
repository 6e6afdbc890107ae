#pragma once

#include <cstdint>
#include <optional>

#include "format/PooledMap.h"
#include "format/VEK4QVREnums.h"
#include "host/material/VEKMaterialApplication.h"
#include "reader/BasicAppearance.h"

class Vis4QVRResourceImporter;
class Vis4QVRStreamer;
class VisJSONValue;

// A document as the streamer-based builders see it.
struct StreamerDocument {
    const VisJSONValue& m_Root;
    const Vis4QVRStreamer& m_Keys;
    Vis4QVRResourceImporter& m_Resources;
};

// Nothing when the entry's type cannot be read. Any entry with "extensions" is of the earlier
// physically based model.
std::optional<VEK4QVRStructs::MaterialKind> ReadMaterialKind(const Vis4QVRStreamer& keys,
                                                             const VisJSONValue& material);

// The colour, opacity and line width of an entry of that kind. The rest is the caller's to fill.
BasicAppearance ReadColorAndWidth(const Vis4QVRStreamer& keys, const VisJSONValue& material,
                                  std::optional<VEK4QVRStructs::MaterialKind> kind);

// Makes the application of each entry of "materials" once. Nodes and drawing groups have a cache each.
class StreamerMaterialCache {
public:
    // The expression under which an "envMap" beside a "diffuseMap" is reported.
    explicit StreamerMaterialCache(const char* bothMapsReport) : m_BothMapsReport(bothMapsReport) {}

    // Borrowed. Null, with a report, for an entry that gives no application.
    const VEKMaterialApplication* GetMaterial(const StreamerDocument& document, std::int32_t index);

private:
    Ref<VEKMaterialApplication> CreateMaterial(const StreamerDocument& document,
                                               const VisJSONValue& material) const;
    Ref<VEKMaterialApplication> CreatePhongMaterial(const StreamerDocument& document,
                                                    const VisJSONValue& material) const;

    const char* m_BothMapsReport;
    PooledHashMap<std::int32_t, Ref<VEKMaterialApplication>> m_Applications;  // Null for a failure.
};
