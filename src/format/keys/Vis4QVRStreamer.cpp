/*
 * Reads and writes the members of the JSON document through keys that know in which versions they
 * exist. MayGet and MaySet ask Has for this and decide whether a refusal is reported. After a
 * refusal Find returns the null value, and FindOrAdd returns a value outside the document. The
 * getters further down add checks, fallbacks or the joining of two members into one output. Create
 * picks the streamer class for a version, which GetVersion can read from the header.
 */
#include "format/keys/Vis4QVRStreamer.h"

#include <algorithm>
#include <charconv>

#include "format/keys/MadeVersions.h"
#include "format/keys/Vis4QVRStreamerVersions.h"
#include "host/json/VisFancyJSONWriter.h"

using namespace VEK4QVRStructs;

namespace {

// The decimal number at the start of a text. Blanks may come before it, and anything after it.
std::optional<int> ParseLeadingInt(std::string_view text) {
    // A text of blanks alone gives npos, which is cut to the size. The text is then empty, and
    // from_chars fails instead of the removal running past the end.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    // from_chars accepts a minus but no plus, so a plus is removed first. In "+-5" it stays, which
    // makes the parse fail; otherwise the text would be read as -5.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

std::optional<Version> ParseVersion(std::string_view text) {
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    const std::optional<int> majorNumber = ParseLeadingInt(text.substr(0, point));
    // The minor number is a whole number and not a decimal fraction: "3.10" gives 10, not 1. In
    // "3.1.4" the rest is "1.4", of which only the 1 is read.
    const std::optional<int> minorNumber = ParseLeadingInt(text.substr(point + 1));
    if (!majorNumber || !minorNumber) return std::nullopt;
    return Version(*majorNumber, *minorNumber);
}

// Red, green, blue and alpha. An element that is no number makes the whole colour unsound, since reading it
// as 0 would turn the background transparent or black without a word.
bool IsColor(const VisJSONValue& color) {
    if (!color.IsArray() || color.Size() != 4) return false;
    for (const VisJSONValue& element : color.Elements()) {
        if (!element.IsNumber()) return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Vis4QVRStreamer> Vis4QVRStreamer::Create(Version version) {
    std::shared_ptr<Vis4QVRStreamer> streamer =
        Vis4QVRKeys::MakeForVersion<Vis4QVRStreamer, Vis4QVRStreamer2_3, Vis4QVRStreamer3_0,
                                    Vis4QVRStreamer3_1, Vis4QVRStreamer3_2>(version);
    // No class for the version means a null pointer for the caller, who must test for it.
    if (!streamer) ReportFailure();
    return streamer;
}

Version Vis4QVRStreamer::GetVersion(const Json& root) {
    const std::optional<Version> version = ParseVersion(root[kHeader.m_Name][kVersion.m_Name].AsString());
    if (!version) ReportFailure("The header has no version of the form major.minor");
    return version.value_or(Version());
}

bool Vis4QVRStreamer::ToString(std::string& out) const {
    out = VisFancyJSONWriter().Write(m_Root);
    CheckTrue(!out.empty(), "!oString.empty()");
    return true;
}

// ---- The version gate ----

bool Vis4QVRStreamer::MayGet(const KeyBase& key) const {
    if (Has(key)) return true;
    // Reading is more lenient than writing. A refused read is reported only for eAlwaysReported,
    // while a refused write is reported for anything but eSilent.
    if (key.m_Versions.m_Refusal == Vis4QVRKeys::eAlwaysReported) ReportFailure();
    return false;
}

bool Vis4QVRStreamer::MaySet(const KeyBase& key) const {
    if (Has(key)) return true;
    if (key.m_Versions.m_Refusal != Vis4QVRKeys::eSilent) ReportFailure();
    return false;
}

const VisJSONValue& Vis4QVRStreamer::Find(const KeyBase& key, const Json& in) const {
    return MayGet(key) ? in[key.m_Name] : Json::theNULL;
}

const VisJSONValue& Vis4QVRStreamer::FindAnyway(const KeyBase& key, const Json& in) const {
    // The version does not stop this read. It only adds a report when the key is refused and the
    // value to read from is empty as well.
    if (!MayGet(key) && !in) ReportFailure();
    return in[key.m_Name];
}

VisJSONValue& Vis4QVRStreamer::FindOrAdd(const KeyBase& key, Json& to) {
    // Each refused write gets a new value of its own, so the caller can fill the result without a
    // test and the document stays unchanged. Adding at the front leaves references to earlier
    // discarded values valid.
    return MaySet(key) ? to[key.m_Name] : m_Discarded.emplace_front();
}

bool Vis4QVRStreamer::Copy(const KeyBase& key, const Json& in, Json& out) const {
    if (!MayGet(key)) return false;
    // The output is overwritten before it is tested, so false can also mean that it now holds an
    // empty value. After a refusal by version it is untouched.
    out = in[key.m_Name];
    return !!out;
}

bool Vis4QVRStreamer::SetInt(const KeyBase& key, Json& to, Json& value) const {
    return MaySet(key) && SetMemberInt(to, key.m_Name, std::move(value));
}

// ---- The operations that do more than their row of the table says ----

int Vis4QVRStreamer::GetRootIndex(const Json& root) const {
    unsigned index = 0;
    // Get needs an unsigned number, while callers expect a signed index, with -1 for a root that
    // is missing or cannot be read.
    return CheckTrue(Get(kRoot, root, index), "rootIndex >= 0") ? static_cast<int>(index) : -1;
}

bool Vis4QVRStreamer::HasExtensions(const Json& entry) {
    return CheckTrue(entry.IsObject(), "jsonObj.IsObject()") && !!entry[kExtensions.m_Name];
}

VisJSONValue Vis4QVRStreamer::MakeGeometricType(int code) {
    if (const char* text = ToText(kGeometricTypes, static_cast<GeometricType>(code))) return text;
    ReportFailure();
    return {};
}

bool Vis4QVRStreamer::GetNodeName(const Json& in, std::string& out) const {
    if (!MayGet(kNodeName) || !CheckTrue(in.IsObject(), "node.IsObject()")) return false;
    const Json& name = in[kNodeName.m_Name];
    // A missing name is normal and gives false without a report. A name that is no string is
    // reported.
    return !!name && CheckTrue(name.IsString(), "value.IsString()") && Get(kNodeName, in, out);
}

bool Vis4QVRStreamer::GetBoundingSphereCenterRadius(const Json& sphere, Floats<4> out) const {
    // A centre of (1, 2, 3) and a radius of 4 fill the output as 1, 2, 3, 4. If the radius cannot
    // be read, the centre has already been written, so the output counts only when the result is
    // true.
    return Get(kCenter, sphere, out.first<3>()) && Get(kRadius, sphere, out.back());
}

bool Vis4QVRStreamer::GetBoundingBoxMinMax(const Json& box, Floats<6> out) const {
    return Get(kMin, box, out.first<3>()) && Get(kMax, box, out.last<3>());
}

bool Vis4QVRStreamer::GetMaterialDiffuse(const Json& in, Floats<3> out) const {
    // The second key is tried only when the first gives no colour.
    return Get(kDiffuse, in, out) || Get(kColor, in, out);
}

bool Vis4QVRStreamer::GetTextureRepeat(const Json& in, Floats<2> out) const {
    return MayGet(kRepeat) && CheckTrue(in.IsObject(), "texture.IsObject()") && Get(kRepeat, in, out);
}

const VisJSONValue& Vis4QVRStreamer::GetTextureMapping(const Json& texture) const {
    // Has is asked instead of MayGet because Find asks MayGet itself, and a refusal would
    // otherwise be reported twice.
    if (Has(kMapping)) CheckTrue(texture.IsObject(), "texture.IsObject()");
    return Find(kMapping, texture);
}

const VisJSONValue& Vis4QVRStreamer::GetLightInstances(const Json& root) const {
    // Absence is tested before the version, so a document without light instances causes no report
    // in a version that does not know them.
    return !root[kLightInstances.m_Name] ? Json::theNULL : Find(kLightInstances, root);
}

bool Vis4QVRStreamer::GetLightInstanceMatrix(const Json& in, Floats<16> out) const {
    if (MayGet(kInstanceMatrix)) return Get(kInstanceMatrix, in, out);

    // For a version that refuses the key, the identity is written first. A matrix that is absent
    // or does not have 16 elements gives false but leaves a usable transform in the output.
    SetIdentityMatrix(out);
    if (!CheckTrue(in.IsObject(), "lightInstance.IsObject()")) return false;
    const Json& matrix = in[kInstanceMatrix.m_Name];
    return !!matrix &&
           CheckTrue(matrix.IsArray() && matrix.Size() == out.size(),
                     "matrix.IsArray() && matrix.Size() == 16") &&
           GetMemberFloatArray(in, kInstanceMatrix.m_Name, out, false);
}

bool Vis4QVRStreamer::GetBackgroundColors(const Json& background, std::span<VEKVisColorf, 4> out) const {
    if (!MayGet(kColors)) return false;
    BackgroundKind kind = eNoBackground;
    GetBackgroundType(background, kind);
    const std::size_t count = GetColorCount(kind);
    // A kind without colours is reported but does not end the call. The array is still checked,
    // and the last line then returns false.
    if (count == 0) ReportFailure();

    const Json& colors = background[kColors.m_Name];
    if (!CheckTrue(colors.IsArray(), "colorsArr.IsArray()")) return false;
    // The kind sets how many colours are read, and further elements are ignored. The count must
    // not exceed the four places of the output. On an unsound colour the ones before it have
    // already been stored.
    for (std::size_t i = 0; i < count; ++i) {
        const Json& color = colors[i];
        if (!CheckTrue(IsColor(color), "currColor.IsArray() && currColor.Size() == 4")) return false;
        out[i] = VEKVisColorf::From(color.AsFloats<4>().data());
    }
    return count > 0;
}

void Vis4QVRStreamer::SetIdentityMatrix(Floats<16> out) {
    std::copy(kIdentity<float>.begin(), kIdentity<float>.end(), out.begin());
}
