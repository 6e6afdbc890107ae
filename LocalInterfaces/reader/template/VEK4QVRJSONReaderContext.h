#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/VEK4QVRTemplate.h"
#include "host/json/VisJSONValue.h"
#include "host/system/VEKUnicodeString.h"

class VEK4QVRPhysicalMaterialCB;

// One read of a parsed document into a VEK4QVRTemplate.
//
// The read is lenient. A missing or malformed key adds a text to the error list and leaves the record's
// default. An item that cannot be read at all ends its section, and the next section is read as usual.
// Indices are stored as they come: the scene builder checks them.
class VEK4QVRJSONReaderContext {
public:
    using Json = VisJSONValue;
    // Gives each binary its bytes. One that stands for an external image comes with an m_Size of 0.
    using PlaceBytes = std::function<void(std::vector<VEK4QVRStructs::Binary>& binaries)>;

    VEK4QVRJSONReaderContext(const Json& root, VEK4QVRTemplate& document)
        : m_pTargetTemplate(&document), m_pRoot(&root) {}

    // Reads every section, then prints "Problem" on standard output if there were errors. `placeBytes` runs
    // once, before the materials need their images.
    void Read(const PlaceBytes& placeBytes);

    const std::deque<std::string>& GetErrors() const { return m_Errors; }

private:
    enum Presence { eOptional, eRequired };

    // ---- Sections ----

    void SetTextureCallback(VEK4QVRPhysicalMaterialCB* callback) { m_pTextureCallback = callback; }
    void ReadRootIndex();
    void ReadHeader();
    void ReadBinaries();
    void ReadBuffers();
    void ReadVertexLayouts();
    void ReadImages();
    void ReadTextures();
    void ReadNodes();
    void ReadMaterials();
    void ReadGeometries();
    void ReadLightInstances();
    void ReadLights();
    void ReadCameras();
    void ReadRenderFrames();
    void ReadActiveRenderFrame();
    void ReadAmbiance();

    // Appends a record per item of a mandatory section, up to the first item that `readItem` rejects.
    template <class Record>
    void ReadSection(std::string_view name, std::vector<Record>& records,
                     bool (VEK4QVRJSONReaderContext::*readItem)(const Json&, Record&));

    // ---- Items: false ends the section ----

    bool ReadBuffer(const Json& item, VEK4QVRStructs::Buffer& buffer);
    bool ReadVertexLayout(const Json& item, VEK4QVRStructs::VertexLayout& layout);
    bool ReadVertexLayoutAttribute(const Json& item, VEK4QVRStructs::VertexAttribute& attribute);
    bool ReadImage(const Json& item, VEK4QVRStructs::Image& image);
    bool ReadTexture(const Json& item, VEK4QVRStructs::Texture& texture);
    bool ReadNode(const Json& item, VEK4QVRStructs::Node& node);
    bool ReadMaterialOrExtension(const Json& item, VEK4QVRStructs::Material& material);
    bool ReadMaterial(const Json& entry, VEK4QVRStructs::Material& material);
    bool ReadGeometry(const Json& item, VEK4QVRStructs::Geometry& geometry);
    bool ReadDrawingGroup(const Json& item, VEK4QVRStructs::DrawingGroup& group);
    bool ReadLightInstance(const Json& item, VEK4QVRStructs::LightInstance& instance);
    bool ReadLight(const Json& item, VEK4QVRStructs::Light& light);
    bool ReadCamera(const Json& item, VEK4QVRStructs::Camera& camera);
    bool ReadRenderFrame(const Json& item, VEK4QVRStructs::RenderFrame& frame);

    // ---- Parts of items ----

