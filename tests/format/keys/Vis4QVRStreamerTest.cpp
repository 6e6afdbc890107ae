// What key access does beyond the plain rows of its table.

#include <gmock/gmock.h>

#include "Streamers.h"
#include "support/CheckCapture.h"
#include "support/Json.h"

namespace {

using namespace VEK4QVRStructs;
using Json = VisJSONValue;
using S = Vis4QVRStreamer;
using testing::ElementsAre;

// Reports are compared as whole strings, so this has to equal the captured text of a refused
// unsigned value, spaces included.
constexpr const char* kNotUInt = "value.IsInt() && value.AsInt() >= 0";

// gtest builds a new fixture for each test, so neither streamer state nor reports carry over from
// one test to the next.
class StreamerTest : public testing::Test {
protected:
    Vis4QVRStreamer3_2 m_Streamer;
    // Take hands over the reports gathered so far and empties the list, so each expectation sees
    // only what came after the previous Take.
    CheckCapture m_Checks;
};

// Create knows four of the six versions in kVersions. 2.4 and 2.5 have classes of their own, yet
// Create answers them with null and one "0" report, just as it does 4.0 and the default Version.
TEST_F(StreamerTest, CreatesFourVersions) {
    EXPECT_TRUE(dynamic_cast<Vis4QVRStreamer2_3*>(S::Create({2, 3}).get()));
    EXPECT_TRUE(dynamic_cast<Vis4QVRStreamer3_0*>(S::Create({3, 0}).get()));
    EXPECT_TRUE(dynamic_cast<Vis4QVRStreamer3_1*>(S::Create({3, 1}).get()));
    EXPECT_TRUE(dynamic_cast<Vis4QVRStreamer3_2*>(S::Create({3, 2}).get()));
    for (const Version version : {Version(2, 4), Version(2, 5), Version(4, 0), Version()}) {
        EXPECT_EQ(S::Create(version), nullptr);
        EXPECT_EQ(m_Checks.Take(), Reports{"0"});
    }
}

// A version needs a dot with a number on both sides. Leading blanks, a plus sign, a blank after
// the dot and trailing letters are tolerated, and "3.10" has minor 10, not 1. A side that is
// missing, not numeric or too large for an int spoils the whole version, not just that half.
TEST_F(StreamerTest, ReadsTheVersionAndSurvivesABadOne) {
    const std::pair<Json, Version> cases[] = {{" 3.2", {3, 2}},
                                              {"3.10", {3, 10}},
                                              {"+2. 3beta", {2, 3}},
                                              {3.1, {3, 1}},
                                              {{}, {}},
                                              {"3", {}},
                                              {".2", {}},
                                              {"3.", {}},
                                              {"a.b", {}},
                                              {"3.b", {}},
                                              {"99999999999.0", {}},
                                              {"3.99999999999", {}}};
    for (const auto& [text, version] : cases) {
        SCOPED_TRACE(text.AsString());
        Json root;
        root["header"]["version"] = text;
        EXPECT_EQ(S::GetVersion(root), version);
        // The default Version doubles as the mark of failure, so the expected number of reports
        // follows from the expected version: one for a bad text, none for a good one.
        EXPECT_EQ(m_Checks.Take().size(), version == Version() ? 1u : 0u);
    }
    // A null root has no header to look into and ends in the default version as well.
    EXPECT_EQ(S::GetVersion(Json()), Version());
}

// A bad root is reported twice: first by the read of the member, then by the check on the
// resulting -1. The first report tells the cases apart: kNotUInt for a negative number, "0" for a
// missing key.
TEST_F(StreamerTest, RootIndexIsMinusOneUnlessValid) {
    EXPECT_EQ(m_Streamer.GetRootIndex(ParseJson(R"({"root": 4})")), 4);
    EXPECT_EQ(m_Streamer.GetRootIndex(ParseJson(R"({"root": -1})")), -1);
    EXPECT_EQ(m_Streamer.GetRootIndex(ParseJson("{}")), -1);
    EXPECT_THAT(m_Checks.Take(), ElementsAre(kNotUInt, "rootIndex >= 0", "0", "rootIndex >= 0"));
}

// The expected document starts with the keys all versions share and gains those that depend on the
// version: upAxis below 3.1, activeRenderFrame from 3.1 on. The streamer's text is parsed again
// before comparing, so its white space does not matter.
TEST_F(StreamerTest, PrintsTheHeaderAndRootKeysOfItsVersion) {
    for (const int version : kVersions) {
        SCOPED_TRACE(version);
        const auto streamer = MakeStreamer(version);
        // The setter takes -1 and writes it as it is, although GetRootIndex reports a negative
        // root.
        EXPECT_TRUE(streamer->SetHeaderVersion(" 3.2") && streamer->SetHeaderGenerator("us") &&
                    streamer->SetHeaderUnit("m") && streamer->SetHeaderContent("light") &&
                    streamer->SetRootIndex(-1));
        // The two refusals differ: before 3.1 the render frame is turned down silently, as the
        // empty Take shows, while from 3.1 on the up axis is turned down with one report.
        EXPECT_EQ(streamer->SetActiveRenderFrame(0), version >= 31);
        EXPECT_EQ(m_Checks.Take(), Reports{});
        EXPECT_EQ(streamer->SetHeaderUpAxis("Y"), version < 31);
        EXPECT_EQ(m_Checks.Take().size(), version < 31 ? 0u : 1u);

        Json expected = ParseJson(
            R"({"header": {"version": " 3.2", "generator": "us", "unit": "m", "content": "light"}, "root": -1})");
        if (version < 31) expected["header"]["upAxis"] = "Y";
        if (version >= 31) expected["activeRenderFrame"] = 0;
        std::string text;
        EXPECT_TRUE(streamer->ToString(text));
        EXPECT_EQ(ParseJson(text), expected);
    }
}

// The variables start at 9 as a mark, so a value still at 9 shows that a refused read left the
// caller's variable alone.
TEST_F(StreamerTest, GettersCheckNumbers) {
    // 4294967296 is 2^32, one more than a 32-bit unsigned can hold.
    const Json entry = ParseJson(R"({"minus": -1, "half": 2.5, "wide": 4294967296})");
    unsigned index = 9;
    uint64_t length = 9;
    int number = 9;
    for (const char* key : {"minus", "half", "wide"})
        EXPECT_FALSE(S::GetMemberUInt(entry, key, index, false));
    EXPECT_FALSE(S::GetMemberUInt64(entry, "minus", length, false));
    // A report does not always mean failure: here 2.5 is reported, cut to 2 and still returned
    // with success, whereas GetMemberUInt refuses the same entry.
    EXPECT_TRUE(S::GetMemberInt(entry, "half", number, false));
    // The owner is null here, so the check on the owner fails before there is a member to look at.
    EXPECT_FALSE(S::GetMemberInt(Json(), "half", number, false));
    EXPECT_EQ(index, 9u);
    EXPECT_EQ(length, 9u);
    EXPECT_EQ(number, 2);
    EXPECT_THAT(m_Checks.Take(), ElementsAre(kNotUInt, kNotUInt, kNotUInt, "value.AsLongLong() >= 0",
                                             "value.IsInt()", "!!key || key.IsObject()"));
}

// A wrong length is reported but is no failure; the shorter side sets how much is copied. Two
// numbers into {9, 9, 9} give {1, 2, 9}, and of four numbers the last is dropped. Only a member
// that is no array returns false.
TEST_F(StreamerTest, ArraysAreReadAsFarAsBothSidesGo) {
    const Json entry = ParseJson(R"({"short": [1, 2], "long": [3, 4, 5, 6], "number": 7})");
    Float3 values{9, 9, 9};
    EXPECT_FALSE(S::GetMemberFloatArray(entry, "number", values, false));
    EXPECT_TRUE(S::GetMemberFloatArray(entry, "short", values, false));
    EXPECT_THAT(values, ElementsAre(1, 2, 9));
    EXPECT_TRUE(S::GetMemberFloatArray(entry, "long", values, false));
    EXPECT_THAT(values, ElementsAre(3, 4, 5));

    // A vector has no length to match, so "short" draws no report. The numbers are appended to
    // what is already there: {9} becomes {9, 1, 2}, so a caller who wants only the new ones has to
    // pass an empty vector.
    std::vector<int> list{9};
    EXPECT_FALSE(S::GetMemberIntVector(entry, "number", list, false));
    EXPECT_TRUE(S::GetMemberIntVector(entry, "short", list, false));
    EXPECT_THAT(list, ElementsAre(9, 1, 2));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("value.IsArray()", "value.Size() == size",
                                             "value.Size() == size", "value.IsArray()"));
}

