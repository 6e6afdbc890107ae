// Small documents that name the same bytes again and again, or only declare large sizes.

#include <gmock/gmock.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "VEK4QVRReader.h"
#include "VEKExportTo4QVR.h"
#include "host/json/VisFancyJSONWriter.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/material/VEKTexturePixelImage.h"
#include "support/CheckCapture.h"
#include "support/Document.h"
#include "support/Json.h"
#include "support/Road.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

namespace {

using testing::Contains;
using testing::Each;
using testing::IsEmpty;
using testing::NotNull;
using testing::SizeIs;

constexpr int kMany = 150;

long GetPeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A root with a mesh for each image, which the mesh's material shows. All meshes are one triangle.
class Amplification : public RoadTest {
protected:
    std::size_t AddBytes(const std::vector<char>& bytes) {
        m_Payload.append(bytes.begin(), bytes.end());
        return m_Payload.size() - bytes.size();
    }

    // `material` gets the texture's index in place of its "?".
    void AddImage(const char* format, std::size_t offset, std::size_t length,
                  std::string material = R"({"type": "Phong", "side": 0, "diffuseMap": ?})") {
        const std::string index = std::to_string(m_Root["images"].Size());
        VisJSONValue& image = m_Root["images"].Append(ParseJson(R"({"binary": 0})"));
        image["format"] = format;
        image["byteOffset"] = offset;
        image["byteLength"] = length;
        m_Root["textures"].Append(ParseJson(R"({"image": )" + index + "}"));
        m_Root["materials"].Append(ParseJson(material.replace(material.find('?'), 1, index)));
        m_Root["nodes"][0]["children"].Append(m_Root["nodes"].Size());
        m_Root["nodes"].Append(
            ParseJson(R"({"type": "Mesh3D", "geometries": [0], "material": )" + index + "}"));
    }

    Ref<VEKRep> Open() {
        VisJSONValue& declared = m_Root["binaries"][0]["byteLength"];
        if (!declared) declared = m_Payload.size();
        const std::string packed =
            Document{VisFancyJSONWriter::Write(m_Root), {{"data", m_Payload}}}.Packed();
        VEKRep* root = nullptr;
        EXPECT_TRUE(VEK4QVRReader().Open(packed.data(), packed.size(), root));
        return AdoptRef(root);
    }

    // The payload as the stored entry "data" of a zip file, whatever lengths the binaries declare.
    Ref<VEKRep> OpenZip() {
        const TempDir directory;
        const std::string path = directory / "scene.4qvr";
        Document{VisFancyJSONWriter::Write(m_Root), {{"data", m_Payload}}}.WriteZip(path, "-0");
        VEKRep* root = nullptr;
        EXPECT_TRUE(VEK4QVRReader().Open(path.c_str(), root));
        return AdoptRef(root);
    }

    // Each mesh's image, or null.
    std::vector<const VEKPixelImage*> OpenImages() { return ImagesOf(Open()); }

    std::vector<const VEKPixelImage*> ImagesOf(Ref<VEKRep> scene) {
        m_spScene = std::move(scene);
        std::vector<const VEKPixelImage*> images;
        for (const VEKRep* mesh : m_spScene->GetChildren())
            images.push_back(mesh->GetGraphicMaterial()->GetTextureImage());
        return images;
    }

    // The address of each mesh's pixels, for the meshes that have any.
    std::vector<const void*> OpenPixels() {
        std::vector<const void*> pixels;
        for (const VEKPixelImage* image : OpenImages()) {
            if (image) pixels.push_back(image->GetPixels().data());
        }
        return pixels;
    }

    static VisJSONValue ExportManifest(VEKRep& scene) {
        char* text = nullptr;
        VEKExportTo4QVR::BinaryBuffer* binaries = nullptr;
        unsigned count = 0;
        EXPECT_EQ(VEKExportTo4QVR().Export(scene, {}, text, binaries, count), kStatusOk);
        VisJSONValue manifest = ParseJson(text);
        for (unsigned i = 0; i < count; ++i) std::free(binaries[i].m_pData);
        delete[] binaries;
        delete[] text;
        return manifest;
    }

    VisJSONValue m_Root = ParseJson(R"({
        "header": {"version": "3.2"}, "root": 0, "binaries": [{"uri": "data"}],
        "buffers": [{"binary": 0, "byteOffset": 0, "byteLength": 36},
                    {"binary": 0, "byteOffset": 36, "byteLength": 3, "format": "UNSIGNED_BYTE"}],
        "vertexLayouts": [[[{"attribute": "POSITION", "format": "FLOAT", "dimension": 3}]]],
        "geometries": [{"vertexLayout": 0, "vertexBuffers": [0], "indexBuffer": 1, "drawingGroups": [
            {"start": 0, "count": 3, "mode": "TRIANGLES", "geometricType": "FACE"}]}],
        "nodes": [{"type": "Node3D", "children": []}]})");
    std::string m_Payload = BytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) + BytesOf<char>({0, 1, 2});
    Ref<VEKRep> m_spScene;
    TempDir m_Dir;
    ScopedEnv m_Temp{"VEKTemp", m_Dir.Path().c_str()};
    CheckCapture m_Checks;
};
RUN_ON_BOTH_ROADS(Amplification);

