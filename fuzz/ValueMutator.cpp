// Changes a manifest value by value. The result is always JSON and mostly still a document, so it gets past
// the parser and into the builders, where changes to the bytes seldom arrive.

#include <algorithm>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "format/VEK4QVREnums.h"
#include "host/json/VisFancyJSONWriter.h"
#include "host/json/VisJSONReader.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

using Json = VisJSONValue;
using Texts = std::vector<std::string_view>;

// Where 8, 16, 32 and 64 bits end. The neighbours and the negatives are tried too.
constexpr long long kEdgeIntegers[] = {0,         1 << 8,    1 << 16,   1 << 30,      1LL << 31,
                                       1LL << 32, 1LL << 33, 1LL << 62, INT64_MAX - 1};
constexpr double kEdgeReals[] = {0, 0.5, 1, 1e-45, 1e-20, 1e-5, 3.14159265, 90, 1e19, 3.4e38, 1e39, 1.7e308};

template <class Table>
Texts TextsOf(const Table& table) {
    Texts texts;
    for (const auto& row : table) texts.push_back(row.m_Text);
    return texts;
}

// Texts that can stand in for each other.
const std::vector<Texts>& GetVocabulary() {
    using namespace VEK4QVRStructs;
    // clang-format off
    static const std::vector<Texts> s_Vocabulary{
        TextsOf(kUnits), TextsOf(kAttributeKinds), TextsOf(kAttributeFormats), TextsOf(kIndexFormats),
        TextsOf(kDrawingModes), TextsOf(kGeometricTypes), TextsOf(kImageFormats), TextsOf(kTextureFilters),
        TextsOf(kTextureWraps), TextsOf(kMappingSlots), TextsOf(kMappingOperators), TextsOf(kNodeKinds),
        TextsOf(kLightKinds), TextsOf(kEmissionModes), TextsOf(kLightProjections), TextsOf(kCameraKinds),
        TextsOf(kBackgroundKinds), TextsOf(kSizeScalings), TextsOf(kGroundKinds),
        {"PointBasic", "LineBasic", "MeshBasic", "Phong", "Physical", "KWPBR19", "KWPBR21", "TarnPBR"},
        {"2.3", "2.4", "2.5", "3.0", "3.1", "3.2"},
        {"DefaultAmbiance", "WhiteStudio", "DarkStudio", "Daylight"},
        {"", "inf", "nan", "-1", "1e999", "\xC3\xA9\"\\\n"}};
    // clang-format on
    return s_Vocabulary;
}

// Points into a document, so it holds only until that document changes. Mutate therefore lists the
// places anew for each change.
struct Place {
    std::string_view m_Key;  // Of the nearest member around the value.
    Json* m_pValue;
};

// Of numbers in a row only some are listed, or matrices would draw most of the changes.
void ListPlaces(std::string_view key, const Json& value, unsigned phase, std::vector<Place>& places) {
    // The phase shifts which numbers are listed. Of 16 in a row, phase 0 lists the 4th, 8th, 12th
    // and 16th, and phase 3 the 1st, 5th, 9th and 13th.
    constexpr unsigned kNumberStride = 4;
    places.push_back({key, const_cast<Json*>(&value)});
    for (const Json::Member& member : value.Members())
        ListPlaces(member.Name(), member.m_Value, phase, places);
    for (const Json& element : value.Elements()) {
        if (!element.IsNumber() || ++phase % kNumberStride == 0) ListPlaces(key, element, phase, places);
    }
}

// Draws all its choices from m_Random, so the same seed and documents give the same result. One
// call of Mutate works on one value, picked from the whole tree.
class Mutator {
public:
    explicit Mutator(unsigned seed) : m_Random(seed) {}

    unsigned Below(std::uint64_t count) { return static_cast<unsigned>(m_Random() % count); }

    // `donor` lends values and members. It may be the document itself.
    void Mutate(Json& document, const Json& donor) {
        const Place place = Pick(PlacesOf(document));
        Json& value = *place.m_pValue;
        // A root object must stay an object, or the whole document would be lost. For the root,
        // choices 0 and 1 therefore fall through to a change within its own kind, while another
        // value is replaced whole in 2 of 10 cases.
        const bool isRoot = &value == &document;
        const unsigned choice = Below(10);
        if (choice == 0 && !isRoot) {
            value = OfAnyType();
        } else if (choice == 1 && !isRoot) {
            value = FindLike(place.m_Key, donor);
        } else if (value.IsObject()) {
            MutateObject(value, FindLike(place.m_Key, donor));
        } else if (value.IsArray()) {
            MutateArray(value, FindLike(place.m_Key, donor));
        } else if (value.IsString()) {
            value = MutateText(value.AsString());
        } else {
            value = value.IsBool() ? Json(!value.AsBool()) : MutateNumber(value);
        }
    }

private:
    // Returns a copy, since the range can be a temporary, such as the list from PlacesOf, and a
    // reference into it would dangle. The range must not be empty.
    template <class Range>
    auto Pick(const Range& range) -> std::decay_t<decltype(range[0])> {
        return range[Below(std::size(range))];
    }

    std::vector<Place> PlacesOf(const Json& document) {
        std::vector<Place> places;
        ListPlaces("", document, Below(4), places);
        return places;
    }

