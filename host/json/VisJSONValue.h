#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/system/VEKHostApi.h"

// A JSON value, 16 bytes large. Copies are deep. Members keep the order in which they were made, and a
// reference to a member or an element stays valid while siblings are added.
class VEK_HOST_API VisJSONValue {
public:
    enum ValueType : std::uint8_t {
        eNull,
        eBool,
        eInt,
        eLongLong,
        eFloat,
        eDouble,
        eString,
        eArray,
        eObject
    };

    struct Member;
    template <class Item>
    class Items;

    // What the constant lookups give for something absent.
    static const VisJSONValue theNULL;

    constexpr VisJSONValue() : m_Data{.m_Wide = {eNull, 0, {.m_Integer = 0}}} {}
    // The zero, the empty text or the empty container of a type.
    explicit VisJSONValue(ValueType type);
    VisJSONValue(bool value) : m_Data{.m_Wide = {eBool, 0, {.m_Integer = value}}} {}
    VisJSONValue(float value) : m_Data{.m_Wide = {eFloat, 0, {.m_Real = value}}} {}
    VisJSONValue(double value) : m_Data{.m_Wide = {eDouble, 0, {.m_Real = value}}} {}
    // A signed 64-bit integer is always a long long. Any other is an int when it fits.
    template <std::integral Integer>
    VisJSONValue(Integer value) : m_Data{.m_Wide = {TypeOf(value), 0, {.m_Integer = Saturate(value)}}} {}
    VisJSONValue(std::string_view text);
    VisJSONValue(const std::string& text) : VisJSONValue(std::string_view(text)) {}
    VisJSONValue(const char* text) : VisJSONValue(std::string_view(text ? text : "")) {}
    VisJSONValue(const void*) = delete;  // Would pass for a bool.

    // An array of the items of a container, a span or a C array.
    template <class Range>
    static VisJSONValue ArrayOf(const Range& items) {
        VisJSONValue array = WithCapacity(eArray, std::size(items));
        for (const auto& item : items) array.Append(item);
        return array;
    }

    // An empty array or object that takes `count` items without allocating again.
    static VisJSONValue WithCapacity(ValueType container, std::size_t count);

    VisJSONValue(const VisJSONValue& other);
    VisJSONValue(VisJSONValue&& other) noexcept : VisJSONValue() { std::swap(m_Data, other.m_Data); }
    VisJSONValue& operator=(VisJSONValue other) noexcept {
        std::swap(m_Data, other.m_Data);
        return *this;
    }
    ~VisJSONValue() {
        if (GetValueType() >= eString) Free();
    }

    ValueType GetValueType() const { return m_Data.m_Wide.m_Type; }
    bool IsNULL() const { return GetValueType() == eNull; }
    bool IsBool() const { return GetValueType() == eBool; }
    bool IsInt() const { return GetValueType() == eInt; }
    bool IsLongLong() const { return GetValueType() == eLongLong; }
    bool IsFloat() const { return GetValueType() == eFloat; }
    bool IsDouble() const { return GetValueType() == eDouble; }
    bool IsNumber() const { return GetValueType() >= eInt && GetValueType() <= eDouble; }
    bool IsString() const { return GetValueType() == eString; }
    bool IsArray() const { return GetValueType() == eArray; }
    bool IsObject() const { return GetValueType() == eObject; }
    // Null, or an array or object without items.
    bool IsEmpty() const { return (IsNULL() || IsArray() || IsObject()) && Size() == 0; }
    // The absence test: false, 0 and "" are present.
    bool operator!() const { return IsNULL(); }

    // Every value converts. A number is cut towards zero and held within the range of the result, a text
    // gives the number that its first 128 characters start with, and null and the containers give zero.
    bool AsBool() const;
    int AsInt() const;
    long long AsLongLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // A number or a bool gives its JSON text; null and the containers give "".
    std::string AsString() const;
    // The characters of a text, without a copy; empty for every other type.
    std::string_view AsStringView() const;
    // The first elements of an array over the given numbers: where an element is absent (null or past the
    // end), its number stays.
    template <std::size_t Count>
    std::array<float, Count> AsFloats(std::array<float, Count> numbers) const {
        for (std::size_t i = 0; i < Count; ++i) {
            if (const VisJSONValue& element = FindElement(i); !!element) numbers[i] = element.AsFloat();
        }
        return numbers;
    }
    // The first elements of an array, with zeros for those that it lacks.
    template <std::size_t Count>
    std::array<float, Count> AsFloats() const {
        return AsFloats(std::array<float, Count>{});
    }

    // The number of elements or members; 0 for every other type.
    std::uint64_t Size() const { return HasItems() ? Newest()->m_First + Newest()->m_Count : 0; }

    // The member or element, or theNULL.
    const VisJSONValue& operator[](std::string_view name) const;
    template <std::integral Index>
    const VisJSONValue& operator[](Index index) const {
        return FindElement(static_cast<std::uint64_t>(index));
    }

