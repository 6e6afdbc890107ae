/*
 * Covers JSON values and their way to text and back. The first tests build values through lookups
 * and check creation, copying, equality and conversion. The next ones give the reader text to
 * refuse or repair, and the last compare the writer's output literally or read it back. Some run
 * under CommaLocale, because numbers must use a point whatever the locale.
 */
#include <gmock/gmock.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "support/CommaLocale.h"
#include "support/Json.h"

namespace {

using testing::ElementsAre;

TEST(VisJSONValue, ModifiableLookupsCreateAndConstantOnesDoNot) {
    VisJSONValue root;
    root["b"][0] = 0;
    // Indexing at the current size appends an element. The bare lookup in the next statement is
    // enough to create a null member.
    root["b"][root["b"].Size()]["c"] = false;
    root["a"];

    // The constant reference selects the lookup that returns the shared null value for missing
    // names and indices, including -1, so chains of lookups need no checks.
    const VisJSONValue& constant = root;
    EXPECT_EQ(&constant["missing"]["deeper"][3], &VisJSONValue::theNULL);
    EXPECT_TRUE(!constant["b"][2] && !constant["b"][-1] && !constant["a"]);
    // Only null counts as missing: 0, false and an empty string do not.
    EXPECT_FALSE(!constant["b"][0] || !constant["b"][1]["c"] || !VisJSONValue(""));
    // Names keep the order in which they were added, while the comparison below ignores that
    // order.
    EXPECT_THAT(root.GetMemberNames(), ElementsAre("b", "a"));
    EXPECT_EQ(root, ParseJson(R"({"a": null, "b": [0, {"c": false}]})"));
    EXPECT_THROW(root["b"][-1], std::length_error);
}

TEST(VisJSONValue, ReferencesSurviveAnyNumberOfSiblings) {
    constexpr int kCount = 50'000;
    VisJSONValue root;
    VisJSONValue& array = root["array"];
    VisJSONValue& first = array[0];
    // Assigns from right to left, the element first and then the member. `array` and `first` are
    // held throughout and must stay valid as both containers grow. One array and 49,999 numbers
    // make the 50,000 members.
    for (int i = 1; i < kCount; ++i) root["member number " + std::to_string(i)] = array[i] = i;
    first = "kept";

    const VisJSONValue copy = ParseJson(VisFancyJSONWriter::Write(root));
    EXPECT_EQ(copy.Size(), kCount);
    EXPECT_EQ(copy["array"][0].AsString(), "kept");
    EXPECT_EQ(copy["array"][31'337].AsInt(), 31'337);
    EXPECT_EQ(copy["member number 7"].AsInt(), 7);
    EXPECT_EQ(copy.GetMemberNames().back(), "member number 49999");
    EXPECT_TRUE(copy == root);
}

TEST(VisJSONValue, CopiesAreDeepAndAValueCanTakeItsOwnChild) {
    VisJSONValue original = ParseJson(R"({"child": {"text": "longer than fourteen characters"}})");
    VisJSONValue copy = original;
    original["child"]["text"] = 1;
    // The source lies inside the value being replaced, so it must be secured before the old
    // contents are released.
    copy = copy["child"];
    EXPECT_EQ(copy, ParseJson(R"({"text": "longer than fourteen characters"})"));
    EXPECT_NE(copy, original["child"]);
}

TEST(VisJSONValue, TellsTheKindsOfNumberApart) {
    EXPECT_TRUE(VisJSONValue(1).IsInt() && VisJSONValue(std::size_t{1}).IsInt());
    EXPECT_TRUE(VisJSONValue(1LL).IsLongLong() && VisJSONValue(0x80000000u).IsLongLong());
    EXPECT_TRUE(VisJSONValue(1.f).IsFloat() && VisJSONValue(1.).IsDouble());
    // Whole numbers take the smallest kind that fits: 2147483648 is one too many for an int, and
    // 2^64 - 1 is too large for a long long and becomes a double. A decimal point makes a double
    // even of 1.0.
    const VisJSONValue parsed = ParseJson("[-2147483648, 2147483648, 1.0, 18446744073709551615]");
    EXPECT_TRUE(parsed[0].IsInt() && parsed[1].IsLongLong() && parsed[2].IsDouble() && parsed[3].IsDouble());
}

TEST(VisJSONValue, EveryValueConverts) {
    const std::string padded = std::string(1000, '0') + "7";  // Not read to its end.
    // Numbers out of range stop at the nearest limit, so 2^40 gives INT_MAX and -1e300 gives
    // -FLT_MAX. Fractions are cut off. Text is read as a number, leading space included, and
    // counts as false if that gives 0. Arrays convert to zero and empty text.
    const struct {
        VisJSONValue m_Value;
        bool m_Bool;
        int m_Int;
        long long m_LongLong;
        float m_Float;
        const char* m_Text;
    } cases[] = {
        {{}, false, 0, 0, 0, ""},
        {true, true, 1, 1, 1, "true"},
        {0.5, true, 0, 0, 0.5f, "0.5"},
        {-7, true, -7, -7, -7, "-7"},
        {1LL << 40, true, INT_MAX, 1LL << 40, 0x1p40f, "1099511627776"},
        {-1e300, true, INT_MIN, LLONG_MIN, -FLT_MAX, "-1e+300"},
        {" 3.2", true, 3, 3, 3.2f, " 3.2"},
        {"nan", false, 0, 0, 0, "nan"},
        {padded, false, 0, 0, 0, padded.c_str()},
        {ParseJson("[1]"), false, 0, 0, 0, ""},
    };
    const CommaLocale locale;
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.m_Text);
        EXPECT_EQ(expected.m_Value.AsBool(), expected.m_Bool);
        EXPECT_EQ(expected.m_Value.AsInt(), expected.m_Int);
        EXPECT_EQ(expected.m_Value.AsLongLong(), expected.m_LongLong);
        EXPECT_EQ(expected.m_Value.AsFloat(), expected.m_Float);
        EXPECT_EQ(expected.m_Value.AsString(), expected.m_Text);
    }
    EXPECT_EQ(VisJSONValue(std::nan("")).AsInt(), 0);
}

