/*
 * Turns the differences between versions of the format into constant data, so that the code that
 * reads and writes can stay generic. A key's C++ type picks the typed read or write, its range of
 * versions decides whether a call goes ahead, and its parser and preset settle what a getter puts
 * out. Several constants share one JSON name, because the name holds other things in another entry
 * or moved to another entry in a later version. There is no state here: Vis4QVRStreamer inherits
 * the table privately and passes the constants to its Get, Set, Find and similar helpers.
 */
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "format/VEK4QVRStructs.h"
#include "format/keys/Key.h"

namespace Vis4QVRKeys {

using namespace VEK4QVRStructs;

// A range includes both its ends, and the end defaults to eLatest. These constants therefore
// stretch by themselves when a newer VersionId becomes eLatest, while a range with its end written
// out, such as {e2_3, e3_0}, stays as it is.
inline constexpr Versions kAll{e2_3};
// Create in Vis4QVRStreamer accepts neither 2.4 nor 2.5, so among the versions it does accept,
// this range and kFrom2_5 both begin at 3.0.
inline constexpr Versions kFrom2_4{e2_4};
inline constexpr Versions kFrom2_5{e2_5};
inline constexpr Versions kFrom3_0{e3_0};
// m_Refusal keeps its default here, so asking a 3.0 streamer for such a key is reported, whether
// to read or to write.
inline constexpr Versions kFrom3_1{e3_1};
// A reader asks for these whatever the version, so their absence from an older one is no fault.
inline constexpr Versions kQuietFrom3_1{e3_1, eLatest, eSilentOnReading};
// The silence covers a refusal on reading. In 3.1 a getter for such a key just fails, but a setter
// is still reported, and in 3.2 a required key that is missing is reported like any other.
inline constexpr Versions kQuietFrom3_2{e3_2, eLatest, eSilentOnReading};

// The enumeration's own texts, and the misspelling found in stored documents.
std::optional<AttributeKind> ParseAttributeKind(std::string_view text);
// The enumeration's own texts, and the names of the host's material models.
std::optional<MaterialKind> ParseMaterialKind(std::string_view text);

// Every key that Vis4QVRStreamer reads or writes: its type, name and versions, whether it is required, the
// texts it accepts, and its preset.
// clang-format off
struct KeyTable {
    // Root
    static constexpr Key<Object>   kHeader           {"header",            kAll};
    // Read as unsigned but written through SetInt, so the setter wants a plain int.
    // kActiveRenderFrame and kCount are treated the same way.
    static constexpr Key<unsigned> kRoot             {"root",              kAll, eRequired};
    // eSilent drops the report on both sides: a caller may read or write this key in 3.0 and
    // simply gets false.
    static constexpr Key<unsigned> kActiveRenderFrame{"activeRenderFrame", {e3_1, eLatest, eSilent}};
    // The root's arrays are reached through Find, FindAnyway and FindOrAdd, which take a KeyBase.
    // Their name and versions count there, and the type Array has no say.
    static constexpr Key<Array>    kExtensionsUsed   {"extensionsUsed",    kAll};
    static constexpr Key<Array>    kBinaries         {"binaries",          kAll};
    static constexpr Key<Array>    kBuffers          {"buffers",           kAll};
    static constexpr Key<Array>    kImages           {"images",            kAll};
    // Up to 2.5 a buffer states its attributes as an int (kBufferAttributes); from 3.0 a geometry
    // refers to a layout instead (kVertexLayout). The two ranges meet without gap or overlap, so
    // moving the end of one means moving the start of the other.
    static constexpr Key<Array>    kVertexLayouts    {"vertexLayouts",     kFrom3_0};
    static constexpr Key<Array>    kGeometries       {"geometries",        kAll};
    static constexpr Key<Array>    kNodes            {"nodes",             kAll};
    static constexpr Key<Array>    kMaterials        {"materials",         kAll};
    static constexpr Key<Array>    kTextures         {"textures",          kAll};
    static constexpr Key<Array>    kLightInstances   {"lightInstances",    kFrom3_1};
    static constexpr Key<Array>    kLights           {"lights",            kFrom3_1};
    static constexpr Key<Array>    kCameras          {"cameras",           kFrom3_1};
    static constexpr Key<Array>    kRenderFrames     {"renderFrames",      kFrom3_1};
    // Quiet, unlike kLights or kCameras, so that looking for an ambiance in a 2.3 document makes
    // no report.
    static constexpr Key<Object>   kAmbiance         {"ambiance",          kQuietFrom3_1};

