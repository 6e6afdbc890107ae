// The ambiance of a streamer-based scene. A part that cannot be read is reported and left out.
#include "format/keys/Vis4QVRStreamer.h"
#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"
#include "reader/AmbianceBuilder.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"
#include "reader/streamer/Vis4QVRSceneGraph.h"

using namespace VEK4QVRStructs;

namespace {

// Copies the background into a fresh record and applies that. A missing background is skipped
// silently, while an unread type is reported; both leave the ambiance as it is.
void CreateBackground(const Vis4QVRStreamer& keys, const VisJSONValue& background, ImageTextureSource& images,
                      VEKVisAmbiance& ambiance) {
    Ambiance record;
    // A reference, not a copy: when kind is set to eNoBackground below, the record passed to
    // SetBackground changes too.
    BackgroundKind& kind = record.m_BackgroundType;
    if (!background || !CheckTrue(keys.GetBackgroundType(background, kind), "0")) return;
    keys.GetBackgroundIntensity(background, record.m_Intensity);

    // Cubemap, latlong and backplate backgrounds need an image; other kinds take colors.
    if (kind != eCubemap && kind != eLatlong && kind != eBackplate) {
        keys.GetBackgroundColors(background, record.m_BackgroundColors);
    } else if (unsigned image = 0; CheckTrue(keys.GetBackgroundImage(background, image), "0")) {
        record.m_BackgroundImage = static_cast<std::int32_t>(image);
    } else {
        kind = eNoBackground;  // The intensity holds all the same.
    }
    if (kind == eGradientWithHorizon) keys.GetBackgroundHorizonHeight(background, record.m_HorizonHeight);
    if (kind == eBackplate) keys.GetBackgroundSizeScaling(background, record.m_SizeScaling);
    SetBackground(record, images, ambiance);
}

void CreateBackgroundGeometry(const Vis4QVRStreamer& keys, const VisJSONValue& geometry,
                              VEKVisAmbiance& ambiance) {
    Ambiance record;
    BackgroundGeometryKind kind = eSphereGeometry;
    if (!geometry || !CheckTrue(keys.GetBackgroundGeometryType(geometry, kind), "0")) return;
    // Type and size are both required; the shoot position is optional.
    if (!CheckTrue(keys.GetBackgroundGeometrySize(geometry, record.m_BackgroundGeometrySize), "0")) return;
    keys.GetBackgroundGeometryShootPosition(geometry, record.m_ShootPosition);
    // The record carries the kind as text, so the enum value is turned into its name here.
    record.m_BackgroundGeometryType = ToText(kBackgroundGeometryKinds, kind, "");
    SetBackgroundGeometry(record, ambiance);
}

void CreateGround(const Vis4QVRStreamer& keys, const VisJSONValue& ground, VEKVisAmbiance& ambiance) {
    GroundKind kind = eTransparentGround;
    if (!ground || !CheckTrue(keys.GetGroundType(ground, kind), "0")) return;
    Ambiance record;
    record.m_GroundType = ToText(kGroundKinds, kind, "");
    keys.GetGroundHeight(ground, record.m_GroundHeight);
    // Reflectivity, glossiness and shadow intensity are read for a transparent ground alone; with
    // another kind the record's defaults stand.
    if (kind == eTransparentGround) {
        keys.GetGroundReflectivity(ground, record.m_Reflectivity);
        keys.GetGroundGlossiness(ground, record.m_Glossiness);
        keys.GetGroundShadowIntensity(ground, record.m_ShadowIntensity);
    }
    SetGround(record, ambiance);
}

// Nothing for an entry that names no light.
std::optional<LightInstance> ReadInstance(const Vis4QVRStreamer& keys, const VisJSONValue& entry) {
    unsigned light = 0;
    if (!CheckTrue(keys.GetLightInstanceLight(entry, light), "0")) return std::nullopt;
    LightInstance instance;
    instance.m_Light = static_cast<std::int32_t>(light);
    // Matrix and shadow flag are optional; when unread, the defaults of LightInstance stand.
    keys.GetLightInstanceMatrix(entry, instance.m_Matrix);
    keys.GetLightInstanceCastShadows(entry, instance.m_CastShadows);
    return instance;
}

// Goes from the ambiance entry to the light it names by index, and from there to the image. The
// light's type, image and projection must be readable, or no environment light is set.
void CreateEnvironmentLight(const Vis4QVRStreamer& keys, const VisJSONValue& entry,
                            const VisJSONValue& lights, ImageTextureSource& images,
                            VEKVisAmbiance& ambiance) {
    if (!entry) return;
    const std::optional<LightInstance> instance = ReadInstance(keys, entry);
    if (!instance) return;
    CheckTrue(lights.IsArray(), "lights.IsArray()");
    const VisJSONValue& lightEntry = lights[instance->m_Light];
    CheckTrue(lightEntry.IsObject(), "currLight.IsObject()");

    Light light;
    if (!keys.GetLightType(lightEntry, light.m_Type)) {
        // The type text tells a sky light from an unknown one, so that its report can say why it
        // is left out.
        const bool isSky = lightEntry["type"].AsStringView() == ToText(kLightKinds, eSkyLight);
        ReportFailure(isSky ? "the sky light is not read" : nullptr);
        return;
    }
    CheckTrue(light.m_Type == eEnvironmentLight, "lightType == VEK4QVRStructs::eEnvironmentLight");
    unsigned image = 0;
    if (!CheckTrue(keys.GetLightImage(lightEntry, image), "0")) return;
    LightProjection projection = eCubemapProjection;
    if (!CheckTrue(keys.GetLightProjection(lightEntry, projection), "0")) return;

    light.m_Image = static_cast<std::int32_t>(image);
    light.m_Projection = ToText(kLightProjections, projection, "");
    // The default intensity is put in first, so a light without an emission value is reported but
    // still set with that default.
    light.m_EmissionValue = VEKVisAmbiance::EnvironmentLight().m_Intensity;
    CheckTrue(keys.GetLightEmissionValue(lightEntry, light.m_EmissionValue), "0");
    SetEnvironmentLight(light, *instance, images, ambiance);
}

// The && chain stops at the first part that fails, so light may be half filled; its content counts
// when the result is true.
bool ReadDirectionalLight(const Vis4QVRStreamer& keys, const VisJSONValue& entry, Light& light) {
    return CheckTrue(!!entry, "0") && CheckTrue(entry.IsObject(), "currLight.IsObject()") &&
           CheckTrue(keys.GetLightType(entry, light.m_Type) && light.m_Type == eDirectionalLight &&
                         keys.GetLightEmissionColor(entry, light.m_EmissionColor) &&
                         keys.GetLightEmissionValue(entry, light.m_EmissionValue),
                     "0");
}

void AddDirectionalLights(const Vis4QVRStreamer& keys, const VisJSONValue& entries,
                          const VisJSONValue& lights, VEKVisAmbiance& ambiance) {
    if (!entries || !CheckTrue(entries.IsArray(), "dirLights.IsArray()")) return;
    for (const VisJSONValue& entry : entries.Elements()) {
        const std::optional<LightInstance> instance = ReadInstance(keys, entry);
        Light light;
        // The instance is tested first because its light index is used in the same condition. An
        // entry that fails is left out and the loop goes on to the next.
        if (instance && ReadDirectionalLight(keys, lights[instance->m_Light], light)) {
            AddDirectionalLight(&light, *instance, ambiance);
        }
    }
}

}  // namespace

