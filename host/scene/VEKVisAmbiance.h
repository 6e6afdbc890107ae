#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "host/material/IVisTexture.h"
#include "host/material/VEKGraphicMaterial.h"
#include "host/math/VEK4x4Matrix.h"
#include "host/math/VEKVisColorf.h"

// The surroundings of a scene. Background, background geometry and ground each have values that all their
// kinds share, and a kind with values of its own; a part is absent until it is given a kind.
class VEK_HOST_API VEKVisAmbiance : public VEKRefCounted {
public:
    // Each type below counts the alternatives of the matching Kind, in order.
    enum class BackgroundType {
        eNone = 0,
        eColor = 1,
        eGradient = 2,
        eGradientWithHorizon = 3,
        eCubeMap = 4,
        eLatLong = 5,
        eBackPlate = 6,
    };
    enum class BackgroundGeometryType { eNone = 0, eSphere = 1 };
    enum class GroundType { eNone = 0, eTransparent = 1, ePhysical = 2 };

    enum class SizeScaling { eBestFit = 0, eFitWidth = 1, eFitHeight = 2 };
    enum class EnvironmentLightType { eNone = 0, eCubeMap = 1, eLatLong = 2 };

    // A picture: a texture, or else the path of an image file.
    struct Image {
        IVisTexturePtr m_spTexture = nullptr;
        std::string m_File = {};

        // Null for a picture that is only a file.
        const IVisTexturePtr& LoadIVisTexture() const { return m_spTexture; }
    };

    struct Background {
        struct Color {
            VEKVisColorf m_Color;
        };
        struct Gradient {
            std::array<VEKVisColorf, 2> m_Colors;  // From the top down.
        };
        struct GradientWithHorizon {
            std::array<VEKVisColorf, 4> m_Colors;  // Two above the horizon, then two below.
            float m_HorizonHeight = 0;
        };
        struct CubeMap {
            Image m_Image;
        };
        struct LatLong {
            Image m_Image;
        };
        struct BackPlate {
            Image m_Image;
            SizeScaling m_SizeScaling = SizeScaling::eBestFit;
        };
        using Kind =
            std::variant<std::monostate, Color, Gradient, GradientWithHorizon, CubeMap, LatLong, BackPlate>;

        float m_Intensity = 1;
    };

    // The shape that the background is projected on.
    struct BackgroundGeometry {
        struct Sphere {};
        using Kind = std::variant<std::monostate, Sphere>;

        float m_Size = 1;
        VEKMathPoint m_ShootPosition = {};  // Where the background's picture was taken from.
    };

    struct Ground {
        // Shows only the reflections and shadows of the scene.
        struct Transparent {
            float m_Reflectivity = 0;
            float m_Glossiness = 0;
            float m_ShadowIntensity = 1;
        };
        struct Physical {
            Ref<VEKGraphicMaterial> m_spMaterial;
        };
        using Kind = std::variant<std::monostate, Transparent, Physical>;

        float m_Height = 0;
    };

    struct EnvironmentLight {
        float m_Intensity = 1;
        EnvironmentLightType m_Type = EnvironmentLightType::eNone;
        Image m_Image = {};
        VEK4x4Matrix m_Matrix = {};
    };

    // While it is on, a computed sky takes the place of the environment light's picture.
    struct SkyLight {
        VEKMathDirectionf m_SunDirection{0, 0, 1};
        bool m_On = false;
    };

    // A directional light, which shines along the negative third axis of its matrix.
    class VEK_HOST_API Light {
    public:
        const VEK4x4Matrix& GetMatrix() const { return m_Matrix; }
        void SetMatrix(const VEK4x4Matrix& matrix);

        // The direction last set. After SetMatrix it is the matrix's third axis, which points at the light.
        const VEKMathDirectionf& GetDirection() const { return m_Direction; }

        // Turns the matrix so that the light shines along `direction`, unless it does so already. The zero
        // vector leaves the matrix alone.
        void SetDirection(const VEKMathDirectionf& direction);

        VEKVisColorf m_Color{1, 1, 1, 1};
        float m_Intensity = 1;
        bool m_CastShadows = false;

    private:
        VEK4x4Matrix m_Matrix;
        VEKMathDirectionf m_Direction{0, 0, 1};
    };

    // The predefined environment of that name. Any other name, or null, gives an ambiance without parts.
    static Ref<VEKVisAmbiance> Create(const char* name);

    // Takes over the name and every part of `other`.
    void CopyFrom(const VEKVisAmbiance& other) { *this = other; }

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    const VEKMathTransformation& GetTransformation() const { return m_Transformation; }
    void SetTransformation(const VEKMathTransformation& transformation) { m_Transformation = transformation; }

    BackgroundType GetBackgroundType() const { return static_cast<BackgroundType>(m_BackgroundKind.index()); }
    const Background& GetBackground() const { return m_Background; }
    const Background::Kind& GetBackgroundKind() const { return m_BackgroundKind; }
    void SetBackground(const Background& background) { m_Background = background; }
    void SetBackground(const Background::Kind& kind) { m_BackgroundKind = kind; }

    BackgroundGeometryType GetBackgroundGeometryType() const {
        return static_cast<BackgroundGeometryType>(m_GeometryKind.index());
    }
    const BackgroundGeometry& GetBackgroundGeometry() const { return m_Geometry; }
    void SetBackgroundGeometry(const BackgroundGeometry& geometry) { m_Geometry = geometry; }
    void SetBackgroundGeometry(const BackgroundGeometry::Kind& kind) { m_GeometryKind = kind; }

    GroundType GetGroundType() const { return static_cast<GroundType>(m_GroundKind.index()); }
    const Ground& GetGround() const { return m_Ground; }
    const Ground::Kind& GetGroundKind() const { return m_GroundKind; }
    void SetGround(const Ground& ground) { m_Ground = ground; }
    void SetGround(const Ground::Kind& kind) { m_GroundKind = kind; }

    const EnvironmentLight& GetEnvironmentLight() const { return m_EnvironmentLight; }
    void SetEnvironmentLight(const EnvironmentLight& light) { m_EnvironmentLight = light; }

    const SkyLight& GetSkyLight() const { return m_SkyLight; }
    void SetSkyLight(const SkyLight& light) { m_SkyLight = light; }

    std::size_t GetNumLights() const { return m_Lights.size(); }
    const std::vector<Light>& GetLights() const { return m_Lights; }
    void AddLight(const Light& light) { m_Lights.push_back(light); }

private:
    VEKVisAmbiance() = default;
    VEKVisAmbiance& operator=(const VEKVisAmbiance&) = default;

    std::string m_Name;
    VEKMathTransformation m_Transformation;
    Background m_Background;
    Background::Kind m_BackgroundKind;
    BackgroundGeometry m_Geometry;
    BackgroundGeometry::Kind m_GeometryKind;
    Ground m_Ground;
    Ground::Kind m_GroundKind;
    EnvironmentLight m_EnvironmentLight;
    SkyLight m_SkyLight;
    std::vector<Light> m_Lights;
};
