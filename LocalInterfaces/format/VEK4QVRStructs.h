#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "format/Binary.h"
#include "format/VEK4QVREnums.h"
#include "format/VEK4QVRVersion.h"
#include "host/math/VEKMathVector.h"
#include "host/math/VEKVisColorf.h"
#include "host/system/VEKRefCounted.h"

class VEKMaterialApplication;
class VEKTexturePixelImage;

// What the JSON objects of a document hold, as values that start out as the defaults of the keys. A record
// refers to another by its position in that section, and by -1 to none.
namespace VEK4QVRStructs {

using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;
using Float4 = std::array<float, 4>;
using Matrix4f = std::array<float, 16>;
using Matrix4d = std::array<double, 16>;

template <class Number>
inline constexpr std::array<Number, 16> kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Header {
    float m_Version = 0;
    std::string m_Generator;
    Unit m_Unit = eMillimetre;
    UpAxis m_UpAxis = eAxisZ;
};

// A range of a binary. It is also the request for one, and the answer.
struct Buffer {
    std::uint64_t m_Offset = ~std::uint64_t{0};
    std::int64_t m_Size = -1;
    std::int32_t m_Binary = -1;
    BufferKind m_Kind = eVertexData;
    std::int32_t m_Format = 0;  // By kind: attribute flags, an IndexFormat or a GeometricType.
};

struct VertexAttribute {
    AttributeKind m_Attribute = ePosition;
    AttributeFormat m_Format = eFloat;
    std::int32_t m_Dimension = 3;

    auto operator<=>(const VertexAttribute&) const = default;
};

// One list of attributes per vertex buffer of a geometry.
using VertexLayout = std::vector<std::vector<VertexAttribute>>;

struct DrawingGroup {
    std::int64_t m_Start = -1;
    std::int32_t m_Count = -1;
    std::int32_t m_Primitives = -1;  // A buffer.
    DrawingMode m_Mode = eTriangles;
    std::int32_t m_Material = -1;
    std::int32_t m_GraphicAttributes = -1;  // A material.
    GeometricType m_GeometricType = eNoGeometricType;
};

// An element of a primitives buffer, as it is stored.
struct Primitive {
    std::uint32_t m_Id;
    std::uint32_t m_Reserved;
    std::uint32_t m_Start;  // Counted from the start of the index buffer, not of the drawing group.
    std::uint32_t m_Count;
};
static_assert(sizeof(Primitive) == 16);

struct Geometry {
    std::vector<std::int32_t> m_VertexBuffers;
    std::int32_t m_IndexBuffer = -1;
    std::vector<DrawingGroup> m_DrawingGroups;
    std::int32_t m_VertexLayout = -1;
    Float3 m_BoundingBoxMin{};  // The box in which the positions are quantised.
    Float3 m_BoundingBoxMax{};
    bool m_QuantizedPositions = false;
    bool m_OctahedralNormals = false;
};

struct Image {
    std::string m_Name;
    std::int32_t m_Binary = -1;
    std::int32_t m_ByteOffset = -1;
    std::int32_t m_ByteLength = -1;
    ImageFormat m_Format = eUnknownImageFormat;
};

struct TextureMapping {
    bool m_IsOperator = false;
    Matrix4f m_UvTransform = kIdentity<float>;
    std::int32_t m_Type = 0;  // A MappingOperator for an operator, else a MappingSlot.
    Matrix4f m_Transform = kIdentity<float>;
};

struct Texture {
    bool m_HasBorderColor = false;
    std::int32_t m_Image = -1;
    TextureFilter m_MinFilter = eNearestMipmapNearest;
    TextureFilter m_MagFilter = eNearest;
    TextureWrap m_WrapU = eRepeat;
    TextureWrap m_WrapV = eRepeat;
    Float4 m_BorderColor{};
    TextureMapping m_Mapping;
};

struct Material {
    // The format has a dozen keys of a type at most.
    template <class Value>
    using ByKey = std::vector<std::pair<std::string, Value>>;

    // Out of line, so that this header needs none of the host's material classes.
    Material();
    Material(const Material&);
    Material(Material&&) noexcept;
    Material& operator=(const Material&);
    Material& operator=(Material&&) noexcept;
    ~Material();

