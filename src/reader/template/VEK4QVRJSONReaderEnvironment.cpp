// The sections around a scene: lights, cameras, render frames and the ambiance.

#include <memory>

#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"
#include "host/system/VEKCheck.h"
#include "reader/template/VEK4QVRJSONReaderContext.h"

using namespace VEK4QVRStructs;

void VEK4QVRJSONReaderContext::ReadLightInstances() {
    ReadSection("lightInstances", m_pTargetTemplate->m_LightInstances,
                &VEK4QVRJSONReaderContext::ReadLightInstance);
}

// Also reads the environment light and the directional lights of an ambiance, so a key added here
// is accepted there too.
bool VEK4QVRJSONReaderContext::ReadLightInstance(const Json& item, LightInstance& instance) {
    if (!item.IsObject()) return false;
    GetInt(item, "light", instance.m_Light, eRequired);
    GetBool(item, "castShadows", instance.m_CastShadows);
    GetFloatArray(item, "matrix", instance.m_Matrix);
    return true;
}

void VEK4QVRJSONReaderContext::ReadLights() {
    ReadSection("lights", m_pTargetTemplate->m_Lights, &VEK4QVRJSONReaderContext::ReadLight);
}

bool VEK4QVRJSONReaderContext::ReadLight(const Json& item, Light& light) {
    if (!item.IsObject()) return false;
    // Read first, because the type decides which size keys are looked at. The one key "radius"
    // goes to a different field for a tube, a sphere and a disk, and a size key that does not
    // belong to the type is ignored without an error.
    GetEnum(item, "type", kLightKinds, light.m_Type, eRequired);
    if (light.m_Type == eTubeLight) {
        GetFloat(item, "width", light.m_TubeWidth);
        GetFloat(item, "radius", light.m_TubeRadius);
    } else if (light.m_Type == eSphereLight) {
        GetFloat(item, "radius", light.m_SphereRadius);
    } else if (light.m_Type == eDiskLight) {
        GetFloat(item, "radius", light.m_DiskRadius);
    } else if (light.m_Type == eRectangleLight) {
        GetFloat(item, "width", light.m_RectangleWidth);
        GetFloat(item, "height", light.m_RectangleHeight);
    }
    GetString(item, "name", light.m_Name);
    GetFloatArray(item, "emissionColor", light.m_EmissionColor);
    GetFloat(item, "emissionValue", light.m_EmissionValue);
    GetFloat(item, "cutoffAngle", light.m_CutoffAngle);
    GetFloat(item, "falloffAngle", light.m_FalloffAngle);
    GetInt(item, "image", light.m_Image);
    GetString(item, "projection", light.m_Projection);
    GetEnum(item, "emissionMode", kEmissionModes, light.m_EmissionMode);
    GetFloatArray(item, "sun_direction", light.m_SunDirection);
    return true;
}

void VEK4QVRJSONReaderContext::ReadCameras() {
    ReadSection("cameras", m_pTargetTemplate->m_Cameras, &VEK4QVRJSONReaderContext::ReadCamera);
}

bool VEK4QVRJSONReaderContext::ReadCamera(const Json& item, Camera& camera) {
    if (!item.IsObject()) return false;
    GetString(item, "name", camera.m_Name);
    GetEnum(item, "type", kCameraKinds, camera.m_Type);
    GetFloatArray(item, "matrix", camera.m_Matrix);
    GetBool(item, "autoNearFar", camera.m_AutoNearFar);
    GetFloatArray(item, "nearFar", camera.m_NearFar);
    GetFloatArray(item, "sensorSize", camera.m_SensorSize);
    GetFloatArray(item, "sensorShift", camera.m_SensorShift);
    GetFloat(item, "sensitivity", camera.m_Sensitivity);
    GetFloat(item, "exposure", camera.m_Exposure);
    GetFloat(item, "shutterSpeed", camera.m_ShutterSpeed);
    // The type must be settled by now: a perspective camera takes the lens keys, and any other
    // takes "scale" instead.
    if (camera.m_Type == ePerspective) {
        GetFloat(item, "focalLength", camera.m_FocalLength);
        GetFloat(item, "focusDistance", camera.m_FocusDistance);
        GetFloat(item, "aperture", camera.m_Aperture);
        GetInt(item, "blades", camera.m_Blades);
        GetFloat(item, "bladeRotation", camera.m_BladeRotation);
    } else {
        GetFloatArray(item, "scale", camera.m_Scale);
    }
    // Has to follow the read of "exposure" above, since the tone mapper may replace that value.
    ReadPostEffects(item, camera);
    return true;
}

