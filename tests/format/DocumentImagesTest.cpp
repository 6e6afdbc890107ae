/*
 * Decodes images embedded in a document, embeds textures as images, extracts a DDS image and loads
 * image files by their ending. Add places encoded bytes in a payload that a binary of the document
 * borrows, and the document then decodes them on request and keeps the result. VEKTemp points to a
 * directory of the fixture, which lets the tests see the files that are left behind. m_Checks
 * collects the failed checks.
 */
#include <gmock/gmock.h>

#include <deque>

#include "format/ImageDecoding.h"
#include "format/VEK4QVRTemplate.h"
#include "host/json/VisJSONValue.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

using namespace VEK4QVRStructs;
using enum VEKPixelFormat;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class DocumentImages : public testing::Test {
protected:
    // An image, behind three other bytes of its binary, and a texture of the same index.
    int Add(ImageFormat format, const std::vector<char>& bytes) {
        // Three leading bytes make the image start at offset 3, so a reader that ignores the
        // offset fails.
        std::vector<char>& payload = m_Payloads.emplace_back(3);
        payload.insert(payload.end(), bytes.begin(), bytes.end());
        Binary binary;
        // The binary only borrows the bytes. A deque does not move its elements when it grows at
        // the end, so earlier payloads stay where they are; resizing a payload later would leave
        // the binary with a stale range.
        binary.Borrow(payload);
        Texture texture;
        texture.m_Image = m_Document.AddImage(
            {"", m_Document.AddBinary(std::move(binary)), 3, static_cast<int>(bytes.size()), format});
        // Each call adds one image and one texture, so the returned number serves as the index of
        // either. A test that embeds images without adding textures loses this match.
        return m_Document.AddTexture(texture);
    }

    TempDir m_Dir;
    // Declared after m_Dir, whose path it needs while it is constructed.
    ScopedEnv m_Temp{"VEKTemp", m_Dir.Path().c_str()};
    CheckCapture m_Checks;
    std::deque<std::vector<char>> m_Payloads;
    // Declared last and so destroyed first, before the payloads that its binaries borrow.
    VEK4QVRTemplate m_Document;
};