    // Header
    static constexpr Key<Text>     kVersion  {"version",   kAll, eRequired};
    static constexpr Key<Text>     kGenerator{"generator", kAll};
    // The preset goes in before the look, so a header without a unit leaves eMillimetre in the
    // output although the getter returns false.
    static constexpr EnumKey<Unit> kUnit     {"unit",      kAll, eOptional, AnyOf<kUnits>, eMillimetre};
    // The range ends at 3.0. In 3.1 and 3.2 the key is refused with a report, so a writer has to
    // leave it out there.
    static constexpr Key<Text>     kUpAxis   {"upAxis",    {e2_3, e3_0}};
    static constexpr Key<Text>     kContent  {"content",   kAll};

    // Binaries, buffers and images
    static constexpr Key<Text>     kBinaryUri       {"uri",        kAll, eRequired};
    static constexpr Key<Text>     kBinaryExtUri    {"extUri",     kAll};
    // Buffers and images share kBinary and kByteOffset, and kByteLength serves binaries as well. A
    // change to one of these constants reaches all the entries that use it.
    static constexpr Key<unsigned> kBinary          {"binary",     kAll, eRequired};
    static constexpr Key<uint64_t> kByteOffset      {"byteOffset", kAll, eRequired};
    static constexpr Key<uint64_t> kByteLength      {"byteLength", kAll, eRequired};
    static constexpr Key<int>      kBufferAttributes{"attributes", {e2_3, e2_5}, eRequired};
    static constexpr Key<Text>     kImageName       {"name",       kAll};
    static constexpr EnumKey<IndexFormat>   kBufferFormat{"format", kAll, eRequired, AnyOf<kIndexFormats>};
    static constexpr EnumKey<ImageFormat>   kImageFormat {"format", kAll, eRequired, AnyOf<kImageFormats>};
    // "geometricType" sits on the buffer in 2.3 and on the drawing group from 2.4
    // (kGroupTopology). No version has both, so the caller must ask the entry that fits the
    // version or be refused.
    static constexpr EnumKey<GeometricType> kBufferTopology{
        "geometricType", {e2_3, e2_3}, eRequired, AnyOf<kGeometricTypes>};

    // Vertex layouts
    static constexpr Key<int>               kDimension{"dimension", kFrom3_0, eRequired};
    // Reading goes through ParseAttributeKind and so accepts the stored misspelling. Writing does
    // not use the parser: the text given to the setter is what gets stored.
    static constexpr EnumKey<AttributeKind> kAttribute{"attribute", kFrom3_0, eRequired, ParseAttributeKind};
    // OneOf looks the text up in the whole table and then lets eFloat and eDouble through. The
    // text of another format in the table is reported on reading just as an unknown text is.
    static constexpr EnumKey<AttributeFormat> kAttributeFormat{  // The quantised ones are only written.
        "format", kFrom3_0, eRequired, OneOf<kAttributeFormats, eFloat, eDouble>};