TEST_P(Amplification, ImagesOverTheSameBytesShareTheirPixels) {
    const std::vector<char> png = PNGBytes();
    const std::size_t offset = AddBytes(png);
    for (int i = 0; i < kMany; ++i) AddImage("png", offset, png.size());
    const std::vector<const void*> pixels = OpenPixels();
    ASSERT_THAT(pixels, SizeIs(kMany));
    EXPECT_THAT(pixels, testing::Each(pixels.front()));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

// As a writer may leave them: each range runs to the end of the binary, and its decoder stops at the image's
// own end. Forty of them hand the decoders about twenty times the bytes of the images.
TEST_P(Amplification, ImagesWhoseRangesRunToTheEndOfTheirBinaryAllRead) {
    constexpr int kCount = 40;
    std::vector<std::size_t> offsets;
    for (int i = 0; i < kCount; ++i)
        offsets.push_back(AddBytes(PNGBytes({VEKPixelFormat::eRGB, 2, 2}, 12 * i)));
    for (const std::size_t offset : offsets) AddImage("png", offset, m_Payload.size() - offset);

    const std::vector<const VEKPixelImage*> images = OpenImages();
    ASSERT_THAT(images, SizeIs(kCount));
    for (int i = 0; i < kCount; ++i) {
        std::vector<char> pixels(12);
        std::iota(pixels.begin(), pixels.end(), static_cast<char>(12 * i));
        ASSERT_TRUE(images[i]) << i;
        EXPECT_EQ(PixelsOf(*images[i]), pixels) << i;
    }
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

// Every image claims the payload of P bytes from the picture on (39 bytes in), less a byte for each image
// before it: the 150 would hand the decoders nearly 150 P. The first 64 take 64 P less 64 * 39 + 63 * 64 / 2
// = 4512 bytes; the 65th would take P - 103, more than that, as P is over 8000. A DDS texture image is held
// to the same allowance as any other.
TEST_P(Amplification, OverlappingImagesHandTheDecodersAtMostSixtyFourTimesThePayload) {
    const VisJSONValue empty = m_Root;
    const std::string payload = m_Payload;
    for (const auto& [format, bytes] : {std::pair("png", PNGBytes()), std::pair("dds", DDSBytes())}) {
        SCOPED_TRACE(format);
        m_Root = empty;
        m_Payload = payload;
        const std::size_t offset = AddBytes(bytes);
        AddBytes(std::vector<char>(8000));
        const std::size_t claimed = m_Payload.size() - offset;
        for (int i = 0; i < kMany; ++i) AddImage(format, offset, claimed - i);

        const std::vector<const VEKPixelImage*> images = OpenImages();
        ASSERT_THAT(images, SizeIs(kMany));
        for (int i = 0; i < kMany; ++i) EXPECT_EQ(images[i] != nullptr, i < 64) << i;
        EXPECT_THAT(m_Checks.Take(), Contains("size <= m_Allowance").Times(1));
    }
}

// The first 64 ranges of the test above fill the allowance to within less than one more of them. The first,
// named again by a transparent material, is decoded again to keep its alpha, and is not charged again.
TEST_P(Amplification, ARangeDecodedAgainWithTheOtherFlagIsChargedOnce) {
    constexpr int kFilling = 64;
    const std::size_t offset = AddBytes(PNGBytes());
    AddBytes(std::vector<char>(8000));
    const std::size_t claimed = m_Payload.size() - offset;
    for (int i = 0; i < kFilling; ++i) AddImage("png", offset, claimed - i);
    AddImage("png", offset, claimed, R"({"type": "Phong", "side": 0, "transparent": true, "diffuseMap": ?})");

    const std::vector<const VEKPixelImage*> images = OpenImages();
    ASSERT_THAT(images, SizeIs(kFilling + 1));
    ASSERT_THAT(images, Each(NotNull()));
    EXPECT_EQ(images.front()->GetFormat(), VEKPixelFormat::eRGB);
    EXPECT_EQ(images.back()->GetFormat(), VEKPixelFormat::eRGBA);
    EXPECT_EQ(PixelsOf(*images.back()), PixelsOf(*MakeImage({VEKPixelFormat::eRGBA, 2, 2})));
    EXPECT_THAT(m_Checks.Take(), IsEmpty());
}

// Three binaries name the one entry: a byte of it, a few bytes, and the whole, which holds the images.
// Sixty-four times a few bytes has no room for them, so the entry must be measured whole, whichever binary
// comes first.
TEST_P(Amplification, BinariesThatNameOneEntryAtDifferentLengthsMeasureItOnceAndWhole) {
    constexpr int kCount = 16;
    for (int i = 0; i < kCount; ++i) {
        const std::vector<char> png = PNGBytes({VEKPixelFormat::eRGB, 2, 2}, 12 * i);
        AddImage("png", AddBytes(png), png.size());
    }
    std::array<std::size_t, 3> lengths = {1, 8, m_Payload.size()};
    do {
        SCOPED_TRACE(testing::Message() << lengths[0] << ", " << lengths[1] << ", " << lengths[2]);
        const auto whole = std::find(lengths.begin(), lengths.end(), m_Payload.size()) - lengths.begin();
        m_Root["binaries"] = VisJSONValue();
        for (const std::size_t length : lengths)
            m_Root["binaries"].Append(ParseJson(R"({"uri": "data"})"))["byteLength"] = length;
        for (const char* const section : {"buffers", "images"}) {
            for (std::size_t i = 0; i < m_Root[section].Size(); ++i) m_Root[section][i]["binary"] = whole;
        }

        const std::vector<const VEKPixelImage*> images = ImagesOf(OpenZip());
        ASSERT_THAT(images, SizeIs(kCount));
        EXPECT_THAT(images, Each(NotNull()));
        // The streamer-based road reports each binary that is shorter than its entry, and nothing else.
        EXPECT_EQ(m_Checks.Take(), std::vector<std::string>(ByRoad(0, 2), "bin.m_Size == m_pFilesSize[j]"));
    } while (std::next_permutation(lengths.begin(), lengths.end()));
}

TEST_P(Amplification, AnImageThatClaimsTheWholeBinaryCostsItsNeighboursNothing) {
    const std::vector<char> png = PNGBytes();
    AddImage("png", 0, m_Payload.size() + kMany * png.size());
    for (int i = 0; i < kMany; ++i) AddImage("png", AddBytes(png), png.size());
    EXPECT_THAT(OpenPixels(), SizeIs(kMany));
}

// Only the template-based reader knows a material's light map, and it falls back on a file for it.
TEST_P(Amplification, BrokenImagesLeaveFewFilesAndSoundOnesAllOfTheirs) {
    const std::string lightMapped = R"({"type": "Phong", "side": 0, "lightMap": ?})";
    for (int i = 0; i < kMany; ++i) AddImage(i % 2 ? "png" : "dds", AddBytes({'?'}), 1, lightMapped);
    const std::vector<char> dds = DDSBytes();
    for (int i = 0; i < kMany; ++i) {
        const std::size_t offset = AddBytes(dds);
        for (int use = 0; use < 2; ++use) AddImage("dds", offset, dds.size(), lightMapped);
    }
    Open();
    EXPECT_THAT(m_Dir.List(), SizeIs(ByRoad(32 + kMany, 0)));
}

TEST_P(Amplification, AnImageOfManyModelMaterialsIsExportedOnce) {
    for (const auto& [format, bytes] : {std::pair("png", PNGBytes()), std::pair("dds", DDSBytes())}) {
        const std::size_t offset = AddBytes(bytes);
        for (int i = 0; i < kMany; ++i)
            AddImage(format, offset, bytes.size(), R"({"type": "KWPBR19", "albedo": {"texture": ?}})");
    }
    const VisJSONValue manifest = ExportManifest(*Open());
    EXPECT_EQ(manifest["textures"].Size(), 2 * kMany);
    EXPECT_EQ(manifest["images"].Size(), 2);
}

TEST_P(Amplification, AGraphOfExponentiallyManyPathsIsReadAndWrittenOnce) {
    constexpr int kDepth = 64;
    m_Root["nodes"] = VisJSONValue();
    for (int node = 1; node <= kDepth; ++node) {
        m_Root["nodes"].Append(ParseJson(R"({"type": "Node3D"})"))["children"] =
            VisJSONValue::ArrayOf(std::array{node, node});
    }
    m_Root["nodes"].Append(ParseJson(R"({"type": "Mesh3D", "geometries": [0]})"));
    EXPECT_LT(ExportManifest(*Open())["nodes"].Size(), 2 * kDepth);
}

TEST_P(Amplification, DeclaredSizesTakeNoMemory) {
    // 16384 x 16384 pixels of one bit, 768 MiB once decoded. The length is enough for them; the data is none.
    std::vector<char> png =
        FromHex("89504e470d0a1a0a0000000d494844520000400000004000010000000081b32d290000985849444154");
    png.resize(40000);
    AddImage("png", AddBytes(png), png.size());
    AddImage("png", 0, INT32_MAX);
    m_Root["binaries"][0]["byteLength"] = INT64_MAX;
    m_Root["buffers"].Append(ParseJson(R"({"binary": 0, "byteOffset": 0, "byteLength": 2000000000})"));
    m_Root["geometries"].Append(std::as_const(m_Root)["geometries"][0])["vertexBuffers"][0] = 2;
    m_Root["geometries"][0]["drawingGroups"][0]["count"] = INT32_MAX;
    m_Root["nodes"][1]["geometries"][0] = 1;

    const long before = GetPeakMegabytes();
    EXPECT_THAT(OpenPixels(), IsEmpty());
    EXPECT_LT(GetPeakMegabytes() - before, 256);  // AddressSanitizer touches an eighth of what is reserved.
}

}  // namespace