// The owner is checked first: with an array as owner and a null value, both wrong, only the owner
// is reported. A refused setter leaves the entry as it was, which is why color is its single key
// at the end.
TEST_F(StreamerTest, SettersCheckTheOwnerThenTheValue) {
    // entry starts as null, which the owner check lets through; the first accepted setter makes an
    // object of it.
    Json array(Json::eArray), entry;
    EXPECT_FALSE(m_Streamer.SetBufferBinary(array, Json()));
    EXPECT_FALSE(m_Streamer.SetBufferBinary(entry, Json()));
    EXPECT_FALSE(m_Streamer.SetBufferBinary(entry, -1));
    // The checks go by the stored type, not by the number: an integer 1 is no float, and 6LL is no
    // int although 6 would fit.
    EXPECT_FALSE(m_Streamer.SetMaterialOpacity(entry, 1));
    EXPECT_FALSE(m_Streamer.SetDrawingGroupCount(entry, 6LL));
    // Two components are reported as a wrong size but are stored all the same, and the call
    // succeeds.
    EXPECT_TRUE(m_Streamer.SetMaterialColor(entry, ParseJson("[1, 2]")));
    EXPECT_TRUE(array.IsArray());
    EXPECT_EQ(entry, ParseJson(R"({"color": [1, 2]})"));
    EXPECT_THAT(m_Checks.Take(),
                ElementsAre("!key || key.IsObject()", "!!value", kNotUInt,
                            "value.IsFloat() || value.IsDouble()", "value.IsInt()", "value.Size() == size"));
}

