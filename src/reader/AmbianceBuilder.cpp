/*
 * Turns the format's ambiance and light records into settings of the host's VEKVisAmbiance.
 * Background, background geometry and ground are each set as a whole value holding the plain
 * numbers, followed by the kind chosen from the record, whose type comes as an enum or as text.
 * Images are looked up by index through the source that the caller passes in. The light functions
 * combine a Light with its LightInstance and add the result to the same ambiance.
 */
#include "reader/AmbianceBuilder.h"

#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

using Background = VEKVisAmbiance::Background;
using BackgroundGeometry = VEKVisAmbiance::BackgroundGeometry;
using Ground = VEKVisAmbiance::Ground;

VEKVisAmbiance::Image MakeImage(std::int32_t image, ImageTextureSource& images) {
    // A negative index stands for no image, so the source is asked only for indices from 0 up.
    if (image < 0) return {};
    return {images.GetImageTexture(image, false)};
}

Background::Kind MakeBackground(const Ambiance& record, ImageTextureSource& images) {
    const auto& colors = record.m_BackgroundColors;
    switch (record.m_BackgroundType) {
        case eColorBackground:
            return Background::Color{colors[0]};
        case eGradient:
            return Background::Gradient{{colors[0], colors[1]}};
        case eGradientWithHorizon:
            return Background::GradientWithHorizon{colors, record.m_HorizonHeight};
        case eCubemap:
            return Background::CubeMap{MakeImage(record.m_BackgroundImage, images)};
        case eLatlong:
            return Background::LatLong{MakeImage(record.m_BackgroundImage, images)};
        case eBackplate:
            // The host and the format number the scalings alike.
            return Background::BackPlate{MakeImage(record.m_BackgroundImage, images),
                                         static_cast<VEKVisAmbiance::SizeScaling>(record.m_SizeScaling)};
        // Any other type gives a value-initialised kind, so SetBackground still has one to pass
        // on.
        default:
            return {};
    }
}

Ground::Kind MakeGround(const Ambiance& record) {
    // When FromText yields no kind, the empty optional equals neither enumerator below, and the
    // function ends at the value-initialised ground.
    const std::optional<GroundKind> kind = FromText(kGroundKinds, record.m_GroundType);
    if (kind == eTransparentGround) {
        return Ground::Transparent{record.m_Reflectivity, record.m_Glossiness, record.m_ShadowIntensity};
    }
    if (kind == ePhysicalGround) {
        ReportFailure("the material of a physical ground is not read");
        return Ground::Physical{};
    }
    return {};
}

}  // namespace

void SetBackground(const Ambiance& record, ImageTextureSource& images, VEKVisAmbiance& ambiance) {
    // The value with the intensity goes in first and the kind second. In the other order the last
    // word would go to a Background that names no kind.
    ambiance.SetBackground(Background{record.m_Intensity});
    ambiance.SetBackground(MakeBackground(record, images));
}

void SetBackgroundGeometry(const Ambiance& record, VEKVisAmbiance& ambiance) {
    ambiance.SetBackgroundGeometry(BackgroundGeometry{record.m_BackgroundGeometrySize,
                                                      VEKMathPoint::From(record.m_ShootPosition.data())});
    // Only a sphere needs the second call; for any other text the geometry stays as the first call
    // set it.
    if (FromText(kBackgroundGeometryKinds, record.m_BackgroundGeometryType) == eSphereGeometry) {
        ambiance.SetBackgroundGeometry(BackgroundGeometry::Kind{BackgroundGeometry::Sphere{}});
    }
}

void SetGround(const Ambiance& record, VEKVisAmbiance& ambiance) {
    ambiance.SetGround(Ground{record.m_GroundHeight});
    ambiance.SetGround(MakeGround(record));
}

void SetEnvironmentLight(const Light& light, const LightInstance& instance, ImageTextureSource& images,
                         VEKVisAmbiance& ambiance) {
    // A sky light takes just the sun's direction from the record. The instance and the images go
    // unused, and no environment light is set.
    if (light.m_Type == eSkyLight) {
        ambiance.SetSkyLight({VEKMathDirectionf::From(light.m_SunDirection.data()), true});
        return;
    }
    VEKVisAmbiance::EnvironmentLight environment;
    const std::optional<LightProjection> projection = FromText(kLightProjections, light.m_Projection);
    // If neither projection matches, m_Type keeps its default.
    if (projection == eCubemapProjection) environment.m_Type = VEKVisAmbiance::EnvironmentLightType::eCubeMap;
    if (projection == eLatlongProjection) environment.m_Type = VEKVisAmbiance::EnvironmentLightType::eLatLong;
    environment.m_Intensity = light.m_EmissionValue;
    environment.m_Image = MakeImage(light.m_Image, images);
    environment.m_Matrix = VEK4x4Matrix(instance.m_Matrix);
    ambiance.SetEnvironmentLight(environment);
}

void AddDirectionalLight(const Light* light, const LightInstance& instance, VEKVisAmbiance& ambiance) {
    VEKVisAmbiance::Light directional;
    directional.m_CastShadows = instance.m_CastShadows;
    directional.SetMatrix(VEK4x4Matrix(instance.m_Matrix));
    // Must come after SetMatrix, since it reverses the direction that the light has by then: (0,
    // 0, 1) would become (0, 0, -1).
    directional.SetDirection(-directional.GetDirection());
    // The light may be null. Colour and intensity then keep their defaults, while shadows and
    // matrix still come from the instance.
    if (light) {
        directional.m_Color = VEKVisColorf::Opaque(light->m_EmissionColor);
        directional.m_Intensity = light->m_EmissionValue;
    }
    ambiance.AddLight(directional);
}
