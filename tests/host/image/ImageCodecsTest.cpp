/*
 * Assembles small image files in memory and checks what the readers make of them. The helpers at
 * the top join byte vectors into headers and pixel rows, and Samples() pairs each finished file
 * with the layout and pixels it must decode to. Three tests walk that table, with the files whole,
 * cut short and randomly damaged. The others feed in files that must be refused, or write an image
 * and read it back. A failed read shows up as a null image.
 */
#include "host/image/VEKImageCodecs.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "support/TestImages.h"

namespace {

using enum VEKPixelFormat;
using File = std::vector<char>;

// Taking `first` by value lets a temporary or moved vector grow in place, so long chains of + do
// not copy the left side at each step.
File operator+(File first, const File& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

File Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// Shifting out the low byte first gives little-endian bytes on any machine: 0x8F01 becomes 01 8F
// 00 00.
File Words(std::initializer_list<std::uint32_t> words) {
    File bytes;
    for (const std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(word >> shift));
    }
    return bytes;
}

// Copies the floats as they lie in memory, so unlike Words() the byte order is that of the
// machine.
File Floats(std::initializer_list<float> numbers) {
    const auto* bytes = reinterpret_cast<const char*>(numbers.begin());
    return {bytes, bytes + numbers.size() * sizeof(float)};
}

// Recurses once per repetition, so `count` must be small and not negative: a negative count would
// never reach the zero that ends it.
File Repeat(const File& bytes, int count) {
    return count == 0 ? File() : bytes + Repeat(bytes, count - 1);
}

// Overwrites without growing, so `at` plus the length of the patch must stay within `bytes`.
File Patched(File bytes, std::size_t at, const File& patch) {
    std::copy(patch.begin(), patch.end(), &bytes[at]);
    return bytes;
}

// `table` is the palette or the masks.
File BMP(std::uint32_t width, int height, std::uint32_t bits, std::uint32_t compression, const File& table,
         const File& rows, std::uint32_t infoSize = 40) {
    // The signature and thirteen words make 54 bytes, hence a pixel offset of 54 plus the table.
    // The low half of the word with `bits` is the plane count, 1. A negative height survives the
    // cast as two's complement and means that rows run from the top. With an `infoSize` of 56 the
    // sixteen bytes of masks count as part of the header: 14 + 56 = 54 + 16.
    return Text("BM") + Words({0, 0, static_cast<std::uint32_t>(54 + table.size()), infoSize, width}) +
           Words({static_cast<std::uint32_t>(height), bits << 16 | 1, compression, 0, 0, 0, 0, 0}) + table +
           rows;
}

// One uncompressed strip. A fourth sample is alpha that the colours are not multiplied by.
File TIFF(std::uint32_t width, std::uint32_t height, std::uint32_t samples, const File& pixels) {
    const auto size = static_cast<std::uint32_t>(pixels.size());
    // A directory entry is twelve bytes: the id in the low half of the first word, type 4 (a
    // 32-bit number) in the high half, then a count of one and the value.
    const auto tag = [](std::uint32_t id, std::uint32_t value) { return Words({id | 4 << 16, 1, value}); };
    const bool hasAlpha = samples == 4;
    // The explicit length keeps the zero byte that would otherwise end the literal. Pixels follow
    // the 8-byte header, so the strip offset (tag 273) is 8 and the directory starts at 8 + size.
    // The 16-bit entry count must match the tags written, 7 or 8 with alpha, and their ids must
    // stay in ascending order.
    return Text(std::string_view("II*\0", 4)) + Words({8 + size}) + pixels + Bytes({hasAlpha ? 8 : 7, 0}) +
           tag(256, width) + tag(257, height) + tag(258, 8) + tag(262, 2) + tag(273, 8) + tag(277, samples) +
           tag(279, size) + (hasAlpha ? tag(338, 2) : File());
}

// `format` is the flags, the code, the bit count and the four masks.
File DDS(std::uint32_t width, std::uint32_t height, std::uint32_t levels, const File& format,
         std::uint32_t caps2 = 0) {
    // Height comes before width here. Signature and header are 128 bytes in all, which holds only
    // if `format` is exactly seven words, or 28 bytes.
    return Text("DDS ") + Words({124, 0x21007, height, width, 0, 0, levels}) + File(44) + Words({32}) +
           format + Words({0x1000, caps2, 0, 0, 0});
}

File Code(std::string_view code) {
    // Fills the same 28 bytes as seven words would: the flag for a four-character code, the code,
    // and zeros for the bit count and masks. `code` must therefore have four characters.
    return Words({4}) + Text(code) + File(20);
}

File HDR(std::string_view size) {
    // The empty line ends the header. The size line comes next, and its signs and axis order say
    // in which direction the rows run.
    return Text("#?RADIANCE\n# A comment\nFORMAT=32-bit_rle_rgbe\n\n") + Text(size) + Text("\n");
}

// Used whole in Samples(), and with its height and width overwritten in RefuseWhatCannotBeRight,
// which finds them by searching for the frame marker.
const File kProgressiveJPEG = FromHex(
    "ffd8ffdb00430001010101010101010101010101010101010101010101010101010101010101010101010101"
    "010101010101010101010101010101010101010101010101010101ffdb004301010101010101010101010101"
    "0101010101010101010101010101010101010101010101010101010101010101010101010101010101010101"
    "0101010101010101ffc20011080008000803012200021101031101ffc4001500010100000000000000000000"
    "000000000005ffc40014010100000000000000000000000000000008ffda000c030100021003100000019e0a"
    "ed8fffc40014100100000000000000000000000000000000ffda00080101000105027fffc400141101000000"
    "00000000000000000000000000ffda0008010301013f017fffc4001411010000000000000000000000000000"
    "0000ffda0008010201013f017fffc40014100100000000000000000000000000000000ffda0008010100063f"
    "027fffc40014100100000000000000000000000000000000ffda0008010100013f217fffda000c0301000200"
    "030000001003ffc40014110100000000000000000000000000000000ffda0008010301013f107fffc4001411"
    "0100000000000000000000000000000000ffda0008010201013f107fffc40014100100000000000000000000"
    "000000000000ffda0008010100013f107fffd9");

// m_Pixels holds the decoded bytes of all faces and levels, as raw floats where the format is a
// float one.
struct Sample {
    const char* m_Name;
    File m_File;
    VEKImageLayout m_Layout;
    File m_Pixels;
};

std::vector<Sample> Samples() {
    // Red has the mask 0xFF0000, the third byte in memory, so a stored pixel 1, 2, 3, 4 must come
    // out as 3, 2, 1, 4.
    const File bgra = Words({0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000});
    // Some values worked out: the 16-bit BMP pixel 0x8F01 has alpha 8, red 15, green 0 and blue 1,
    // and each 4-bit value is scaled by 17, giving 255, 0, 17, 136. An HDR byte counts as m * 2^(e
    // - 136), so 128 with exponent 129 is 1 and with 140 is 2048. In the packed row, 136 means a
    // run of 136 - 128 = 8 equal bytes, while 2 announces two literal ones. The half floats
    // 0x3C00, 0xC000, 0x0001 and 0x7BFF are 1, -2, 2^-24 and 65504.
    return {
        {"PNG, palette with transparency",
         FromHex("89504e470d0a1a0a0000000d4948445200000002000000010103000000ceecedc900000006504c5445010203"
                 "04050695536f480000000174524e5307de824dc50000000a49444154789c636800000082008177cd72b60000"
                 "000049454e44ae426082"),
         {eRGBA, 2, 1},
         Bytes({4, 5, 6, 255, 1, 2, 3, 7})},
        {"PNG, 16-bit grey with a gamma",
         FromHex("89504e470d0a1a0a0000000d494844520000000200000001100000000081d9fc150000000467414d41000186"
                 "a031e8965f0000000d49444154789c636868f8ff1f00068202ffb3be51330000000049454e44ae426082"),
         {eRGB, 2, 1},
         Bytes({128, 128, 128, 255, 255, 255})},
        {"PNG, interlaced grey with alpha",
         FromHex("89504e470d0a1a0a0000000d4948445200000002000000020804000001afb8f5390000001349444154789c63"
                 "606462606661606563e70000009000256a9756ce0000000049454e44ae426082"),
         {eRGBA, 2, 2},
         Bytes({1, 1, 1, 2, 3, 3, 3, 4, 5, 5, 5, 6, 7, 7, 7, 8})},
        {"JPEG, grey", JPEGBytes(), {eRGB, 8, 8}, Repeat(Bytes({200}), 192)},
        {"JPEG, progressive", kProgressiveJPEG, {eRGB, 8, 8}, Repeat(Bytes({200, 100, 50}), 64)},
        {"BMP, padded rows from the bottom",
         BMP(1, 2, 24, 0, {}, Bytes({1, 2, 3, 0, 4, 5, 6, 0})),
         {eRGB, 1, 2},
         Bytes({6, 5, 4, 3, 2, 1})},
        {"BMP, 4-bit palette from the top",
         BMP(2, -2, 4, 0, Bytes({1, 2, 3, 0, 4, 5, 6, 0}), Words({0x01, 0x10})),
         {eRGB, 2, 2},
         Bytes({3, 2, 1, 6, 5, 4, 6, 5, 4, 3, 2, 1})},
        {"BMP, masks with alpha",
         BMP(1, 1, 16, 3, Words({0xF00, 0xF0, 0xF, 0xF000}), Words({0x8F01}), 56),
         {eRGBA, 1, 1},
         Bytes({255, 0, 17, 136})},
        {"TIFF", TIFF(1, 2, 3, Bytes({1, 2, 3, 4, 5, 6})), {eRGB, 1, 2}, Bytes({1, 2, 3, 4, 5, 6})},
        {"TIFF with alpha",
         TIFF(1, 1, 4, Bytes({200, 100, 50, 10})),
         {eRGBA, 1, 1},
         Bytes({200, 100, 50, 10})},
        {"HDR, plain from the bottom",
         HDR("+Y 2 +X 1") + Bytes({128, 64, 32, 129, 128, 0, 0, 140}),
         {eRGBFloat, 1, 2},
         Floats({2048, 0, 0, 1, 0.5f, 0.25f})},
        {"HDR, packed",
         HDR("-Y 1 +X 8") + Bytes({2, 2, 0, 8, 136, 128, 2, 64, 32, 134, 0, 136, 0, 136, 129}),
         {eRGBFloat, 8, 1},
         Floats({1, 0.5f, 0, 1, 0.25f, 0}) + Repeat(Floats({1, 0, 0}), 6)},
        {"DDS, BGRA with levels",
         DDS(2, 1, 2, bgra) + Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
         {eRGBA, 2, 1, 2},
         Bytes({3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12})},
        {"DDS, luminance cube map",
         DDS(1, 1, 0, Words({0x20000, 0, 8, 0xFF, 0, 0, 0}), 0xFE00) + Bytes({1, 2, 3, 4, 5, 6}),
         {eRGB, 1, 1, 1, 6},
         Bytes({1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6})},
        {"DDS, blocks", DDS(5, 3, 1, Code("DXT1")) + Words({1, 2, 3, 4}), {eBC1, 5, 3}, Words({1, 2, 3, 4})},
        {"DDS, extended header and halves",
         DDS(1, 1, 1, Code("DX10")) + Words({10, 3, 0, 1, 0, 0xC0003C00, 0x7BFF0001}),
         {eRGBAFloat, 1, 1},
         Floats({1, -2, 0x1p-24f, 65504})},
    };
}

TEST(ImageCodecs, DecodeEachKindOfFile) {
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.m_Name);
        const Ref<VEKPixelImage> image = ReadPixelImage(sample.m_File);
        // Asserted, not just expected, because the next lines dereference the image.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetLayout(), sample.m_Layout);
        EXPECT_EQ(PixelsOf(*image), sample.m_Pixels);
    }
}

