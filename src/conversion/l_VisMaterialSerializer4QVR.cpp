/*
 * Supplies the rules of each material kind for converters that reach textures and the list of used
 * extensions through a streamer. Create picks a class by kind and hands it the streamer, to which
 * the accessors at the end forward without a check, so it must be non-null before they are called.
 * The classes keep close to the host's form: the normal map stays an object, a bump map is a
 * parameter of its own, and one host key carries the alpha test.
 */
#include "conversion/l_VisMaterialSerializer4QVR.h"

#include "conversion/MaterialEntryKeys.h"
#include "conversion/PhongConverter.h"
#include "conversion/PhysicalConverter.h"
#include "conversion/PhysicallyBasedConverter.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VisMaterialStrings.h"

namespace {

using namespace MaterialEntryKeys;
using namespace VisMaterialStrings;

class l_VisMaterialSerializer4QVRPhong final : public l_VisMaterialSerializer4QVR, public PhongConverter {};

class l_VisMaterialSerializer4QVRPhysical final : public l_VisMaterialSerializer4QVR,
                                                  public PhysicalConverter {
    // Ties the host's height map and its transform to the key "bumpMap". Writing and reading both
    // use this one constant, so their keys cannot drift apart.
    static constexpr TexturedParameter kBumpMap{g_heightMap, "bumpMap", g_heightMapUvTransform};

    const char* GetBumpScaleKey() const override { return "bumpScale"; }
    float GetAlphaTestThreshold() const override { return 1.0f; }
    void StreamBumpMap() override { StreamParameter(kBumpMap); }
    void UnStreamBumpMap(bool transparent) override { UnStreamParameter(kBumpMap, transparent); }

    // The convention as the host has it, and the map in object form.
    void StreamNormalMap() override {
        StreamValue(g_NormalMapConventionPositiveY, kNormalMapFlipYKey);
        StreamParameter(kNormalMap);
    }

    // The parameter's transform replaces the mapping's, which is already in "uv0Transform".
    void StreamParamUvTransform(const VEKUvTransform& transform, VisJSONValue& texture) const override {
        // The const view picks the const lookup, so that the test itself does not add a mapping. A
        // texture without one gets no transform.
        if (!std::as_const(texture)[kMapping]) return;
        // An identity is written too, since it has to displace the transform already there: a
        // mapping with a scale of 2 and a parameter with the identity ends up with the identity.
        texture[kMapping][kUvTransform] = WriteUvTransform(transform);
    }
};

// Starts out as not transparent. It is left open for the class for eKWPBR21, which inherits the
// alpha rules below.
class l_VisMaterialSerializer4QVRKWPBR19 : public l_VisMaterialSerializer4QVR,
                                           public PhysicallyBasedConverter {
public:
    l_VisMaterialSerializer4QVRKWPBR19() : PhysicallyBasedConverter(/*transparent=*/false) {}

private:
    const char* GetHostModelName() const override { return g_KWPBR19; }

    void StreamAlphaRules() override {
        // UnStreamAlphaRules fills the same host key that is read here. The two must change
        // together, or the switch will not come back where it was.
        if (IsAlphaTestOn(Source()[g_UseAlphaDiffuseChannel])) WriteAlphaTest();
    }

    void UnStreamAlphaRules() override { ReadAlphaTest(g_UseAlphaDiffuseChannel); }

    void StreamCutoutRule(const VisJSONValue& cutoutOpacity) override {
        const VisJSONValue& value = cutoutOpacity[g_value];
        // A constant opacity below 1 is enough for the alpha test: 0.5 writes it, 1.0 does not.
        // Null is ruled out first, so that a missing value does not pass for a low one.
        if (!value.IsNULL() && value.AsFloat() < 1.0f) WriteAlphaTest();
    }
};

// Takes the later model's course in both directions and keeps the alpha and cutout rules of its
// base.
class l_VisMaterialSerializer4QVRKWPBR21 final : public l_VisMaterialSerializer4QVRKWPBR19 {
    void StreamMaterial() override { StreamLaterModel(); }
    void UnStreamMaterial() override { UnStreamLaterModel(); }
};

std::unique_ptr<l_VisMaterialSerializer4QVR> CreateOfKind(VEK4QVRStructs::MaterialKind kind) {
    using enum VEK4QVRStructs::MaterialKind;
    if (kind == ePhong) return std::make_unique<l_VisMaterialSerializer4QVRPhong>();
    if (kind == ePhysical) return std::make_unique<l_VisMaterialSerializer4QVRPhysical>();
    if (kind == eKWPBR19) return std::make_unique<l_VisMaterialSerializer4QVRKWPBR19>();
    if (kind == eKWPBR21) return std::make_unique<l_VisMaterialSerializer4QVRKWPBR21>();
    return nullptr;
}

}  // namespace

std::unique_ptr<l_VisMaterialSerializer4QVR> l_VisMaterialSerializer4QVR::Create(
    VEK4QVRStructs::MaterialKind kind, Vis4QVRStreamer* streamer) {
    std::unique_ptr<l_VisMaterialSerializer4QVR> converter = CreateOfKind(kind);
    // The streamer is set only now, so no constructor may call the texture accessors. An unknown
    // kind has given null, which is passed on.
    if (converter) converter->m_pStreamer = streamer;
    return converter;
}

// Reading names the root to look in, whereas the mutable accessors below take none and leave the
// choice to the streamer.
const VisJSONValue& l_VisMaterialSerializer4QVR::GetTextures(const VisJSONValue& root) const {
    return m_pStreamer->GetTextures(root);
}

VisJSONValue& l_VisMaterialSerializer4QVR::GetTexturesMutable() {
    return m_pStreamer->GetTexturesMutable();
}

VisJSONValue& l_VisMaterialSerializer4QVR::GetExtensionsUsedMutable() {
    return m_pStreamer->GetExtensionsUsedMutable();
}