// Bloom and vignetting are optional, and their records are made only when the key is there. A
// number missing inside an effect leaves that field as the new record has it.
void VEK4QVRJSONReaderContext::ReadPostEffects(const Json& item, Camera& camera) {
    GetFloat(item, "gammaCorrection", camera.m_GammaCorrection);
    ReadToneMapper(item["toneMapper"], camera);
    if (const Json& object = item["bloom"]; !!object) {
        Bloom& bloom = camera.m_pBloom.emplace();
        GetFloat(object, "intensity", bloom.m_Intensity);
        GetFloat(object, "lightThreshold", bloom.m_LightThreshold);
    }
    if (const Json& object = item["vignetting"]; !!object) {
        // The argument is evaluated before the call, so the record is made even when "power" is
        // missing.
        GetFloat(object, "power", camera.m_pVignetting.emplace().m_Power);
    }
    GetInt(item, "colorGrading", camera.m_ColorGrading);
}

// Makes the mapper record only once the type is known to be supported. An object without a text
// type, or with an unsupported one, adds no mapper and leaves the camera's exposure as it was.
void VEK4QVRJSONReaderContext::ReadToneMapper(const Json& object, Camera& camera) {
    std::string_view type;
    if (!GetString(object, "type", type)) return;
    if (!FromText(kToneMapperKinds, type)) {
        ReportFailure("4QVR 3.2 spec supports only Photographic ToneMapper type");
        return;
    }
    ToneMapper& mapper = camera.m_pToneMapper.emplace();
    GetFloat(object, "crushBlack", mapper.m_CrushBlack);
    GetFloat(object, "burnHighlight", mapper.m_BurnHighlight);
    GetFloat(object, "saturation", mapper.m_Saturation);
    GetFloatArray(object, "colorCorrection", mapper.m_ColorCorrection);
    // This goes to the camera, not to the mapper. With "exposure" 1 on the camera and 2 here, the
    // camera ends at 2; without the key here it stays at 1.
    GetFloat(object, "exposure", camera.m_Exposure);
}

void VEK4QVRJSONReaderContext::ReadRenderFrames() {
    ReadSection("renderFrames", m_pTargetTemplate->m_RenderFrames,
                &VEK4QVRJSONReaderContext::ReadRenderFrame);
}

bool VEK4QVRJSONReaderContext::ReadRenderFrame(const Json& item, RenderFrame& frame) {
    if (!item.IsObject()) return false;
    GetString(item, "name", frame.m_Name);
    GetInt(item, "camera", frame.m_Camera, eRequired);
    GetFloatArray(item, "resolution", frame.m_Resolution);
    GetString(item, "layer", frame.m_Layer);
    return true;
}

// A malformed part ends the reading. What came before it stays in the record.
void VEK4QVRJSONReaderContext::ReadAmbiance() {
    const Json& object = (*m_pRoot)["ambiance"];
    if (!object) return;
    // The ambiance is created below, so the target template is expected to come without one.
    CheckTrue(!m_pTargetTemplate->m_pAmbiance, "m_4QVTemplate.m_pAmbiance == nullptr");
    m_pTargetTemplate->m_pAmbiance = std::make_unique<Ambiance>();
    Ambiance& ambiance = *m_pTargetTemplate->m_pAmbiance;

    ambiance.m_Name = object["name"].AsString();
    ambiance.m_IsPredefined = VEKVisInfiniteEnvironmentFactory::IsPredefined(ambiance.m_Name);
    // A predefined environment is settled by its name alone, so the other keys of the section are
    // not read, even if present.
    if (ambiance.m_IsPredefined) return;

    GetFloatArray(object, "transform", ambiance.m_Transform);
    // A part returns false when it is malformed, and && then skips what follows. A bad
    // "background" thus leaves out the geometry, the ground and the lights, while a missing one
    // lets the reading go on.
    if (ReadBackground(object["background"], ambiance) &&
        ReadBackgroundGeometry(object["backgroundGeometry"], ambiance) &&
        ReadGround(object["ground"], ambiance)) {
        ReadAmbianceLights(object, ambiance);
    }
}

