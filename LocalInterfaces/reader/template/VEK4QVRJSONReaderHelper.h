#pragma once

#include <vector>

#include "VEK4QVRBinaryBuffer.h"
#include "format/VEK4QVRTemplate.h"
#include "reader/Container.h"

// The first stage of the template-based reader: from a container to the in-memory document. Serves one read.
// The document borrows its payloads from the input, which must outlive it.
class VEK4QVRJSONReaderHelper {
public:
    // Only a missing or malformed manifest is a failure; faults within it are not.
    bool Read(const DocumentInput& input);
    bool Read(const VisJSONValue& root, const std::vector<VEK4QVRBinaryBuffer>& binaries);

    VEK4QVRTemplate m_4QVTemplate;

private:
    template <class Container>
    bool ReadDocument(Container container);
    template <class Container>
    void ReadJSON(const VisJSONValue& root, Container& container);
};
