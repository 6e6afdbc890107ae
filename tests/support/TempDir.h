#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A directory of the test's own, removed with all it holds.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& Path() const { return m_Path; }
    std::string operator/(std::string_view name) const { return m_Path + "/" + std::string(name); }

    // The names in the directory, sorted.
    std::vector<std::string> List() const;

private:
    std::string m_Path;
};

// Empty when the file cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view bytes);