// A cut may fall after the last pixel byte, in data a reader can do without, so a complete image
// is accepted as well as null. Partly filled pixels are not.
TEST(ImageCodecs, TruncatedFileGivesNullUnlessAllItsPixelsAreThere) {
    for (const Sample& sample : Samples()) {
        for (std::size_t size = 0; size < sample.m_File.size(); ++size) {
            // Each prefix gets a buffer of its own, so reading beyond the cut leaves the
            // allocation instead of finding the missing bytes.
            const Ref<VEKPixelImage> image =
                ReadPixelImage(File(sample.m_File.data(), sample.m_File.data() + size));
            EXPECT_TRUE(!image || PixelsOf(*image) == sample.m_Pixels)
                << sample.m_Name << ", " << size << " bytes";
        }
    }
}

TEST(ImageCodecs, DamagedFileGivesNullOrAnImageInProportion) {
    // The fixed seed repeats the same damage on each run, so a reported sample and round can be
    // reproduced.
    std::mt19937 random(1);
    for (const Sample& sample : Samples()) {
        for (int round = 0; round < 300; ++round) {
            File file = sample.m_File;
            // Changes one, two or three bytes depending on the round. The value is drawn before
            // the position, as the right side of an assignment is evaluated first.
            for (int i = 0; i <= round % 3; ++i) file[random() % file.size()] = static_cast<char>(random());
            const Ref<VEKPixelImage> image = ReadPixelImage(file);
            // Damage to a size field may still give a readable file, but these samples are tiny,
            // so 4 MiB or more of pixels would mean that a false size was believed.
            EXPECT_TRUE(!image || image->GetPixels().size() < (4 << 20))
                << sample.m_Name << ", round " << round;
        }
    }
}

