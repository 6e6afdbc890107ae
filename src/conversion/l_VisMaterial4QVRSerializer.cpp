/*
 * Supplies the rules of each material kind for converters that write into a JSON root. Create
 * picks a class by kind and gives it that root. Each class joins the base that holds the root with
 * a Phong, physical or physically based converter, and overrides the steps in which its rules
 * differ, such as normal maps, UV transforms and alpha.
 */
#include "conversion/l_VisMaterial4QVRSerializer.h"

#include <initializer_list>

#include "conversion/MaterialEntryKeys.h"
#include "conversion/PhongConverter.h"
#include "conversion/PhysicalConverter.h"
#include "conversion/PhysicallyBasedConverter.h"
#include "host/material/VisMaterialStrings.h"

namespace {

using namespace MaterialEntryKeys;
using namespace VisMaterialStrings;

// Members that are null in the source are left out rather than copied as null: {a: 1, b: null}
// with the keys a and b gives {a: 1}. Members whose keys are not listed are dropped, which the
// callers use to shed a transform.
VisJSONValue CopyMembers(const VisJSONValue& object, std::initializer_list<const char*> keys) {
    VisJSONValue copy(VisJSONValue::eObject);
    for (const char* key : keys) {
        if (!object[key].IsNULL()) copy[key] = object[key];
    }
    return copy;
}

class l_VisMaterial4QVRPhongSerializer final : public l_VisMaterial4QVRSerializer, public PhongConverter {};

class l_VisMaterial4QVRPhysicalSerializer final : public l_VisMaterial4QVRSerializer,
                                                  public PhysicalConverter {
    const char* GetBumpScaleKey() const override { return "normalScale"; }
    float GetAlphaTestThreshold() const override { return 0.5f; }

    // A bool for the convention, and the map in plain form.
    void StreamNormalMap() override {
        const VisJSONValue& flipY = Source()[g_NormalMapConventionPositiveY];
        // Without a convention in the source no key is written, so "not stated" stays distinct
        // from false.
        if (!flipY.IsNULL()) Destination()[kNormalMapFlipYKey] = flipY.AsBool();

        // Without a map StreamParameter is not called, and the lines below would have no texture
        // to lift out.
        if (!Source()[kNormalMap.m_HostKey]) return;
        StreamParameter(kNormalMap);
        VisJSONValue& map = Destination()[kNormalMap.m_FormatKey];
        // The member under kTexture takes the place of the object around it, so whatever else that
        // object held is dropped.
        map = std::as_const(map)[kTexture];
    }

    // The mapping's transform is already in "uv0Transform". A texture with a mapping gets another, unless it
    // is the identity: the one that the host's texture brought, or else the parameter's.
    void StreamParamUvTransform(const VEKUvTransform& transform, VisJSONValue& texture) const override {
        // This is a const view of the same value, not a copy, so the mapping test further down
        // sees the texture as the branches have left it.
        const VisJSONValue& current = texture;
        VEKUvTransform chosen = kIdentityUvTransform;
        if (!current[kUvTransform].IsNULL()) {
            // The transform is read before the texture is replaced, because CopyTextureEntry
            // leaves kUvTransform out.
            chosen = ReadUvTransform(current[kUvTransform]);
            texture = CopyTextureEntry(current);
        } else if (!current[kMapping][kUvTransform].IsNULL()) {
            // The mapping is rebuilt without its transform, so that the old one does not linger
            // when both candidates turn out to be the identity.
            texture[kMapping] = CopyMembers(current[kMapping], {kSlot, kOperator});
        }

        // An identity on the texture counts as none: with the identity there and a scale of 2 in
        // the parameter, the scale of 2 is written.
        if (chosen == kIdentityUvTransform) chosen = transform;
        if (chosen != kIdentityUvTransform && !current[kMapping].IsNULL()) {
            texture[kMapping][kUvTransform] = WriteUvTransform(chosen);
        }
    }

    static VisJSONValue CopyTextureEntry(const VisJSONValue& texture) {
        return CopyMembers(texture, {kImage, kUWrap, kVWrap, kMinFilter, kMagFilter, kBorderColor, kMapping});
    }
};

// Not final, because the class for eKWPBR21 inherits these alpha and distance rules and changes
// only the course of the conversion.
class l_VisMaterial4QVRKWPBR19Serializer : public l_VisMaterial4QVRSerializer,
                                           public PhysicallyBasedConverter {
public:
    l_VisMaterial4QVRKWPBR19Serializer() : PhysicallyBasedConverter(/*transparent=*/true) {}

private:
    static constexpr char kCutoutFromAlbedoAlpha[] = "cutoutFromAlbedoAlpha";

    const char* GetHostModelName() const override { return g_TarnPBR; }

    void StreamAlphaRules() override {
        const auto isOn = [this](const char* key) {
            // The type is tested before the value is read, and just the integer 1 counts as on; a
            // missing key or a 2 is off.
            return Source()[key].IsInt() && Source()[key].AsInt() == 1;
        };
        // The two switches are independent, so a material with both gets the cutout flag as well
        // as the alpha test.
        if (isOn(g_UseAlphaDiffuseChannel)) {
            Destination()[kCutoutFromAlbedoAlpha] = true;
            m_Transparent = true;
        }
        if (isOn(g_IsAlphaTestEnabled)) WriteAlphaTest();
    }

    void UnStreamAlphaRules() override {
        if (Source()[kCutoutFromAlbedoAlpha].AsBool()) {
            // The integer 1 is what StreamAlphaRules accepts as on, so the switch survives a round
            // trip. When the flag is off, no key is written.
            Destination()[g_UseAlphaDiffuseChannel] = 1;
            m_Transparent = true;
        }
        ReadAlphaTest(g_IsAlphaTestEnabled);
    }

    // An absent or infinite distance becomes a large one.
    bool WriteAttenuationDistanceStandIn() override {
        constexpr float kFarAway = 1e6f;
        const VisJSONValue& distance = Source()[g_attenuationDistance];
        // Infinity comes as the text "inf". A distance such as 2.5 returns false with nothing
        // written, while null or "inf" writes 1e6 and returns true.
        if (!distance.IsNULL() && distance.AsStringView() != "inf") return false;
        Destination()[g_attenuationDistance] = kFarAway;
        return true;
    }
};

// Both directions are overridden together, so that a material is read back by the same model's
// course that wrote it.
class l_VisMaterial4QVRKWPBR21Serializer final : public l_VisMaterial4QVRKWPBR19Serializer {
    void StreamMaterial() override { StreamLaterModel(); }
    void UnStreamMaterial() override { UnStreamLaterModel(); }
};

std::unique_ptr<l_VisMaterial4QVRSerializer> CreateOfKind(VEK4QVRStructs::MaterialKind kind) {
    using enum VEK4QVRStructs::MaterialKind;
    if (kind == ePhong) return std::make_unique<l_VisMaterial4QVRPhongSerializer>();
    if (kind == ePhysical) return std::make_unique<l_VisMaterial4QVRPhysicalSerializer>();
    if (kind == eKWPBR19) return std::make_unique<l_VisMaterial4QVRKWPBR19Serializer>();
    if (kind == eKWPBR21) return std::make_unique<l_VisMaterial4QVRKWPBR21Serializer>();
    return nullptr;
}

}  // namespace

std::unique_ptr<l_VisMaterial4QVRSerializer> l_VisMaterial4QVRSerializer::Create(
    VEK4QVRStructs::MaterialKind kind, VisJSONValue* destinationRoot) {
    std::unique_ptr<l_VisMaterial4QVRSerializer> converter = CreateOfKind(kind);
    // The root arrives after construction, so the constructors of the converters cannot use it. A
    // kind without a class leaves the converter null, and the caller gets that null.
    if (converter) converter->m_pDestRootJson = destinationRoot;
    return converter;
}
