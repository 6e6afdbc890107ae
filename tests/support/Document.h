#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// The bytes of some values, as a payload holds them: BytesOf<float>({0, 0, 1}).
template <class T>
std::string BytesOf(const std::vector<T>& values) {
    std::string bytes(values.size() * sizeof(T), '\0');
    if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

// A document written by hand. It makes its containers itself, so that it shares no mistake with the writer.
struct Document {
    struct Payload {
        std::string m_Uri;
        std::string m_Bytes;
    };

    // The payloads follow the text in the order given here.
    std::string Packed() const;

    // "manifest.json" and the payloads.
    std::vector<Payload> Entries() const;

    // Runs the zip program, with options such as "-0" for stored entries.
    void WriteZip(const std::string& path, const std::string& options = "") const;

    std::string m_Manifest;
    std::vector<Payload> m_Payloads = {};
};
