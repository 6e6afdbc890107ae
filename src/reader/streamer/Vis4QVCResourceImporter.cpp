/*
 * Serves a packed container held in one memory buffer: SetBuffer must come first, then
 * LoadJSONRoot parses its manifest and PlaceBytes lets it fill in a binary.
 */
#include "reader/streamer/Vis4QVCResourceImporter.h"

#include "host/json/VisJSONValue.h"
#include "host/system/VEKCheck.h"

void Vis4QVCResourceImporter::SetBuffer(const char* buffer, std::uint64_t size) {
    m_Container = PackedContainer({buffer, size});
}

std::shared_ptr<VisJSONValue> Vis4QVCResourceImporter::LoadJSONRoot() {
    auto root = std::make_shared<VisJSONValue>();
    return CheckTrue(m_Container.ParseManifest(*root), "0") ? root : nullptr;
}

void Vis4QVCResourceImporter::PlaceBytes(VEK4QVRStructs::Binary& binary) {
    m_Container.Place(binary);
}
