/*
 * Checks the physical material serializer in both directions: Load parses JSON into a material
 * whose textures TwoTextures resolves, and Store serializes a material back into JSON. Serialize
 * leaves the texture references open and lists a handler for them, so Store fills in the numbers
 * itself. The tests then compare stored entries with the entry that was loaded, or with Store({}),
 * the entry of a default material.
 */
#include <gtest/gtest.h>

#include "host/material/VEKSGPhysicalMaterialSerializer2.h"
#include "support/Json.h"
#include "support/TestImages.h"

namespace {

using Serializer = VEKSGPhysicalMaterialSerializer2;

// Texture 0 is an image, texture 1 a file, and there are no others.
class TwoTextures final : public VEKPhysicalMaterialCB {
public:
    Ref<VEKPixelImage> GetTexturePixelImage(const char* id, bool keepFormat) override {
        // The JSON holds the number 0, but the callback is asked for it as text. Id "1" gives null
        // here too, because only ExtractTextureImage knows it.
        if (std::string_view(id) != "0") return nullptr;
        // The format shows which way the image was requested: RGBA still has its alpha, RGB has
        // lost it.
        return MakeImage({keepFormat ? VEKPixelFormat::eRGBA : VEKPixelFormat::eRGB, 1, 1});
    }
    std::string ExtractTextureImage(const char* id) override {
        return std::string_view(id) == "1" ? "one.dds" : "";
    }
    VEKTextureSampler GetTextureSampler(const char*) override { return {}; }
    VEKMappingType GetTextureMappingType(const char*) override { return VEKMappingType::eNone; }
    // Both transforms report success without touching the matrix, so the caller goes on with what
    // it passed in.
    bool GetTextureUVTransform(const char*, VEKTextureMatrix&) override { return true; }
    bool GetTextureMappingTransform(const char*, VEKTextureMatrix&) override { return true; }
};

VEKSGPhysicalMaterial Load(const VisJSONValue& entry) {
    VEKSGPhysicalMaterial material;
    TwoTextures textures;
    // A fatal assertion cannot be used in a function that returns a value, so a failed load is
    // reported and the material is returned as it stands.
    EXPECT_EQ(Serializer::LoadConfiguration(entry, material, textures), kStatusOk);
    return material;
}

// Numbers the textures as TwoTextures does.
VisJSONValue Store(const VEKSGPhysicalMaterial& material) {
    // The handlers point to values inside this entry, so it must stay in place until the loop has
    // written the numbers.
    VisJSONValue entry;
    VEKPhysicalMaterialWriteCB callback;
    Serializer::Serialize(material, entry, callback);
    for (const auto& handler : callback.GetTextureHandler()) {
        // A map is itself the number, as in "normalMap": 0, while other parameters are objects
        // that carry it, as in "diffuse": {"texture": 0}. A handler without an image stands for
        // the file, number 1.
        const bool isMap = handler.m_Kind == VEKPhysicalMaterialWriteCB::ParameterKind::eMap;
        (isMap ? *handler.m_pParameter : (*handler.m_pParameter)["texture"]) = handler.m_spImage ? 0 : 1;
    }
    return entry;
}

TEST(PhysicalMaterialSerializer, DefaultsAreThoseOfAnAbsentMember) {
    // Writing and parsing the stored entry gives both sides the parser's form of a number. The
    // maps, "transparent" and "MADCoefficients" are not expected, as a default material stores
    // none of them.
    EXPECT_EQ(ParseJson(VisFancyJSONWriter::Write(Store({}))), ParseJson(R"({
        "diffuse": {"value": [0, 0, 0]}, "specular": {"value": [0.04, 0.04, 0.04]},
        "emissive": {"value": [0, 0, 0]}, "flakesColor": {"value": [0, 0, 0]},
        "pearlFlakesColor": {"value": [0, 0, 0]}, "coatingSpecular": {"value": [0.04, 0.04, 0.04]},
        "glossiness": {"value": 1}, "anisotropy": {"value": 0}, "anisotropyAngle": {"value": 0},
        "bumpScale": {"value": 1}, "fresnelTransparency": {"value": 0}, "opacity": {"value": 1},
        "displacement": {"value": 0}, "flakesWeight": 1, "flakesStrength": 1, "flakesScale": 0.5,
        "flakesBump": 1, "flakesRoughness": 0.25, "flakesDensity": 1, "pearlFlakesBump": 1,
        "pearlFlakesDensity": 1, "coatingGlossiness": 1, "coatingNormalBump": 0, "coatingNormalScale": 0,
        "alphaTest": false, "normalMapFlipY": false, "coating": false, "proceduralCoating": false,
        "flakes": false, "diffuseAlpha": 0, "uv0Transform": [1, 0, 0, 0, 1, 0, 0, 0, 1]})"));
}

TEST(PhysicalMaterialSerializer, EveryMemberSurvivesLoadingAndStoring) {
    // The values count upwards so that two mixed-up members would show. Only normalScale repeats
    // the 22 of bumpScale: both feed the same setting, as the next test shows, so they have to
    // agree.
    const VisJSONValue entry = ParseJson(R"({"transparent": true,
        "diffuse": {"value": [1, 2, 3], "MADCoefficients": [1, 2, 3, 4, 5, 6], "texture": 0},
        "specular": {"value": [4, 5, 6]}, "emissive": {"value": [7, 8, 9]},
        "flakesColor": {"value": [10, 11, 12]}, "pearlFlakesColor": {"value": [13, 14, 15]},
        "coatingSpecular": {"value": [16, 17, 18]},
        "glossiness": {"value": 19, "MADCoefficients": [2, 3], "texture": 1},
        "anisotropy": {"value": 20, "MADCoefficients": [4, 5]}, "anisotropyAngle": {"value": 21},
        "bumpScale": {"value": 22}, "fresnelTransparency": {"value": 23}, "opacity": {"value": 24},
        "displacement": {"value": 25}, "flakesWeight": 26, "flakesStrength": 27, "flakesScale": 28,
        "flakesBump": 29, "flakesRoughness": 30, "flakesDensity": 31, "pearlFlakesBump": 32,
        "pearlFlakesDensity": 33, "coatingGlossiness": 34, "coatingNormalBump": 35, "coatingNormalScale": 36,
        "normalMap": 0, "heightMap": 1, "coatingNormalMap": 0, "occlusionMap": 1,
        "alphaTest": true, "normalMapFlipY": false, "coating": true, "proceduralCoating": false,
        "normalScale": {"value": 22}, "alphatTest": 0.5,
        "flakes": true, "diffuseAlpha": 37, "uv0Transform": [2, 3, 0, 4, 5, 0, 6, 7, 1]})");
    const VEKSGPhysicalMaterial material = Load(entry);
    EXPECT_EQ(Store(material), entry);
    // The nine numbers are three rows whose last column is 0, 0, 1. Leaving that column out gives
    // the six that are kept.
    EXPECT_EQ(material.GetSettings().m_UvTransform, (VEKUvTransform{2, 3, 4, 5, 6, 7}));
    // TwoTextures has no image for number 1, so the map holds the file name instead.
    EXPECT_EQ(material.Get(VEKPhysicalMap::eHeight).m_File, "one.dds");
}

