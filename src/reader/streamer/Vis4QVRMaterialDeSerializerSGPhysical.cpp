/*
 * Fills a physical material from a JSON entry by handing its members one at a time to the host's
 * serializer. ReadPhysicalParameters drops members that AcceptMember refuses, and ends early on a
 * bad uv transform. While a member loads, the serializer can ask ImporterTextures for images,
 * samplers and mappings, which it takes from the shared resource importer by texture index.
 */
#include "reader/streamer/Vis4QVRMaterialDeSerializerSGPhysical.h"

#include <cstdlib>
#include <string_view>

#include "format/VEK4QVRMaterials.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKSGPhysicalMaterialSerializer2.h"
#include "host/system/VEKCheck.h"
#include "reader/MaterialEntry.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

namespace {

// This road takes fewer members than the host's loader does, and each in one form only.
constexpr std::string_view kObjectMembers[] = {
    "opacity", "glossiness", "bumpScale", "fresnelTransparency", "anisotropy",  "anisotropyAngle",
    "diffuse", "emissive",   "specular",  "coatingSpecular",     "flakesColor", "pearlFlakesColor"};
// These members hold a bare texture index, so AcceptMember asks for an integer.
constexpr std::string_view kMapMembers[] = {"normalMap", "heightMap", "coatingNormalMap"};
// Members listed here pass whatever the type of their value; uv0Transform is checked apart, in
// CheckUvTransform.
constexpr std::string_view kPlainMembers[] = {
    "coatingGlossiness", "coatingNormalBump", "coatingNormalScale", "flakesWeight",
    "flakesStrength",    "flakesScale",       "flakesBump",         "flakesRoughness",
    "flakesDensity",     "pearlFlakesBump",   "pearlFlakesDensity", "alphaTest",
    "normalMapFlipY",    "coating",           "proceduralCoating",  "flakes",
    "diffuseAlpha",      "uv0Transform"};

// A name in none of the three lists is refused. For example, "opacity": 0.5 is refused while
// "opacity": {"texture": 3} passes, and "normalMap": 4 passes because a map is a plain index.
bool AcceptMember(std::string_view name, const VisJSONValue& value) {
    if (IsAmong(kMapMembers, name)) return value.IsInt();
    if (!IsAmong(kObjectMembers, name)) return IsAmong(kPlainMembers, name);

    const VisJSONValue& texture = value["texture"];
    // A texture that is not an integer is reported, but the member is still accepted if it is an
    // object.
    CheckTrue(!texture || texture.IsInt(), "texture.IsInt()");
    return value.IsObject();
}

bool CheckUvTransform(const VisJSONValue& transform) {
    return !transform || (CheckTrue(transform.IsArray(), "uv0Transform.IsArray()") &&
                          CheckTrue(transform.Size() == 9, "uv0Transform.Size() == 9"));
}

// Serves the importer's textures to the host's loader.
class ImporterTextures final : public VEKPhysicalMaterialCB {
public:
    // Keeps references to both arguments, so it must not outlive them; ReadPhysicalParameters
    // holds it on the stack for one read.
    ImporterTextures(Vis4QVRResourceImporter& importer, const VisJSONValue& textures)
        : m_Importer(importer), m_Textures(textures) {}

    Ref<VEKPixelImage> GetTexturePixelImage(const char* id, bool keepAlpha) override {
        // The id is a texture index written as text: "7" asks for texture 7.
        return m_Importer.GetTexturePixelImage(std::atoi(id), keepAlpha);
    }

    std::string ExtractTextureImage(const char* id) override {
        std::string path = m_Importer.ExtractTextureImage(std::atoi(id));
        if (path.empty()) ReportFailure();
        return path;
    }

    VEKTextureSampler GetTextureSampler(const char* id) override {
        return m_Importer.GetTextureSampler(Entry(id));
    }

    VEKMappingType GetTextureMappingType(const char* id) override {
        return m_Importer.GetTextureMappingType(Entry(id));
    }

    bool GetTextureUVTransform(const char* id, VEKTextureMatrix& transform) override {
        transform = ToTextureMatrix(m_Importer.GetTextureUVTransform(Entry(id)));
        return Entry(id).IsObject();
    }

    bool GetTextureMappingTransform(const char* id, VEKTextureMatrix& transform) override {
        transform = m_Importer.GetTextureMappingTransform(Entry(id));
        return Entry(id).IsObject();
    }

private:
    const VisJSONValue& Entry(const char* id) const { return m_Textures[std::atoi(id)]; }

    Vis4QVRResourceImporter& m_Importer;
    const VisJSONValue& m_Textures;
};

}  // namespace

Ref<VEKMaterialApplication> Vis4QVRMaterialDeSerializerSGPhysical::DeserializeGraphicMaterial(
    const VisJSONValue& material) {
    const auto holder = MakeRef<VEK4QVRPhysicalMaterialHolder>();
    ReadPhysicalParameters(material, holder->GetPhysicalMaterial());
    return MakeRef<VEK4QVRMaterialApplication>(holder.Get());
}

// A malformed uv transform ends the reading.
void Vis4QVRMaterialDeSerializerSGPhysical::ReadPhysicalParameters(const VisJSONValue& entry,
                                                                   VEKSGPhysicalMaterial& material) {
    ImporterTextures textures(m_Importer, m_Streamer.GetTextures(m_Root));
    // Read ahead of the loop, since members that come before "transparent" in the entry need it
    // too.
    const bool keepAlpha = entry["transparent"].AsBool();
    for (const VisJSONValue::Member& member : entry.Members()) {
        // Members loaded before a bad transform stay in the material, and those after it are
        // skipped, so the order in the JSON counts.
        if (member.Name() == "uv0Transform" && !CheckUvTransform(member.m_Value)) return;
        if (!AcceptMember(member.Name(), member.m_Value)) continue;
        VEKSGPhysicalMaterialSerializer2::LoadMember(member.Name(), member.m_Value, keepAlpha, material,
                                                     textures);
    }
}
