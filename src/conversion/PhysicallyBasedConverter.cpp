/*
 * Carries the KWPBR models between host and entry through tables of keys that both sides share.
 * StreamParameter and UnStreamParameter treat a row by its form and run over the same rows in the
 * same order. m_Transparent ties the steps together: a transparency of zero clears it,
 * WriteAlphaTest and ReadAlphaTest set it again, and textured rows pass it on with their textures,
 * so transparency and the alpha rules come before the table. The later model runs the whole
 * earlier conversion, then replaces the type and adds its own rows.
 */
#include "conversion/PhysicallyBasedConverter.h"

#include "conversion/MaterialEntryKeys.h"
#include "format/VEK4QVREnums.h"
#include "host/material/VisMaterialModel.h"
#include "host/material/VisMaterialStrings.h"

struct PhysicallyBasedConverter::Parameter {
    enum Form {
        eValued,
        eTextured,
        eTransparency,  // Textured. At zero, the textures need no alpha channel.
        eCutout,        // Textured, and subject to the family's cut-out rule.
        eEmissionMode,  // A text in the entry, a code in the host.
        eFlag,          // A bool in the entry, an integer in the host.
        eValuedFlag,    // The same, but any other form passes as a value.
        eDistance,      // Valued, unless the family has a stand-in.
    };

    bool IsTextured() const { return m_Form == eTextured || m_Form == eTransparency || m_Form == eCutout; }

    const char* m_Key;
    Form m_Form;
};

namespace {

using namespace MaterialEntryKeys;
using namespace VisMaterialStrings;
using VEK4QVRStructs::kPBRExtension;
using Parameter = PhysicallyBasedConverter::Parameter;
using enum Parameter::Form;

constexpr char kAlphaTest[] = "alphaTest";

// The alpha rules come between this one and the others.
constexpr Parameter kTransparency{g_transparency, eTransparency};

constexpr Parameter kParameters[] = {
    {g_albedo, eTextured},
    {g_specularTint, eTextured},
    {g_roughness, eTextured},
    {g_anisotropy, eTextured},
    {g_anisotropyRotation, eTextured},
    {g_metallic, eTextured},
    {g_specular, eTextured},
    {g_sheen, eTextured},
    {g_normal, eTextured},
    {g_clearcoat, eTextured},
    {g_clearcoatRoughness, eTextured},
    {g_clearcoatNormal, eTextured},
    {g_cutoutOpacity, eCutout},
    {g_emissionColor, eTextured},
    {g_emissionValue, eValued},
    {g_emissionMode, eEmissionMode},
    {g_emissionEnergyNormalization, eFlag},
    {g_flakeColor, eTextured},
    {g_flakeCoverage, eTextured},
    {g_flakeSize, eTextured},
    {g_flakeRoughness, eTextured},
    {g_thinWalled, eValuedFlag},
    {g_ior, eValued},
    {g_attenuationColor, eValued},
    {g_attenuationDistance, eDistance},
    {g_subsurfaceColor, eValued},
};

constexpr Parameter kLaterParameters[] = {
    {g_sheenColor, eTextured},   {g_sheenRoughness, eTextured},     {g_translucency, eTextured},
    {g_displacement, eTextured}, {g_subsurfaceAnisotropy, eValued},
};

constexpr VEK4QVRStructs::EnumText<int> kEmissionModeTexts[] = {
    {eLuminousEmittanceMode, "LUMINOUS_EMITTANCE"}, {eLuminousPowerMode, "LUMINOUS_POWER"}};

bool IsZero(const VisJSONValue& value) {
    // Null is kept apart from zero, so a transparency that holds only a texture does not turn
    // alpha off.
    return !value.IsNULL() && value.AsFloat() == 0.0f;
}

}  // namespace

void PhysicallyBasedConverter::StreamMaterial() {
    if (m_UseExtension) {
        // Moves the destination into the extension object before the first write, so the type and
        // the parameters land there and not in the entry itself.
        m_pDestMatJson = &Destination()["extensions"][kPBRExtension];
        GetExtensionsUsedMutable().Append(kPBRExtension);  // Once per material, as in stored documents.
    }
    Destination()[kType] = m_UseExtension ? kPhysicalType : g_KWPBR19;

    // Order matters: a transparency of 0 clears m_Transparent, and an alpha test must be able to
    // set it again before the table's textures are streamed.
    StreamParameter(kTransparency);
    StreamAlphaRules();
    StreamValue(g_DiffuseAlphaMultiplier, kDiffuseAlpha);
    for (const Parameter& parameter : kParameters) StreamParameter(parameter);
}

