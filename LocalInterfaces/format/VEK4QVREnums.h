/*
 * Pairs integer codes with the texts that stand for them in a document, and converts either way by
 * a linear scan of a constant table. ToText goes from code to text and FromText from text to code;
 * both take the table as an argument, so an enumeration needs rows, not functions. A row's TextUse
 * hides it from one direction, which lets several spellings share a code or several codes share a
 * text. Small constexpr helpers derive units, flags and colour counts from the codes. Unscoped
 * enumerators share the namespace, so their names must differ across enumerations.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The format's enumerations. Each is followed by the table of its texts, which serves reading and writing.
namespace VEK4QVRStructs {

// ToText skips eReadOnly rows and FromText skips eWriteOnly rows; a row marked eBoth serves the
// two.
enum class TextUse { eBoth, eReadOnly, eWriteOnly };

template <class Enum>
struct EnumText {
    Enum m_Code;
    const char* m_Text;
    TextUse m_Use = TextUse::eBoth;
};

// The text written for a code, or `fallback` when there is none.
template <class Enum, std::size_t N>
constexpr const char* ToText(const EnumText<Enum> (&table)[N], Enum code, const char* fallback = nullptr) {
    for (const EnumText<Enum>& row : table) {
        // The first usable row wins. eDouble gives DOUBLE, as its other row is read-only and is
        // passed over.
        if (row.m_Code == code && row.m_Use != TextUse::eReadOnly) return row.m_Text;
    }
    // Reached by codes without a writable row, such as eInfiniteFace, whose two texts are
    // read-only. With the default fallback the result is null, which the caller has to test before
    // using it as a string.
    return fallback;
}

// The code read from a text. The whole text counts, and so does its case.
template <class Enum, std::size_t N>
constexpr std::optional<Enum> FromText(const EnumText<Enum> (&table)[N], std::string_view text) {
    for (const EnumText<Enum>& row : table) {
        if (row.m_Use != TextUse::eWriteOnly && text == row.m_Text) return row.m_Code;
    }
    // An empty result keeps an unknown text apart from code 0, which is a real value in tables
    // such as kUnits.
    return std::nullopt;
}

enum Unit : std::int32_t { eMillimetre, eMetre, eInch };
inline constexpr EnumText<Unit> kUnits[] = {{eMillimetre, "mm"}, {eMetre, "m"}, {eInch, "inch"}};

constexpr double GetMillimetresPerUnit(Unit unit) {
    // An unlisted code counts as millimetres. A length of 2 in inches is 2 * 25.4 = 50.8 mm.
    return unit == eMetre ? 1000.0 : unit == eInch ? 25.4 : 1.0;
}

enum UpAxis : std::int32_t { eAxisX, eAxisY, eAxisZ };
inline constexpr EnumText<UpAxis> kUpAxes[] = {{eAxisX, "X"}, {eAxisY, "Y"}, {eAxisZ, "Z"}};

// The texts are no values of a key: they begin the names of the binaries.
enum BufferKind : std::int32_t { eVertexData, eIndexData, ePrimitiveData, eImageData };
inline constexpr EnumText<BufferKind> kBufferKinds[] = {{eVertexData, "VertexData"},
                                                        {eIndexData, "IndexData"},
                                                        {ePrimitiveData, "PrimitiveData"},
                                                        {eImageData, "ImageData"}};

// GetFlag shifts by these values, so a new order changes the meaning of the flags, and a value
// must stay between 0 and 31 for the shift to be defined.
enum AttributeKind : std::int32_t {
    ePosition,
    eNormal,
    eUV0,
    eUV1,
    eColor,
    eTangent,
    eBinormal,
    eUnknownAttribute  // Stands for any other text, and is never written.
};
inline constexpr EnumText<AttributeKind> kAttributeKinds[] = {
    {ePosition, "POSITION"}, {eNormal, "NORMAL"},   {eUV0, "TEX_COORD_0"},  {eUV1, "TEX_COORD_1"},
    {eColor, "COLOR"},       {eTangent, "TANGENT"}, {eBinormal, "BINORMAL"}};

// Found in stored documents. Only the key-access classes accept them.
inline constexpr EnumText<AttributeKind> kAttributeKindAliases[] = {
    {eTangent, "TANGEANT", TextUse::eReadOnly}};

// The attribute's bit among the flags of a vertex buffer.
constexpr std::int32_t GetFlag(AttributeKind kind) {
    // ePosition gives 1, eNormal 2 and eUV0 4, so a buffer with all three carries 1 + 2 + 4 = 7.
    // eUnknownAttribute is itself 7, but its bit is 128.
    return std::int32_t{1} << kind;
}

constexpr std::int32_t GetFlagS(AttributeKind kind) {
    return GetFlag(kind);
}

// The last two are quantised. The readers recognise them, only to leave such attributes out.
enum AttributeFormat : std::int32_t { eFloat, eDouble, eUnsignedShort, eUnsignedByte };
inline constexpr EnumText<AttributeFormat> kAttributeFormats[] = {{eFloat, "FLOAT"},
                                                                  {eDouble, "DOUBLE"},
                                                                  {eDouble, "DOBULE", TextUse::eReadOnly},
                                                                  {eUnsignedShort, "UNSIGNED_SHORT"},
                                                                  {eUnsignedByte, "UNSIGNED_BYTE"}};

// Buffer::m_Format holds one of these as a plain integer for an index buffer, so only
// Buffer::m_Kind tells how to read that number.
enum IndexFormat : std::int32_t { eIndex8, eIndex16, eIndex32 };
inline constexpr EnumText<IndexFormat> kIndexFormats[] = {
    {eIndex8, "UNSIGNED_BYTE"}, {eIndex16, "UNSIGNED_SHORT"}, {eIndex32, "UNSIGNED_INT"}};

enum DrawingMode : std::int32_t { ePoints, eLines, eTriangles };
inline constexpr EnumText<DrawingMode> kDrawingModes[] = {
    {ePoints, "POINTS"}, {eLines, "LINES"}, {eTriangles, "TRIANGLES"}};

// Code 0 is the default of a drawing group and has no row, so ToText gives the fallback for it.
// The next three codes are all written as the same text.
enum GeometricType : std::int32_t {
    eNoGeometricType,
    eUnknownGeometricType1,
    eUnknownGeometricType2,
    eUnknownGeometricType3,
    eFace,
    eEdge,
    eBoundaryEdge,
    eSharpEdge,
    eSmoothEdge,
    eWireEdge,
    eBoundaryPoint,
    eSharpPoint,
    eSmoothPoint,
    eSurfacicPoint,
    eFreePoint,
    eIsoparametric,
    eInfiniteFace
};
// Reading does not always undo writing here. UNKNOWN stands for three codes and could not be
// turned back into one, so FromText gives nothing for it. NO_Z reads as eInfiniteFace, which
// ToText cannot write. FACE survives the round trip.
inline constexpr EnumText<GeometricType> kGeometricTypes[] = {
    {eFace, "FACE"},
    {eEdge, "EDGE"},
    {eBoundaryEdge, "BOUNDARY_EDGE"},
    {eSharpEdge, "SHARP_EDGE"},
    {eSmoothEdge, "SMOOTH_EDGE"},
    {eWireEdge, "WIRE_EDGE"},
    {eBoundaryPoint, "BOUNDARY_POINT"},
    {eSharpPoint, "SHARP_POINT"},
    {eSmoothPoint, "SMOOTH_POINT"},
    {eSurfacicPoint, "SURFACIC_POINT"},
    {eFreePoint, "FREE_POINT"},
    {eIsoparametric, "ISOPARAMETRIC"},
    {eInfiniteFace, "INFINITE_FACE", TextUse::eReadOnly},
    {eInfiniteFace, "NO_Z", TextUse::eReadOnly},
    {eUnknownGeometricType1, "UNKNOWN", TextUse::eWriteOnly},
    {eUnknownGeometricType2, "UNKNOWN", TextUse::eWriteOnly},
    {eUnknownGeometricType3, "UNKNOWN", TextUse::eWriteOnly}};

enum ImageFormat : std::int32_t { ePNG, eJPG, eDDS, eHDR, eUnknownImageFormat };
// Both jpg and jpeg read as eJPG, which is written as jpg. JPG in capitals matches no row, since
// the comparison is exact.
inline constexpr EnumText<ImageFormat> kImageFormats[] = {
    {ePNG, "png"}, {eJPG, "jpg"}, {eJPG, "jpeg", TextUse::eReadOnly}, {eDDS, "dds"}, {eHDR, "hdr"}};

enum TextureFilter : std::int32_t {
    eNearest,
    eNearestMipmapNearest,
    eNearestMipmapLinear,
    eLinear,
    eLinearMipmapNearest,
    eLinearMipmapLinear
};
inline constexpr EnumText<TextureFilter> kTextureFilters[] = {
    {eNearest, "NEAREST"},
    {eNearestMipmapNearest, "NEAREST_MIPMAP_NEAREST"},
    {eNearestMipmapLinear, "NEAREST_MIPMAP_LINEAR"},
    {eLinear, "LINEAR"},
    {eLinearMipmapNearest, "LINEAR_MIPMAP_NEAREST"},
    {eLinearMipmapLinear, "LINEAR_MIPMAP_LINEAR"}};

enum TextureWrap : std::int32_t { eRepeat, eMirroredRepeat, eClampToEdge };
inline constexpr EnumText<TextureWrap> kTextureWraps[] = {
    {eRepeat, "REPEAT"}, {eMirroredRepeat, "MIRRORED_REPEAT"}, {eClampToEdge, "CLAMP_TO_EDGE"}};

// TextureMapping::m_Type holds either this or a MappingOperator, as m_IsOperator tells. Code 1 is
// eSlotUV0 in one reading and ePlanar in the other; code 0 means none in both.
enum MappingSlot : std::int32_t { eNoSlot, eSlotUV0, eSlotUV1 };
// The texts are those of eUV0 and eUV1, but the codes differ: TEX_COORD_0 is 1 here and 2 as an
// attribute, so a cast between the two enumerations picks the wrong set.
inline constexpr EnumText<MappingSlot> kMappingSlots[] = {{eSlotUV0, "TEX_COORD_0"},
                                                          {eSlotUV1, "TEX_COORD_1"}};

enum MappingOperator : std::int32_t {
    eNoOperator,
    ePlanar,
    eCubic,
    eFiniteCylindrical,
    eInfiniteCylindrical,
    eSpherical
};
inline constexpr EnumText<MappingOperator> kMappingOperators[] = {
    {ePlanar, "PLANAR"},
    {eCubic, "CUBIC"},
    {eFiniteCylindrical, "FINITE_CYLINDRICAL"},
    {eInfiniteCylindrical, "INFINITE_CYLINDRICAL"},
    {eSpherical, "SPHERICAL"}};

// The last two have no "type" of their own: the name of the host's model tells them apart.
enum class MaterialKind : std::int32_t {
    ePointBasic,
    eLineBasic,
    eMeshBasic,
    ePhong,
    ePhysical,
    eKWPBR19,
    eKWPBR21
};
// eKWPBR19 and eKWPBR21 have no row, so ToText yields the fallback for them and FromText can never
// return them.
inline constexpr EnumText<MaterialKind> kMaterialKinds[] = {{MaterialKind::ePointBasic, "PointBasic"},
                                                            {MaterialKind::eLineBasic, "LineBasic"},
                                                            {MaterialKind::eMeshBasic, "MeshBasic"},
                                                            {MaterialKind::ePhong, "Phong"},
                                                            {MaterialKind::ePhysical, "Physical"}};

// The member of a material's "extensions" that holds the earlier physically based model before version 3.2.
inline constexpr char kPBRExtension[] = "EXT_Material_PBR";

// The values of a material's "side".
inline constexpr std::int32_t kFrontSide = 0;
inline constexpr std::int32_t kBothSides = 2;

enum NodeKind : std::int32_t { eNode3D, eMesh3D, eExternal };
inline constexpr EnumText<NodeKind> kNodeKinds[] = {
    {eNode3D, "Node3D"}, {eMesh3D, "Mesh3D"}, {eExternal, "External"}};

enum LightKind : std::int32_t {
    ePointLight,
    eEnvironmentLight,
    eSpotLight,
    eDirectionalLight,
    eTubeLight,
    eSphereLight,
    eDiskLight,
    eRectangleLight,
    eSkyLight
};
inline constexpr EnumText<LightKind> kLightKinds[] = {
    {ePointLight, "point"}, {eEnvironmentLight, "environment"},
    {eSpotLight, "spot"},   {eDirectionalLight, "directional"},
    {eTubeLight, "tube"},   {eSphereLight, "sphere"},
    {eDiskLight, "disk"},   {eRectangleLight, "rectangle"},
    {eSkyLight, "sky"}};

enum EmissionMode : std::int32_t { eLuminousPower, eLuminousIntensity, eLuminousExitance };
inline constexpr EnumText<EmissionMode> kEmissionModes[] = {{eLuminousPower, "LUMINOUS_POWER"},
                                                            {eLuminousIntensity, "LUMINOUS_INTENSITY"},
                                                            {eLuminousExitance, "LUMINOUS_EXITANCE"}};

enum LightProjection : std::int32_t { eCubemapProjection, eLatlongProjection };
inline constexpr EnumText<LightProjection> kLightProjections[] = {{eCubemapProjection, "cubemap"},
                                                                  {eLatlongProjection, "latlong"}};

enum CameraKind : std::int32_t { ePerspective, eOrthographic };
inline constexpr EnumText<CameraKind> kCameraKinds[] = {{ePerspective, "perspective"},
                                                        {eOrthographic, "orthographic"}};

enum ToneMapperKind : std::int32_t { ePhotographic };
inline constexpr EnumText<ToneMapperKind> kToneMapperKinds[] = {{ePhotographic, "Photographic"}};

enum BackgroundKind : std::int32_t {
    eNoBackground,
    eColorBackground,
    eGradient,
    eGradientWithHorizon,
    eCubemap,
    eLatlong,
    eBackplate
};
inline constexpr EnumText<BackgroundKind> kBackgroundKinds[] = {
    {eColorBackground, "color"}, {eGradient, "gradient"}, {eGradientWithHorizon, "gradientWithHorizon"},
    {eCubemap, "cubemap"},       {eLatlong, "latlong"},   {eBackplate, "backplate"}};

// How many of its "colors" a background uses.
constexpr std::size_t GetColorCount(BackgroundKind kind) {
    // Ambiance::m_BackgroundColors has four places, so no kind may use more than 4. Kinds without
    // colours, such as eCubemap, give 0.
    return kind == eColorBackground ? 1 : kind == eGradient ? 2 : kind == eGradientWithHorizon ? 4 : 0;
}

enum SizeScaling : std::int32_t { eBestFit, eFitWidth, eFitHeight };
inline constexpr EnumText<SizeScaling> kSizeScalings[] = {
    {eBestFit, "bestFit"}, {eFitWidth, "fitWidth"}, {eFitHeight, "fitHeight"}};

enum BackgroundGeometryKind : std::int32_t { eSphereGeometry };
inline constexpr EnumText<BackgroundGeometryKind> kBackgroundGeometryKinds[] = {{eSphereGeometry, "sphere"}};

enum GroundKind : std::int32_t { eTransparentGround, ePhysicalGround };
// Ambiance::m_GroundType holds a text, not this code, so it can also hold one outside this table,
// for which FromText gives nothing.
inline constexpr EnumText<GroundKind> kGroundKinds[] = {{eTransparentGround, "transparent"},
                                                        {ePhysicalGround, "physical"}};

}  // namespace VEK4QVRStructs
