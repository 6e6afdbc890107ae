#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "host/system/VEKStatus.h"
#include "host/system/VEKUnicodeString.h"

// The two containers of a document. Both store its text without the last character, the JSON writer's line
// feed, unless that character is the closing brace.

struct Payload {
    std::span<const char> m_Bytes;
    std::string_view m_Name;
};

struct PackedBuffer {
    std::unique_ptr<char[]> m_pData;
    unsigned m_Size = 0;
};

// The byte length of the text in 32 bits, the text with each byte widened to 16 bits, then the payloads; each
// piece is padded with zeros to a multiple of 4. An empty text, or a size beyond 32 bits, gives no data.
PackedBuffer PackSingleBuffer(std::string_view text, std::span<const Payload> payloads);

VEKStatus WritePackedFile(const VEKUnicodeString& path, std::string_view text,
                          std::span<const Payload> payloads);

// An archive of "manifest.json" and an entry per payload. Without a text to store, or with a payload whose
// name is no plain file name, it fails before `path` is touched.
VEKStatus WriteZip(const VEKUnicodeString& path, std::string_view text, std::span<const Payload> payloads);