    // Geometries and drawing groups
    static constexpr Key<unsigned> kIndexBuffer      {"indexBuffer",       kAll,     eRequired};
    static constexpr Key<unsigned> kVertexLayout     {"vertexLayout",      kFrom3_0, eRequired};
    static constexpr Key<Array>    kVertexBuffers    {"vertexBuffers",     kAll,     eRequired};
    static constexpr Key<Array>    kDrawingGroups    {"drawingGroups",     kAll};
    static constexpr Key<uint64_t> kStart            {"start",             kAll,     eRequired};
    static constexpr Key<uint64_t> kCount            {"count",             kAll,     eRequired};
    static constexpr Key<unsigned> kPrimitives       {"primitives",        kAll};
    static constexpr Key<unsigned> kGraphicAttributes{"graphicAttributes", kAll};
    static constexpr Key<unsigned> kMaterial         {"material",          kAll};  // Of nodes too.
    // eOnceFound splits the two failures. Without "mode" the output stays as the caller left it;
    // with a text that the table lacks, the output becomes eTriangles and the failure is reported.
    // Both return false.
    static constexpr EnumKey<DrawingMode> kMode{
        "mode", kAll, eOptional, AnyOf<kDrawingModes>, eTriangles, eOnceFound};
    static constexpr EnumKey<GeometricType> kGroupTopology{
        "geometricType", kFrom2_4, eRequired, AnyOf<kGeometricTypes>};

    // Nodes
    static constexpr Key<Text>     kNodeName       {"name",           kFrom2_4};
    static constexpr Key<Array>    kNodeChildren   {"children",       kAll};
    static constexpr Key<Array>    kNodeGeometries {"geometries",     kAll};
    static constexpr Key<Array>    kNodeLightmaps  {"lightmaps",      kFrom3_1};
    static constexpr Key<Text>     kNodeUri        {"uri",            kAll};
    static constexpr Key<Text>     kNodePublication{"publication",    kAll};
    static constexpr Key<Object>   kBoundingSphere {"boundingSphere", kAll};
    // Required inside the sphere, while the sphere itself is optional on a node: a node may go
    // without one, but a sphere that lacks its centre or radius is reported when these are asked
    // for. The box with kMin and kMax follows the same pattern.
    static constexpr Key<Float3>   kCenter         {"center",         kAll, eRequired};
    static constexpr Key<float>    kRadius         {"radius",         kAll, eRequired};
    static constexpr Key<Object>   kBoundingBox    {"boundingBox",    kAll};
    static constexpr Key<Float3>   kMin            {"min",            kAll, eRequired};
    static constexpr Key<Float3>   kMax            {"max",            kAll, eRequired};
    // The one matrix in the table that is read in double precision; the others are Matrix4f. It
    // has no preset, so a node without "matrix" leaves the caller's numbers untouched, and the
    // caller should fill them beforehand.
    static constexpr Key<Matrix4d> kNodeMatrix     {"matrix", kAll};
    // Required and preset at once. A missing type is reported and leaves the output alone; an
    // unknown type is reported too, but leaves eNode3D in the output.
    static constexpr EnumKey<NodeKind> kNodeType{
        "type", kAll, eRequired, AnyOf<kNodeKinds>, eNode3D, eOnceFound};

    // Materials
    static constexpr Key<bool>     kVisible    {"visible",     kAll};
    static constexpr Key<bool>     kTransparent{"transparent", kAll};
    static constexpr Key<float>    kOpacity    {"opacity",     kAll};
    static constexpr Key<Float3>   kColor      {"color",       kAll};
    static constexpr Key<Float3>   kDiffuse    {"diffuse",     kAll};
    static constexpr Key<Float3>   kAmbient    {"ambient",     kAll};
    static constexpr Key<Float3>   kSpecular   {"specular",    kAll};
    static constexpr Key<float>    kShininess  {"shininess",   kAll};
    static constexpr Key<int>      kSide       {"side",        kAll};
    static constexpr Key<float>    kLineWidth  {"lineWidth",   kAll};
    static constexpr Key<float>    kPointSize  {"size",        kAll};
    static constexpr Key<float>    kAlphaTest  {"alphaTest",   kAll};
    static constexpr Key<unsigned> kDiffuseMap {"diffuseMap",  kAll};
    static constexpr Key<unsigned> kEnvMap     {"envMap",      kAll};
    static constexpr Key<unsigned> kLightMap   {"lightMap",    kAll};
    static constexpr Key<Object>   kExtensions {"extensions",  kAll};
    static constexpr EnumKey<MaterialKind> kMaterialType{"type", kAll, eRequired, ParseMaterialKind};

