/*
 * Exports a scene in the forms the benchmarks need: a packed block in memory, a list of separate
 * entries, or a temporary file. Every export passes through Require, so a failure ends the program
 * before a caller sees a result.
 */
#include "Documents.h"

#include <cstdlib>
#include <iostream>

#include "VEKExportTo4QVR.h"
#include "host/system/VEKFile.h"
#include "host/system/VEKSystem.h"

void Require(bool succeeded, const char* what) {
    if (succeeded) return;
    std::cerr << "Failed: " << what << '\n';
    std::exit(EXIT_FAILURE);
}

Packed ExportPacked(VEKRep& scene) {
    char* data = nullptr;
    unsigned size = 0;
    Require(Succeeded(VEKExportTo4QVR().Export(scene, nullptr, {}, data, size)), "packed Export");
    return {std::unique_ptr<char[]>(data), size};
}

std::vector<std::string> ExportEntries(VEKRep& scene) {
    char* text = nullptr;
    VEKExportTo4QVR::BinaryBuffer* buffers = nullptr;
    unsigned count = 0;
    Require(Succeeded(VEKExportTo4QVR().Export(scene, {}, text, buffers, count)), "Export to entries");

    std::vector<std::string> entries{text};
    for (unsigned i = 0; i < count; ++i) {
        entries.emplace_back(buffers[i].m_pData, buffers[i].m_Size);
        // The payloads are released with free, while the text and the array of buffers need
        // delete[].
        std::free(buffers[i].m_pData);
    }
    delete[] text;
    delete[] buffers;
    return entries;
}

// The file name varies only by process, so keep one object alive at a time: two would share a path
// that either destructor deletes.
ExportedFile::ExportedFile(VEKRep& scene, bool zip)
    : m_Path(VEKGetTempDirectory() + "/bench-" + std::to_string(VEKGetProcessId()) + ".4qvr") {
    VEK4QVRExportSettings settings;
    settings.m_ZipOutput = zip;
    Require(Succeeded(VEKExportTo4QVR().Export(m_Path, scene, settings)), "Export to a file");
}

ExportedFile::~ExportedFile() {
    VEKDeleteFile(m_Path);
}