    MaterialKind m_Kind = MaterialKind::eMeshBasic;
    bool m_DoubleSided = true;
    ByKey<bool> m_Bools;
    ByKey<float> m_Floats;
    ByKey<VEKMathVectorf> m_Colors;
    ByKey<std::int32_t> m_TextureMaps;
    Ref<VEKMaterialApplication> m_pPhysicalMaterial;  // Made by the host's loader of physical materials.
    Ref<VEKTexturePixelImage> m_pLightMap;
    Ref<VEKMaterialApplication> m_pMaterial;  // Made by material conversion.
};

struct Node {
    std::vector<std::int32_t> m_Children;  // The geometries of a mesh, else nodes.
    Matrix4d m_Matrix = kIdentity<double>;
    float m_BoundingRadius = 0;
    Float3 m_BoundingCenter{};
    bool m_HasBoundingSphere = false;
    Float3 m_BoundingBoxMin{};
    Float3 m_BoundingBoxMax{};
    std::int32_t m_Material = -1;
    bool m_IsMesh = false;
    bool m_NoMatrix = true;
    std::string m_Publication;
    std::vector<std::int32_t> m_LightMaps;  // Textures, by the position of the geometry.
};

struct Light {
    LightKind m_Type = eDirectionalLight;
    std::string m_Name;
    Float3 m_EmissionColor{};
    float m_EmissionValue = 0;
    EmissionMode m_EmissionMode = eLuminousPower;
    std::int32_t m_Image = -1;
    std::string m_Projection;
    float m_CutoffAngle = 0;
    float m_FalloffAngle = 0;
    float m_SphereRadius = 0;
    float m_DiskRadius = 0;
    float m_RectangleWidth = 0;
    float m_RectangleHeight = 0;
    float m_TubeWidth = 0;
    float m_TubeRadius = 0;
    Float3 m_SunDirection{};
};

struct LightInstance {
    Matrix4f m_Matrix = kIdentity<float>;
    std::int32_t m_Light = -1;
    bool m_CastShadows = false;
};

struct ToneMapper {
    ToneMapperKind m_Type = ePhotographic;
    float m_CrushBlack = 0;
    float m_BurnHighlight = 1;
    float m_Saturation = 1;
    Float3 m_ColorCorrection{1, 1, 1};
};

struct Bloom {
    float m_Intensity = 1;
    float m_LightThreshold = 1;
};

struct Vignetting {
    float m_Power = 0;
};

struct Camera {
    std::string m_Name;
    CameraKind m_Type = ePerspective;
    Matrix4f m_Matrix = kIdentity<float>;
    bool m_AutoNearFar = true;
    Float2 m_NearFar{};
    Float2 m_SensorSize{36, 24};  // In millimetres.
    Float2 m_SensorShift{};
    float m_Sensitivity = 1;
    float m_Exposure = 0;
    float m_ShutterSpeed = 0.005f;
    float m_FocalLength = 0;
    float m_FocusDistance = 10000;
    float m_Aperture = 5.6f;
    std::int32_t m_Blades = 36;
    float m_BladeRotation = 0;
    Float2 m_Scale{1, 1};
    float m_GammaCorrection = 2.2f;
    std::optional<ToneMapper> m_pToneMapper;
    std::optional<Bloom> m_pBloom;
    std::optional<Vignetting> m_pVignetting;
    std::int32_t m_ColorGrading = -1;  // The image of the look-up table.
};

struct RenderFrame {
    std::string m_Name;
    std::int32_t m_Camera = -1;
    Float2 m_Resolution{};
    std::string m_Layer = "All";
};

struct Ambiance {
    std::string m_Name;
    Matrix4f m_Transform = kIdentity<float>;
    BackgroundKind m_BackgroundType = eNoBackground;
    std::array<VEKVisColorf, 4> m_BackgroundColors{};
    float m_HorizonHeight = 0;
    std::int32_t m_BackgroundImage = -1;
    SizeScaling m_SizeScaling = eBestFit;
    float m_Intensity = 1;
    std::string m_BackgroundGeometryType;
    float m_BackgroundGeometrySize = 0;
    Float3 m_ShootPosition{};
    std::string m_GroundType;
    float m_GroundHeight = 0;
    std::int32_t m_GroundMaterial = -1;  // Of a "physical" ground.
    float m_Reflectivity = 0;
    float m_Glossiness = 0;
    float m_ShadowIntensity = 1;
    std::optional<LightInstance> m_pEnvironmentLight;
    std::vector<LightInstance> m_DirectionalLights;
    bool m_IsPredefined = false;  // The name is that of one of the host's environments.
};

// The orders by which a document finds equal records. Floats are equal when their bits are. A light's
// emission mode, projection, sizes and sun direction do not tell it from another.
bool operator<(const Image& a, const Image& b);
bool operator<(const Light& a, const Light& b);
bool operator<(const LightInstance& a, const LightInstance& b);
bool operator<(const Texture& a, const Texture& b);

}  // namespace VEK4QVRStructs