    VEK4QVRStructs::GeometricType ReadGeometricType(const Json& owner);
    void ReadTextureMapping(const Json& object, VEK4QVRStructs::TextureMapping& mapping);
    void ReadMaterialKey(const Json& entry, std::string_view key, VEK4QVRStructs::Material& material);
    Ref<VEKTexturePixelImage> ReadLightMap(const Json& entry, bool keepFormat);
    // The name of the meshes' second texture coordinate set, which material mappings read as their second.
    const VEKUnicodeString& GetSecondSetName() const;
    void ReadBoundingVolumes(const Json& item, VEK4QVRStructs::Node& node);
    void ReadToneMapper(const Json& object, VEK4QVRStructs::Camera& camera);
    void ReadPostEffects(const Json& item, VEK4QVRStructs::Camera& camera);
    // These three give false for a malformed part, and true for one that is read or absent.
    bool ReadBackground(const Json& object, VEK4QVRStructs::Ambiance& ambiance);
    bool ReadBackgroundGeometry(const Json& object, VEK4QVRStructs::Ambiance& ambiance);
    bool ReadGround(const Json& object, VEK4QVRStructs::Ambiance& ambiance);
    void ReadAmbianceLights(const Json& object, VEK4QVRStructs::Ambiance& ambiance);

    // ---- Typed getters: each tells whether it set `out`, and lists what is wrong ----

    bool GetBool(const Json& owner, std::string_view key, bool& out, Presence presence = eOptional);
    bool GetInt(const Json& owner, std::string_view key, std::int32_t& out, Presence presence = eOptional);
    bool GetInt64(const Json& owner, std::string_view key, std::int64_t& out, Presence presence = eOptional);
    bool GetFloat(const Json& owner, std::string_view key, float& out, Presence presence = eOptional);
    bool GetString(const Json& owner, std::string_view key, std::string& out, Presence presence = eOptional);
    // The view points into the document.
    bool GetString(const Json& owner, std::string_view key, std::string_view& out,
                   Presence presence = eOptional);
    bool GetFloatArray(const Json& owner, std::string_view key, std::span<float> out,
                       Presence presence = eOptional);
    bool GetDoubleArray(const Json& owner, std::string_view key, std::span<double> out,
                        Presence presence = eOptional);
    bool GetIntValue(const Json& value, std::int32_t& out);
    // Appends the ints of an array. False when there is no array.
    bool GetIntList(const Json& owner, std::string_view key, std::vector<std::int32_t>& out,
                    Presence presence = eOptional);

    // A text that is not in the table leaves `out` as it is.
    template <class Enum, std::size_t N>
    bool GetEnum(const Json& owner, std::string_view key, const VEK4QVRStructs::EnumText<Enum> (&table)[N],
                 Enum& out, Presence presence = eOptional) {
        std::string_view text;
        if (!GetString(owner, key, text, presence)) return false;
        out = FromText(table, text).value_or(out);
        return true;
    }

    // These give the member or the null value. GetObject checks that the owner is an object, not the member.
    const Json& GetArray(const Json& owner, std::string_view key, Presence presence = eOptional);
    const Json& GetObject(const Json& owner, std::string_view key);
    const Json& GetSection(std::string_view name);
    const Json& GetMember(const Json& owner, std::string_view key, Presence presence);

    template <class Number>
    bool GetNumbers(const Json& owner, std::string_view key, std::span<Number> out, Presence presence);
    bool CheckType(bool fits, std::string_view key);

    void AddError(std::string text) { m_Errors.push_back(std::move(text)); }
    void AddKeyError(std::string_view key, std::string_view suffix) {
        AddError(std::string(key).append(suffix));
    }
    void AddMissingSectionError(std::string_view name);

    bool IsFrom3_0() const { return m_DocVersion >= 3.0f; }
    bool AreSamplerKeysOptional() const { return m_DocVersion >= 3.09f; }
    bool IsFrom3_1() const { return m_DocVersion >= 3.09999; }  // The float nearest to 3.1 lies below it.

    std::deque<std::string> m_Errors;
    float m_DocVersion = 0;
    VEK4QVRPhysicalMaterialCB* m_pTextureCallback = nullptr;
    VEK4QVRTemplate* m_pTargetTemplate;
    const Json* m_pRoot;
    bool m_InExtension = false;  // The material being read is an "EXT_Material_PBR" object.
};

template <class Record>
void VEK4QVRJSONReaderContext::ReadSection(std::string_view name, std::vector<Record>& records,
                                           bool (VEK4QVRJSONReaderContext::*readItem)(const Json&, Record&)) {
    const Json& section = GetSection(name);
    records.reserve(section.Size());
    for (const Json& item : section.Elements()) {
        if (!(this->*readItem)(item, records.emplace_back())) {
            records.pop_back();
            return;
        }
    }
}