TEST(VisJSONReader, RefusesWhatIsNoDocument) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The last number is 2^64, one more than the largest the test above accepts. `deep` is
    // balanced and is refused for its nesting alone.
    const std::string texts[] = {"", "{", "{} x", deep, "[1e999]", "[18446744073709551616]", R"(["\ud800"])"};
    for (const std::string& text : texts) {
        // The 7 shows that a failed parse leaves the target untouched.
        VisJSONValue value = 7;
        EXPECT_FALSE(VisJSONReader::Parse(text, value)) << text.substr(0, 10);
        EXPECT_EQ(value.AsInt(), 7);
    }
}

TEST(VisJSONReader, TakesStrayBytesAsLatin1AndKeepsTheUtf8AroundThem) {
    // The byte order mark is skipped. E9 starts no valid sequence here, so it becomes U+00E9, or
    // C3 A9, while the three bytes of the euro sign pass unchanged.
    EXPECT_EQ(ParseJson("\xEF\xBB\xBF[\"caf\xE9 \xE2\x82\xAC\"]")[0].AsString(), "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(VisFancyJSONWriter, WritesValidIndentedJsonInAnyLocale) {
    VisJSONValue root;
    // 0.1f must appear with the digits a float needs, and 2. keeps its ".0" to be read as a double
    // again. JSON has no infinity or NaN, so they become the largest float and null.
    root["numbers"] = VisJSONValue::ArrayOf(std::vector<VisJSONValue>{0.1f, 2., 3, HUGE_VALF, std::nan("")});
    root["items"][0]["text"] = "a\"\\\n\xE9";
    root["items"][1] = VisJSONValue(VisJSONValue::eObject);

    const CommaLocale locale;
    EXPECT_EQ(VisFancyJSONWriter::Write(root),
              "{\n"
              "\t\"numbers\": [0.1, 2.0, 3, 3.4028235e+38, null],\n"
              "\t\"items\": [\n"
              "\t\t{\n"
              "\t\t\t\"text\": \"a\\\"\\\\\\u000a\xC3\xA9\"\n"
              "\t\t},\n"
              "\t\t{}\n"
              "\t]\n"
              "}\n");
}

TEST(VisFancyJSONWriter, NumbersReadBackExactly) {
    // Includes the smallest and largest doubles, where one digit too few would change the value or
    // overflow.
    for (const double number : {1.2345678901234568e+20, 5e-324, DBL_MAX, -0.1}) {
        EXPECT_EQ(ParseJson(VisFancyJSONWriter::Write(number)).AsDouble(), number);
    }
    for (const float number : {3.2f, FLT_MAX, 1e-45f, 16'777'216.f}) {
        EXPECT_EQ(ParseJson(VisFancyJSONWriter::Write(number)).AsFloat(), number);
    }
}

}  // namespace
