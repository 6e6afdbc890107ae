/*
 * Feeds the base importer from one borrowed buffer, which must outlive it; SetFiles keeps its base
 * behaviour.
 */
#pragma once

#include "reader/Container.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

// The importer of a packed buffer.
class Vis4QVCResourceImporter final : public Vis4QVRResourceImporter {
public:
    void SetBuffer(const char* buffer, std::uint64_t size) override;
    std::shared_ptr<VisJSONValue> LoadJSONRoot() override;

private:
    // Call order matters: each call serves the next binary.
    void PlaceBytes(VEK4QVRStructs::Binary& binary) override;

    PackedContainer m_Container;
};