TEST(PhysicalMaterialSerializer, LoadsTheFormsThatModelMaterialsAreStoredIn) {
    // Stored again, these take the form that Serialize writes: the bare normalScale 2 becomes
    // bumpScale {"value": 2}, the 1 becomes true, and the texture of bumpMap becomes heightMap.
    const VisJSONValue entry = Store(Load(ParseJson(R"({"alphatTest": 0.5, "normalScale": 2, "coating": 1,
        "normalMap": {"texture": 0}, "bumpMap": {"texture": 1}})")));
    EXPECT_EQ(entry["alphaTest"], true);
    EXPECT_EQ(entry["transparent"], true) << "the alpha test needs the image's alpha";
    EXPECT_EQ(entry["bumpScale"]["value"], 2);
    EXPECT_EQ(entry["coating"], true);
    EXPECT_EQ(entry["normalMap"], 0);
    EXPECT_EQ(entry["heightMap"], 1);
}

TEST(PhysicalMaterialSerializer, MalformedMembersAndMissingTexturesChangeNothing) {
    // Wrong types, an empty array, a matrix of two numbers, and textures 5 and -1 that do not
    // exist. Load also expects kStatusOk, so such members are skipped without failing the whole
    // entry.
    EXPECT_EQ(Store(Load(ParseJson(R"({"diffuse": "red", "specular": {"value": [], "texture": 5},
        "opacity": null, "normalMap": "0", "heightMap": -1, "uv0Transform": [2, 2], "unknown": 1})"))),
              Store({}));
}

}  // namespace
