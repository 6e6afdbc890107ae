#include "reader/Container.h"

#include <algorithm>
#include <cstring>

#include "format/ContainerLayout.h"
#include "host/json/VisJSONReader.h"
#include "host/system/VEKUnicodeString.h"
#include "host/system/VEKUtf8.h"

namespace {

// A negative size, as an unsigned one, asks for all there is.
std::span<const char> UpTo(std::uint64_t size, std::span<const char> bytes) {
    return bytes.first(std::min<std::uint64_t>(size, bytes.size()));
}

// The text of 16-bit units is their bytes without the zeros.
std::string Narrow(std::span<const char> units) {
    // Nearly always each high byte is zero and no low byte is, and this loop is one that compilers vectorise.
    std::string text(units.size() / 2, '\0');
    char* const characters = text.data();
    const char* const bytes = units.data();
    char highBytes = 0;
    for (std::size_t i = 0, count = text.size(); i < count; ++i) {
        characters[i] = bytes[2 * i];
        highBytes |= bytes[2 * i + 1];
    }
    if (highBytes == 0 && units.size() % 2 == 0 && text.find('\0') == std::string::npos) return text;

    text.assign(units.begin(), units.end());
    std::erase(text, '\0');
    return text;
}

}  // namespace

EntryContainer::EntryContainer(const EntryArrays& entries) {
    if (!entries.m_pEntryNames || !entries.m_pEntryDatas || !entries.m_pEntrySizes) return;
    for (std::uint32_t i = 0; i < entries.m_EntryCount; ++i)
        Add(entries.m_pEntryNames[i], entries.m_pEntryDatas[i], entries.m_pEntrySizes[i]);
}

void EntryContainer::Add(const VEKUnicodeString& name, const char* data, std::uint64_t size) {
    // The parser has made the uris valid UTF-8, so the names must get the same treatment to match.
    m_Entries.try_emplace(ToValidUtf8(name.Utf8()), data, data ? size : 0);
}

bool EntryContainer::HasManifest() const {
    return m_Entries.contains(kManifestName);
}

bool EntryContainer::ParseManifest(VisJSONValue& root) const {
    const auto entry = m_Entries.find(kManifestName);
    return entry != m_Entries.end() &&
           VisJSONReader::Parse({entry->second.data(), entry->second.size()}, root);
}

std::optional<std::uint64_t> EntryContainer::Place(VEK4QVRStructs::Binary& binary) const {
    const auto entry = m_Entries.find(binary.m_Uri);
    if (entry == m_Entries.end()) return std::nullopt;
    binary.Borrow(UpTo(binary.m_Size, entry->second));
    return entry->second.size();
}

PackedContainer::PackedContainer(std::span<const char> buffer) : m_Rest(buffer) {
    std::uint32_t length = 0;
    if (m_Rest.size() < sizeof length) return;
    std::memcpy(&length, Take(sizeof length).data(), sizeof length);
    if (length <= m_Rest.size()) m_Units = Take(length);
}

bool PackedContainer::ParseManifest(VisJSONValue& root) const {
    return VisJSONReader::Parse(Narrow(m_Units), root);
}

void PackedContainer::Place(VEK4QVRStructs::Binary& binary) {
    binary.Borrow(Take(binary.m_Size));
}

std::span<const char> PackedContainer::Take(std::uint64_t size) {
    const std::span<const char> taken = UpTo(size, m_Rest);
    m_Rest = m_Rest.subspan(UpTo(PaddedSize(taken.size()), m_Rest).size());
    return taken;
}

bool IsExternalBinary(const VisJSONValue& entry) {
    return !entry["uri"] && !entry["extUri"].IsNULL();
}
