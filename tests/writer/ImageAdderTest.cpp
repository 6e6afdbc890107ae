/*
 * Checks how images become entries in the "images" and "binaries" sections of the exported JSON,
 * on both the template road and the streamer road. The fixture builds one writer for the road
 * under test and connects it to an exporter whose observer can turn an image into an external one
 * by answering with a URI. Tests then add files, pixel images or textures and compare returned
 * indices, JSON, stored bytes and raised checks. Where the roads differ, ByRoad takes the template
 * road's expected value first and the streamer road's second.
 */
#include <gmock/gmock.h>

#include "VEKExportTo4QVR.h"
#include "VEKI4QVRHandler.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKTexturePixelImage.h"
#include "support/CheckCapture.h"
#include "support/Json.h"
#include "support/Road.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "writer/streamer/Vis4QVRSerializer.h"
#include "writer/template/SerializerCtx.h"

namespace {

using enum VEKPixelFormat;
using testing::ElementsAre;
using testing::IsEmpty;

// Where the adders put a pixel image makes a difference only to the name that a report gives.
constexpr ImageSlot kSlot = ImageSlot::eClassicTexture;

struct Observer : VEKI4QVRHandler {
    void OnImageExport(VEK4QVRImageInfo& info) override {
        // The copy is taken before the answer is filled in, so m_Seen keeps the info as it was
        // handed over.
        m_Seen.push_back(info);
        info.m_Uri = m_Answer;
    }

    // An empty answer leaves the image embedded; other text becomes the "extUri" of its record.
    // Tests change it between calls, and it stays in force until it is changed again.
    std::string m_Answer;
    std::vector<VEK4QVRImageInfo> m_Seen;
};

// A program's own texture, without an id.
struct ForeignTexture : IVisTexture {
    ForeignTexture(Ref<VEKPixelImage> image, VisTextureKind kind)
        : m_spImage(std::move(image)), m_Kind(kind) {}

    // Without an id the writer has nothing to recognise the texture by, so adding it twice gives
    // two entries.
    std::uint32_t GetId() const override { return kNoId; }
    VisTextureKind GetKind() const override { return m_Kind; }
    std::uint32_t GetMipLevelCount() const override { return 1; }
    VEKPixelImage* GetImage() const override { return m_spImage.Get(); }

    Ref<VEKPixelImage> m_spImage;
    VisTextureKind m_Kind;
};

class ImageAdders : public RoadTest {
protected:
    // Runs anew for each test and road, so indices start at 0 every time. The serializer gets its
    // streamer and resource handler here, before any test adds an image.
    ImageAdders() {
        if (GetParam() == Road::eTemplate) {
            m_spWriter = std::make_shared<SerializerCtx>(ExportCall(m_Settings, m_Root));
        } else {
            const std::shared_ptr<Vis4QVRSerializer> serializer = Vis4QVRSerializer::Create(m_Settings);
            serializer->SetStreamer(Vis4QVRStreamer::Create(VEK4QVRStructs::Version(m_Settings.m_Version)));
            serializer->SetResourceHandler(std::make_shared<Vis4QVRResourceExporter>());
            m_spWriter = serializer;
        }
        m_Exporter.RegisterCallBack(m_Observer);
        m_spWriter->SetExporter(&m_Exporter);
    }

    // Reads through a const root, which selects the const lookup. The reference points into the
    // writer's own JSON, so it follows later changes to the section.
    const VisJSONValue& Section(const char* name) const { return std::as_const(m_spWriter->GetRoot())[name]; }
    std::string FormatOf(int image) const { return Section("images")[image]["format"].AsString(); }

    // Follows an image entry to its record and copies the bytes out. This works only for embedded
    // images, because external entries carry no "byteOffset" or "byteLength".
    std::vector<char> BytesOf(int image) const {
        const VisJSONValue& entry = Section("images")[image];
        const auto bytes = m_spWriter->GetRecords().GetBytes(
            entry["binary"].AsInt(), entry["byteOffset"].AsInt(), entry["byteLength"].AsInt());
        return {bytes.value().begin(), bytes.value().end()};
    }

    int AddFile(const char* name, const std::vector<char>& bytes) const {
        WriteFile(m_Dir / name, {bytes.data(), bytes.size()});
        return m_spWriter->AddImageFile(m_Dir / name);
    }

    // The "image" that a fresh entry gets.
    VisJSONValue WriteTexture(const IVisTexturePtr& texture) const {
        VisJSONValue entry;
        m_spWriter->WriteTextureImage(texture, entry);
        // Stays null when the writer stored no image, which is how the failure test recognises a
        // refused texture.
        return entry["image"];
    }

