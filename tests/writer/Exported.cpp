/*
 * Turns what the exporter produces, a packed buffer, a set of memory buffers or a zip archive,
 * into an Exported whose JSON and payloads a test can inspect. ExportScene runs the writer and
 * hands a successful result to Unpack, while Adopt and Unzip fill the same structure from the
 * other two forms. BytesOf then follows an entry through "binaries" to its payload.
 */
#include "writer/Exported.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "host/system/VEKSysZipFile.h"

std::string Exported::BytesOf(const VisJSONValue& entry) const {
    // An unknown "uri" throws from at(); a range that runs past the payload is cut short by
    // substr, which the length check reports.
    const std::string& payload = m_Payloads.at(m_Json["binaries"][entry["binary"].AsInt()]["uri"].AsString());
    const auto length = static_cast<std::size_t>(entry["byteLength"].AsLongLong());
    std::string bytes = payload.substr(static_cast<std::size_t>(entry["byteOffset"].AsLongLong()), length);
    EXPECT_EQ(bytes.size(), length) << "The range ends outside its binary";
    return bytes;
}

VEK4QVRExportSettings SettingsOfVersion(float version) {
    VEK4QVRExportSettings settings;
    settings.m_Version = version;
    return settings;
}

Exported ExportScene(VEKRep& rep, const VEK4QVRExportSettings& settings, VEKSupport* support) {
    VEKExportTo4QVR writer;
    return ExportScene(writer, rep, settings, support);
}

Exported ExportScene(VEKExportTo4QVR& writer, VEKRep& rep, const VEK4QVRExportSettings& settings,
                     VEKSupport* support) {
    char* packed = nullptr;
    unsigned size = 0;
    const VEKStatus status = writer.Export(rep, support, settings, packed, size);
    // Owns the array whatever the status says; Unpack copies the bytes it keeps, so they outlive
    // it.
    const std::unique_ptr<char[]> owner(packed);
    return Succeeded(status) ? Unpack({packed, size}) : Exported{status, {}, {}};
}

Exported Adopt(VEKStatus status, const VEKUnicodeString& text,
               std::vector<VEKExportTo4QVR::BinaryBuffer>& binaries) {
    Exported exported{status, text.IsNull() ? VisJSONValue() : ParseJson(text.Utf8()), {}};
    for (const auto& binary : binaries) {
        exported.m_Payloads[binary.m_Name.Utf8()].assign(binary.m_pData, binary.m_Size);
        std::free(binary.m_pData);
    }
    binaries.clear();
    return exported;
}

Exported Unpack(std::string_view packed) {
    const auto take = [&packed](std::size_t size) {
        const std::string_view piece = packed.substr(0, size);
        // Pieces are padded to four bytes: one of 5 bytes moves the view on by 8. Substr throws if
        // the padding itself is absent.
        packed = packed.substr((size + 3) / 4 * 4);
        return piece;
    };
    std::uint32_t length = 0;
    take(sizeof length).copy(reinterpret_cast<char*>(&length), sizeof length);
    const std::string_view units = take(length);
    std::string text;
    // Keeps the first byte of each two-byte unit, which suits ASCII text in little-endian order
    // only.
    for (std::size_t i = 0; i < units.size(); i += 2) text += units[i];

    Exported exported{kStatusOk, ParseJson(text), {}};
    for (const VisJSONValue& binary : exported["binaries"].Elements()) {
        // An entry without a "uri" takes no bytes, so the next payload is still read from the
        // right place.
        if (!binary["uri"]) continue;
        exported.m_Payloads[binary["uri"].AsString()] =
            take(static_cast<std::size_t>(binary["byteLength"].AsLongLong()));
    }
    EXPECT_EQ(packed.size(), 0u) << "Bytes follow the last payload";
    return exported;
}

Exported Unzip(const std::string& path) {
    VEKSysZipFile archive;
    Exported exported{archive.OpenZip(path, VEKSysZipFile::eRead), {}, {}};
    if (Failed(exported.m_Status)) return exported;
    for (std::size_t i = 0; i < archive.BrowseZip().size(); ++i) {
        EXPECT_EQ(archive.OpenFileInZip(i), kStatusOk);
        const VEKBytes bytes = archive.ReadBufferInZip().value();
        archive.CloseFileInZip();
        exported.m_Payloads[archive.BrowseZip()[i].m_Name.Utf8()].assign(bytes.begin(), bytes.end());
    }
    exported.m_Json = ParseJson(exported.m_Payloads.at("manifest.json"));
    exported.m_Payloads.erase("manifest.json");
    return exported;
}