TEST(ImageCodecs, RefuseWhatCannotBeRight) {
    // After the two marker bytes come a 2-byte length and a 1-byte precision, so the height starts
    // 5 bytes on, followed by the width. Both are big-endian: 64, 0 is 16384.
    const std::size_t jpegHeightAt =
        std::string_view(kProgressiveJPEG.data(), kProgressiveJPEG.size()).find("\xFF\xC2") + 5;
    // The huge files claim sizes such as 16384 * 16384 * 3 = 805,306,368 bytes while carrying 64.
    // INT32_MIN has no positive counterpart in 32 bits, so it cannot simply be negated. A palette
    // of 4 bytes has one entry, which leaves index 1 outside. The HDR run is 137 - 128 = 9 long in
    // a row of 8. A 4x4 image has at most three levels (4, 2, 1), not 40, and 0x600 marks a cube
    // with a single face.
    const std::pair<const char*, File> cases[] = {
        {"huge PNG",
         FromHex("89504e470d0a1a0a0000000d4948445200004000000040000806000000a9c810840000000c49444154789c63"
                 "60a00c000000400001b7347cef0000000049454e44ae426082")},
        {"huge JPEG", Patched(kProgressiveJPEG, jpegHeightAt, Bytes({64, 0, 64, 0}))},
        {"huge BMP", BMP(16384, 16384, 24, 0, {}, File(64))},
        {"huge TIFF", TIFF(16384, 16384, 3, File(64))},
        {"huge HDR", HDR("-Y 16384 +X 16384") + File(64)},
        {"huge DDS", DDS(16384, 16384, 1, Code("DXT5")) + File(64)},
        {"BMP of the most negative height", BMP(1, INT32_MIN, 24, 0, {}, File(64))},
        {"BMP index outside the palette", BMP(1, 1, 8, 0, File(4), Words({1}))},
        {"HDR run past its row", HDR("-Y 1 +X 8") + Bytes({2, 2, 0, 8, 137, 1, 136, 1, 136, 1, 136, 1})},
        {"HDR in XYZ", Text("#?RADIANCE\nFORMAT=32-bit_rle_xyze\n\n-Y 1 +X 1\n") + File(4)},
        {"DDS with too many levels", DDS(4, 4, 40, Code("DXT1")) + File(512)},
        {"DDS with part of a cube", DDS(4, 4, 1, Code("DXT1"), 0x600) + File(512)},
        {"DDS volume", DDS(4, 4, 1, Code("DXT1"), 0x200000) + File(512)},
    };
    for (const auto& [name, file] : cases) EXPECT_FALSE(ReadPixelImage(file)) << name;

    // Calls the readers directly, with no choice by content in between, so each must itself refuse
    // an empty or foreign file. The list compiles only while all six share one signature.
    for (const auto read : {ReadPNGPixelImage, ReadJPEGPixelImage, ReadBMPPixelImage, ReadTIFFPixelImage,
                            ReadHDRPixelImage, CreateTextureFromDDSBuffer}) {
        EXPECT_FALSE(read({}));
        EXPECT_FALSE(read(File(200, 'x')));
    }
}

