#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/scene/VEKRep.h"

// Ends the program unless `succeeded`: work that failed must not pass for fast.
void Require(bool succeeded, const char* what);

struct Packed {
    std::unique_ptr<char[]> m_pData;
    unsigned m_Size = 0;
};

Packed ExportPacked(VEKRep& scene);

// The UTF-8 manifest, then the payloads: what a zip archive holds.
std::vector<std::string> ExportEntries(VEKRep& scene);

// A scene exported into the temporary directory, for as long as this lives.
class ExportedFile {
public:
    ExportedFile(VEKRep& scene, bool zip);
    ExportedFile(const ExportedFile&) = delete;
    ExportedFile& operator=(const ExportedFile&) = delete;
    ~ExportedFile();

    const char* GetPath() const { return m_Path.c_str(); }

private:
    std::string m_Path;
};