    // A copy of a value under the same key, or now and then of any value.
    Json FindLike(std::string_view key, const Json& donor) {
        std::vector<Place> places = PlacesOf(donor);
        // Array elements carry the key of their array, so a search for "children" can give the
        // whole array or one of its elements. In 1 of 8 cases the key is ignored.
        if (Below(8) != 0) std::erase_if(places, [key](const Place& place) { return place.m_Key != key; });
        // Null when nothing matches. The copy matters, as the donor can be the document itself,
        // and the value found may contain the one that is about to be overwritten.
        return places.empty() ? Json() : *Pick(places).m_pValue;
    }

    Json OfAnyType() {
        const auto type = static_cast<Json::ValueType>(Below(Json::eObject + 1));
        if (type == Json::eString) return Pick(Pick(GetVocabulary()));
        return Json(type).IsNumber() ? MutateNumber(Json(type)) : Json(type);
    }

    Json MutateNumber(const Json& number) {
        const int sign = Below(4) == 0 ? -1 : 1;
        const int step = static_cast<int>(Below(3)) - 1;
        // An integer also reaches the small steps of case 3 and, through draws 4 and 5, a low
        // number in a third of the cases.
        switch (Below(number.IsInt() ? 6 : 3)) {
            case 0:
                // The largest edge is INT64_MAX - 1, so neither a step of 1 nor the change of sign
                // can overflow.
                return sign * (Pick(kEdgeIntegers) + step);
            case 1:
                return sign * Pick(kEdgeReals);
            case 2:
                return number.IsInt() ? Json(number.AsLongLong() / 2) : Json(Pick(kEdgeReals));
            case 3:
                return number.AsLongLong() + step * (1 << Below(5));
            default:
                return Below(16);  // Likely the index of something else.
        }
    }

    Json MutateText(std::string text) {
        for (const Texts& texts : GetVocabulary()) {
            // A known text is swapped within its list in 3 of 4 cases, so "3.0" may become "2.4",
            // or stay. Otherwise the later lists are tried, and at last the bytes are changed.
            if (std::count(texts.begin(), texts.end(), text) > 0 && Below(4) != 0) return Pick(texts);
        }
        const std::size_t size = text.size();
        // Makes room to grow: a text of 5 bytes is passed with size 5 and a limit of 21, then cut
        // to the size that comes back.
        text.resize(size + 16);
        text.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(text.data()), size, text.size()));
        return text;
    }

    // Takes over a member of `other`, or drops one.
    void MutateObject(Json& object, const Json& other) {
        if (other.IsObject() && other.Size() > 0 && Below(2) == 0) {
            const std::string name = Pick(other.GetMemberNames());
            object[name] = other[name];
        } else if (object.Size() > 0) {
            const std::string dropped = Pick(object.GetMemberNames());
            Json rest(Json::eObject);
            for (const Json::Member& member : object.Members()) {
                if (member.Name() != dropped) rest[member.Name()] = member.m_Value;
            }
            object = std::move(rest);
        }
    }

    // Adds an element of `other`, drops one, or swaps two.
    void MutateArray(Json& array, const Json& other) {
        // An empty array must grow, since the steps below need a last element.
        if (array.Size() == 0 || Below(3) == 0) {
            // FindLike may have found a single element instead of an array, and then that element
            // itself is added.
            array.Append(other.IsArray() && other.Size() > 0 ? other[Below(other.Size())] : other);
            return;
        }
        std::vector<Json> elements;
        for (const Json& element : array.Elements()) elements.push_back(element);
        // One swap serves both changes: with index 1, [a, b, c, d] becomes [a, d, c, b], and
        // dropping the end then leaves [a, d, c].
        std::swap(elements[Below(elements.size())], elements.back());
        if (Below(2) == 0) elements.pop_back();
        array = Json::ArrayOf(elements);
    }

    std::minstd_rand m_Random;
};

// The parser's answer is not looked at. The caller goes on with what the document then holds,
// which starts as an empty object.
Json Parse(const std::uint8_t* data, std::size_t size) {
    Json document(Json::eObject);
    VisJSONReader::Parse({reinterpret_cast<const char*>(data), size}, document);
    return document;
}

// The size of the text, or 0 when it does not fit.
std::size_t Print(const Json& document, std::span<std::uint8_t> target) {
    const std::string text = VisFancyJSONWriter::Write(document);
    if (text.size() > target.size()) return 0;
    std::copy(text.begin(), text.end(), target.begin());
    return text.size();
}

}  // namespace

// Called by libFuzzer in place of its own byte mutation. The document is its own donor for 1 to 3
// changes, and the result overwrites the input, up to maxSize bytes.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    Mutator mutator(seed);
    Json document = Parse(data, size);
    for (unsigned count = 1 + mutator.Below(3); count > 0; --count) mutator.Mutate(document, document);
    return Print(document, {data, maxSize});
}

// Called by libFuzzer to combine two inputs. The donor stays as it is through all 1 to 6 changes,
// and the result goes into a buffer of its own.
extern "C" std::size_t LLVMFuzzerCustomCrossOver(const std::uint8_t* data, std::size_t size,
                                                 const std::uint8_t* donorData, std::size_t donorSize,
                                                 std::uint8_t* target, std::size_t maxSize, unsigned seed) {
    Mutator mutator(seed);
    Json document = Parse(data, size);
    const Json donor = Parse(donorData, donorSize);
    for (unsigned count = 1 + mutator.Below(6); count > 0; --count) mutator.Mutate(document, donor);
    return Print(document, {target, maxSize});
}
