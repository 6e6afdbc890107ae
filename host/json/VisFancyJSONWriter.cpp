/*
 * Turns a value tree into indented JSON text in one recursive pass. PutValue picks the form by
 * type and comes back to itself through PutFlatArray or PutLines for nested values. All text goes
 * through Reserve into one string, whose size runs ahead of m_Length, the part in use. Print cuts
 * off that surplus and gives the string away, so a Printer serves one call.
 */
#include "host/json/VisFancyJSONWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "host/system/VEKUtf8.h"

namespace {

// Enough for the longest results of std::to_chars here, 20 characters for a 64-bit integer and 24
// for a double such as -1.7976931348623157e+308, so PutNumber needs no error check.
constexpr std::size_t kMaxNumberLength = 32;

bool IsControl(char character) {
    return static_cast<unsigned char>(character) < ' ';
}

bool NeedsCare(char character) {
    return IsControl(character) || character == '"' || character == '\\' || (character & 0x80);
}

// A manifest is millions of pieces of a few characters each, so the printer keeps its own cursor into the
// text in place of paying for a call to std::string::append on each.
class Printer {
public:
    std::string Print(const VisJSONValue& value) && {
        PutValue(value);
        Put("\n");
        m_Text.resize(m_Length);
        return std::move(m_Text);
    }

private:
    // The pointer holds only until the next call, which may move the text. With 100 characters
    // used of 104, a request for 10 resizes to 210, so the cost of growing stays in proportion to
    // the final length.
    char* Reserve(std::size_t count) {
        if (m_Text.size() - m_Length < count) m_Text.resize(2 * m_Length + count);
        return m_Text.data() + m_Length;
    }

    void Put(std::string_view piece) {
        std::copy(piece.begin(), piece.end(), Reserve(piece.size()));
        m_Length += piece.size();
    }

    void StartLine() {
        Put("\n");
        std::fill_n(Reserve(m_Depth), m_Depth, '\t');
        m_Length += m_Depth;
    }

    template <class Number>
    std::string_view PutNumber(Number number) {
        char* const begin = Reserve(kMaxNumberLength);
        const std::string_view digits(begin, std::to_chars(begin, begin + kMaxNumberLength, number).ptr);
        m_Length += digits.size();
        return digits;
    }

    template <class Real>
    void PutReal(Real real) {
        // NaN has to leave first, since std::clamp would hand it on unchanged.
        if (std::isnan(real)) return Put("null");
        constexpr Real kMax = std::numeric_limits<Real>::max();
        // `digits` points into m_Text, so it is examined before the next Put can move it. 100
        // comes out without a mark and gains .0, while 1e+20 already has its e.
        const std::string_view digits = PutNumber(std::clamp(real, -kMax, kMax));
        // Without a fraction it would read back as an integer, or not at all when it is beyond 64 bits.
        const auto marksReal = [](char character) { return character == '.' || character == 'e'; };
        if (std::none_of(digits.begin(), digits.end(), marksReal)) Put(".0");
    }

    void PutEscaped(char character) {
        constexpr std::string_view kHex = "0123456789abcdef";
        if (IsControl(character)) {
            Put("\\u00");
            Put(kHex.substr(character / 16, 1));
            Put(kHex.substr(character % 16, 1));
            return;
        }
        if (character == '"' || character == '\\') Put("\\");
        Put({&character, 1});
    }

    void PutText(std::string_view text) {
        Put("\"");
        if (std::none_of(text.begin(), text.end(), [](char character) { return NeedsCare(character); })) {
            Put(text);
        } else {
            for (const char character : ToValidUtf8(text)) PutEscaped(character);
        }
        Put("\"");
    }

    // Vectors, matrices and index lists stay on one line.
    void PutFlatArray(const VisJSONValue& array) {
        Put("[");
        bool first = true;
        for (const VisJSONValue& element : array.Elements()) {
            if (!std::exchange(first, false)) Put(", ");
            PutValue(element);
        }
        Put("]");
    }

    void PutItem(const VisJSONValue& element) { PutValue(element); }

    void PutItem(const VisJSONValue::Member& member) {
        PutText(member.Name());
        Put(": ");
        PutValue(member.m_Value);
    }

    template <class Item>
    void PutLines(VisJSONValue::Items<Item> items, std::string_view open, std::string_view close) {
        Put(open);
        ++m_Depth;
        bool first = true;
        for (const Item& item : items) {
            if (!std::exchange(first, false)) Put(",");
            StartLine();
            PutItem(item);
        }
        --m_Depth;
        // Without items `first` is still true and the brackets close at once, as {}.
        if (!first) StartLine();
        Put(close);
    }

    void PutValue(const VisJSONValue& value) {
        switch (value.GetValueType()) {
            case VisJSONValue::eNull:
                return Put("null");
            case VisJSONValue::eBool:
                return Put(value.AsBool() ? "true" : "false");
            case VisJSONValue::eInt:
            case VisJSONValue::eLongLong:
                PutNumber(value.AsLongLong());
                return;
            // A float is printed at its own width: 0.1f gives 0.1, where the same value as a
            // double would give 0.10000000149011612.
            case VisJSONValue::eFloat:
                return PutReal(value.AsFloat());
            case VisJSONValue::eDouble:
                return PutReal(value.AsDouble());
            case VisJSONValue::eString:
                return PutText(value.AsStringView());
            case VisJSONValue::eArray:
                // The first element alone decides. An empty array, or one that starts with a
                // number, a text or an empty container, stays on one line, while [[1, 2], [3, 4]]
                // gets a line for each row.
                return value[0].Size() == 0 ? PutFlatArray(value) : PutLines(value.Elements(), "[", "]");
            case VisJSONValue::eObject:
                return PutLines(value.Members(), "{", "}");
        }
    }

    std::string m_Text;
    std::size_t m_Length = 0;
    std::size_t m_Depth = 0;
};

}  // namespace

std::string VisFancyJSONWriter::Write(const VisJSONValue& value) {
    return Printer().Print(value);
}
