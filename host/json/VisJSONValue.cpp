/*
 * Stores a JSON value with numbers, bools and texts of up to 14 characters in place, and longer
 * texts and container items in memory from VisJSONArena. Items live in a chain of blocks that are
 * never moved, which keeps references, and the pointers in a name index, valid as siblings are
 * added. The changing lookups and Append turn a value of another type into a container, AddItem
 * places the item and AddBlock extends the chain.
 */
#include "host/json/VisJSONValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>

#include "host/json/VisFancyJSONWriter.h"
#include "host/json/VisJSONArena.h"
#include "host/math/VEKMathCasts.h"

namespace {

// A block counts its items in 32 bits. The limit also catches negative indexes, since -1 arrives
// in MakeElement as 2^64 - 1.
constexpr std::uint64_t kMaxItems = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint64_t kFirstBlockCapacity = 4;

// Up to this size, scanning an object's members beats any index.
constexpr std::uint64_t kMaxScannedMembers = 48;

double LeadingNumber(std::string_view text) {
    // One value may be converted once per reference to it, so its length must not set the cost.
    constexpr std::size_t kMaxNumberLength = 128;
    text = text.substr(0, kMaxNumberLength);
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\r"), text.size()));
    if (text.starts_with('+')) text.remove_prefix(1);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return std::isfinite(number) ? number : 0;
}

}  // namespace

// A tree, because a document could choose its names so that they all collide in a hash table.
struct VisJSONValue::NameIndex : std::map<std::string_view, VisJSONValue*> {};

// Constant initialization makes it ready before the dynamic initializers of other files can look
// something up.
constinit const VisJSONValue VisJSONValue::theNULL;

VisJSONValue::VisJSONValue(ValueType type) : VisJSONValue() {
    m_Data.m_Wide.m_Type = type;
    if (IsFloat() || IsDouble()) m_Data.m_Wide.m_Value.m_Real = 0;
    if (IsArray() || IsObject()) m_Data.m_Wide.m_Value.m_pNewest = nullptr;
}

VisJSONValue::VisJSONValue(std::string_view text) {
    if (text.size() <= kShortTextCapacity) {
        m_Data.m_Short = {eString, static_cast<std::uint8_t>(text.size()), {}};
        std::copy(text.begin(), text.end(), m_Data.m_Short.m_Characters);
    } else {
        // One piece holds the view and then its characters: with a 16-byte view, 15 characters
        // take 31 bytes. kLongText, 255, cannot be mistaken for a short length, which ends at 14.
        void* const memory = VisJSONArena::Allocate(sizeof text + text.size());
        char* const characters = static_cast<char*>(memory) + sizeof text;
        std::copy(text.begin(), text.end(), characters);
        m_Data.m_Wide = {
            eString, kLongText, {.m_pText = new (memory) std::string_view(characters, text.size())}};
    }
}

VisJSONValue VisJSONValue::WithCapacity(ValueType container, std::size_t count) {
    VisJSONValue value(container);
    if (count > 0 && container >= eArray) value.AddBlock(count);
    return value;
}

// Delegating first makes `*this` a whole object, so its destructor frees what was made if an
// allocation throws midway. The copy gets all its items in one block, however many the source has.
VisJSONValue::VisJSONValue(const VisJSONValue& other) : VisJSONValue() {
    if (other.IsString()) {
        *this = other.AsStringView();
    } else if (other.HasItems()) {
        *this = WithCapacity(other.GetValueType(), other.Size());
        for (const VisJSONValue& element : other.Elements()) AddItem(element);
        for (const Member& member : other.Members()) AddMember(member.Name()) = member.m_Value;
    } else {
        m_Data = other.m_Data;
    }
}

void VisJSONValue::Free() noexcept {
    if (IsString()) {
        if (m_Data.m_Wide.m_Length == kLongText) VisJSONArena::Free(m_Data.m_Wide.m_Value.m_pText);
        return;
    }
    for (Block* block = Newest(); block;) {
        if (IsArray()) {
            std::destroy_n(block->Begin<VisJSONValue>(), block->m_Count);
        } else {
            std::destroy_n(block->Begin<Member>(), block->m_Count);
        }
        delete block->m_pIndex;
        // Steps to the older block before this one is freed, as the link lies in the freed memory.
        VisJSONArena::Free(std::exchange(block, block->m_pOlder));
    }
}

bool VisJSONValue::AsBool() const {
    return AsDouble() != 0 || AsStringView() == "true";
}

int VisJSONValue::AsInt() const {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<long long>(AsLongLong(), Limits::min(), Limits::max()));
}

long long VisJSONValue::AsLongLong() const {
    // Read directly, because not every integer beyond 2^53 fits a double: 9007199254740993 would
    // come back as 9007199254740992.
    if (IsInt() || IsLongLong()) return m_Data.m_Wide.m_Value.m_Integer;
    return SaturatingCast<long long>(AsDouble());
}

float VisJSONValue::AsFloat() const {
    return SaturatingCast<float>(AsDouble());
}

double VisJSONValue::AsDouble() const {
    if (IsFloat() || IsDouble()) return m_Data.m_Wide.m_Value.m_Real;
    if (IsInt() || IsLongLong() || IsBool()) return static_cast<double>(m_Data.m_Wide.m_Value.m_Integer);
    return IsString() ? LeadingNumber(AsStringView()) : 0;
}

