/*
 * Feeds small JSON snippets and generated image bytes to an importer and checks the textures,
 * pixel images, extracted files and sampler settings that come out. WithImage puts the bytes into
 * the importer's one binary and lets texture 1 lead to them. The fixture directs VEKTemp to a
 * directory of its own and gathers failed checks as the text of their expressions. Take hands
 * these over and empties the list, so each call covers what has happened since the last one.
 */
#include "reader/streamer/Vis4QVRResourceImporter.h"

#include <gmock/gmock.h>

#include "format/keys/Vis4QVRStreamer.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

using enum VEKPixelFormat;
using testing::ElementsAre;
using testing::IsEmpty;

// An importer of a document with one binary, which declares more bytes than it holds.
class OneBinaryImporter final : public Vis4QVRResourceImporter {
public:
    // LoadBinaries runs in the body, when m_Payload is already filled, so a call of PlaceBytes
    // from there finds the bytes and reaches the override of this class. The constructor must not
    // be explicit, as WithImage returns its arguments in braces.
    OneBinaryImporter(std::vector<char> payload, const std::string& json) : m_Payload(std::move(payload)) {
        const auto streamer = Vis4QVRStreamer::Create(VEK4QVRStructs::Version(3.2f));
        const VisJSONValue binaries = ParseJson(R"({"binaries": [{"uri": "a", "byteLength": 1048576}]})");
        LoadBinaries(&binaries, streamer.get());
        SetStreamer(streamer);
        SetJSONRoot(std::make_shared<VisJSONValue>(ParseJson(json)));
    }

    std::shared_ptr<VisJSONValue> LoadJSONRoot() override { return nullptr; }

private:
    void PlaceBytes(VEK4QVRStructs::Binary& binary) override { binary.Borrow(m_Payload); }

    std::vector<char> m_Payload;
};

// Texture 1 shows image 0, which lies behind two other bytes.
OneBinaryImporter WithImage(const std::string& format, std::vector<char> bytes) {
    // Taken before the two bytes go in, so byteLength counts the image alone. For 64 bytes the
    // entry says offset 2 and length 64, and the binary holds 66, so the range ends exactly at its
    // last byte.
    const std::string length = std::to_string(bytes.size());
    bytes.insert(bytes.begin(), 2, 'x');
    // The braces build the importer right in the caller's object, so it is neither copied nor
    // moved once its binary has borrowed m_Payload.
    return {std::move(bytes), R"({"textures": [{}, {"image": 0}], "images": [{"format": ")" + format +
                                  R"(", "binary": 0, "byteOffset": 2, "byteLength": )" + length + "}]}"};
}

class ResourceImporter : public testing::Test {
protected:
    TempDir m_Dir;
    ScopedEnv m_Temp{"VEKTemp", m_Dir.Path().c_str()};
    CheckCapture m_Checks;
};

