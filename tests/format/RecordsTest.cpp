/*
 * Pins how the format's records behave in memory: floats become versions, enumerated values become
 * texts and back, and a VEK4QVRTemplate answers each addition with an index. A document test
 * builds its own template, so expected indices start at 0, and adding an equal record again shows
 * whether its kind is de-duplicated or appended. CheckCapture collects the expressions of failed
 * checks, which tells silent failures from reported ones. The Primitives fixture goes a level
 * lower and reads records out of a binary's bytes, through a buffer made of offset, size and
 * binary index.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "format/VEK4QVRTemplate.h"
#include "host/material/VEKMaterialApplication.h"
#include "support/CheckCapture.h"
#include "support/CommaLocale.h"

using namespace VEK4QVRStructs;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Version, KeepsOneDecimalInEveryLocale) {
    const CommaLocale locale;
    const CheckCapture checks;
    // Reading cuts off after one decimal while printing a float rounds: 3.26f is version 3.2 but
    // prints as 3.3, and 2.999999f is version 2.9 but prints as 3.0. 2.3f is stored slightly below
    // 2.3 and must still give 2.3, so a bare truncation would not do. The text is padded to four
    // characters, which "10.5" fills by itself.
    const std::tuple<float, Version, const char*> cases[] = {
        {2.3f, {2, 3}, " 2.3"},  {3.0f, {3, 0}, " 3.0"},   {3.1f, {3, 1}, " 3.1"},     {3.2f, {3, 2}, " 3.2"},
        {3.26f, {3, 2}, " 3.3"}, {10.5f, {10, 5}, "10.5"}, {2.999999f, {2, 9}, " 3.0"}};
    for (const auto& [number, version, text] : cases) {
        EXPECT_EQ(Version(number), version) << number;
        EXPECT_EQ(FormatVersion(number), text);
    }
    // A Version is printed as it stands, not rounded again.
    EXPECT_EQ(FormatVersion(Version(3.26f)), " 3.2");
    EXPECT_EQ(FormatVersion(Version(10, 5)), "10.5");
    // Without this the test could pass for the wrong reason: had the comma locale not been in
    // force, a point in the text would prove nothing.
    EXPECT_TRUE(CommaLocale::IsInForce());
    EXPECT_THAT(checks.Expressions(), IsEmpty());
}

TEST(Version, ThrowsForWhatIsNoVersion) {
    const CheckCapture checks;
    // NaN and infinity are invalid arguments, whereas a finite number too large for the parts of a
    // Version is out of range. Callers that catch these can tell the two apart.
    EXPECT_THROW(Version{kNaN}, std::invalid_argument);
    EXPECT_THROW(Version{std::numeric_limits<float>::infinity()}, std::invalid_argument);
    EXPECT_THROW(Version{-std::numeric_limits<float>::max()}, std::out_of_range);
}

TEST(Version, IsNoneForAFloatThatNoVersionHolds) {
    const CheckCapture checks;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // 0x1p31f is 2147483648, one more than the largest 32-bit signed integer, so it is the
    // smallest positive float that has to be refused.
    for (const float number : {kNaN, kInfinity, -kInfinity, 0x1p31f, 3e9f, -3e9f}) {
        EXPECT_EQ(ToVersion(number), std::nullopt) << number;
    }
    // Below 2^31 neighbouring floats are 128 apart, so the next one down is 2147483648 - 128 =
    // 2147483520 and fits.
    EXPECT_EQ(ToVersion(std::nextafter(0x1p31f, 0.0f)), Version(2147483520, 0));
    // The range is not symmetric: -2^31 is itself a 32-bit integer and is accepted, while +2^31 is
    // not.
    EXPECT_EQ(ToVersion(-0x1p31f), Version(std::numeric_limits<std::int32_t>::min(), 0));
    // One float step below 3 still counts as 3.0. The 2.999999f of the first test lies about four
    // steps below and counts as 2.9, so the tolerance is narrow.
    EXPECT_EQ(ToVersion(std::nextafter(3.0f, 0.0f)), Version(3, 0));
    EXPECT_THAT(checks.Expressions(), IsEmpty());
}

// The template-based writer's rules follow the number that its header prints.
TEST(Version, TheHeadersNumberIsThatOfItsDecimal) {
    const CommaLocale locale;
    constexpr float kLargest = std::numeric_limits<float>::max();
    // Here the number is rounded to one decimal, unlike in a Version: 2.95f and 3.26f go up to 3.0
    // and 3.3. Numbers from 2^31 up have no decimals to lose and must come through unchanged, even
    // those that no Version can hold.
    const std::pair<float, float> cases[] = {{2.95f, 3.0f},
                                             {std::nextafter(3.0f, 0.0f), 3.0f},
                                             {std::nextafter(3.1f, 0.0f), 3.1f},
                                             {3.26f, 3.3f},
                                             {2.4f, 2.4f},
                                             {0x1p31f, 0x1p31f},
                                             {-3e9f, -3e9f},
                                             {kLargest, kLargest},
                                             {-0.04f, -0.0f}};  // The header says "-0.0".
    for (const auto& [number, decimal] : cases) {
        const float header = ToHeaderNumber(number);
        EXPECT_EQ(header, decimal) << number;
        EXPECT_EQ(std::signbit(header), std::signbit(decimal)) << number;  // 0.0 == -0.0
    }
    // NaN differs from itself, so it cannot be a row of the table above, which compares with ==.
    EXPECT_TRUE(std::isnan(ToHeaderNumber(kNaN)));
}

// Where versions are compared as floats, a Version stands for the float of its decimal.
TEST(Version, ComparesAsTheFloatOfItsDecimal) {
    const std::pair<Version, float> cases[] = {
        {{2, 3}, 2.3f}, {{3, 0}, 3.0f}, {{3, 1}, 3.1f}, {{3, 2}, 3.2f}};
    // EXPECT_EQ allows no tolerance. ToNumber must give the very float that the literal 2.3f
    // denotes, since a result one step off would fail a version comparison at the boundary.
    for (const auto& [version, number] : cases) EXPECT_EQ(ToNumber(version), number) << number;
}

// What a reader keeps for a key that is absent.
TEST(Records, StartWithTheDefaultsOfTheirKeys) {
    const Texture texture;
    // The defaults are compared as plain integers, so renumbering an enumeration fails here even
    // when its names stay the same.
    EXPECT_EQ(std::pair(int{texture.m_MinFilter}, int{texture.m_MagFilter}), std::pair(1, 0));
    EXPECT_EQ(int{Image().m_Format}, 4);
    EXPECT_EQ(int{Header().m_UpAxis}, 2);
    EXPECT_EQ(int{Light().m_Type}, 3);
    EXPECT_EQ(int{DrawingGroup().m_Mode}, 2);
    EXPECT_EQ(RenderFrame().m_Layer, "All");
    // All bits set is the largest offset there is, which keeps a buffer that was given no offset
    // distinct from one that starts at 0.
    EXPECT_EQ(Buffer().m_Offset, ~std::uint64_t{0});
    EXPECT_TRUE(Material().m_DoubleSided);
    EXPECT_TRUE(Node().m_NoMatrix);

    const Camera camera;
    // The outer parentheses are needed: the preprocessor does not group by braces and would split
    // the macro's arguments at the comma.
    EXPECT_EQ(camera.m_SensorSize, (Float2{36, 24}));
    EXPECT_EQ(std::tuple(camera.m_ShutterSpeed, camera.m_FocusDistance, camera.m_Aperture, camera.m_Blades,
                         camera.m_GammaCorrection),
              std::tuple(0.005f, 10000.0f, 5.6f, 36, 2.2f));
    EXPECT_EQ(camera.m_ColorGrading, -1);
    EXPECT_EQ(Ambiance().m_BackgroundColors[3], (VEKVisColorf{0, 0, 0, 1}));
    // The flags are single bits, 1 << 4 and 1 << 6, so flags of several attributes can be joined
    // in one mask.
    EXPECT_EQ(std::pair(GetFlag(eColor), GetFlag(eBinormal)), std::pair(16, 64));
}

TEST(EnumText, SomeTextsAreOnlyReadAndSomeOnlyWritten) {
    // The misspelt text is accepted on reading and gives the same value as the correct one, but
    // writing gives the correct spelling. "jpeg" and "jpg" below are a similar pair.
    EXPECT_EQ(FromText(kAttributeFormats, "DOBULE"), eDouble);
    EXPECT_STREQ(ToText(kAttributeFormats, eDouble), "DOUBLE");
    // A value without a name is written as "UNKNOWN", and that text does not read back as a value.
    // Writing and reading such a value therefore loses it.
    EXPECT_STREQ(ToText(kGeometricTypes, GeometricType{2}), "UNKNOWN");
    EXPECT_EQ(FromText(kGeometricTypes, "UNKNOWN"), std::nullopt);
    EXPECT_EQ(FromText(kGeometricTypes, "NO_Z"), GeometricType{16});
    EXPECT_EQ(FromText(kImageFormats, "jpeg"), eJPG);
    EXPECT_STREQ(ToText(kImageFormats, eJPG), "jpg");
    // Texts must match exactly: another case, a mere prefix, a trailing space and the empty text
    // all give nothing.
    for (const char* text : {"PNG", "pn", "png ", ""}) EXPECT_EQ(FromText(kImageFormats, text), std::nullopt);
}

// Whether the document takes `change` of a default record for another record.
template <class Record, class Add>
bool IsToldApart(Add add, std::type_identity_t<void (*)(Record&)> change) {
    VEK4QVRTemplate document;
    Record changed;
    change(changed);
    // The default record takes index 0 of a fresh document. The changed one then gets 1 if it
    // counts as different, or 0 if it is folded into the default, and adding it once more must
    // repeat that index.
    EXPECT_EQ((document.*add)(Record()), 0);
    const int index = (document.*add)(changed);
    EXPECT_EQ((document.*add)(changed), index);
    return index == 1;
}

TEST(Document, StoresEqualRecordsOnce) {
    const auto image = [](auto change) { return IsToldApart<Image>(&VEK4QVRTemplate::AddImage, change); };
    EXPECT_TRUE(image([](Image& record) { record.m_Name = "other"; }));
    EXPECT_TRUE(image([](Image& record) { record.m_ByteOffset = 4; }));

    const auto light = [](auto change) { return IsToldApart<Light>(&VEK4QVRTemplate::AddLight, change); };
    EXPECT_TRUE(light([](Light& record) { record.m_FalloffAngle = 1; }));
    // NaN != NaN, so a comparison by == would store this light anew at each addition. The repeated
    // add in IsToldApart catches that.
    EXPECT_TRUE(light([](Light& record) { record.m_EmissionColor[2] = kNaN; }));
    // These two changes leave the light equal to a default one, so the document answers with index
    // 0 and stores no second light.
    EXPECT_FALSE(light([](Light& record) { record.m_DiskRadius = 1; }));
    EXPECT_FALSE(light([](Light& record) { record.m_EmissionMode = eLuminousExitance; }));

    const auto texture = [](auto change) {
        return IsToldApart<Texture>(&VEK4QVRTemplate::AddTexture, change);
    };
    EXPECT_TRUE(texture([](Texture& record) { record.m_WrapV = eClampToEdge; }));
    EXPECT_TRUE(texture([](Texture& record) { record.m_Mapping.m_Transform[15] = 2; }));

    // 0.0f == -0.0f holds, yet the two matrices must be told apart. Together with the NaN case
    // this rules out comparing the floats with ==.
    EXPECT_TRUE(IsToldApart<LightInstance>(&VEK4QVRTemplate::AddLightInstance,
                                           [](LightInstance& record) { record.m_Matrix[1] = -0.0f; }));
}

// Cameras, render frames and geometries are appended as they come, equal or not, while the de-duplicated
// kinds count each distinct record once.
TEST(Document, CountsWhatEachAdderKept) {
    VEK4QVRTemplate document;
    Camera camera;
    camera.m_Name = "front";
    EXPECT_EQ(document.AddCamera(camera), 0);
    EXPECT_EQ(document.AddCamera(camera), 1);
    EXPECT_EQ(document.AddRenderFrame({}), 0);
    EXPECT_EQ(document.AddRenderFrame({}), 1);
    EXPECT_EQ(document.AddGeometry({}), 0);
    EXPECT_EQ(document.AddGeometry({}), 1);
    LightInstance instance;
    EXPECT_EQ(document.AddLightInstance(instance), 0);
    EXPECT_EQ(document.AddLightInstance(instance), 0);
    // The document has no light 3. The adder takes the index as it is, so keeping references valid
    // is up to the caller.
    instance.m_Light = 3;
    EXPECT_EQ(document.AddLightInstance(instance), 1);
    EXPECT_EQ(document.AddTexture({}), 0);
    EXPECT_EQ(document.AddTexture({}), 0);

    EXPECT_EQ(document.GetCameraCount(), 2);
    EXPECT_EQ(document.GetRenderFrameCount(), 2);
    EXPECT_EQ(document.GetGeometryCount(), 2);
    EXPECT_EQ(document.GetLightInstanceCount(), 2);
    EXPECT_EQ(document.GetTextureCount(), 1);
    ASSERT_NE(document.GetCamera(1), nullptr);
    EXPECT_EQ(document.GetCamera(1)->m_Name, "front");
    ASSERT_NE(document.GetLightInstance(1), nullptr);
    EXPECT_EQ(document.GetLightInstance(1)->m_Light, 3);
    // The index equal to the count is the first one outside and gives null.
    EXPECT_EQ(document.GetLightInstance(2), nullptr);
}

TEST(Document, TellsLayoutsApartByTheirBuffers) {
    VEK4QVRTemplate document;
    const VertexAttribute position{ePosition, eFloat, 3};
    const VertexAttribute normal{eNormal, eFloat, 3};
    // The outer list holds buffers and the inner ones their attributes: this layout spreads two
    // attributes over two buffers, the next one interleaves them in one. Comparing a flat list of
    // attributes would confuse the two.
    EXPECT_EQ(document.AddVertexLayout({{position}, {normal}}), 0);
    EXPECT_EQ(document.FindVertexLayout({{position, normal}}), -1);
    EXPECT_EQ(document.AddVertexLayout({{position, normal}}), 1);
    EXPECT_EQ(document.AddVertexLayout({{position}, {normal}}), 0);
}

TEST(Document, ARepStaysWithItsFirstNode) {
    VEK4QVRTemplate document;
    // Its address is the key, and its value plays no part.
    const int rep = 0;
    EXPECT_EQ(document.AddNode({}), 0);
    EXPECT_EQ(document.AddNodeOfRep({}, &rep), 1);
    // The second node is still appended, as index 2, but the rep keeps pointing at node 1.
    EXPECT_EQ(document.AddNodeOfRep({}, &rep), 2);
    EXPECT_EQ(document.FindNodeOfRep(&rep), 1);
    // Clearing must drop the reps along with the nodes, or a later lookup would return an index
    // into an empty list.
    document.ClearNodes();
    EXPECT_EQ(document.FindNodeOfRep(&rep), -1);
}

TEST(Document, FindsMaterialsBySideKindAndPointSize) {
    VEK4QVRTemplate document;
    const int material = 0;
    EXPECT_EQ(document.AddMaterial(&material, true, 5), 5);
    // The first registration wins: the call offers index 6 but gets back the 5 stored for this
    // address and side.
    EXPECT_EQ(document.AddMaterial(&material, true, 6), 5);
    EXPECT_EQ(document.FindMaterial(&material, false), -1);

    // The point size is part of the key for points alone: lines registered with size 2 are found
    // with size 3 below, whereas a NaN size finds no points. A mode outside the known ones cannot
    // be looked up even after it was added.
    document.AddAttributeSetMaterial(7, ePoints, 2, 0);
    document.AddAttributeSetMaterial(7, eLines, 2, 1);
    document.AddAttributeSetMaterial(7, DrawingMode{3}, 2, 2);
    EXPECT_EQ(document.FindAttributeSetMaterial(7, ePoints, 2), 0);
    EXPECT_EQ(document.FindAttributeSetMaterial(7, ePoints, kNaN), -1);
    EXPECT_EQ(document.FindAttributeSetMaterial(7, eLines, 3), 1);
    EXPECT_EQ(document.FindAttributeSetMaterial(7, eTriangles, 2), -1);
    EXPECT_EQ(document.FindAttributeSetMaterial(7, DrawingMode{3}, 2), -1);
    // Five add calls were made and the count is 4, so it is not a plain tally of calls.
    EXPECT_EQ(document.GetRegisteredMaterialCount(), 4);
}

TEST(Document, OnlyTheModifyingGettersReportABadIndex) {
    CheckCapture checks;
    VEK4QVRTemplate document;
    document.AddBuffer({});
    EXPECT_NE(document.GetBuffer(0), nullptr);
    // std::as_const selects the const overload, which returns null without a report. GetNode is
    // just as silent on a document that is not const.
    EXPECT_EQ(std::as_const(document).GetBuffer(1), nullptr);
    EXPECT_EQ(document.GetNode(-1), nullptr);
    EXPECT_THAT(checks.Take(), IsEmpty());

    // Each of these calls leaves exactly one report. For -1 it is the lower bound that is named,
    // and the upper one adds nothing.
    EXPECT_EQ(document.GetBuffer(1), nullptr);
    EXPECT_EQ(document.GetBinaryBuffer(-1), nullptr);
    EXPECT_EQ(document.GetGeometry(0), nullptr);
    EXPECT_THAT(checks.Take(),
                ElementsAre("index < m_Buffers.size()", "index >= 0", "index < m_Geometries.size()"));
}

TEST(Document, APositionOutsideARecordsListGivesNothing) {
    Geometry geometry;
    geometry.m_VertexBuffers = {4, 7};
    geometry.m_DrawingGroups = {{.m_Start = 0}, {.m_Start = 6}};
    DrawingGroup group;
    EXPECT_EQ(VEK4QVRTemplate::GetIndexAt(1, geometry.m_VertexBuffers), 7);
    EXPECT_TRUE(VEK4QVRTemplate::GetDrawingGroup(1, geometry, group));
    for (const int outside : {-1, 2}) {
        EXPECT_EQ(VEK4QVRTemplate::GetIndexAt(outside, geometry.m_VertexBuffers), -1);
        EXPECT_FALSE(VEK4QVRTemplate::GetDrawingGroup(outside, geometry, group));
    }
    // The failed calls left the output as the last successful one set it, so callers must test the
    // result before they use the group.
    EXPECT_EQ(group.m_Start, 6);
}

TEST(Document, ReleasesTheApplicationsOfItsMaterials) {
    const auto application = MakeRef<VEKMaterialApplication>();
    {
        VEK4QVRTemplate document;
        Material& material = document.m_Materials.emplace_back();
        // Both pointers take the same application, so the document has to give back both
        // references. A missed one would leave the count above 1.
        material.m_pPhysicalMaterial = material.m_pMaterial = application;
    }
    EXPECT_EQ(application->GetReferenceCount(), 1u);
}

// A binary that declares 1000 bytes and holds 33: one spare byte, then two primitives.
class Primitives : public testing::Test {
protected:
    Primitives() {
        // Writes the low byte of eight 4-byte words at offsets 1, 5, up to 29, giving the values
        // 10 to 17 on a little-endian machine. Four words make one primitive, so the records start
        // at 1 and 17, neither of them aligned.
        for (int word = 0; word < 8; ++word) m_Bytes[1 + 4 * word] = static_cast<char>(10 + word);
        Binary binary;
        // Far more than the 33 bytes held, so a range checked against the declared size instead
        // would read past the vector.
        binary.m_Size = 1000;
        binary.Borrow(m_Bytes);
        m_Document.AddBinary(std::move(binary));
    }

    bool Read(std::uint64_t offset, std::int64_t size, int binary = 0) {
        return m_Document.GetPrimitives(m_Document.AddBuffer({offset, size, binary}), m_Read);
    }

    // Declared before the document, so the bytes that the binary borrows are destroyed after it.
    std::vector<char> m_Bytes = std::vector<char>(33);
    VEK4QVRTemplate m_Document;
    std::vector<Primitive> m_Read;
    CheckCapture m_Checks;
};

TEST_F(Primitives, WholeRecordsAreAppendedFromAnyOffset) {
    EXPECT_TRUE(Read(17, 16));
    // 20 bytes hold one record of 16 and a spare word, which is dropped. 18 bytes, further down,
    // are no whole number of words and are refused. An empty range right at the end, offset 33, is
    // still valid.
    EXPECT_TRUE(Read(1, 20));
    EXPECT_TRUE(Read(33, 0));
    EXPECT_FALSE(Read(1, 18));
    EXPECT_FALSE(Read(1, 16, 1));
    EXPECT_FALSE(m_Document.GetPrimitives(99, m_Read));
    // The records come in the order of the reads, 17 before 1, so a read adds to the output and
    // does not replace it.
    EXPECT_THAT(m_Read, ElementsAre(testing::FieldsAre(14, 15, 16, 17), testing::FieldsAre(10, 11, 12, 13)));
    EXPECT_THAT(m_Checks.Expressions(), IsEmpty());
}

TEST_F(Primitives, ARangeOutsideTheBytesHeldIsReported) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // {2, 32} ends at 34, one byte too far, and {0, 48} fits the declared 1000 bytes but not the
    // 33 held. The rest aim at the arithmetic: {2^64 - 16, 32} wraps round to 16, {16, kLargest -
    // 15} adds up to 2^63, just beyond a signed 64-bit number, and an offset of 2^63 turns
    // negative when cast. Comparing offset + size with the length would let some of them pass.
    const std::pair<std::uint64_t, std::int64_t> ranges[] = {{2, 32},
                                                             {34, 0},
                                                             {0, 48},
                                                             {16, -16},
                                                             {~std::uint64_t{15}, 32},
                                                             {kLargest, 16},
                                                             {16, kLargest - 15},
                                                             {std::uint64_t{1} << 63, 16}};
    for (const auto& [offset, size] : ranges) {
        EXPECT_FALSE(Read(offset, size)) << offset << " + " << size;
        EXPECT_EQ(m_Checks.Take().size(), 1u);
    }
    // A binary that holds no bytes gives nothing, even at offset 0.
    EXPECT_FALSE(Read(0, 16, m_Document.AddBinary({})));
    EXPECT_THAT(m_Read, IsEmpty());
}

}  // namespace