    // Textures
    static constexpr Key<unsigned> kTextureImage{"image",       kAll, eRequired};
    static constexpr Key<Float2>   kRepeat      {"repeat",      {e2_4, e2_4}};
    static constexpr Key<Float4>   kBorderColor {"borderColor", kFrom2_5};
    static constexpr Key<Object>   kMapping     {"mapping",     kFrom3_0};
    // Up to 2.4 the names are wrapS and wrapT, from 2.5 uWrap and vWrap, and WrapU and WrapV in
    // the streamer pick between them by version. The presets differ: a 2.3 texture without wrapS
    // yields eRepeat, a 3.0 texture without uWrap leaves the output alone.
    static constexpr EnumKey<TextureWrap> kWrapS{
        "wrapS", {e2_3, e2_4}, eOptional, AnyOf<kTextureWraps>, eRepeat};
    static constexpr EnumKey<TextureWrap> kWrapT{
        "wrapT", {e2_3, e2_4}, eOptional, AnyOf<kTextureWraps>, eRepeat};
    static constexpr EnumKey<TextureWrap> kUWrap{
        "uWrap", kFrom2_5, eOptional, AnyOf<kTextureWraps>};
    static constexpr EnumKey<TextureWrap> kVWrap{
        "vWrap", kFrom2_5, eOptional, AnyOf<kTextureWraps>};
    static constexpr EnumKey<ImageFormat> kTextureFormat{
        "format", {e2_3, e2_3}, eRequired, AnyOf<kImageFormats>};
    static constexpr EnumKey<TextureFilter> kMinFilter{
        "minFilter", kAll, eOptional, AnyOf<kTextureFilters>, eNearest};
    static constexpr EnumKey<TextureFilter> kMagFilter{
        "magFilter", kAll, eOptional, AnyOf<kTextureFilters>, eNearest};

    // Texture mappings
    static constexpr Key<Matrix4f> kUvTransform      {"uvTransform", kFrom3_0};
    static constexpr Key<Object>   kOperator         {"operator",    kFrom3_0};
    static constexpr Key<Matrix4f> kOperatorTransform{"transform",   kFrom3_0};
    // As with kMode, eSlotUV0 goes in when a slot is present but its text is unknown; without a
    // slot the output keeps its value.
    static constexpr EnumKey<MappingSlot> kSlot{
        "slot", kFrom3_0, eOptional, AnyOf<kMappingSlots>, eSlotUV0, eOnceFound};
    static constexpr EnumKey<MappingOperator> kOperatorType{
        "type", kFrom3_0, eRequired, AnyOf<kMappingOperators>};

    // Light instances
    static constexpr Key<unsigned> kLight         {"light",       kFrom3_1, eRequired};
    // An instance without a matrix gets the identity in the output, together with false.
    // kCameraMatrix has no such fallback: its absence is reported and the output stays.
    static constexpr Key<Matrix4f> kInstanceMatrix{"matrix",      kFrom3_1, eOptional, kIdentity<float>};
    static constexpr Key<bool>     kCastShadows   {"castShadows", kFrom3_1, eOptional, false};

    // Lights
    static constexpr Key<Text>     kLightName          {"name",                kFrom3_1};
    static constexpr Key<Float3>   kEmissionColor      {"emissionColor",       kFrom3_1, eRequired};
    static constexpr Key<float>    kEmissionValue      {"emissionValue",       kFrom3_1, eRequired};
    static constexpr Key<bool>     kEnergyNormalization{"energyNormalization", kFrom3_1, eOptional, false};
    // Required takes effect when a getter asks for the key. The table does not check an entry as a
    // whole, so a reader should ask for the keys that its kind of light has.
    static constexpr Key<float>    kCutoffAngle        {"cutoffAngle",         kFrom3_1, eRequired};
    static constexpr Key<float>    kFalloffAngle       {"falloffAngle",        kFrom3_1, eRequired};
    static constexpr Key<unsigned> kLightImage         {"image",               kFrom3_1, eRequired};
    static constexpr EnumKey<LightKind> kLightType{
        "type", kFrom3_1, eRequired,
        OneOf<kLightKinds, ePointLight, eEnvironmentLight, eSpotLight, eDirectionalLight>};
    static constexpr EnumKey<LightProjection> kProjection{
        "projection", kFrom3_1, eRequired, AnyOf<kLightProjections>};
    // Shares its JSON name with kDirectionalMode but not its codes. For a point light, the text of
    // eLuminousExitance is reported as unusable and eLuminousPower, put in beforehand, remains in
    // the output.
    static constexpr EnumKey<EmissionMode> kPointMode{  // Of spot lights too.
        "emissionMode", kFrom3_1, eOptional,
        OneOf<kEmissionModes, eLuminousPower, eLuminousIntensity>, eLuminousPower};
    static constexpr EnumKey<EmissionMode> kDirectionalMode{
        "emissionMode", kFrom3_1, eOptional, OneOf<kEmissionModes, eLuminousExitance>, eLuminousExitance};

