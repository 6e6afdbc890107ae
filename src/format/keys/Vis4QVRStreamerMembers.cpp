// The typed getters and setters through which every key passes.

#include <algorithm>

#include "format/keys/Vis4QVRStreamer.h"

namespace {

using Json = VisJSONValue;

// The condition as text, for CheckTrue to name. Keep it in step with IsUInt, because GetMemberUInt
// and SetMemberUInt pass the two together.
constexpr const char* kUIntCheck = "value.IsInt() && value.AsInt() >= 0";

// IsInt is asked first, so AsInt runs only on a value that holds an int. What passes therefore
// lies between 0 and the largest int, and the cast to unsigned in GetMemberUInt cannot wrap.
bool IsUInt(const Json& value) {
    return value.IsInt() && value.AsInt() >= 0;
}

bool CheckArray(const Json& value) {
    return CheckTrue(value.IsArray(), "value.IsArray()");
}

// Fills storage whose length the caller has fixed. A null array, which is how a miss in FindMember
// arrives, returns false with out untouched. A length mismatch is checked but does not stop the
// read: three elements for a span of four write out[0] to out[2], leave out[3] as it was and
// return true, while a fifth element would not be read.
template <class Number>
bool ReadNumbers(const Json* array, std::span<Number> out, Number (Json::*convert)() const) {
    if (!array || !CheckArray(*array)) return false;
    CheckTrue(array->Size() == out.size(), "value.Size() == size");
    const std::uint64_t count = std::min<std::uint64_t>(array->Size(), out.size());
    for (std::size_t i = 0; i < count; ++i) out[i] = ((*array)[i].*convert)();
    return true;
}

// The shared tail of the setters. They work out typeFits before the call, while value is still
// whole, and value is moved from only after the last check, so a refusal stores nothing. A target
// for which !to holds is let through as well as an object. A member already under the key is
// overwritten.
bool StoreIf(bool typeFits, const char* typeCheck, Json& to, std::string_view key, Json& value) {
    if (!CheckTrue(!to || to.IsObject(), "!key || key.IsObject()")) return false;
    if (!CheckTrue(!!value, "!!value") || !CheckTrue(typeFits, typeCheck)) return false;
    to[key] = std::move(value);
    return true;
}

}  // namespace

// A missing member gives null either way, but only a required one calls ReportFailure, so optional
// keys can be absent quietly. The getters read through the pointer at once and do not keep it.
const Json* Vis4QVRStreamer::FindMember(const Json& in, std::string_view key, bool required) {
    if (!CheckTrue(!!in, "!!key || key.IsObject()")) return nullptr;
    const Json& value = in[key];
    if (!!value) return &value;
    if (required) ReportFailure();
    return nullptr;
}

bool Vis4QVRStreamer::GetMemberBool(const Json& in, std::string_view key, bool& out, bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value) return false;
    out = value->AsBool();
    return true;
}

bool Vis4QVRStreamer::GetMemberInt(const Json& in, std::string_view key, int& out, bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value) return false;
    // The result is not used: a value that fails the check still goes through AsInt into out, and
    // the getter returns true.
    CheckTrue(value->IsInt(), "value.IsInt()");
    out = value->AsInt();
    return true;
}

bool Vis4QVRStreamer::GetMemberUInt(const Json& in, std::string_view key, unsigned& out, bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value || !CheckTrue(IsUInt(*value), kUIntCheck)) return false;
    out = static_cast<unsigned>(value->AsInt());
    return true;
}

bool Vis4QVRStreamer::GetMemberUInt64(const Json& in, std::string_view key, uint64_t& out, bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value) return false;
    // Read as signed so that a negative number can be recognised: -1 cast straight to uint64_t
    // would become 18446744073709551615.
    const long long number = value->AsLongLong();
    if (!CheckTrue(number >= 0, "value.AsLongLong() >= 0")) return false;
    out = static_cast<uint64_t>(number);
    return true;
}

bool Vis4QVRStreamer::GetMemberFloat(const Json& in, std::string_view key, float& out, bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value) return false;
    out = value->AsFloat();
    return true;
}

bool Vis4QVRStreamer::GetMemberString(const Json& in, std::string_view key, std::string& out, bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value) return false;
    out = value->AsString();
    return true;
}

bool Vis4QVRStreamer::GetMemberIntVector(const Json& in, std::string_view key, std::vector<int>& out,
                                         bool required) {
    const Json* value = FindMember(in, key, required);
    if (!value || !CheckArray(*value)) return false;
    // Elements are appended, so whatever out already holds stays in front of them.
    if (out.empty()) out.reserve(value->Size());
    for (const Json& element : value->Elements()) out.push_back(element.AsInt());
    return true;
}

bool Vis4QVRStreamer::GetMemberIntArray(const Json& in, std::string_view key, std::span<int> out,
                                        bool required) {
    // The lookup may give null, which ReadNumbers turns into false, so no test is needed in
    // between.
    return ReadNumbers(FindMember(in, key, required), out, &Json::AsInt);
}

bool Vis4QVRStreamer::GetMemberFloatArray(const Json& in, std::string_view key, std::span<float> out,
                                          bool required) {
    return ReadNumbers(FindMember(in, key, required), out, &Json::AsFloat);
}

bool Vis4QVRStreamer::GetMemberDoubleArray(const Json& in, std::string_view key, std::span<double> out,
                                           bool required) {
    return ReadNumbers(FindMember(in, key, required), out, &Json::AsDouble);
}

bool Vis4QVRStreamer::SetMemberBool(Json& to, std::string_view key, Json value) {
    return StoreIf(value.IsBool(), "value.IsBool()", to, key, value);
}

bool Vis4QVRStreamer::SetMemberInt(Json& to, std::string_view key, Json value) {
    return StoreIf(value.IsInt(), "value.IsInt()", to, key, value);
}

bool Vis4QVRStreamer::SetMemberUInt(Json& to, std::string_view key, Json value) {
    return StoreIf(IsUInt(value), kUIntCheck, to, key, value);
}

bool Vis4QVRStreamer::SetMemberInt64(Json& to, std::string_view key, Json value) {
    // Either integer form is accepted, and the value is stored in the form it came in.
    return StoreIf(value.IsLongLong() || value.IsInt(), "value.IsLongLong() || value.IsInt()", to, key,
                   value);
}

bool Vis4QVRStreamer::SetMemberFloat(Json& to, std::string_view key, Json value) {
    return StoreIf(value.IsFloat() || value.IsDouble(), "value.IsFloat() || value.IsDouble()", to, key,
                   value);
}

bool Vis4QVRStreamer::SetMemberString(Json& to, std::string_view key, Json value) {
    return StoreIf(value.IsString(), "value.IsString()", to, key, value);
}

bool Vis4QVRStreamer::SetMemberObject(Json& to, std::string_view key, Json value) {
    return StoreIf(value.IsObject(), "value.IsObject()", to, key, value);
}

bool Vis4QVRStreamer::SetMemberArray(Json& to, std::string_view key, Json value) {
    return StoreIf(value.IsArray(), "value.IsArray()", to, key, value);
}

bool Vis4QVRStreamer::SetMemberFloatArray(Json& to, std::string_view key, Json value, size_t size) {
    // Taken before the move below, after which value can no longer be relied on for its size. A
    // mismatch is checked only once the array is stored, and the setter still returns true.
    const bool sizeFits = value.Size() == size;
    if (!SetMemberArray(to, key, std::move(value))) return false;
    CheckTrue(sizeFits, "value.Size() == size");
    return true;
}