TEST_F(StreamerTest, QuantisedFormatsAreRefused) {
    // eDouble serves as a mark: still being there after both calls, it shows that a refused format
    // is not written.
    AttributeFormat format = eDouble;
    EXPECT_FALSE(m_Streamer.GetVertexLayoutFormat(ParseJson(R"({"format": "UNSIGNED_SHORT"})"), format));
    EXPECT_FALSE(m_Streamer.GetVertexLayoutFormat(ParseJson(R"({"format": "UNSIGNED_BYTE"})"), format));
    EXPECT_EQ(format, eDouble);
    EXPECT_THAT(m_Checks.Take(), ElementsAre("0", "0"));
}

// After a refusal the two kinds of getter leave different things behind. The light type keeps its
// old value, but the emission mode is overwritten with a fallback that depends on the light: power
// for a spot light, exitance for a directional one.
TEST_F(StreamerTest, LightsAcceptOnlyTheirOwnTexts) {
    LightKind kind = eSkyLight;
    // The start value differs from both fallbacks, so the overwriting can be seen.
    EmissionMode mode = eLuminousIntensity;
    EXPECT_FALSE(m_Streamer.GetLightType(ParseJson(R"({"type": "tube"})"), kind));
    EXPECT_EQ(kind, eSkyLight);
    EXPECT_FALSE(
        m_Streamer.GetSpotLightEmissionMode(ParseJson(R"({"emissionMode": "LUMINOUS_EXITANCE"})"), mode));
    EXPECT_EQ(mode, eLuminousPower);
    EXPECT_FALSE(
        m_Streamer.GetDirectionalLightEmissionMode(ParseJson(R"({"emissionMode": "LUMINOUS_POWER"})"), mode));
    EXPECT_EQ(mode, eLuminousExitance);
}

// Code 2 is within the range and has the text "UNKNOWN", so it draws no report. Codes outside 1 to
// 15 give a null value and one report each.
TEST_F(StreamerTest, NamesGeometricTypesOneToFifteen) {
    EXPECT_EQ(S::MakeGeometricType(2), Json("UNKNOWN"));
    EXPECT_EQ(S::MakeGeometricType(15), Json("ISOPARAMETRIC"));
    for (const int code : {-1, 0, 16}) EXPECT_TRUE(!S::MakeGeometricType(code));
    EXPECT_EQ(m_Checks.Take().size(), 3u);
}