TEST_F(ResourceImporter, AllFourFormatsGiveTexturesAndLeaveNoFile) {
    const std::tuple<const char*, std::vector<char>, VEKImageLayout> cases[] = {
        {"png", PNGBytes({eRGBA, 3, 2}), {eRGB, 3, 2}},
        {"jpeg", JPEGBytes(), {eRGB, 8, 8}},
        {"hdr", HDRBytes({eRGBFloat, 9, 2}), {eRGBFloat, 9, 2}},
        {"dds", DDSBytes({eRGBA, 4, 4, 3, 6}), {eRGBA, 4, 4, 3, 6}},
    };
    for (const auto& [format, bytes, layout] : cases) {
        // The importer is a temporary that is gone at the end of this statement, so the texture
        // must keep its image by itself. As no alpha is asked for, the RGBA png comes out as eRGB,
        // while the dds keeps eRGBA.
        const IVisTexturePtr texture = WithImage(format, bytes).GetImageTexture(0, false);
        ASSERT_TRUE(texture) << format;
        EXPECT_EQ(texture->GetImage()->GetLayout(), layout);
    }
    EXPECT_THAT(m_Dir.List(), IsEmpty());
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_F(ResourceImporter, FirstRequestDecidesAboutAlpha) {
    OneBinaryImporter importer = WithImage("png", PNGBytes({eRGBA, 2, 1}));
    const IVisTexturePtr texture = importer.GetImageTexture(0, false);
    EXPECT_EQ(importer.GetImageTexture(0, true), texture);
    // Image 0 was first read without alpha, and later requests get that result even if they ask
    // for alpha. The two pixels therefore have three bytes each, and 4 is missing where the first
    // alpha value would be. A new importer that is asked for alpha at once gives eRGBA.
    EXPECT_EQ(PixelsOf(*importer.CreateTexturePixelImage(1, true)), Bytes({1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(WithImage("png", PNGBytes()).GetTexturePixelImage(1, true)->GetFormat(), eRGBA);
}

TEST_F(ResourceImporter, DDSTexturesAreNotCachedAndPixelImagesAreReported) {
    OneBinaryImporter importer = WithImage("dds", DDSBytes());
    // Both textures live until the comparison is done, so they cannot share a reused address. Two
    // null results would be equal and fail as well.
    EXPECT_NE(importer.GetImageTexture(0, true), importer.GetImageTexture(0, true));
    EXPECT_TRUE(importer.GetPixelImage(0, true));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("0"));
    EXPECT_FALSE(WithImage("png", DDSBytes()).LoadDDSTexture(0));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("format == VEK4QVRStructs::eDDS"));
}

TEST_F(ResourceImporter, ABrokenImageIsReportedAtEachUseAndTriedOnce) {
    OneBinaryImporter importer = WithImage("hdr", std::vector<char>(64));
    EXPECT_FALSE(importer.CreateTexturePixelImage(1, true));
    // A second try would report that it cannot write its file.
    const ScopedEnv missing("VEKTemp", (m_Dir / "missing").c_str());
    EXPECT_FALSE(importer.CreateTexturePixelImage(1, true));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("0", "pxImg", "0", "pxImg"));
}

TEST_F(ResourceImporter, ExtractedImagesStayUnderNumberedNames) {
    const std::vector<char> bytes = JPEGBytes();
    OneBinaryImporter importer = WithImage("jpeg", bytes);
    EXPECT_EQ(importer.ExtractImage(0), m_Dir / "4qvtmp.jpg");
    // Texture 1 leads to image 0, which this importer has already written, so the same path comes
    // back. The next importer finds that name taken and adds the number 1. Its file outlives it
    // and holds the image without the two bytes in front.
    EXPECT_EQ(importer.ExtractTextureImage(1), m_Dir / "4qvtmp.jpg");
    EXPECT_EQ(WithImage("jpeg", bytes).ExtractTextureImage(1), m_Dir / "4qvtmp1.jpg");
    EXPECT_EQ(ReadFile(m_Dir / "4qvtmp1.jpg"), std::string(bytes.begin(), bytes.end()));
}

TEST_F(ResourceImporter, TempDirectoryIsNeededAndNeverCreated) {
    OneBinaryImporter hdr = WithImage("hdr", HDRBytes());
    {
        const ScopedEnv unset("VEKTemp", nullptr);
        // A dds texture loads without the directory and without a report. For the hdr image "env"
        // comes once from ExtractImage and once from GetPixelImage, which adds "0".
        EXPECT_FALSE(WithImage("dds", DDSBytes()).GetImageTexture(0, true));
        EXPECT_THAT(m_Checks.Take(), IsEmpty());
        EXPECT_EQ(hdr.ExtractImage(0), "");
        EXPECT_FALSE(hdr.GetPixelImage(0, true));
        EXPECT_THAT(m_Checks.Take(), ElementsAre("env", "env", "0"));
    }
    const ScopedEnv missing("VEKTemp", (m_Dir / "missing").c_str());
    EXPECT_FALSE(hdr.GetPixelImage(0, true));
    EXPECT_THAT(m_Dir.List(), IsEmpty());
}

TEST_F(ResourceImporter, BadImageEntryIsReportedAndGivesNothing) {
    const char* const outside = "byteOffset + byteLength <= size";
    // The binary holds 8 bytes, and offset 1 with length 8 must fail since 9 > 8, although 1048576
    // bytes are declared: the bytes held set the limit. The last offset is the largest signed
    // 64-bit number, where a plain signed sum with 2 would overflow. An absent key is reported
    // like a negative number.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "!!curImg && curImg.IsObject()"},
        {R"({"format": "gif", "binary": 0, "byteOffset": 0, "byteLength": 8})", "0"},
        {R"({"format": "dds", "byteOffset": 0, "byteLength": 8})", "binary >= 0"},
        {R"({"format": "dds", "binary": 1, "byteOffset": 0, "byteLength": 8})", "binary < m_Binaries.size()"},
        {R"({"format": "dds", "binary": 0, "byteOffset": -1, "byteLength": 8})", "offset >= 0"},
        {R"({"format": "dds", "binary": 0, "byteOffset": 0})", "length >= 0"},
        {R"({"format": "dds", "binary": 0, "byteOffset": 1, "byteLength": 8})", outside},
        {R"({"format": "png", "binary": 0, "byteOffset": 9223372036854775807, "byteLength": 2})", outside},
    };
    for (const auto& [entry, report] : cases) {
        SCOPED_TRACE(entry);
        OneBinaryImporter importer(std::vector<char>(8), R"({"images": [)" + std::string(entry) + "]}");
        EXPECT_FALSE(importer.GetImageTexture(0, true));
        EXPECT_EQ(importer.ExtractImage(0), "");
        EXPECT_STREQ(m_Checks.Take().back().c_str(), report);
    }
}