    TempDir m_Dir;
    // Must follow m_Dir, whose path it uses. HDR encoding depends on this variable, and pointing
    // it at the fixture's directory lets a test look for leftover files.
    ScopedEnv m_Temp{"VEKTemp", m_Dir.Path().c_str()};
    CheckCapture m_Checks;
    Observer m_Observer;
    VEKExportTo4QVR m_Exporter;
    VEK4QVRExportSettings m_Settings;
    VisJSONValue m_Root;
    // Declared last and so destroyed first, while the exporter that it was given by address still
    // exists.
    std::shared_ptr<DocumentWriter> m_spWriter;
};

// Every image takes one record, embedded or not, so image 3 refers to binary 3. The number in the
// "ImageData_" name counts embedded images only: c.dds is the fourth image but the second embedded
// one, hence ImageData_1.bin. For the same reason two binaries are left to take at the end.
TEST_P(ImageAdders, EmbeddedAndExternalImagesKeepEntriesAndRecordsInStep) {
    EXPECT_EQ(AddFile("a.JPG", Bytes({1, 2, 3})), 0);
    m_Observer.m_Answer = "out/there";
    EXPECT_EQ(AddFile("b.hdr", Bytes({4, 5})), 1);
    EXPECT_EQ(m_spWriter->AddTextureImage(MakeTexture(), true, ""), 2);
    m_Observer.m_Answer = "";
    EXPECT_EQ(AddFile("c.dds", Bytes({6})), 3);

    EXPECT_EQ(Section("images"), ParseJson(R"([
        {"name": "img_0", "format": "jpg", "binary": 0, "byteLength": 3, "byteOffset": 0},
        {"name": "img_1", "format": "hdr", "binary": 1},
        {"name": "img_2", "format": "png", "binary": 2},
        {"name": "img_3", "format": "dds", "binary": 3, "byteLength": 1, "byteOffset": 0}])"));
    EXPECT_EQ(Section("binaries"), ParseJson(R"([
        {"byteLength": 3, "uri": "ImageData_0.bin"},
        {"byteLength": 2, "extUri": "out/there"},
        {"extUri": "out/there"},
        {"byteLength": 1, "uri": "ImageData_1.bin"}])"));
    EXPECT_EQ(BytesOf(3), Bytes({6}));
    EXPECT_EQ(m_spWriter->TakeBinaries().size(), 2u);
}

TEST_P(ImageAdders, TheSceneEndPrintsEmbeddedImagesFromTheirRecordsAndLeavesExternalOnes) {
    ASSERT_EQ(AddFile("a.JPG", Bytes({1, 2, 3})), 0);
    m_Observer.m_Answer = "out/there";
    ASSERT_EQ(AddFile("b.hdr", Bytes({4, 5})), 1);

    // An entry that no longer tells its record.
    VisJSONValue& stale = m_spWriter->GetRoot()["binaries"][0];
    stale["byteLength"] = 1;
    stale["uri"] = "stale.bin";

    // Rebuilds the embedded entry from its record, so the length goes from 1 back to 3 and the
    // stale name disappears. The external entry comes through unchanged.
    m_spWriter->WriteSceneGraph(-1);
    EXPECT_EQ(Section("binaries"), ParseJson(R"([
        {"byteLength": 3, "uri": "ImageData_0.bin"},
        {"byteLength": 2, "extUri": "out/there"}])"));
    EXPECT_THAT(Section("binaries")[0].GetMemberNames(), ElementsAre("byteLength", "uri"));
}

// AddTextureImage shows the observer the texture, while WriteTexture shows the pixel image for a
// flat texture and the texture itself for a cube. The empty file is refused with -1, yet the
// observer has already been asked about it, which accounts for the fourth element.
TEST_P(ImageAdders, ObserverIsShownWhatTheImageComesFrom) {
    const IVisTexturePtr flat = MakeTexture();
    const IVisTexturePtr cube = MakeTexture({eRGB, 2, 2, 1, 6});
    m_spWriter->AddTextureImage(flat, true, "albedo");
    WriteTexture(flat);
    WriteTexture(cube);
    EXPECT_EQ(AddFile("empty.png", {}), -1);

    const auto shows = [](const IVisTexturePtr& texture, VEKPixelImage* image, const char* name) {
        // FieldsAre matches members in declaration order, so adding or reordering members of
        // VEK4QVRImageInfo means changing this line.
        return testing::FieldsAre("", texture, image, name);
    };
    EXPECT_THAT(m_Observer.m_Seen,
                ElementsAre(shows(flat, nullptr, "albedo"), shows(nullptr, flat->GetImage(), ""),
                            shows(cube, nullptr, ""), shows(nullptr, nullptr, "")));
}

// Plain 8-bit pixels go to PNG and flat float or eRGBE pixels to HDR, while block compression, mip
// levels or six faces need DDS. Even float pixels go to DDS once they have six faces.
TEST_P(ImageAdders, PixelImageTakesAFileTypeThatCanHoldIt) {
    const std::tuple<VEKImageLayout, const char*, VEKPixelFormat> cases[] = {
        {{eRGBA, 3, 2}, "png", eRGBA},     {{eRGBAFloat, 3, 2}, "hdr", eRGBFloat},
        {{eRGBE, 3, 2}, "hdr", eRGBFloat}, {{eBC7, 4, 4, 3}, "dds", eBC7},
        {{eRGB, 2, 2, 1, 6}, "dds", eRGB}, {{eRGBFloat, 2, 2, 2, 6}, "dds", eRGBFloat},
    };
    for (auto [layout, format, readFormat] : cases) {
        const int image = m_spWriter->AddPixelImage(MakeImage(layout).Get(), kSlot);
        ASSERT_GE(image, 0);
        EXPECT_EQ(FormatOf(image), format);
        // Reading an HDR file gives eRGBFloat whatever was stored, so only the format is replaced;
        // size, levels and faces must survive the round trip.
        layout.m_Format = readFormat;
        EXPECT_EQ(ReadPixelImage(BytesOf(image))->GetLayout(), layout);
    }
    // Two of the cases were encoded as HDR, and neither may leave a file behind in the temp
    // directory.
    EXPECT_THAT(m_Dir.List(), IsEmpty());
    EXPECT_THAT(m_Checks.Messages(),
                ElementsAre("The texture of a classic material is stored as HDR without its alpha channel"));
}

// With the variable unset both roads fail. With a path that does not exist yet, the template road
// succeeds with index 0, which also shows that the earlier failure on the same image was not
// remembered.
TEST_P(ImageAdders, HDRNeedsTheTempDirectoryWhichOnlyTheTemplateRoadCreates) {
    const Ref<VEKPixelImage> image = MakeImage({eRGBE, 2, 2});
    {
        const ScopedEnv unset("VEKTemp", nullptr);
        EXPECT_EQ(m_spWriter->AddPixelImage(image.Get(), kSlot), -1);
    }
    const ScopedEnv missing("VEKTemp", (m_Dir / "missing").c_str());
    EXPECT_EQ(m_spWriter->AddPixelImage(image.Get(), kSlot), ByRoad(0, -1));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_P(ImageAdders, OnlyTheTemplateRoadRecognisesAPixelImage) {
    const Ref<VEKPixelImage> image = MakeImage();
    EXPECT_EQ(m_spWriter->AddPixelImage(image.Get(), kSlot), 0);
    EXPECT_EQ(m_spWriter->AddPixelImage(image.Get(), kSlot), ByRoad(0, 1));
    // A new object with the same pixels also counts as known on the template road, so recognition
    // does not rest on the pointer alone.
    EXPECT_EQ(m_spWriter->AddPixelImage(VEKTexturePixelImage::Create(*image).Get(), kSlot), ByRoad(0, 2));
}

TEST_P(ImageAdders, PixelsThatComeAgainAreNotEncodedAgain) {
    const Ref<VEKPixelImage> image = MakeImage({eRGBE, 2, 2});
    ASSERT_EQ(m_spWriter->AddPixelImage(image.Get(), kSlot), 0);
    ASSERT_EQ(m_spWriter->AddPixelImage(MakeImage().Get(), kSlot), 1);

    // From here on a fresh HDR encoding would fail, so a successful add proves that the earlier
    // bytes were used. The streamer road still makes a new entry, 2, with those bytes and asks the
    // observer a third time; the template road returns entry 0 without asking.
    const ScopedEnv cannotEncodeHDR("VEKTemp", nullptr);
    const int again = m_spWriter->AddPixelImage(VEKTexturePixelImage::Create(*image).Get(), kSlot);
    ASSERT_EQ(again, ByRoad(0, 2));
    EXPECT_EQ(FormatOf(again), "hdr");
    EXPECT_EQ(BytesOf(again), BytesOf(0));
    EXPECT_EQ(m_Observer.m_Seen.size(), ByRoad(2u, 3u));
}

TEST_P(ImageAdders, WhatAnImageLosesIsReportedOnce) {
    const Ref<VEKPixelImage> floats = MakeImage({eRGBAFloat, 2, 2});
    const IVisTexturePtr withLevels = MakeTexture({eRGB, 4, 4, 3});
    for (int round = 0; round < 2; ++round) {
        // Only the sign is checked, because the streamer road gives the same pixel image a new
        // index in the second round.
        EXPECT_GE(m_spWriter->AddPixelImage(floats.Get(), ImageSlot::eLightMap), 0);
        EXPECT_GE(m_spWriter->AddTextureImage(withLevels, true, ""), 0);
    }
    EXPECT_THAT(m_Checks.Messages(),
                ElementsAre("A light map is stored as HDR without its alpha channel",
                            "A texture of a material model is stored as PNG without its mip levels"));
}

// The second round must return the same indices as the first. WriteTexture keeps the three mip
// levels by choosing DDS, whereas AddTextureImage stores such a texture as PNG without them.
TEST_P(ImageAdders, TextureIsStoredOnceWhenItHasAnId) {
    const IVisTexturePtr flat = MakeTexture();
    const IVisTexturePtr withLevels = MakeTexture({eRGB, 4, 4, 3});
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(WriteTexture(withLevels), 0);
        EXPECT_EQ(m_spWriter->AddTextureImage(flat, false, ""), 1);
    }
    EXPECT_EQ(FormatOf(0), "dds");
    EXPECT_EQ(ReadPixelImage(BytesOf(0))->GetLayout().m_MipLevelCount, 3u);
    EXPECT_EQ(ReadPixelImage(BytesOf(1))->GetFormat(), eRGB);

    // Each call adds an entry, even for the same texture object: the first pass gives 2 and 3, the
    // second 4 and 5.
    for (int next = 2; next < 6; next += 2) {
        const IVisTexturePtr withoutId = MakeRef<ForeignTexture>(MakeImage(), VisTextureKind::eFlat);
        EXPECT_EQ(WriteTexture(withoutId), next);
        EXPECT_EQ(m_spWriter->AddTextureImage(withoutId, true, ""), next + 1);
    }
}

// The ending "jpg" is stored byte for byte, but "jpeg" is not among those kept as they are, so the
// file has to hold a real picture that can be decoded and written as PNG.
TEST_P(ImageAdders, FileOfAnotherEndingIsDecoded) {
    ASSERT_EQ(AddFile("a.jpeg", JPEGBytes()), 0);
    EXPECT_EQ(FormatOf(0), "png");
    EXPECT_EQ(ReadPNGPixelImage(BytesOf(0))->GetWidth(), 8u);
}

TEST_P(ImageAdders, FailuresAreReportedAndAddNoEntry) {
    const IVisTexturePtr blank = MakeRef<ForeignTexture>(nullptr, VisTextureKind::eFlat);
    const ScopedEnv unset("VEKTemp", nullptr);
    EXPECT_EQ(m_spWriter->AddImageFile(m_Dir / "missing.png"), -1);
    EXPECT_EQ(AddFile("a.bmp", Bytes({1})), -1);
    EXPECT_EQ(m_spWriter->AddPixelImage(nullptr, kSlot), -1);
    EXPECT_EQ(m_spWriter->AddTextureImage(nullptr, true, ""), -1);
    EXPECT_EQ(m_spWriter->AddTextureImage(blank, true, ""), -1);
    EXPECT_TRUE(WriteTexture(nullptr).IsNULL());
    EXPECT_TRUE(WriteTexture(blank).IsNULL());
    EXPECT_TRUE(WriteTexture(MakeRef<ForeignTexture>(nullptr, VisTextureKind::eCubeMap)).IsNULL());
    // A flat float texture needs HDR, which cannot be encoded while VEKTemp is unset.
    EXPECT_TRUE(WriteTexture(MakeTexture({eRGBFloat, 1, 1})).IsNULL());

    EXPECT_THAT(m_Checks.Expressions(), ElementsAre("pxImg", "iImage", "pTex", "pImg", "iTex.Get()", "img",
                                                    "SUCCEEDED(rc)", "ret >= 0"));
    // A failed add must leave neither an image nor an orphaned record, or later indices would no
    // longer match.
    EXPECT_EQ(Section("images").Size() + Section("binaries").Size(), 0u);
}

RUN_ON_BOTH_ROADS(ImageAdders);

}  // namespace