// A missing second member does not undo the first: the sphere takes the new center 5, 6, 7 and
// keeps the old radius 4. The box lacks its first member, min, and there the max that is present
// is not copied either.
TEST_F(StreamerTest, CompositeGettersJoinTwoMembers) {
    Float4 sphere{};
    EXPECT_TRUE(
        m_Streamer.GetBoundingSphereCenterRadius(ParseJson(R"({"center": [1, 2, 3], "radius": 4})"), sphere));
    EXPECT_FALSE(m_Streamer.GetBoundingSphereCenterRadius(ParseJson(R"({"center": [5, 6, 7]})"), sphere));
    EXPECT_THAT(sphere, ElementsAre(5, 6, 7, 4));

    std::array<float, 6> box{};
    EXPECT_TRUE(m_Streamer.GetBoundingBoxMinMax(ParseJson(R"({"min": [1, 2, 3], "max": [4, 5, 6]})"), box));
    EXPECT_FALSE(m_Streamer.GetBoundingBoxMinMax(ParseJson(R"({"max": [7, 8, 9]})"), box));
    EXPECT_THAT(box, ElementsAre(1, 2, 3, 4, 5, 6));

    // With both keys given, diffuse wins outright; nothing of color's red is mixed in.
    Float3 color{};
    EXPECT_TRUE(
        m_Streamer.GetMaterialDiffuse(ParseJson(R"({"color": [1, 0, 0], "diffuse": [0, 1, 0]})"), color));
    EXPECT_THAT(color, ElementsAre(0, 1, 0));
}

// HasExtensions asks whether the key is there, not whether it holds something, so an empty object
// counts. An object without the key is a plain false with no report, whereas a number in place of
// the object is reported.
TEST_F(StreamerTest, SomeGettersInsistOnTypes) {
    std::string name;
    EXPECT_FALSE(m_Streamer.GetNodeName(ParseJson(R"({"name": 7})"), name));
    EXPECT_TRUE(!m_Streamer.GetTextureMapping(7));
    EXPECT_FALSE(S::HasExtensions(7));
    EXPECT_FALSE(S::HasExtensions(ParseJson("{}")));
    EXPECT_TRUE(S::HasExtensions(ParseJson(R"({"extensions": {}})")));
    EXPECT_THAT(m_Checks.Take(), ElementsAre("value.IsString()", "texture.IsObject()", "jsonObj.IsObject()"));
}

TEST_F(StreamerTest, TexturesLoseTheirFormatAndGainAMapping) {
    for (const int version : kVersions) {
        const auto streamer = MakeStreamer(version);
        EXPECT_EQ(streamer->IsTextureMappingSupported(), version >= 30);
        // 2.3 is asked only about the mapping; what follows is checked from 2.4 on.
        if (version == 23) continue;
        Json texture;
        ImageFormat format = eDDS;
        // Both format calls claim success without doing anything: the texture stays null and the
        // caller's format stays eDDS. A true result here does not mean that a format was stored or
        // read.
        EXPECT_TRUE(streamer->SetTextureFormat(texture, "png"));
        EXPECT_TRUE(streamer->GetTextureFormat(ParseJson(R"({"format": "png"})"), format));
        EXPECT_TRUE(!texture);
        EXPECT_EQ(format, eDDS);
    }
    EXPECT_EQ(m_Checks.Take(), Reports{});
}

// Asking for a list that is not there is silent; reading a matrix is what draws reports.
TEST_F(StreamerTest, AnOldVersionMindsLightInstancesOnlyWhenThereAreSome) {
    const Vis4QVRStreamer3_0 old;
    EXPECT_TRUE(!old.GetLightInstances(ParseJson("{}")));
    EXPECT_EQ(m_Checks.Take(), Reports{});

    // The matrix starts as zeros, so finding the identity shows that a refused matrix is replaced
    // and not left alone.
    Matrix4f matrix{};
    EXPECT_FALSE(old.GetLightInstanceMatrix(ParseJson(R"({"matrix": [5]})"), matrix));
    EXPECT_EQ(matrix, kIdentity<float>);
    EXPECT_TRUE(
        old.GetLightInstanceMatrix(ParseJson(R"({"matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 5,0,0,1]})"), matrix));
    // The array is copied in its own order: element 12 is the first of the fourth group of four.
    EXPECT_EQ(matrix[12], 5);
    EXPECT_THAT(m_Checks.Take(), ElementsAre("0", "matrix.IsArray() && matrix.Size() == 16", "0"));
}