void PhysicallyBasedConverter::UnStreamMaterial() {
    Destination()[g_type] = GetHostModelName();

    UnStreamParameter(kTransparency);
    UnStreamAlphaRules();
    UnStreamValue(kDiffuseAlpha, g_DiffuseAlphaMultiplier);
    for (const Parameter& parameter : kParameters) UnStreamParameter(parameter);
}

void PhysicallyBasedConverter::StreamLaterModel() {
    // The qualified name keeps the call on this class's version. An override that calls
    // StreamLaterModel would otherwise call itself without end.
    PhysicallyBasedConverter::StreamMaterial();
    Destination()[kType] = g_KWPBR21;
    for (const Parameter& parameter : kLaterParameters) StreamParameter(parameter);
}

void PhysicallyBasedConverter::UnStreamLaterModel() {
    PhysicallyBasedConverter::UnStreamMaterial();
    Destination()[g_type] = g_KWPBR21;
    for (const Parameter& parameter : kLaterParameters) UnStreamParameter(parameter);
}

void PhysicallyBasedConverter::StreamParameter(const Parameter& parameter) {
    const char* key = parameter.m_Key;
    const VisJSONValue& source = Source()[key];
    // Comes before the test for an absent source, so a family can supply a distance that the
    // source does not state.
    if (parameter.m_Form == eDistance && WriteAttenuationDistanceStandIn()) return;
    if (!source) return;

    // Settled before this row's own texture is streamed below, so a zero value already counts for
    // that one.
    if (parameter.m_Form == eTransparency && IsZero(source[g_value])) m_Transparent = false;
    if (parameter.m_Form == eCutout) StreamCutoutRule(source);

    if (parameter.m_Form == eEmissionMode) {
        if (const char* text = ToText(kEmissionModeTexts, source.AsInt())) Destination()[key] = text;
    } else if (parameter.m_Form == eFlag || (parameter.m_Form == eValuedFlag && source.IsInt())) {
        // The integer 1 becomes true. An eValuedFlag that is not an integer takes the value route
        // below, so g_thinWalled can also travel as a value.
        Destination()[key] = source.AsInt() != 0;
    } else {
        StreamValue(key, key);
        if (parameter.IsTextured()) StreamTextureParam(key, key, m_Transparent);
    }
}

void PhysicallyBasedConverter::UnStreamParameter(const Parameter& parameter) {
    const char* key = parameter.m_Key;
    const VisJSONValue& source = Source()[key];
    if (parameter.m_Form == eDistance && WriteAttenuationDistanceStandIn()) return;
    if (!source) return;

    if (parameter.m_Form == eTransparency && IsZero(source[kValue])) m_Transparent = false;

    if (parameter.m_Form == eEmissionMode) {
        if (const auto mode = FromText(kEmissionModeTexts, source.AsStringView())) Destination()[key] = *mode;
    } else if (parameter.m_Form == eFlag || (parameter.m_Form == eValuedFlag && source.IsBool())) {
        // Mirrors the export: true becomes 1, and g_thinWalled in any form but a bool passes as a
        // value.
        Destination()[key] = source.AsBool() ? 1 : 0;
    } else {
        UnStreamValue(key, key);
        if (parameter.IsTextured()) UnStreamTextureParam(key, key, m_Transparent, TextureForm::eObject);
    }
}

void PhysicallyBasedConverter::WriteAlphaTest() {
    constexpr float kThreshold = 0.5f;
    Destination()[kAlphaTest] = kThreshold;
    // Raised even if a transparency of 0 had lowered it, because the test reads alpha from the
    // textures.
    m_Transparent = true;
}

void PhysicallyBasedConverter::ReadAlphaTest(const char* hostKey) {
    // Without a test, m_Transparent stays as the transparency left it. With one, the host gets
    // just a switch under the caller's key, and the threshold itself is not carried over.
    if (!IsAlphaTestOn(Source()[kAlphaTest])) return;
    Destination()[hostKey] = 1;
    m_Transparent = true;
}
