/*
 * Turns a handwritten document into one packed string, a list of entries, or a zip archive that
 * the external program makes from those entries.
 */
#include "support/Document.h"

#include <cstdlib>
#include <stdexcept>

#include "support/TempDir.h"

std::string Document::Packed() const {
    // The text starts with its length in bytes, at two bytes for each character: 9 characters give
    // 18.
    std::string packed = BytesOf<std::uint32_t>({static_cast<std::uint32_t>(2 * m_Manifest.size())});
    // Fills up to a multiple of four. After 4 + 18 = 22 bytes it adds two zeros; the outer modulo
    // adds none when the size already fits.
    const auto pad = [&packed] { packed.append((4 - packed.size() % 4) % 4, '\0'); };
    // Adding a zero byte gives UTF-16 only for ASCII, so the manifest must keep to that.
    for (const char character : m_Manifest) packed += {character, '\0'};
    pad();
    for (const Payload& payload : m_Payloads) {
        packed += payload.m_Bytes;
        pad();
    }
    return packed;
}

std::vector<Document::Payload> Document::Entries() const {
    std::vector<Payload> entries{{"manifest.json", m_Manifest}};
    entries.insert(entries.end(), m_Payloads.begin(), m_Payloads.end());
    return entries;
}

void Document::WriteZip(const std::string& path, const std::string& options) const {
    const TempDir directory;
    std::string command = "cd '" + directory.Path() + "' && zip -q " + options + " .archive.zip";
    for (const Payload& entry : Entries()) {
        WriteFile(directory / entry.m_Uri, entry.m_Bytes);
        command += " '" + entry.m_Uri + "'";
    }
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    WriteFile(path, ReadFile(directory / ".archive.zip"));
}
