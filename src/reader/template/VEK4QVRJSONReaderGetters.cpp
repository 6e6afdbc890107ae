// The typed getters of the JSON reader, and the texts of what they find wrong.

#include <type_traits>

#include "reader/template/VEK4QVRJSONReaderContext.h"

// The lookup behind the single-value getters and GetNumbers. It reports an absent member only if
// it is required, and hands back the null value either way, so callers still have to test the
// result.
const VisJSONValue& VEK4QVRJSONReaderContext::GetMember(const Json& owner, std::string_view key,
                                                        Presence presence) {
    const Json& value = owner[key];
    if (!value && presence == eRequired) AddKeyError(key, " mandatory field not present");
    return value;
}

// Passes its first argument through, so that a getter can test and report in one condition.
bool VEK4QVRJSONReaderContext::CheckType(bool fits, std::string_view key) {
    if (!fits) AddKeyError(key, " type not valid");
    return fits;
}

bool VEK4QVRJSONReaderContext::GetBool(const Json& owner, std::string_view key, bool& out,
                                       Presence presence) {
    const Json& value = GetMember(owner, key, presence);
    if (!value || !CheckType(value.IsBool(), key)) return false;
    out = value.AsBool();
    return true;
}

// True means that the member is present. The getter does not test its type, and without the member
// out keeps its value, which lets callers set a default beforehand.
bool VEK4QVRJSONReaderContext::GetInt(const Json& owner, std::string_view key, std::int32_t& out,
                                      Presence presence) {
    const Json& value = GetMember(owner, key, presence);
    if (!value) return false;
    out = value.AsInt();
    return true;
}

bool VEK4QVRJSONReaderContext::GetInt64(const Json& owner, std::string_view key, std::int64_t& out,
                                        Presence presence) {
    const Json& value = GetMember(owner, key, presence);
    // Accepts both integer forms of the JSON value, as small numbers may be held as plain ints.
    if (!value || !CheckType(value.IsInt() || value.IsLongLong(), key)) return false;
    out = value.AsLongLong();
    return true;
}

// No type is demanded, because JSON may write the same number as 1 or 1.0.
bool VEK4QVRJSONReaderContext::GetFloat(const Json& owner, std::string_view key, float& out,
                                        Presence presence) {
    const Json& value = GetMember(owner, key, presence);
    if (!value) return false;
    out = value.AsFloat();
    return true;
}

// The view does not own its text, so it must not be used after the document's value is gone. Use
// the std::string overload for anything that is kept.
bool VEK4QVRJSONReaderContext::GetString(const Json& owner, std::string_view key, std::string_view& out,
                                         Presence presence) {
    const Json& value = GetMember(owner, key, presence);
    if (!value || !CheckType(value.IsString(), key)) return false;
    out = value.AsStringView();
    return true;
}

bool VEK4QVRJSONReaderContext::GetString(const Json& owner, std::string_view key, std::string& out,
                                         Presence presence) {
    std::string_view text;
    if (!GetString(owner, key, text, presence)) return false;
    out = text;
    return true;
}

// Common body of the float and double array getters. The template is defined in this source file,
// so other sources go through those two wrappers.
template <class Number>
bool VEK4QVRJSONReaderContext::GetNumbers(const Json& owner, std::string_view key, std::span<Number> out,
                                          Presence presence) {
    const Json& array = GetMember(owner, key, presence);
    if (!array || !CheckType(array.IsArray(), key)) return false;
    // The length must match exactly, and a mismatch leaves out untouched. Four numbers for a
    // three-part colour are refused rather than cut short.
    if (array.Size() != out.size()) {
        AddKeyError(key, " field array size not proper");
        return false;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Json& element = array[i];
        if (!element) {
            // A missing element is reported but does not end the loop or change the result. Its
            // place in out keeps the earlier value, so callers should start from sensible
            // defaults.
            AddKeyError(key, " field array element not present");
        } else if constexpr (std::is_same_v<Number, float>) {
            out[i] = element.AsFloat();
        } else {
            out[i] = element.AsDouble();
        }
    }
    return true;
}

bool VEK4QVRJSONReaderContext::GetFloatArray(const Json& owner, std::string_view key, std::span<float> out,
                                             Presence presence) {
    return GetNumbers(owner, key, out, presence);
}

bool VEK4QVRJSONReaderContext::GetDoubleArray(const Json& owner, std::string_view key, std::span<double> out,
                                              Presence presence) {
    return GetNumbers(owner, key, out, presence);
}

// Takes the value itself instead of an owner and a key, and insists on an int. An absent value is
// an error too, so callers with an optional number must test for it first.
bool VEK4QVRJSONReaderContext::GetIntValue(const Json& value, std::int32_t& out) {
    if (!value.IsInt()) {
        AddError("Not a valid int");
        return false;
    }
    out = value.AsInt();
    return true;
}

// Appends to out without clearing it. The result tells whether the array was there, not whether
// its elements were good: [4, "x", 7] adds 4 and 7, records one error and still gives true.
bool VEK4QVRJSONReaderContext::GetIntList(const Json& owner, std::string_view key,
                                          std::vector<std::int32_t>& out, Presence presence) {
    const Json& array = GetArray(owner, key, presence);
    out.reserve(array.Size());
    for (const Json& element : array.Elements()) {
        std::int32_t number = 0;
        if (GetIntValue(element, number)) out.push_back(number);
    }
    return !!array;
}

const VisJSONValue& VEK4QVRJSONReaderContext::GetArray(const Json& owner, std::string_view key,
                                                       Presence presence) {
    const Json& value = owner[key];
    if (value.IsArray()) return value;
    // A value of the wrong type is an error even for an optional key; absence is one only for a
    // required key.
    if (!!value) {
        AddKeyError(key, " type incompatible, expected type 'array'");
    } else if (presence == eRequired) {
        AddKeyError(key, " mandatory array field not present");
    }
    // The null value stands in for the mistyped one, so callers never get something that is not an
    // array.
    return Json::theNULL;
}

// The type check concerns the owner, not the member. The member may be of any type, and
// ReadRootIndex uses this to fetch a plain int.
const VisJSONValue& VEK4QVRJSONReaderContext::GetObject(const Json& owner, std::string_view key) {
    if (!owner.IsObject()) AddKeyError(key, " type incompatible, expected type 'object'");
    return owner[key];
}

// A section fetched this way is mandatory: absence and a wrong type are both recorded, with
// different texts, and both give the null value.
const VisJSONValue& VEK4QVRJSONReaderContext::GetSection(std::string_view name) {
    const Json& section = GetObject(*m_pRoot, name);
    if (section.IsArray()) return section;
    if (!section) {
        AddMissingSectionError(name);
    } else {
        AddKeyError(name, " section type is not valid");
    }
    return Json::theNULL;
}

void VEK4QVRJSONReaderContext::AddMissingSectionError(std::string_view name) {
    AddError("Mandatory section " + std::string(name) + " not present in json file");
}