TEST(ImageCodecs, DDSKeepsEveryFormatWithItsFacesAndLevels) {
    for (const VEKPixelFormat format : {eRGB, eRGBA, eBC1, eBC2, eBC3, eBC7, eRGBFloat, eRGBAFloat}) {
        // 5x3 is no multiple of the 4x4 block, so compressed sizes must be rounded up. 8x8 with
        // four levels goes down to 1x1, where a block still takes its full size.
        for (const VEKImageLayout& layout :
             {VEKImageLayout{format, 5, 3}, VEKImageLayout{format, 8, 8, 4, 6}}) {
            const Ref<VEKPixelImage> image = ReadPixelImage(DDSBytes(layout));
            ASSERT_TRUE(image);
            EXPECT_EQ(image->GetLayout(), layout);
            EXPECT_EQ(PixelsOf(*image), PixelsOf(*MakeImage(layout)));
        }
    }
}

TEST(ImageCodecs, PNGKeepsTheFirstFaceAndLevel) {
    for (const VEKPixelFormat format : {eRGB, eRGBA}) {
        // The source has three levels and six faces, of which the file can hold one image. The
        // comparison below relies on MakeImage() starting with the same bytes for both layouts.
        const Ref<VEKPixelImage> image = ReadPixelImage(PNGBytes({format, 5, 5, 3, 6}));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->GetLayout(), (VEKImageLayout{format, 5, 5}));
        EXPECT_EQ(PixelsOf(*image), PixelsOf(*MakeImage({format, 5, 5})));
    }
    // A format that PNG cannot hold gives an empty file.
    EXPECT_THAT(PNGBytes({eBC7, 4, 4}), testing::IsEmpty());
}

