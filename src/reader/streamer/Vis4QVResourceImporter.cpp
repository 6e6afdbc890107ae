/*
 * Keeps the entries of a scene in a container, parses the manifest among them into the JSON root
 * and places entry bytes in binaries. SetFiles has to run first, since the other methods work on
 * that container.
 */
#include "reader/streamer/Vis4QVResourceImporter.h"

#include "host/json/VisJSONValue.h"
#include "host/system/VEKCheck.h"

void Vis4QVResourceImporter::SetFiles(const VEKUnicodeString* names, const char* const* datas,
                                      const std::uint64_t* sizes, std::uint32_t count) {
    m_Container = EntryContainer({names, datas, sizes, count});
}

std::shared_ptr<VisJSONValue> Vis4QVResourceImporter::LoadJSONRoot() {
    if (!CheckTrue(m_Container.HasManifest(), "-1 != jsonIndex")) return nullptr;
    auto root = std::make_shared<VisJSONValue>();
    return CheckTrue(m_Container.ParseManifest(*root), "0") ? root : nullptr;
}

void Vis4QVResourceImporter::PlaceBytes(VEK4QVRStructs::Binary& binary) {
    if (const std::optional<std::uint64_t> entrySize = m_Container.Place(binary)) {
        // A size mismatch is only reported. std::cmp_equal compares by value even if the
        // signedness differs.
        CheckTrue(std::cmp_equal(binary.m_Size, *entrySize), "bin.m_Size == m_pFilesSize[j]");
    }
}