bool VEK4QVRJSONReaderContext::ReadBackground(const Json& object, Ambiance& ambiance) {
    // The two cases of a value that is not an object are told apart here: an absent part gives
    // true, since it is optional, and a present one of another type gives false. The geometry and
    // ground readers do the same.
    if (!object.IsObject()) return !object;
    // An unknown or missing type falls back to no background, and no error is recorded here.
    ambiance.m_BackgroundType =
        FromText(kBackgroundKinds, object["type"].AsStringView()).value_or(eNoBackground);

    const Json& colors = object["colors"];
    if (!!colors && !colors.IsArray()) return false;
    // The type sets how many colours are read, not the length of the array. Surplus entries are
    // ignored, and a missing one keeps the record's colour.
    for (std::size_t i = 0; i < GetColorCount(ambiance.m_BackgroundType); ++i) {
        const Json& color = colors[i];
        if (!color) continue;
        // Colours before this one are already stored and stay, but the horizon, image, scaling and
        // intensity below are then not read.
        if (!color.IsArray()) return false;
        // A number left out keeps the record's, so that three numbers make an opaque colour.
        VEKVisColorf& read = ambiance.m_BackgroundColors[i];
        read = VEKVisColorf::From(color.AsFloats(read.ToArray()).data());
    }

    GetFloat(object, "horizonHeight", ambiance.m_HorizonHeight);
    GetInt(object, "image", ambiance.m_BackgroundImage);
    // A text that matches no known scaling counts as best fit.
    ambiance.m_SizeScaling = FromText(kSizeScalings, object["sizeScaling"].AsStringView()).value_or(eBestFit);
    GetFloat(object, "intensity", ambiance.m_Intensity);
    return true;
}

bool VEK4QVRJSONReaderContext::ReadBackgroundGeometry(const Json& object, Ambiance& ambiance) {
    if (!object.IsObject()) return !object;
    ambiance.m_BackgroundGeometryType = object["type"].AsString();
    GetFloat(object, "size", ambiance.m_BackgroundGeometrySize);
    GetFloatArray(object, "shootPosition", ambiance.m_ShootPosition);
    return true;
}

bool VEK4QVRJSONReaderContext::ReadGround(const Json& object, Ambiance& ambiance) {
    if (!object.IsObject()) return !object;
    ambiance.m_GroundType = object["type"].AsString();
    GetFloat(object, "height", ambiance.m_GroundHeight);

    // An unknown type gives an empty optional, which equals neither kind below. Such a ground is
    // still accepted, with just its type text and height.
    const std::optional<GroundKind> kind = FromText(kGroundKinds, ambiance.m_GroundType);
    if (kind == eTransparentGround) {
        GetFloat(object, "reflectivity", ambiance.m_Reflectivity);
        GetFloat(object, "glossiness", ambiance.m_Glossiness);
        GetFloat(object, "shadowIntensity", ambiance.m_ShadowIntensity);
    } else if (kind == ePhysicalGround) {
        GetInt(object, "material", ambiance.m_GroundMaterial);
    }
    return true;
}

void VEK4QVRJSONReaderContext::ReadAmbianceLights(const Json& object, Ambiance& ambiance) {
    // The instance is made only when the key is there, so an empty m_pEnvironmentLight means that
    // none was read.
    if (const Json& light = object["environmentLight"]; !!light) {
        ReadLightInstance(light, ambiance.m_pEnvironmentLight.emplace());
    }
    // The list gets one instance for each element, in the order of the document.
    for (const Json& light : object["directionalLights"].Elements()) {
        ReadLightInstance(light, ambiance.m_DirectionalLights.emplace_back());
    }
}