TEST(ImageCodecs, HDRKeepsRunsAndNoiseAtEveryWidth) {
    // Packed rows exist from a width of 8 on, so 7 tests the plain form, 8 the smallest packed row
    // and 600 a row with runs longer than one count byte can express.
    for (const std::uint32_t width : {7u, 8u, 600u}) {
        File pixels;
        for (std::uint32_t i = 0; i < 2 * width; ++i) {
            const auto noise = static_cast<float>(i % 128);
            // Red lies between 128 and 255 and is the largest component, so the shared exponent is
            // 136 and whole numbers survive exactly. Green alternates between 200 changing pixels
            // and 200 equal ones, beyond the longest run of 127. Blue changes every second pixel,
            // which gives very short runs. Moving `pixels` avoids copying the whole buffer for
            // each pixel.
            pixels = std::move(pixels) +
                     Floats({128 + noise, i % 400 < 200 ? noise : 3, static_cast<float>(i / 2 % 9)});
        }
        const File file = WriteToMemoryHDRPixelImage(*VEKPixelImage::Create({eRGBFloat, width, 2}, pixels));
        const Ref<VEKPixelImage> image = ReadPixelImage(file);
        ASSERT_TRUE(image) << width;
        EXPECT_EQ(PixelsOf(*image), pixels) << width;
    }
}

}  // namespace