TEST_F(StreamerTest, PostEffectsSitOnTheCameraFrom3_2) {
    Json camera, copy;
    m_Streamer.GetToneMapperMutable(camera) = 1;
    m_Streamer.GetBloomMutable(camera) = 2;
    m_Streamer.GetVignettingMutable(camera) = 3;
    EXPECT_EQ(camera, ParseJson(R"({"toneMapper": 1, "bloom": 2, "vignetting": 3})"));
    EXPECT_TRUE(m_Streamer.GetToneMapper(camera, copy) && copy == Json(1));
    EXPECT_TRUE(m_Streamer.GetBloom(camera, copy) && copy == Json(2));
    EXPECT_TRUE(m_Streamer.GetVignetting(camera, copy) && copy == Json(3));
    // EXPECT_FALSE around the || demands both: the call fails, and copy, still 3 from the line
    // before, is reset to null.
    EXPECT_FALSE(m_Streamer.GetBloom(ParseJson("{}"), copy) || !!copy);
    // The camera does hold a "bloom" key, but 3.1 does not look for it there.
    EXPECT_FALSE(Vis4QVRStreamer3_1().GetBloom(camera, copy));
    EXPECT_EQ(m_Checks.Take(), Reports{});
}

// Version 3.0 keeps no cameras: the root is still null at the end, so camera refers to a value
// outside the document. GetBloomMutable is a second refusal, and camera is written after it. If
// that call reused or cleared the first value, the reference would dangle.
TEST_F(StreamerTest, ARefusedValueOutlivesTheNextRefusal) {
    Vis4QVRStreamer3_0 old;
    Json& camera = old.GetCamerasMutable().Append();
    old.GetBloomMutable(camera)["intensity"] = 1;
    camera["name"] = "kept";
    EXPECT_EQ(camera, ParseJson(R"({"name": "kept"})"));
    EXPECT_TRUE(!old.GetRoot());
}

// The type sets how many colours are read: one, two or four. Surplus colours are ignored without a
// report.
TEST_F(StreamerTest, ABackgroundHasAsManyColoursAsItsType) {
    struct Case {
        const char* m_Text;
        bool m_Result;
        // How many colours are written, also on failure: a gradient with a single colour returns
        // false but keeps that one.
        size_t m_Count;
        Reports m_Reports;
    };
    // A colour missing at the end of the list fails the same check as one with three components.
    const char* const badColor = "currColor.IsArray() && currColor.Size() == 4";
    const Case cases[] = {
        {R"({"type": "color", "colors": [[1,2,3,4], [1,2,3,4]]})", true, 1, {}},
        {R"({"type": "gradient", "colors": [[1,2,3,4], [1,2,3,4], [1,2,3,4]]})", true, 2, {}},
        {R"({"type": "gradientWithHorizon", "colors": [[1,2,3,4], [1,2,3,4], [1,2,3,4], [1,2,3,4]]})",
         true,
         4,
         {}},
        {R"({"type": "gradient", "colors": [[1,2,3,4]]})", false, 1, {badColor}},
        {R"({"type": "color", "colors": [[1,2,3]]})", false, 0, {badColor}},
        {R"({"type": "color"})", false, 0, {"colorsArr.IsArray()"}},
        {R"({"type": "cubemap", "colors": [[1,2,3,4]]})", false, 0, {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Text);
        // Both arrays start out equal, so comparing them whole also shows that entries past
        // m_Count are not touched.
        std::array<VEKVisColorf, 4> colors{}, expected{};
        std::fill_n(expected.begin(), c.m_Count, VEKVisColorf{1, 2, 3, 4});
        EXPECT_EQ(m_Streamer.GetBackgroundColors(ParseJson(c.m_Text), colors), c.m_Result);
        EXPECT_EQ(colors, expected);
        EXPECT_EQ(m_Checks.Take(), c.m_Reports);
    }
}

}  // namespace
