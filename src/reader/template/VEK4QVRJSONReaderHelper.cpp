/*
 * Reads a document into m_4QVTemplate from one of three sources: entry arrays, a packed block of
 * bytes, or a parsed JSON root with its binaries. Each becomes a container, which supplies the
 * bytes once the context has read the binaries section.
 */
#include "reader/template/VEK4QVRJSONReaderHelper.h"

#include "reader/template/VEK4QVRJSONReaderContext.h"

bool VEK4QVRJSONReaderHelper::Read(const DocumentInput& input) {
    if (const auto* entries = std::get_if<EntryArrays>(&input)) return ReadDocument(EntryContainer(*entries));
    return ReadDocument(PackedContainer(std::get<std::span<const char>>(input)));
}

bool VEK4QVRJSONReaderHelper::Read(const VisJSONValue& root,
                                   const std::vector<VEK4QVRBinaryBuffer>& binaries) {
    EntryContainer container;
    for (const auto& binary : binaries) container.Add(binary.m_Name, binary.m_pData, binary.m_Size);
    ReadJSON(root, container);
    return true;
}

template <class Container>
bool VEK4QVRJSONReaderHelper::ReadDocument(Container container) {
    VisJSONValue root;
    // Only an unparsable manifest gives false; errors found in the sections do not change the
    // result.
    if (!container.ParseManifest(root)) return false;
    ReadJSON(root, container);
    return true;
}

template <class Container>
void VEK4QVRJSONReaderHelper::ReadJSON(const VisJSONValue& root, Container& container) {
    VEK4QVRJSONReaderContext(root, m_4QVTemplate).Read([&](std::vector<VEK4QVRStructs::Binary>& binaries) {
        for (VEK4QVRStructs::Binary& binary : binaries) container.Place(binary);
    });
}
