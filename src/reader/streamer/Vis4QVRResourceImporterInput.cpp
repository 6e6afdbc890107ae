/*
 * Chooses the importer for the kind of input and fills its list of binaries from the JSON root.
 */
#include "format/keys/Vis4QVRStreamer.h"
#include "host/system/VEKCheck.h"
#include "reader/streamer/Vis4QVCResourceImporter.h"
#include "reader/streamer/Vis4QVResourceImporter.h"

std::shared_ptr<Vis4QVRResourceImporter> Vis4QVRResourceImporter::Create(bool fromEntries) {
    if (fromEntries) return std::make_shared<Vis4QVResourceImporter>();
    return std::make_shared<Vis4QVCResourceImporter>();
}

bool Vis4QVRResourceImporter::LoadBinaries(const VisJSONValue* root, Vis4QVRStreamer* streamer) {
    const VisJSONValue& binaries = streamer->GetBinaries(*root);
    if (!binaries || !CheckTrue(binaries.IsArray(), "binaries.IsArray()")) return false;

    for (const VisJSONValue& entry : binaries.Elements()) {
        VEK4QVRStructs::Binary binary;
        // An external binary gets an empty slot, so that position k in the list still matches
        // entry k in the JSON.
        if (!IsExternalBinary(entry)) {
            std::uint64_t size = 0;
            // The uri and the size must be set before PlaceBytes sees the binary; one unreadable
            // entry ends the loading with false.
            if (!streamer->GetBinaryUri(entry, binary.m_Uri) || !streamer->GetBinaryByteLength(entry, size))
                return false;
            binary.m_Size = static_cast<std::int64_t>(size);
            PlaceBytes(binary);
        }
        m_Binaries.push_back(std::move(binary));
    }
    return true;
}