    // Cameras
    static constexpr Key<Matrix4f> kCameraMatrix {"matrix",        kFrom3_1,      eRequired};
    // A 3.1 camera without a sensor size gives {36, 24} and false. A 3.0 streamer refuses the key
    // before the preset is applied, so there the output keeps its old value.
    static constexpr Key<Float2>   kSensorSize   {"sensorSize",    kFrom3_1,      eOptional, Float2{36, 24}};
    static constexpr Key<float>    kFocalLength  {"focalLength",   kFrom3_1,      eOptional, 50.0f};
    static constexpr Key<float>    kFocusDistance{"focusDistance", kFrom3_1,      eOptional, 10000.0f};
    static constexpr Key<float>    kAperture     {"aperture",      kFrom3_1,      eOptional, 0.0f};
    static constexpr Key<int>      kBlades       {"blades",        kQuietFrom3_1, eOptional, 36};
    static constexpr Key<float>    kBladeRotation{"bladeRotation", kQuietFrom3_1, eOptional, 0.0f};
    static constexpr Key<bool>     kAutoNearFar  {"autoNearFar",   kFrom3_1,      eOptional, true};
    // No preset, in contrast to kAutoNearFar next to it. A camera that gives neither key leaves
    // true for the automatic setting and the caller's own pair here.
    static constexpr Key<Float2>   kNearFar      {"nearFar",       kFrom3_1};
    static constexpr Key<Float2>   kSensorShift  {"sensorShift",   kFrom3_1,      eOptional, Float2{0, 0}};
    static constexpr Key<float>    kSensitivity  {"sensitivity",   kFrom3_1,      eOptional, 1.0f};
    static constexpr Key<float>    kShutterSpeed {"shutterSpeed",  kFrom3_1,      eOptional, 0.005f};
    static constexpr Key<float>    kXScale       {"xScale",        kFrom3_1,      eRequired};
    static constexpr Key<float>    kYScale       {"yScale",        kFrom3_1,      eRequired};
    static constexpr Key<Float2>   kScale        {"scale",         kFrom3_1};
    static constexpr EnumKey<CameraKind> kCameraType{
        "type", kFrom3_1, eOptional, AnyOf<kCameraKinds>, ePerspective};

    // Render frames
    static constexpr Key<unsigned> kFrameCamera  {"camera",        kFrom3_1, eRequired};
    static constexpr Key<Text>     kFrameName    {"name",          kFrom3_1};
    static constexpr Key<Text>     kLayer        {"layer",         kFrom3_1, eOptional, "All"};
    static constexpr Key<Array>    kActiveEffects{"activeEffects", kFrom3_1};
    // Read as ints. On writing, Store sends it the way of all fixed arrays, through
    // SetMemberFloatArray with the size 2 taken from the type.
    static constexpr Key<std::array<int, 2>> kResolution{"resolution", kFrom3_1, eRequired};