TEST_F(DocumentImages, AllFourFormatsGiveTexturesAndLeaveNoFile) {
    // Without the keep-format flag the PNG's RGBA becomes RGB. The DDS keeps its whole layout, as
    // its data is passed on and not unpacked to pixels, which is also why it gives no pixel image
    // below.
    const std::tuple<ImageFormat, std::vector<char>, VEKImageLayout> cases[] = {
        {ePNG, PNGBytes({eRGBA, 3, 2}), {eRGB, 3, 2}},
        {eJPG, JPEGBytes(), {eRGB, 8, 8}},
        {eHDR, HDRBytes({eRGBFloat, 9, 2}), {eRGBFloat, 9, 2}},
        {eDDS, DDSBytes({eRGBA, 4, 4, 3, 6}), {eRGBA, 4, 4, 3, 6}},
    };
    for (const auto& [format, bytes, layout] : cases) {
        const int image = Add(format, bytes);
        const IVisTexturePtr texture = m_Document.GetImageTexture(image, false);
        ASSERT_TRUE(texture) << format;
        EXPECT_EQ(texture->GetImage()->GetLayout(), layout);
        EXPECT_EQ(static_cast<bool>(m_Document.GetPixelImage(image, false)), format != eDDS);
    }
    EXPECT_THAT(m_Dir.List(), IsEmpty());
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_F(DocumentImages, TextureImagesAreCachedPerKeepFormatFlag) {
    const int texture = Add(ePNG, PNGBytes({eRGBA, 2, 1}));
    // The pixels are 1 to 8 in two groups of four. Without the flag the alpha values 4 and 8 are
    // dropped, so a cache shared by both flags would return the wrong pixels to one of them.
    const Ref<VEKTexturePixelImage> opaque = m_Document.CreateTexturePixelImage(texture, false);
    const Ref<VEKTexturePixelImage> kept = m_Document.CreateTexturePixelImage(texture, true);
    EXPECT_EQ(PixelsOf(*opaque), Bytes({1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(PixelsOf(*kept), Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    // Asked again after the other variant was made, so the second entry must not have replaced the
    // first.
    EXPECT_EQ(m_Document.CreateTexturePixelImage(texture, false), opaque);
    EXPECT_EQ(m_Document.GetTexturePixelImage(texture, true), m_Document.GetTexturePixelImage(texture, true));
    EXPECT_FALSE(m_Document.CreateTexturePixelImage(texture + 1, true));
}

TEST_F(DocumentImages, OnlyHDRCreatesTheTempDirectory) {
    const int dds = Add(eDDS, DDSBytes());
    const int hdr = Add(eHDR, HDRBytes());
    {
        // Hides the fixture's value until the end of the block. Without a directory neither format
        // is decoded, and nothing is reported.
        const ScopedEnv unset("VEKTemp", nullptr);
        EXPECT_FALSE(m_Document.GetImageTexture(dds, true));
        EXPECT_FALSE(m_Document.GetImageTexture(hdr, true));
        EXPECT_THAT(m_Checks.Take(), IsEmpty());
    }
    {
        WriteFile(m_Dir / "file", "");
        // A regular file is in the way, so the directory cannot be created, whatever the rights of
        // the user.
        const ScopedEnv impossible("VEKTemp", (m_Dir / "file/below").c_str());
        EXPECT_FALSE(m_Document.GetImageTexture(hdr, true));
        EXPECT_THAT(m_Checks.Take(), ElementsAre("SUCCEEDED(retTmp.MakeDir())"));
    }
    const ScopedEnv missing("VEKTemp", (m_Dir / "missing").c_str());
    // DDS has to come first, since the HDR image creates the directory. The single report is the
    // DDS file that could not be opened. The HDR image succeeds although it failed twice above:
    // lack of a directory is not remembered, unlike bytes that do not decode.
    EXPECT_FALSE(m_Document.GetImageTexture(dds, true));
    EXPECT_TRUE(m_Document.GetImageTexture(hdr, true));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("fp"));
}

// The payload changes behind the document's back, so a second decoding would show.
TEST_F(DocumentImages, BrokenBytesAreTriedOnceAndADDSImageIsReadOnce) {
    const std::pair<ImageFormat, std::vector<char>> cases[] = {
        {ePNG, PNGBytes()}, {eHDR, HDRBytes()}, {eDDS, DDSBytes()}};
    for (const auto& [format, bytes] : cases) {
        // Zeros of the same length, so the real bytes can be put in later without a new
        // allocation.
        const int image = Add(format, std::vector<char>(bytes.size()));
        EXPECT_FALSE(m_Document.GetImageTexture(image, true));
        // Written in place behind the three leading bytes, as the binary still refers to this
        // memory.
        std::copy(bytes.begin(), bytes.end(), m_Payloads.back().begin() + 3);
        // The bytes are valid by now, so a failure shows that the first result was kept. The flag
        // differs from the first call, so a failure counts for both.
        EXPECT_FALSE(m_Document.GetImageTexture(image, false)) << format;
    }
    const int dds = Add(eDDS, DDSBytes());
    const IVisTexturePtr first = m_Document.GetImageTexture(dds, true);
    // Compares the images and not the textures, which may be two objects around one image.
    EXPECT_EQ(m_Document.GetImageTexture(dds, true)->GetImage(), first->GetImage());
}

// The bytes that decoders may take grow with the payloads, also with those added after the first image.
TEST_F(DocumentImages, APayloadAddedAfterAnImageCountsForTheNextOnes) {
    EXPECT_TRUE(m_Document.GetImageTexture(Add(ePNG, PNGBytes()), true));
    const std::vector<char> dds = DDSBytes({eRGBA, 64, 64});  // 16 KiB, over 64 times the first payload.
    EXPECT_TRUE(m_Document.GetImageTexture(Add(eDDS, dds), true));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_F(DocumentImages, RangeOutsideItsBinaryIsReported) {
    for (const ImageFormat format : {ePNG, eDDS}) {
        const int index = Add(format, format == ePNG ? PNGBytes() : DDSBytes());
        // Stays valid through the inner loop because no image is added there.
        Image& image = m_Document.m_Images.back();
        // The payload has the image's length plus 3 bytes. Offset 4 ends one byte past it, the
        // next two have a negative offset and a negative length, and the sum of the last pair does
        // not fit into 32 signed bits.
        const std::pair<int, int> ranges[] = {
            {4, image.m_ByteLength}, {-1, 8}, {3, -1}, {INT32_MAX, INT32_MAX}};
        for (const auto& range : ranges) {
            std::tie(image.m_ByteOffset, image.m_ByteLength) = range;
            EXPECT_FALSE(m_Document.GetImageTexture(index, true));
            EXPECT_EQ(m_Document.ExtractTextureImage(index), "");
            // Both calls are made anew for each range, and two reports come each time, so a bad
            // range is not remembered as a broken image is.
            EXPECT_THAT(m_Checks.Take(), SizeIs(2));
        }
    }
}

TEST_F(DocumentImages, MissingOrUndecodableImageGivesNothing) {
    const int withoutBinary = Add(ePNG, PNGBytes());
    // Must follow the Add directly, while back() is still the image of that call.
    m_Document.m_Images.back().m_Binary = 99;
    // PNG bytes under JPG fail because the decoder is chosen by the format in the record and not
    // by the content.
    for (const int image : {-1, 99, withoutBinary, Add(eUnknownImageFormat, PNGBytes()),
                            Add(eJPG, PNGBytes()), Add(eHDR, Bytes({1})), Add(eDDS, Bytes({1}))}) {
        EXPECT_FALSE(m_Document.GetImageTexture(image, true)) << image;
    }
    EXPECT_THAT(m_Dir.List(), IsEmpty());
}

TEST_F(DocumentImages, ExtractedImageStaysAndLoads) {
    // The file is left in the directory for the caller, while decoding removes its own. Only DDS
    // is extracted here; the HDR image below gives an empty path.
    const std::string path = m_Document.ExtractTextureImage(Add(eDDS, DDSBytes({eBC1, 8, 4})));
    EXPECT_EQ(path, m_Dir / "4qvtmp.dds");
    EXPECT_EQ(LoadPixelImage(path)->GetLayout(), (VEKImageLayout{eBC1, 8, 4}));
    EXPECT_EQ(m_Document.ExtractTextureImage(Add(eHDR, HDRBytes())), "");
}

TEST_F(DocumentImages, FileReaderIsChosenByTheEnding) {
    // A pixel of an uncompressed TIFF, and one of a BMP.
    const std::vector<char> tiff = FromHex(
        "49492a000b0000000102030700000104000100000001000000010104000100000001000000020104000100000008000000"
        "060104000100000002000000110104000100000008000000150104000100000003000000170104000100000003000000");
    const std::vector<char> bmp = FromHex(
        "424d00000000000000003600000028000000010000000100000001001800000000000000000000000000000000000000"
        "00000000000001020300");
    // Case does not matter in an ending. The GIF name fails although its bytes are a good PNG, and
    // the last TIFF name fails because its content is not a TIFF: the ending alone picks the
    // reader.
    const std::tuple<const char*, std::vector<char>, bool> cases[] = {
        {"a.PNG", PNGBytes(), true}, {"a.jpeg", JPEGBytes(), true}, {"a.Jpg", JPEGBytes(), true},
        {"a.hdr", HDRBytes(), true}, {"a.TIFF", tiff, true},        {"a.Tif", tiff, true},
        {"a.bmp", bmp, true},        {"a.gif", PNGBytes(), false},  {"a.tiff", PNGBytes(), false},
    };
    for (const auto& [name, bytes, loads] : cases) {
        WriteFile(m_Dir / name, {bytes.data(), bytes.size()});
        EXPECT_EQ(static_cast<bool>(LoadPixelImage(m_Dir / name)), loads) << name;
    }
    EXPECT_FALSE(LoadPixelImage(""));
    EXPECT_FALSE(LoadPixelImage(m_Dir / "missing.png"));
}

TEST_F(DocumentImages, EmbeddedTextureReadsBackAsPNG) {
    VisJSONValue binaries;
    VisJSONValue images;
    const auto embed = [&](const VEKImageLayout& layout, bool keepFormat) {
        const int image = m_Document.EmbedTextureImage(MakeTexture(layout), keepFormat, binaries, images);
        // Reads with the flag set, so a missing alpha channel was dropped while embedding and not
        // by this call.
        return m_Document.GetPixelImage(image, true);
    };
    EXPECT_EQ(PixelsOf(*embed({eRGBA, 2, 1}, true)), Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(PixelsOf(*embed({eRGBA, 2, 1}, false)), Bytes({1, 2, 3, 5, 6, 7}));
    // Block compression is undone before the PNG is written, and only one image of the full size
    // remains.
    EXPECT_EQ(embed({eBC3, 8, 4, 2}, true)->GetLayout(), (VEKImageLayout{eRGBA, 8, 4}));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());

    // This format cannot be unpacked, so the call reports once and leaves both lists at the three
    // entries made above.
    EXPECT_FALSE(embed({eBC7, 4, 4}, true));
    EXPECT_THAT(m_Checks.Take(), SizeIs(1));
    EXPECT_EQ(images.Size(), 3u);
    EXPECT_EQ(binaries.Size(), 3u);
}

// The first call decides the alpha channel too.
TEST_F(DocumentImages, TextureWithAnIdIsEmbeddedOnce) {
    VisJSONValue binaries;
    VisJSONValue images;
    const IVisTexturePtr texture = MakeTexture({eRGBA, 2, 1});
    EXPECT_EQ(m_Document.EmbedTextureImage(texture, true, binaries, images), 0);
    EXPECT_EQ(m_Document.EmbedTextureImage(MakeTexture({eRGB, 1, 1}), true, binaries, images), 1);
    // The flag now asks for no alpha, but the texture is already known and index 0 is returned.
    // The pixels at the end still have 4 and 8.
    EXPECT_EQ(m_Document.EmbedTextureImage(texture, false, binaries, images), 0);

    ASSERT_EQ(images.Size(), 2u);
    EXPECT_EQ(binaries.Size(), 2u);
    EXPECT_EQ(m_Document.GetImageCount(), 2);
    // Taken from the binary, because the length of a PNG depends on the encoder.
    const std::string length = std::to_string(m_Document.GetBinaryBuffer(0)->GetBytes().size());
    EXPECT_EQ(images[0], ParseJson(R"({"name": "img_0", "format": "png", "binary": 0, "byteLength": )" +
                                   length + R"(, "byteOffset": 0})"));
    // The order needs its own check, since comparing JSON objects ignores it.
    EXPECT_THAT(images[0].GetMemberNames(),
                ElementsAre("name", "format", "binary", "byteLength", "byteOffset"));
    EXPECT_EQ(images[1]["name"], "img_1");
    EXPECT_EQ(PixelsOf(*m_Document.GetPixelImage(0, true)), Bytes({1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
