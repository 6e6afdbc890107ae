#pragma once

#include "reader/Container.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

// The importer of named entries, such as those of a zip archive.
class Vis4QVResourceImporter final : public Vis4QVRResourceImporter {
public:
    void SetFiles(const VEKUnicodeString* names, const char* const* datas, const std::uint64_t* sizes,
                  std::uint32_t count) override;
    std::shared_ptr<VisJSONValue> LoadJSONRoot() override;

private:
    void PlaceBytes(VEK4QVRStructs::Binary& binary) override;

    EntryContainer m_Container;
};
