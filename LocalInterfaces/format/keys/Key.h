#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

#include "format/VEK4QVREnums.h"

// The terms in which KeyTable.h describes a key.
namespace Vis4QVRKeys {

enum VersionId { e2_3, e2_4, e2_5, e3_0, e3_1, e3_2, eLatest = e3_2 };

// Who makes a report when a version lacks a key.
enum Refusal { eAlwaysReported, eSilentOnReading, eSilent };

struct Versions {
    constexpr bool Contains(VersionId version) const { return m_First <= version && version <= m_Last; }

    VersionId m_First;
    VersionId m_Last = eLatest;
    Refusal m_Refusal = eAlwaysReported;
};

enum Presence { eOptional, eRequired };

struct KeyBase {
    constexpr bool IsRequired() const { return m_Presence == eRequired; }

    std::string_view m_Name;
    Versions m_Versions;
    Presence m_Presence;
};

// What a key may hold beside bool, int, unsigned, uint64_t, float and a std::array of numbers.
using Text = std::string_view;
struct Array {};  // Of any length. A getter reads it as a list of ints.
struct Object {};

template <class T, class Other>
concept Is = std::is_same_v<T, Other>;
template <class T>
concept FixedArray = requires {
    std::tuple_size<T>::value;
};
template <class T, class Element>
concept FixedArrayOf = FixedArray<T> && Is<typename T::value_type, Element>;

template <class T>
struct Key : KeyBase {
    constexpr Key(std::string_view name, Versions versions, Presence presence = eOptional,
                  std::optional<T> preset = std::nullopt)
        : KeyBase{name, versions, presence}, m_Preset(preset) {}

    std::optional<T> m_Preset;  // Goes into a getter's output before it looks.
};

enum PresetTime { eBeforeLooking, eOnceFound };

// A text that stands for a code.
template <class Enum>
struct EnumKey : KeyBase {
    using Parser = std::optional<Enum> (*)(std::string_view text);

    constexpr EnumKey(std::string_view name, Versions versions, Presence presence, Parser parse,
                      std::optional<Enum> preset = std::nullopt, PresetTime presetTime = eBeforeLooking)
        : KeyBase{name, versions, presence}, m_Parse(parse), m_Preset(preset), m_PresetTime(presetTime) {}

    Parser m_Parse;
    std::optional<Enum> m_Preset;
    PresetTime m_PresetTime;
};

// A parser that accepts every text of an enumeration's table.
template <const auto& kTable>
constexpr auto AnyOf(std::string_view text) {
    return VEK4QVRStructs::FromText(kTable, text);
}

// A parser that accepts only the texts of the given codes.
template <const auto& kTable, auto... kCodes>
constexpr auto OneOf(std::string_view text) {
    const auto code = AnyOf<kTable>(text);
    return ((code == kCodes) || ...) ? code : std::nullopt;
}

}  // namespace Vis4QVRKeys
