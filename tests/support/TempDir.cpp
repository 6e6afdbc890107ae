/*
 * Creates and removes the temporary directories of the tests, and reads and writes whole files as
 * bytes.
 */
#include "support/TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

TempDir::TempDir() : m_Path((std::filesystem::temp_directory_path() / "vis4qvr-test-XXXXXX").string()) {
    // mkdtemp replaces the six X in place, so the path must end with them.
    if (!mkdtemp(m_Path.data())) throw std::runtime_error("cannot create " + m_Path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    // This overload reports errors through its argument, as a destructor must not throw.
    std::filesystem::remove_all(m_Path, ignored);
}

std::vector<std::string> TempDir::List() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_Path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return std::move(bytes).str();
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // The flush brings out write errors while the stream can still be tested; the destructor would
    // swallow them.
    if (!(std::ofstream(path, std::ios::binary) << bytes << std::flush)) {
        throw std::runtime_error("cannot write " + path);
    }
}