// Returns false if the document has no ambiance entry, and true otherwise, even when parts of it
// could not be read.
bool Vis4QVRSceneGraph::CreateAmbiance(Ref<VEKVisAmbiance>& ambiance) {
    const Vis4QVRStreamer& keys = *m_pStreamer;
    const VisJSONValue& entry = keys.GetAmbiance(*m_pJSONRoot);
    if (!entry) return false;

    std::string name;
    keys.GetAmbianceName(entry, name);
    // A predefined name settles the whole ambiance; the other keys of the entry are not looked at.
    if (VEKVisInfiniteEnvironmentFactory::IsPredefined(name)) {
        ambiance = VEKVisAmbiance::Create(name.c_str());
        return true;
    }

    ambiance = VEKVisAmbiance::Create(nullptr);
    // The matrix starts as all zeros, which would collapse whatever it is applied to, so it is not
    // used unless the key was read.
    if (Matrix4f transform{}; keys.GetAmbianceTransform(entry, transform)) {
        ambiance->SetTransformation(VEKMathTransformation(transform));
    }
    CreateBackground(keys, keys.GetAmbianceBackground(entry), *m_pResLoader, *ambiance);
    CreateBackgroundGeometry(keys, keys.GetAmbianceBackgroundGeometry(entry), *ambiance);
    CreateGround(keys, keys.GetAmbianceGround(entry), *ambiance);

    // Environment and directional lights both refer to this list by index: an instance with light
    // 2 uses lights[2].
    const VisJSONValue& lights = keys.GetLights(*m_pJSONRoot);
    CreateEnvironmentLight(keys, keys.GetAmbianceEnvironmentLight(entry), lights, *m_pResLoader, *ambiance);
    AddDirectionalLights(keys, keys.GetAmbianceDirectionalLights(entry), lights, *ambiance);
    return true;
}