    // The member or element, made as null when absent; an array grows up to the index. A value of another
    // type first becomes an empty object or array. A negative index throws std::length_error.
    VisJSONValue& operator[](std::string_view name);
    template <std::integral Index>
    VisJSONValue& operator[](Index index) {
        return MakeElement(static_cast<std::uint64_t>(index));
    }

    // Adds an element at the end and returns it.
    VisJSONValue& Append(VisJSONValue element = {});

    // For range loops, in order. Empty for a value of another type.
    Items<VisJSONValue> Elements() const;
    Items<Member> Members() const;
    std::vector<std::string> GetMemberNames() const;

    // Numbers are equal by value, whatever their types; the order of members does not count.
    bool operator==(const VisJSONValue& other) const;

private:
    struct NameIndex;

    // Items never move. A container that outgrows its block gets another as large as all before it, so
    // the newest block holds most items. The items follow this header in memory.
    struct Block {
        Block* m_pOlder;
        NameIndex* m_pIndex;  // On the newest block of a large object.
        std::uint64_t m_First;
        std::uint32_t m_Count;
        std::uint32_t m_Capacity;

        template <class Item>
        Item* Begin() const {
            return reinterpret_cast<Item*>(const_cast<Block*>(this) + 1);
        }
        template <class Item>
        Item& At(std::uint64_t index) const {
            const Block* block = this;
            while (index < block->m_First) block = block->m_pOlder;
            return block->Begin<Item>()[index - block->m_First];
        }
    };

    static constexpr std::size_t kShortTextCapacity = 14;
    static constexpr std::uint8_t kLongText = 0xFF;

    // Both forms start alike, so the type and the length can be read through either.
    struct ShortText {
        ValueType m_Type;
        std::uint8_t m_Length;
        char m_Characters[kShortTextCapacity];
    };
    struct Wide {
        ValueType m_Type;
        std::uint8_t m_Length;
        union {
            long long m_Integer;
            double m_Real;
            std::string_view* m_pText;  // The characters follow it in memory.
            Block* m_pNewest;
        } m_Value;
    };
    union Data {
        Wide m_Wide;
        ShortText m_Short;
    };

    template <class Integer>
    static constexpr ValueType TypeOf(Integer value) {
        const bool isLongLong = std::signed_integral<Integer> && sizeof(Integer) > sizeof(int);
        return isLongLong || !std::in_range<int>(+value) ? eLongLong : eInt;
    }
    template <class Integer>
    static constexpr long long Saturate(Integer value) {
        return std::in_range<long long>(+value) ? static_cast<long long>(value)
                                                : std::numeric_limits<long long>::max();
    }

    Block* Newest() const { return m_Data.m_Wide.m_Value.m_pNewest; }
    bool HasItems() const { return GetValueType() >= eArray && Newest(); }
    const VisJSONValue& FindElement(std::uint64_t index) const {
        return IsArray() && index < Size() ? Newest()->At<VisJSONValue>(index) : theNULL;
    }
    VisJSONValue& MakeElement(std::uint64_t index);
    VisJSONValue* FindMember(std::string_view name) const;
    VisJSONValue& AddMember(std::string_view name);
    void IndexNewestMember();
    void AddBlock(std::uint64_t capacity);
    template <class Item>
    Item& AddItem(Item item);
    void Free() noexcept;

    Data m_Data;
};

struct VisJSONValue::Member {
    std::string_view Name() const { return m_Name.AsStringView(); }

    VisJSONValue m_Name;
    VisJSONValue m_Value;
};

template <class Item>
class VisJSONValue::Items {
public:
    struct Iterator {
        const Item& operator*() const { return m_pNewest->template At<Item>(m_Index); }
        void operator++() { ++m_Index; }
        bool operator==(const Iterator&) const = default;

        const Block* m_pNewest;
        std::uint64_t m_Index;
    };

    explicit Items(const Block* newest) : m_Begin{newest, 0}, m_End{newest, 0} {
        if (newest) m_End.m_Index = newest->m_First + newest->m_Count;
    }
    Iterator begin() const { return m_Begin; }
    Iterator end() const { return m_End; }

private:
    Iterator m_Begin;
    Iterator m_End;
};

inline std::string_view VisJSONValue::AsStringView() const {
    if (!IsString()) return {};
    if (m_Data.m_Short.m_Length == kLongText) return *m_Data.m_Wide.m_Value.m_pText;
    return {m_Data.m_Short.m_Characters, m_Data.m_Short.m_Length};
}

inline VisJSONValue::Items<VisJSONValue> VisJSONValue::Elements() const {
    return Items<VisJSONValue>(IsArray() ? Newest() : nullptr);
}

inline VisJSONValue::Items<VisJSONValue::Member> VisJSONValue::Members() const {
    return Items<Member>(IsObject() ? Newest() : nullptr);
}