TEST_F(ResourceImporter, BadTextureIndexIsReported) {
    OneBinaryImporter importer = WithImage("png", PNGBytes());
    EXPECT_FALSE(importer.CreateTexturePixelImage(-1, true));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("texture >= 0", "curTex.IsObject()", "pxImg"));
    // Texture 0 is an empty object and fails on its image index, while 2 is one past the end and
    // not even an object.
    EXPECT_FALSE(importer.GetTexturePixelImage(0, true));
    EXPECT_EQ(m_Checks.Take().back(), "image >= 0");
    EXPECT_EQ(importer.ExtractTextureImage(2), "");
    EXPECT_THAT(m_Checks.Take(), ElementsAre("!!curTex && curTex.IsObject()"));
}

TEST_F(ResourceImporter, ReadsTheSamplerAndMappingOfATexture) {
    const OneBinaryImporter importer({}, "{}");
    const VisJSONValue texture = ParseJson(R"({
        "minFilter": "LINEAR_MIPMAP_NEAREST", "magFilter": "NEAREST",
        "uWrap": "MIRRORED_REPEAT", "vWrap": "CLAMP_TO_EDGE", "borderColor": [0.25, 0.5, 0.75, 0],
        "mapping": {
            "uvTransform": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15],
            "operator": {"type": "CUBIC", "transform": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]}}})");

    const VEKTextureSampler sampler = importer.GetTextureSampler(texture);
    EXPECT_EQ(sampler.m_MinFilter, VEKSamplerFilter::eLinear);
    EXPECT_EQ(sampler.m_MagFilter, VEKSamplerFilter::eNearest);
    EXPECT_EQ(sampler.m_MipMapMode, VEKMipMapMode::eNearest);
    EXPECT_EQ(sampler.m_WrapU, VEKSamplerWrap::eMirroredRepeat);
    EXPECT_EQ(sampler.m_WrapV, VEKSamplerWrap::eClampToEdge);
    EXPECT_THAT(sampler.m_BorderColor.ToArray(), ElementsAre(0.25f, 0.5f, 0.75f, 0));
    // Of the four groups of four numbers, the first, second and fourth each give their first two:
    // 0 1, 4 5 and 12 13.
    EXPECT_THAT(importer.GetTextureUVTransform(texture).ToArray(), ElementsAre(0, 1, 4, 5, 12, 13));
    EXPECT_EQ(importer.GetTextureMappingType(texture), VEKMappingType::eCubic);
    // The last number of each group gives way to 0, 0, 0 and 1, so 3, 7, 11 and 15 are gone.
    EXPECT_THAT(importer.GetTextureMappingTransform(texture),
                ElementsAre(0, 1, 2, 0, 4, 5, 6, 0, 8, 9, 10, 0, 12, 13, 14, 1));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_F(ResourceImporter, AbsentOrMalformedMappingIsTheIdentity) {
    const OneBinaryImporter importer({}, "{}");
    const std::pair<const char*, const char*> cases[] = {
        {"{}", ""},
        {R"({"mapping": {"slot": "TEX_COORD_0"}})", ""},
        {"3", "texture.IsObject()"},
        {R"({"mapping": 3})", "mapping.IsObject()"},
        {R"({"mapping": {"operator": 3}})", "op.IsObject()"},
    };
    for (const auto& [text, report] : cases) {
        SCOPED_TRACE(text);
        const VisJSONValue texture = ParseJson(text);
        EXPECT_EQ(importer.GetTextureUVTransform(texture), kIdentityUvTransform);
        EXPECT_EQ(importer.GetTextureMappingTransform(texture), kIdentityTextureMatrix);
        EXPECT_EQ(importer.GetTextureMappingType(texture), VEKMappingType::eNone);
        const std::vector<std::string> reports = m_Checks.Take();
        // The three getters may repeat a report, so only the first is compared. An empty text
        // stands for a mapping or operator that is merely absent, which gives the identity in
        // silence.
        EXPECT_EQ(reports.empty() ? "" : reports.front(), report);
    }
}

}  // namespace
