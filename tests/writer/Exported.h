#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "VEKExportTo4QVR.h"
#include "support/Json.h"

// A written document, taken apart without the library's reader.
struct Exported {
    VEKStatus m_Status = kStatusFailed;
    VisJSONValue m_Json;
    std::map<std::string, std::string> m_Payloads;  // By "uri".

    const VisJSONValue& operator[](std::string_view key) const { return m_Json[key]; }

    // The bytes that an entry of "buffers" or "images" describes.
    std::string BytesOf(const VisJSONValue& entry) const;

    // The buffer that an index such as a geometry's "indexBuffer" names, as an array of values.
    template <class Value>
    std::vector<Value> Buffer(const VisJSONValue& index) const {
        EXPECT_TRUE(index.IsInt());
        const std::string bytes = BytesOf(m_Json["buffers"][index.AsInt()]);
        EXPECT_EQ(bytes.size() % sizeof(Value), 0u);
        std::vector<Value> values(bytes.size() / sizeof(Value));
        if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(Value));
        return values;
    }
};

VEK4QVRExportSettings SettingsOfVersion(float version);

// Exports a scene as a packed buffer, on the road in force or with the given writer.
Exported ExportScene(VEKRep& rep, const VEK4QVRExportSettings& settings = {}, VEKSupport* support = nullptr);
Exported ExportScene(VEKExportTo4QVR& writer, VEKRep& rep, const VEK4QVRExportSettings& settings = {},
                     VEKSupport* support = nullptr);

// What a memory export handed out. Frees the payloads and empties `binaries`.
Exported Adopt(VEKStatus status, const VEKUnicodeString& text,
               std::vector<VEKExportTo4QVR::BinaryBuffer>& binaries);

Exported Unpack(std::string_view packed);
Exported Unzip(const std::string& path);