std::string VisJSONValue::AsString() const {
    if (!IsNumber() && !IsBool()) return std::string(AsStringView());
    std::string line = VisFancyJSONWriter::Write(*this);
    line.pop_back();
    return line;
}

const VisJSONValue& VisJSONValue::operator[](std::string_view name) const {
    const VisJSONValue* member = FindMember(name);
    return member ? *member : theNULL;
}

VisJSONValue& VisJSONValue::operator[](std::string_view name) {
    if (!IsObject()) *this = VisJSONValue(eObject);
    VisJSONValue* member = FindMember(name);
    return member ? *member : AddMember(name);
}

// The element comes by value, so it is already apart from `*this` when that is replaced, and a
// value may be appended to itself.
VisJSONValue& VisJSONValue::Append(VisJSONValue element) {
    if (!IsArray()) *this = VisJSONValue(eArray);
    return AddItem(std::move(element));
}

VisJSONValue& VisJSONValue::MakeElement(std::uint64_t index) {
    if (index >= kMaxItems) throw std::length_error("JSON array index out of range");
    while (!IsArray() || Size() <= index) Append();
    return Newest()->At<VisJSONValue>(index);
}

std::vector<std::string> VisJSONValue::GetMemberNames() const {
    std::vector<std::string> names;
    for (const Member& member : Members()) names.emplace_back(member.Name());
    return names;
}

bool VisJSONValue::operator==(const VisJSONValue& other) const {
    if (IsNumber() && other.IsNumber()) {
        // Both tests are needed: 1 and 1.5 agree as long long, 9007199254740992 and
        // 9007199254740993 agree as double.
        return AsDouble() == other.AsDouble() && AsLongLong() == other.AsLongLong();
    }
    if (GetValueType() != other.GetValueType() || Size() != other.Size()) return false;
    std::uint64_t index = 0;
    for (const VisJSONValue& element : Elements()) {
        if (element != other[index++]) return false;
    }
    // Names are unique within an object and the sizes agree, so finding each member in `other` is
    // enough.
    for (const Member& member : Members()) {
        const VisJSONValue* twin = other.FindMember(member.Name());
        if (!twin || *twin != member.m_Value) return false;
    }
    return AsBool() == other.AsBool() && AsStringView() == other.AsStringView();
}

VisJSONValue* VisJSONValue::FindMember(std::string_view name) const {
    // The type is tested first, since in a value of another type the bytes of the pointer hold
    // something else.
    if (!IsObject() || !Newest()) return nullptr;
    if (const NameIndex* index = Newest()->m_pIndex) {
        const auto found = index->find(name);
        return found == index->end() ? nullptr : found->second;
    }
    for (const Block* block = Newest(); block; block = block->m_pOlder) {
        Member* const members = block->Begin<Member>();
        for (std::uint32_t i = 0; i < block->m_Count; ++i) {
            if (members[i].Name() == name) return &members[i].m_Value;
        }
    }
    return nullptr;
}

// The caller must know that the name is absent; nothing here looks for it. The 49th member brings
// the index.
VisJSONValue& VisJSONValue::AddMember(std::string_view name) {
    Member& member = AddItem(Member{name, {}});
    if (Size() > kMaxScannedMembers) IndexNewestMember();
    return member.m_Value;
}

// The size of the index tells how many members it covers, as names are unique: the 49th member
// makes the loop run from 0 to 48, the 50th adds just number 49. The keys are views of the stored
// names, which stay put with their blocks.
void VisJSONValue::IndexNewestMember() {
    NameIndex*& index = Newest()->m_pIndex;
    if (!index) index = new NameIndex;
    // A new index catches up with all the earlier members.
    for (std::uint64_t i = index->size(); i < Size(); ++i) {
        Member& member = Newest()->At<Member>(i);
        index->emplace(member.Name(), &member.m_Value);
    }
}

void VisJSONValue::AddBlock(std::uint64_t capacity) {
    if (capacity > kMaxItems) throw std::length_error("JSON container too large");
    const std::size_t itemSize = IsArray() ? sizeof(VisJSONValue) : sizeof(Member);
    // Allocating before the index is taken from the older block means that a throw leaves the
    // container as it was.
    void* memory = VisJSONArena::Allocate(sizeof(Block) + capacity * itemSize);
    Block* older = Newest();
    NameIndex* index = older ? std::exchange(older->m_pIndex, nullptr) : nullptr;
    m_Data.m_Wide.m_Value.m_pNewest =
        new (memory) Block{older, index, Size(), 0, static_cast<std::uint32_t>(capacity)};
}

template <class Item>
Item& VisJSONValue::AddItem(Item item) {
    // Blocks of 4, 4, 8, 16 and 32 give totals of 4, 8, 16, 32 and 64, so the walk through older
    // blocks in At stays short.
    if (!Newest() || Newest()->m_Count == Newest()->m_Capacity) {
        AddBlock(std::max(kFirstBlockCapacity, Size()));
    }
    // Moving an item cannot throw, so the count never covers one that was not made.
    return *new (Newest()->Begin<Item>() + Newest()->m_Count++) Item(std::move(item));
}