    // Post effects, which sit on a camera
    static constexpr Key<float>  kGammaCorrection{"gammaCorrection", kQuietFrom3_2, eRequired};
    // Silent on writing too, so a writer may offer the exposure in any version, unlike the gamma
    // correction.
    static constexpr Key<float>  kExposure       {"exposure",        {e3_2, eLatest, eSilent}, eRequired};
    static constexpr Key<int>    kColorGrading   {"colorGrading",    kQuietFrom3_2};
    static constexpr Key<Object> kToneMapper     {"toneMapper",      kQuietFrom3_2};
    static constexpr Key<Text>   kToneMapperType {"type",            kQuietFrom3_2};
    static constexpr Key<float>  kCrushBlack     {"crushBlack",      kQuietFrom3_2, eRequired};
    static constexpr Key<float>  kBurnHighlight  {"burnHighlight",   kQuietFrom3_2, eRequired};
    static constexpr Key<float>  kSaturation     {"saturation",      kQuietFrom3_2, eRequired};
    static constexpr Key<Float3> kColorCorrection{"colorCorrection", kQuietFrom3_2, eRequired};
    static constexpr Key<Object> kBloom          {"bloom",           kQuietFrom3_2};
    static constexpr Key<float>  kBloomIntensity {"intensity",       kQuietFrom3_2, eRequired};
    static constexpr Key<float>  kLightThreshold {"lightThreshold",  kQuietFrom3_2, eRequired};
    static constexpr Key<Object> kVignetting     {"vignetting",      kQuietFrom3_2};
    static constexpr Key<float>  kPower          {"power",           kQuietFrom3_2, eRequired};

    // Ambiance
    static constexpr Key<Text>     kAmbianceName      {"name",               kFrom3_1, eRequired};
    static constexpr Key<Object>   kBackground        {"background",         kFrom3_1};
    static constexpr Key<Object>   kBackgroundGeometry{"backgroundGeometry", kFrom3_1};
    static constexpr Key<Object>   kGround            {"ground",             kFrom3_1};
    static constexpr Key<Object>   kEnvironmentLight  {"environmentLight",   kFrom3_1};
    static constexpr Key<Array>    kDirectionalLights {"directionalLights",  kFrom3_1};
    static constexpr Key<Matrix4f> kAmbianceTransform {"transform", kFrom3_1, eOptional, kIdentity<float>};

    // Background and its geometry
    static constexpr Key<Array>    kColors         {"colors",        kFrom3_1};
    static constexpr Key<float>    kHorizonHeight  {"horizonHeight", kFrom3_1, eOptional, 0.0f};
    static constexpr Key<unsigned> kBackgroundImage{"image",         kFrom3_1};
    static constexpr Key<float>    kIntensity      {"intensity",     kFrom3_1, eOptional, 1.0f};
    static constexpr Key<float>    kGeometrySize   {"size",          kFrom3_1, eRequired};
    static constexpr Key<Float3>   kShootPosition  {"shootPosition", kFrom3_1, eOptional, Float3{0, 0, 0}};
    static constexpr EnumKey<BackgroundKind> kBackgroundType{
        "type", kFrom3_1, eRequired, AnyOf<kBackgroundKinds>};
    static constexpr EnumKey<SizeScaling> kSizeScaling{
        "sizeScaling", kFrom3_1, eOptional, AnyOf<kSizeScalings>, eBestFit};
    static constexpr EnumKey<BackgroundGeometryKind> kGeometryType{
        "type", kFrom3_1, eRequired, AnyOf<kBackgroundGeometryKinds>};

    // Ground
    static constexpr Key<float>    kGroundHeight   {"height",          kFrom3_1, eOptional, 0.0f};
    static constexpr Key<float>    kReflectivity   {"reflectivity",    kFrom3_1, eOptional, 0.0f};
    static constexpr Key<float>    kGlossiness     {"glossiness",      kFrom3_1, eOptional, 0.0f};
    static constexpr Key<float>    kShadowIntensity{"shadowIntensity", kFrom3_1, eOptional, 1.0f};
    // The same JSON name as kMaterial, but required here, so a ground without a material is
    // reported where a node or a drawing group without one is not.
    static constexpr Key<unsigned> kGroundMaterial {"material",        kFrom3_1, eRequired};
    static constexpr EnumKey<GroundKind> kGroundType{"type", kFrom3_1, eRequired, AnyOf<kGroundKinds>};
};
// clang-format on

}  // namespace Vis4QVRKeys
