/*
 * Checks the in-memory image: which layouts are accepted, how pixels are converted between
 * formats, and how images travel through files and textures. Most conversions go through
 * Converted(), which builds an image from raw bytes, duplicates it in another format and returns
 * the new bytes. The texture tests then wrap images and export them again, first as the image
 * itself and then as file bytes with a chosen type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "host/material/IVisTextureExporter.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

using enum VEKPixelFormat;

std::vector<char> Converted(const VEKImageLayout& layout, std::vector<char> pixels, VEKPixelFormat format) {
    // Neither result is checked for null, so `pixels` must fit `layout` exactly and the conversion
    // must be one that Duplicate() supports.
    return PixelsOf(*VEKPixelImage::Create(layout, std::move(pixels))->Duplicate(format));
}

TEST(PixelImage, NeedsAValidLayoutAndExactlyItsBytes) {
    // Each level halves the sides, rounding down but not below 1: 4x2, 2x1 and 1x1 make 8 + 2 + 1
    // pixels of 3 bytes.
    EXPECT_TRUE(VEKPixelImage::Create({eRGB, 4, 2, 3}, std::vector<char>(3 * (8 + 2 + 1))));
    EXPECT_FALSE(VEKPixelImage::Create({eRGB, 4, 2, 3}, std::vector<char>(3 * (8 + 2))));
    // In turn: no width, a fourth level where 4x2 has three, no levels, a cube whose faces are not
    // square, three faces, a side above 32768, a format outside the known ones, and 2^30 pixels of
    // 16 bytes, or 2^34 bytes.
    const VEKImageLayout invalid[] = {
        {eRGB, 0, 1},       {eRGB, 4, 2, 4},  {eRGB, 4, 2, 0},           {eRGB, 4, 2, 1, 6},
        {eRGB, 2, 2, 1, 3}, {eRGB, 1, 32769}, {VEKPixelFormat{5}, 1, 1}, {eRGBAFloat, 32768, 32768}};
    // The loop variable must stay a reference, as its distance from the start of the array gives
    // the index to print.
    for (const VEKImageLayout& layout : invalid) EXPECT_FALSE(layout.IsValid()) << &layout - invalid;
}

TEST(PixelImage, DuplicateDropsOrAddsAlpha) {
    EXPECT_EQ(PixelsOf(*MakeImage({eRGBA, 2, 1})->Duplicate(eRGB)), Bytes({1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(PixelsOf(*MakeImage({eRGB, 2, 1})->Duplicate(eRGBA)), Bytes({1, 2, 3, 255, 4, 5, 6, 255}));
}

// 0.5 * 255 = 127.5 rounds up to 128, while negative numbers and NaN become 0. With a shared
// exponent, 0.5 is 128 * 2^(128 - 136). Infinity is held to the largest exponent, 255, beside
// which 1 and 7 shrink to 0.
TEST(PixelImage, DuplicateClampsFloats) {
    const float numbers[] = {0.5f, -1, NAN, 1, 7, INFINITY};
    std::vector<char> pixels(sizeof numbers);
    std::memcpy(pixels.data(), numbers, sizeof numbers);
    EXPECT_EQ(Converted({eRGBFloat, 2, 1}, pixels, eRGB), Bytes({128, 0, 0, 255, 255, 255}));
    EXPECT_EQ(Converted({eRGBFloat, 2, 1}, pixels, eRGBE), Bytes({128, 0, 0, 128, 0, 0, 255, 255}));
}

TEST(PixelImage, DuplicateDecompressesBlocks) {
    // The four pixels of the top row take the colours 0 to 3 in turn.
    EXPECT_EQ(Converted({eBC1, 4, 1}, FromHex("00f81f00e4000000"), eRGBA),
              Bytes({255, 0, 0, 255, 0, 0, 255, 255, 170, 0, 85, 255, 85, 0, 170, 255}));
    // Here the first colour is the smaller number, which selects the other mode: colour 2 is the
    // average of the two and colour 3 is transparent black.
    EXPECT_EQ(Converted({eBC1, 4, 1}, FromHex("1f00e007e4000000"), eRGBA),
              Bytes({0, 0, 255, 255, 0, 255, 0, 255, 0, 128, 128, 255, 0, 0, 0, 0}));
    // Alpha has four bits per pixel, so 1 becomes 17 and 15 becomes 255. The first colour is again
    // the smaller, yet this format keeps four colours, so colour 3 is the grey 170 and not black.
    EXPECT_EQ(Converted({eBC2, 1, 2},
                        FromHex("01000f0000000000"
                                "0000ffff00030000"),
                        eRGBA),
              Bytes({0, 0, 0, 17, 170, 170, 170, 255}));
    // The first alpha, 70, is greater than the second, 0, so there are six steps between them: (6
    // * 70) / 7 = 60 and 70 / 7 = 10.
    EXPECT_EQ(Converted({eBC3, 2, 1},
                        FromHex("46003a0000000000"
                                "0000000000000000"),
                        eRGBA),
              Bytes({0, 0, 0, 60, 0, 0, 0, 10}));
    // With 0 before 50 there are four steps between, the first being 50 / 5 = 10, and the last
    // index stands for 255.
    EXPECT_EQ(Converted({eBC3, 2, 1},
                        FromHex("00323a0000000000"
                                "0000000000000000"),
                        eRGBA),
              Bytes({0, 0, 0, 10, 0, 0, 0, 255}));

    EXPECT_EQ(MakeImage({eBC3, 6, 6, 3, 6})->Duplicate(eRGB)->GetLayout(),
              (VEKImageLayout{eRGB, 6, 6, 3, 6}));
    // BC7 cannot be unpacked and nothing can be packed into BC1. Both give null.
    EXPECT_FALSE(MakeImage({eBC7, 4, 4})->Duplicate(eRGBA));
    EXPECT_FALSE(MakeImage()->Duplicate(eBC1));
}

TEST(PixelImage, FilesAreReadByTheirContent) {
    const TempDir dir;
    const Ref<VEKPixelImage> image = MakeImage({eRGB, 3, 2});
    for (const char* type : {"PNG", "HDR", "DDS"}) {
        // All types go to the same name without an extension, so reading can go by content alone.
        // Converting back to eRGB evens out the formats in which the files are read.
        ASSERT_EQ(image->WriteToFileEx(type, dir / "image"), kStatusOk) << type;
        EXPECT_EQ(PixelsOf(*VEKPixelImage::CreateFromFile(dir / "image")->Duplicate(eRGB)), PixelsOf(*image))
            << type;
    }
    EXPECT_EQ(image->WriteToFileEx("GIF", dir / "other"), kStatusFailed);
    EXPECT_FALSE(VEKPixelImage::CreateFromFile(dir / "other"));
}

TEST(Texture, HasAnIdOfItsOwnAndNeedsAnImage) {
    const Ref<VEKPixelImage> image = MakeImage();
    const IVisTexturePtr texture = VisTextureFactory::CreateTexture(image.Get());
    EXPECT_NE(texture->GetId(), IVisTexture::kNoId);
    EXPECT_NE(texture->GetId(), VisTextureFactory::CreateTexture(image.Get())->GetId());
    // Compares pointers: the export hands back the very image, not a copy.
    EXPECT_EQ(IVisTextureExporter::Export(texture), image);
    EXPECT_FALSE(VisTextureFactory::CreateTextureFromFile("/no/such/file"));
    EXPECT_FALSE(IVisTextureExporter::Export(nullptr));
}

TEST(Texture, IsExportedInAFileTypeThatLosesNothing) {
    using enum VisTextureKind;
    using enum VisImageType;
    // One face and one level of 8-bit colour fit a PNG. Further levels, faces, blocks or floats
    // need DDS. Levels change the kind of a cube map but not that of a flat texture.
    const std::tuple<VEKImageLayout, VisTextureKind, VisImageType> cases[] = {
        {{eRGBA, 2, 2}, eFlat, ePNG},         {{eRGBA, 2, 2, 2}, eFlat, eDDS},
        {{eBC1, 4, 4}, eFlat, eDDS},          {{eRGBFloat, 2, 2}, eFlat, eDDS},
        {{eRGB, 2, 2, 1, 6}, eCubeMap, eDDS}, {{eRGB, 2, 2, 2, 6}, eCubeMapWithMipMap, eDDS},
    };
    for (const auto& [layout, kind, expectedType] : cases) {
        const IVisTexturePtr texture = MakeTexture(layout);
        std::vector<char> bytes;
        VisImageType type{};
        ASSERT_EQ(IVisTextureExporter::Export(texture, bytes, type), kStatusOk);
        EXPECT_EQ(texture->GetKind(), kind);
        EXPECT_EQ(type, expectedType);
        EXPECT_EQ(ReadPixelImage(bytes)->GetLayout(), layout);
    }
}

}  // namespace
