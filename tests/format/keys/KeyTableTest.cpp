// Every key, through its named operations, in every version.

#include <gtest/gtest.h>

#include <functional>

#include "Streamers.h"
#include "host/material/VisMaterialStrings.h"
#include "support/CheckCapture.h"
#include "support/Json.h"

namespace {

using Json = VisJSONValue;
using S = Vis4QVRStreamer;

// Runs a getter, and gives what it wrote to its output: null when it left the output alone.
using Getter = std::function<bool(const S&, const Json& in, Json& written)>;
using Setter = bool (S::*)(Json&, Json) const;

// Marks an output that a getter did not write. No sample, code or preset in the rows may equal it,
// or a written value would pass for an untouched one.
constexpr int kUntouched = 77;

template <class T>
Getter Adapt(bool (S::*get)(const Json&, T&) const) {
    // Wraps a getter with a typed output in one signature that works on Json, so rows with
    // different types fit in one table. Class types are strings or containers and start empty: an
    // empty result is turned into null, which means that writing nothing and writing an empty
    // value look the same here.
    return [get](const S& streamer, const Json& in, Json& written) {
        if constexpr (std::is_class_v<T>) {
            T out;
            const bool result = (streamer.*get)(in, out);
            if constexpr (std::is_same_v<T, std::string>) written = out;
            if constexpr (!std::is_same_v<T, std::string>) written = Json::ArrayOf(out);
            if (out.empty()) written = {};
            return result;
        } else {
            // A bool has no spare value, so an untouched output shows as two runs that disagree.
            T out = static_cast<T>(0), again = static_cast<T>(kUntouched);
            // The getter runs twice, from 0 and from 77. If it writes 2, both outputs are 2 and
            // agree. If it writes nothing, they stay 0 and 77, or false and true for a bool, and
            // the result is null.
            const bool result = (streamer.*get)(in, out);
            // Takes the reports of the second run, so the caller's capture sees those of a single
            // call.
            const CheckCapture secondReports;
            (streamer.*get)(in, again);
            using Plain = std::conditional_t<std::is_enum_v<T>, int, T>;
            // Enumerations are turned into int so that they compare with the numbers given to
            // Row::Code.
            written = out == again ? Json(static_cast<Plain>(out)) : Json();
            return result;
        }
    };
}

template <class T, size_t N>
Getter Adapt(bool (S::*get)(const Json&, std::span<T, N>) const) {
    return [get](const S& streamer, const Json& in, Json& written) {
        std::array<T, N> out;
        // Fixed-size outputs are filled with the marker, and the first element alone decides
        // whether the getter wrote. A getter that filled just the later elements would count as
        // one that left the output alone.
        out.fill(kUntouched);
        const bool result = (streamer.*get)(in, out);
        written = out[0] == kUntouched ? Json() : Json::ArrayOf(out);
        return result;
    };
}

// What the tests expect of one key: the operations, a sample to store, the versions that know the
// key and the reports due. The constructor assumes the plain case, an optional key whose sample
// reads back as itself and which exists from 2.3 to 3.2, and the chained calls state the
// deviations. Versions are written without the point, so 23 is 2.3.
struct Row {
    Row(const char* name, Getter get, Setter set, const char* key, const Json& sample)
        : m_Name(name), m_Get(std::move(get)), m_Set(set), m_Key(key), m_Sample(sample), m_Read(sample) {}

    // These calls return a reference to the temporary row, which the initializer list in MakeRows
    // copies before the temporary ends. Do not keep the reference beyond that expression.
    Row& From(int first, int last = 32) { return m_First = first, m_Last = last, *this; }
    // Absence is reported. For other keys a missing entry is silent.
    Row& Required() { return m_Required = true, *this; }
    // The value that a getter writes when the key is absent. It also becomes the value expected
    // after an unreadable text, so a call of AfterBadText has to come after this one.
    Row& Preset(const Json& preset) { return m_Preset = m_AfterBadText = preset, *this; }
    // For keys stored as text: the number that the sample reads as, for example 2 for
    // "UNSIGNED_INT". It also turns on the check with an unreadable text.
    Row& Code(int code) { return m_Read = code, m_IsEnum = true, *this; }
    Row& AfterBadText(int code) { return m_AfterBadText = code, *this; }
    // In versions without the key the getter refuses silently instead of reporting. QuietSet
    // states the same for the setter.
    Row& QuietGet() { return m_QuietGet = true, *this; }
    Row& QuietSet() { return m_QuietSet = true, *this; }
    // In the other versions the operations mean something else, which has a row or a test of its own.
    Row& Only(int first, int last) { return m_Only = true, From(first, last); }

    // Both ends are inclusive, and the upper one defaults to 32. When a later version joins
    // kVersions, that default has to grow with it, or the tests will expect these keys to be
    // refused there.
    bool IsIn(int version) const { return m_First <= version && version <= m_Last; }
    Json Entry(const Json& value) const {
        Json entry;
        entry[m_Key] = value;
        return entry;
    }

    const char* m_Name;
    // Empty in rows made with SET, just as m_Set is null in rows made with GET. The tests skip the
    // half that is missing.
    Getter m_Get;
    Setter m_Set;
    const char* m_Key;
    // A null m_Preset or m_AfterBadText stands for an output that the getter leaves as it was.
    Json m_Sample, m_Read, m_Preset, m_AfterBadText;
    int m_First = 23, m_Last = 32;
    bool m_Required = false, m_IsEnum = false, m_QuietGet = false, m_QuietSet = false, m_Only = false;
};

// The name is pasted into both operations: BOTH(BinaryUri, ...) gives &S::GetBinaryUri,
// &S::SetBinaryUri and the text "BinaryUri" for failure messages. An operation that does not exist
// therefore fails to compile.
#define BOTH(name, key, sample) Row(#name, Adapt(&S::Get##name), &S::Set##name, key, sample)
#define GET(name, key, sample) Row(#name, Adapt(&S::Get##name), nullptr, key, sample)
#define SET(name, key, sample) Row(#name, nullptr, &S::Set##name, key, sample)

// One row per key and meaning. An operation may have several rows, to cover further texts or
// because its key changed: TextureWrapU uses "wrapS" in 2.3 and 2.4 and "uWrap" from 2.5 on. Such
// rows are limited with Only, since the operation still works in the versions outside their range
// and must not be expected to refuse. Getter and setter of a key get separate rows where they
// differ, as for RenderFrameResolution, whose setter works in the older versions too.
std::vector<Row> MakeRows() {
    // The lists contain 1.5, which a conversion to integers would change, and a repeated 2, which
    // would be lost if indices were treated as a set.
    const Json two = ParseJson("[1.5, 2]"), three = ParseJson("[1.5, 2, 3]"), list = ParseJson("[2, 2, 5]");
    // Sixteen different values, so a swapped or transposed element shows.
    const Json matrix = ParseJson("[1.5, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]");
    const Json identity = ParseJson("[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]");
    // 5,000,000,000 is more than 32 bits can hold, so a size or offset that is narrowed on the way
    // fails the comparison.
    const Json object = ParseJson(R"({"a": 1})"), large = 5'000'000'000LL;
    return {
        GET(ActiveRenderFrame, "activeRenderFrame", 2).From(31).QuietGet(),
        GET(HeaderUnit, "unit", "inch").Code(2).Preset(0),
        BOTH(BinaryUri, "uri", "a.bin").Required(),
        BOTH(BinaryByteLength, "byteLength", large).Required(),
        SET(BinaryExtUri, "extUri", "a.png"),
        BOTH(BufferBinary, "binary", 2).Required(),
        BOTH(BufferByteOffset, "byteOffset", large).Required(),
        BOTH(BufferByteLength, "byteLength", large).Required(),
        BOTH(BufferFormat, "format", "UNSIGNED_INT").Code(2).Required(),
        BOTH(BufferAttributes, "attributes", -3).From(23, 25).Required(),
        BOTH(BufferGeometricType, "geometricType", "NO_Z").Code(16).From(23, 23).Required(),
        BOTH(ImageName, "name", "img_0"),
        BOTH(ImageFormat, "format", "jpeg").Code(1).Required(),
        BOTH(ImageBinary, "binary", 2).Required(),
        BOTH(ImageByteOffset, "byteOffset", large).Required(),
        BOTH(ImageByteLength, "byteLength", large).Required(),

        BOTH(VertexLayoutAttribute, "attribute", "TANGEANT").Code(5).From(30).Required(),
        BOTH(VertexLayoutAttribute, "attribute", "TEX_COORD_1").Code(3).From(30).Required(),
        BOTH(VertexLayoutFormat, "format", "DOBULE").Code(1).From(30).Required(),
        BOTH(VertexLayoutDimension, "dimension", 2).From(30).Required(),
        BOTH(GeometryIndexBuffer, "indexBuffer", 2).Required(),
        BOTH(GeometryVertexLayout, "vertexLayout", 2).From(30).Required(),
        BOTH(GeometryVertexBuffers, "vertexBuffers", list).Required(),
        SET(GeometryDrawingGroups, "drawingGroups", list),
        BOTH(DrawingGroupStart, "start", large).Required(),
        BOTH(DrawingGroupCount, "count", 6).Required(),
        BOTH(DrawingGroupMode, "mode", "LINES").Code(1).AfterBadText(2),
        BOTH(DrawingGroupPrimitives, "primitives", 2),
        BOTH(DrawingGroupGraphicAttributes, "graphicAttributes", 2),
        BOTH(DrawingGroupMaterial, "material", 2),
        BOTH(DrawingGroupGeometricType, "geometricType", "WIRE_EDGE").Code(9).From(24).Required(),
        BOTH(DrawingGroupGeometricType, "geometricType", "INFINITE_FACE").Code(16).From(24).Required(),

        BOTH(NodeType, "type", "External").Code(2).Required().AfterBadText(0),
        BOTH(NodeName, "name", "wheel").From(24),
        BOTH(NodeMatrix, "matrix", matrix),
        BOTH(NodeMaterial, "material", 2),
        BOTH(NodeChildren, "children", list),
        BOTH(NodeGeometries, "geometries", list),
        BOTH(NodeLightmaps, "lightmaps", list).From(31),
        BOTH(NodeUri, "uri", "other.4qvr"),
        SET(NodePublication, "publication", "public"),
        SET(NodeBoundingSphere, "boundingSphere", object),
        SET(BoundingSphereCenter, "center", three),
        SET(BoundingSphereRadius, "radius", 1.5),
        SET(NodeBoundingBox, "boundingBox", object),
        SET(BoundingBoxMin, "min", three),
        SET(BoundingBoxMax, "max", three),

        BOTH(MaterialType, "type", "Physical").Code(4).Required(),
        BOTH(MaterialType, "type", VisMaterialStrings::g_KWPBR19).Code(5).Required(),
        BOTH(MaterialType, "type", VisMaterialStrings::g_TarnPBR).Code(5).Required(),
        BOTH(MaterialType, "type", VisMaterialStrings::g_KWPBR21).Code(6).Required(),
        BOTH(MaterialVisible, "visible", false),
        BOTH(MaterialTransparent, "transparent", true),
        BOTH(MaterialOpacity, "opacity", 0.5),
        BOTH(MaterialShininess, "shininess", 0.5),
        BOTH(MaterialSide, "side", 2),
        BOTH(MaterialLineWidth, "lineWidth", 1.5),
        BOTH(MaterialDiffuse, "diffuse", three),
        GET(MaterialDiffuse, "color", three),
        SET(MaterialColor, "color", three),
        BOTH(MaterialAmbient, "ambient", three),
        BOTH(MaterialSpecular, "specular", three),
        BOTH(MaterialDiffuseMap, "diffuseMap", 2),
        BOTH(MaterialEnvMap, "envMap", 2),
        GET(MaterialLightMap, "lightMap", 2),
        SET(MaterialAlphaTest, "alphaTest", 0.5),
        SET(MaterialSize, "size", 1.5),

        BOTH(TextureImage, "image", 2).Required(),
        BOTH(TextureFormat, "format", "hdr").Code(3).Only(23, 23).Required(),
        BOTH(TextureWrapU, "wrapS", "CLAMP_TO_EDGE").Code(2).Only(23, 24).Preset(0),
        BOTH(TextureWrapV, "wrapT", "MIRRORED_REPEAT").Code(1).Only(23, 24).Preset(0),
        BOTH(TextureWrapU, "uWrap", "CLAMP_TO_EDGE").Code(2).Only(25, 32),
        BOTH(TextureWrapV, "vWrap", "MIRRORED_REPEAT").Code(1).Only(25, 32),
        BOTH(TextureMinFilter, "minFilter", "LINEAR_MIPMAP_LINEAR").Code(5).Preset(0),
        BOTH(TextureMagFilter, "magFilter", "LINEAR").Code(3).Preset(0),
        BOTH(TextureRepeat, "repeat", two).From(24, 24),
        BOTH(TextureBorderColor, "borderColor", ParseJson("[1, 0.5, 0, 1]")).From(25),
        SET(TextureMapping, "mapping", object).From(30),
        BOTH(MappingSlot, "slot", "TEX_COORD_1").Code(2).From(30).AfterBadText(1),
        BOTH(MappingUVTransform, "uvTransform", matrix).From(30),
        SET(MappingOperator, "operator", object).From(30),
        BOTH(MappingOperatorType, "type", "SPHERICAL").Code(5).From(30).Required(),
        BOTH(MappingOperatorTransform, "transform", matrix).From(30),

        BOTH(LightInstanceLight, "light", 2).From(31).Required(),
        GET(LightInstanceMatrix, "matrix", matrix).Only(31, 32).Preset(identity),
        SET(LightInstanceMatrix, "matrix", matrix).From(31),
        BOTH(LightInstanceCastShadows, "castShadows", true).From(31).Preset(false),
        BOTH(LightType, "type", "directional").Code(3).From(31).Required(),
        SET(LightName, "name", "sun").From(31),
        BOTH(LightEmissionColor, "emissionColor", three).From(31).Required(),
        BOTH(LightEmissionValue, "emissionValue", 1.5).From(31).Required(),
        BOTH(LightEnergyNormalization, "energyNormalization", true).From(31).Preset(false),
        BOTH(LightCutoffAngle, "cutoffAngle", 1.5).From(31).Required(),
        BOTH(LightFalloffAngle, "falloffAngle", 1.5).From(31).Required(),
        BOTH(LightImage, "image", 2).From(31).Required(),
        BOTH(LightProjection, "projection", "latlong").Code(1).From(31).Required(),
        BOTH(PointLightEmissionMode, "emissionMode", "LUMINOUS_INTENSITY").Code(1).From(31).Preset(0),
        BOTH(SpotLightEmissionMode, "emissionMode", "LUMINOUS_INTENSITY").Code(1).From(31).Preset(0),
        BOTH(DirectionalLightEmissionMode, "emissionMode", "LUMINOUS_EXITANCE").Code(2).From(31).Preset(2),

        BOTH(CameraType, "type", "orthographic").Code(1).From(31).Preset(0),
        BOTH(CameraMatrix, "matrix", matrix).From(31).Required(),
        BOTH(CameraSensorSize, "sensorSize", two).From(31).Preset(ParseJson("[36, 24]")),
        BOTH(CameraFocalLength, "focalLength", 1.5).From(31).Preset(50),
        BOTH(CameraFocusDistance, "focusDistance", 1.5).From(31).Preset(10000),
        BOTH(CameraAperture, "aperture", 1.5).From(31).Preset(0),
        BOTH(CameraBlades, "blades", 6).From(31).Preset(36).QuietGet(),
        BOTH(CameraBladeRotation, "bladeRotation", 1.5).From(31).Preset(0).QuietGet(),
        BOTH(CameraAutoNearFar, "autoNearFar", false).From(31).Preset(true),
        BOTH(CameraNearFar, "nearFar", two).From(31),
        GET(CameraSensorShift, "sensorShift", two).From(31).Preset(ParseJson("[0, 0]")),
        GET(CameraSensitivity, "sensitivity", 1.5).From(31).Preset(1),
        GET(CameraShutterSpeed, "shutterSpeed", 1.5).From(31).Preset(0.005f),
        GET(CameraXScale, "xScale", 1.5).From(31).Required(),
        GET(CameraYScale, "yScale", 1.5).From(31).Required(),
        BOTH(CameraScale, "scale", two).From(31),
        BOTH(RenderFrameCamera, "camera", 2).From(31).Required(),
        GET(RenderFrameResolution, "resolution", ParseJson("[640, 480]")).From(31).Required(),
        SET(RenderFrameResolution, "resolution", two),
        GET(RenderFrameName, "name", "front").From(31),
        GET(RenderFrameLayer, "layer", "Top").From(31).Preset("All"),
        GET(RenderFrameActiveEffects, "activeEffects", list).From(31),

        BOTH(CameraGammaCorrection, "gammaCorrection", 1.5).From(32).Required().QuietGet(),
        BOTH(CameraExposure, "exposure", 1.5).From(32).Required().QuietGet().QuietSet(),
        BOTH(CameraColorGrading, "colorGrading", -1).From(32).QuietGet(),
        BOTH(ToneMapperType, "type", "Photographic").From(32).QuietGet(),
        BOTH(ToneMapperCrushBlack, "crushBlack", 1.5).From(32).Required().QuietGet(),
        BOTH(ToneMapperBurnHighlight, "burnHighlight", 1.5).From(32).Required().QuietGet(),
        BOTH(ToneMapperSaturation, "saturation", 1.5).From(32).Required().QuietGet(),
        BOTH(ToneMapperColorCorrection, "colorCorrection", three).From(32).Required().QuietGet(),
        BOTH(BloomIntensity, "intensity", 1.5).From(32).Required().QuietGet(),
        BOTH(BloomLightThreshold, "lightThreshold", 1.5).From(32).Required().QuietGet(),
        BOTH(VignettingPower, "power", 1.5).From(32).Required().QuietGet(),

        BOTH(AmbianceName, "name", "Studio").From(31).Required(),
        BOTH(AmbianceTransform, "transform", matrix).From(31).Preset(identity),
        SET(AmbianceBackground, "background", object).From(31),
        SET(AmbianceBackgroundGeometry, "backgroundGeometry", object).From(31),
        SET(AmbianceGround, "ground", object).From(31),
        SET(AmbianceEnvironmentLight, "environmentLight", object).From(31),
        SET(AmbianceDirectionalLights, "directionalLights", list).From(31),
        BOTH(BackgroundType, "type", "backplate").Code(6).From(31).Required(),
        SET(BackgroundColors, "colors", list).From(31),
        BOTH(BackgroundHorizonHeight, "horizonHeight", 1.5).From(31).Preset(0),
        BOTH(BackgroundImage, "image", 2).From(31),
        BOTH(BackgroundSizeScaling, "sizeScaling", "fitHeight").Code(2).From(31).Preset(0),
        BOTH(BackgroundIntensity, "intensity", 1.5).From(31).Preset(1),
        BOTH(BackgroundGeometryType, "type", "sphere").Code(0).From(31).Required(),
        BOTH(BackgroundGeometrySize, "size", 1.5).From(31).Required(),
        BOTH(BackgroundGeometryShootPosition, "shootPosition", three).From(31).Preset(ParseJson("[0, 0, 0]")),
        BOTH(GroundType, "type", "physical").Code(1).From(31).Required(),
        BOTH(GroundHeight, "height", 1.5).From(31).Preset(0),
        BOTH(GroundReflectivity, "reflectivity", 1.5).From(31).Preset(0),
        BOTH(GroundGlossiness, "glossiness", 1.5).From(31).Preset(0),
        BOTH(GroundShadowIntensity, "shadowIntensity", 1.5).From(31).Preset(1),
        BOTH(GroundMaterial, "material", 2).From(31).Required(),
    };
}

// A refused operation or a missing required key fails a check whose expression is the literal 0,
// so the capture holds the text "0".
Reports ReportIf(bool reported) {
    return reported ? Reports{"0"} : Reports{};
}

// Runs its tests once per version, against a fresh streamer of that version.
class KeyTableTest : public testing::TestWithParam<int> {
protected:
    // Take empties the capture, so the reports compared here belong to this one call, and the next
    // call starts without any.
    void ExpectGet(const Row& row, const Json& entry, bool result, const Json& output, bool reported) {
        Json written;
        EXPECT_EQ(row.m_Get(*m_Streamer, entry, written), result);
        EXPECT_EQ(written, output);
        EXPECT_EQ(m_Checks.Take(), ReportIf(reported));
    }

    // Members are initialised in the order of declaration, so the version has to stand before the
    // streamer made from it.
    const int m_Version = GetParam();
    const std::unique_ptr<S> m_Streamer = MakeStreamer(m_Version);
    CheckCapture m_Checks;
};

TEST_P(KeyTableTest, GettersReadTheKeysOfTheirVersion) {
    for (const Row& row : MakeRows()) {
        if (!row.m_Get || !row.IsIn(m_Version)) continue;
        SCOPED_TRACE(row.m_Name);
        ExpectGet(row, row.Entry(row.m_Sample), true, row.m_Read, false);
        // The entry is an empty object and not null: a null owner can trip checks of its own, and
        // here the absence of the key is what matters.
        ExpectGet(row, Json(Json::eObject), false, row.m_Preset, row.m_Required);
        // An unreadable text is reported even for an optional key. Absence may be normal, but a
        // text that means nothing is not. For DrawingGroupMode the getter still writes 2, although
        // it returns false.
        if (row.m_IsEnum) ExpectGet(row, row.Entry("UNKNOWN"), false, row.m_AfterBadText, true);
    }
}

TEST_P(KeyTableTest, SettersStoreOnlyValuesOfTheKeysType) {
    for (const Row& row : MakeRows()) {
        if (!row.m_Set || !row.IsIn(m_Version)) continue;
        SCOPED_TRACE(row.m_Name);
        Json entry;
        EXPECT_TRUE((*m_Streamer.*row.m_Set)(entry, row.m_Sample));
        EXPECT_EQ(m_Checks.Take(), Reports{});
        // Offers a value of the wrong type: a number where the key holds text, a text for the
        // other keys. Exactly one report is due.
        EXPECT_FALSE((*m_Streamer.*row.m_Set)(entry, row.m_Sample.IsString() ? Json(1) : Json("text")));
        EXPECT_EQ(m_Checks.Take().size(), 1u);
        // The entry still holds the value of the first call, so a rejected value neither replaces
        // nor removes what was stored.
        EXPECT_EQ(entry, row.Entry(row.m_Sample));
    }
}

TEST_P(KeyTableTest, KeysOfOtherVersionsAreRefused) {
    for (const Row& row : MakeRows()) {
        // Rows limited with Only are passed over, because their operations do something else in
        // the other versions rather than refuse.
        if (row.IsIn(m_Version) || row.m_Only) continue;
        SCOPED_TRACE(row.m_Name);
        // The key is present in the entry, yet the getter must ignore it, return false and leave
        // the output alone. The version decides, not the content.
        if (row.m_Get) ExpectGet(row, row.Entry(row.m_Sample), false, {}, !row.m_QuietGet);
        if (!row.m_Set) continue;
        Json entry;
        EXPECT_FALSE((*m_Streamer.*row.m_Set)(entry, row.m_Sample));
        // The entry is still null, so the refused setter did not even create an empty object or
        // the key.
        EXPECT_TRUE(!entry);
        EXPECT_EQ(m_Checks.Take(), ReportIf(!row.m_QuietSet));
    }
}

TEST_P(KeyTableTest, AccessorsGiveTheMember) {
    // What an accessor does in versions before its section exists: report and give the shared
    // null, give the null silently, or report and give the member all the same.
    enum Earlier { eRefused, eSilentlyRefused, eReportedAndGiven };
    struct Accessor {
        const Json& (S::*m_Get)(const Json&) const;
        const char* m_Key;
        int m_First = 23;
        Earlier m_Earlier = eRefused;
    };
    const Accessor accessors[] = {
        {&S::GetHeader, "header"},
        {&S::GetBinaries, "binaries"},
        {&S::GetBuffers, "buffers"},
        {&S::GetImages, "images"},
        {&S::GetVertexLayouts, "vertexLayouts", 30},
        {&S::GetGeometries, "geometries"},
        {&S::GetDrawingGroups, "drawingGroups"},
        {&S::GetNodes, "nodes"},
        {&S::GetNodeBoundingSphere, "boundingSphere"},
        {&S::GetNodeBoundingBox, "boundingBox"},
        {&S::GetMaterials, "materials"},
        {&S::GetTextures, "textures"},
        {&S::GetTextureMapping, "mapping", 30},
        {&S::GetMappingOperator, "operator", 30},
        {&S::GetLightInstances, "lightInstances", 31},
        {&S::GetLights, "lights", 31},
        {&S::GetCameras, "cameras", 31, eReportedAndGiven},
        {&S::GetRenderFrames, "renderFrames", 31, eReportedAndGiven},
        {&S::GetAmbiance, "ambiance", 31, eSilentlyRefused},
        {&S::GetAmbianceBackground, "background", 31},
        {&S::GetAmbianceBackgroundGeometry, "backgroundGeometry", 31},
        {&S::GetAmbianceGround, "ground", 31},
        {&S::GetAmbianceEnvironmentLight, "environmentLight", 31},
        {&S::GetAmbianceDirectionalLights, "directionalLights", 31},
    };
    for (const Accessor& accessor : accessors) {
        SCOPED_TRACE(accessor.m_Key);
        Json owner;
        // Keeps a reference to the member, because the check below compares addresses: an accessor
        // has to return the member itself, not a copy, and the one shared theNULL when it refuses.
        const Json& member = owner[accessor.m_Key] = 7;
        const bool isKnown = m_Version >= accessor.m_First;
        // For "cameras" in version 3.0, isKnown is false and isGiven true: one report is expected
        // and the member is returned nevertheless.
        const bool isGiven = isKnown || accessor.m_Earlier == eReportedAndGiven;
        EXPECT_EQ(&(*m_Streamer.*accessor.m_Get)(owner), isGiven ? &member : &Json::theNULL);
        EXPECT_EQ(m_Checks.Take(), ReportIf(!isKnown && accessor.m_Earlier != eSilentlyRefused));
    }
}

TEST_P(KeyTableTest, MutableAccessorsWriteOnlySectionsOfTheVersion) {
    struct Section {
        Json& (S::*m_Get)();
        const char* m_Key;
        int m_First = 23;
    };
    const Section sections[] = {
        {&S::GetHeaderMutable, "header"},
        {&S::GetExtensionsUsedMutable, "extensionsUsed"},
        {&S::GetBinariesMutable, "binaries"},
        {&S::GetBuffersMutable, "buffers"},
        {&S::GetImagesMutable, "images"},
        {&S::GetVertexLayoutsMutable, "vertexLayouts", 30},
        {&S::GetGeometriesMutable, "geometries"},
        {&S::GetNodesMutable, "nodes"},
        {&S::GetMaterialsMutable, "materials"},
        {&S::GetTexturesMutable, "textures"},
        {&S::GetLightInstancesMutable, "lightInstances", 31},
        {&S::GetLightsMutable, "lights", 31},
        {&S::GetCamerasMutable, "cameras", 31},
        {&S::GetRenderFramesMutable, "renderFrames", 31},
        {&S::GetAmbianceMutable, "ambiance", 31},
    };
    Json expected;
    for (const Section& section : sections) {
        SCOPED_TRACE(section.m_Key);
        Json& value = (*m_Streamer.*section.m_Get)();
        // A refused accessor still returns a value that can be written to. Before 3.1 several
        // sections in a row are refused, and each receives a 7 below, so the value must be null
        // again at the next call, or one section would see what was written for another.
        EXPECT_TRUE(!value);
        value = 7;
        if (m_Version >= section.m_First) expected[section.m_Key] = 7;
        EXPECT_EQ(m_Checks.Take(), ReportIf(m_Version < section.m_First));
    }
    // What was written to refused sections must not show up in the document, so the root holds
    // just the sections of this version.
    EXPECT_EQ(m_Streamer->GetRoot(), expected);
}

TEST_P(KeyTableTest, ReservedOperationsAreRefusedInEveryVersion) {
    using Reserved = bool (S::*)(Json&, const Json&) const;
    const Reserved setters[] = {&S::SetGeometryReserved1,   &S::SetGeometryReserved2,
                                &S::SetGeometryReserved3,   &S::SetGroundReserved,
                                &S::SetPostEffectReserved1, &S::SetPostEffectReserved2,
                                &S::SetPostEffectReserved3};
    for (const Reserved set : setters) {
        Json entry;
        // Refused whatever the version. The reports are not taken inside the loop but counted
        // together at the end.
        EXPECT_FALSE((*m_Streamer.*set)(entry, 1));
        EXPECT_TRUE(!entry);
    }
    Json out(7);
    // The key is present, and the output still keeps its 7.
    EXPECT_FALSE(m_Streamer->GetCameraReserved(ParseJson(R"({"reserved": 1})"), out));
    EXPECT_EQ(out, Json(7));
    // One report for each setter in the list and one more for the camera getter.
    EXPECT_EQ(m_Checks.Take(), Reports(std::size(setters) + 1, "0"));
}

TEST_P(KeyTableTest, PostEffectObjectsSitOnTheCameraFrom3_2) {
    struct PostEffect {
        Json& (S::*m_Mutable)(Json& camera);
        bool (S::*m_Copy)(const Json& camera, Json& out) const;
        const char* m_Key;
    };
    const PostEffect effects[] = {{&S::GetToneMapperMutable, &S::GetToneMapper, "toneMapper"},
                                  {&S::GetBloomMutable, &S::GetBloom, "bloom"},
                                  {&S::GetVignettingMutable, &S::GetVignetting, "vignetting"}};
    const bool isKnown = m_Version >= 32;
    Json written, expected;
    // The mutable accessor creates the object on the camera from 3.2 on. Before that it reports
    // and returns a value apart from the camera, so the caller may write without asking for the
    // version, and `written` stays null.
    for (const PostEffect& effect : effects) {
        SCOPED_TRACE(effect.m_Key);
        (*m_Streamer.*effect.m_Mutable)(written)["power"] = 1;
        if (isKnown) expected[effect.m_Key]["power"] = 1;
        EXPECT_EQ(m_Checks.Take(), ReportIf(!isKnown));

        // Reading one is no fault in any version: a reader asks whatever the version.
        Json stored, copy(7);
        // The 7 in the copy shows whether the getter wrote: it becomes 2 from 3.2 on and stays 7
        // in earlier versions.
        stored[effect.m_Key] = 2;
        EXPECT_EQ((*m_Streamer.*effect.m_Copy)(stored, copy), isKnown);
        EXPECT_EQ(copy, Json(isKnown ? 2 : 7));
        EXPECT_EQ(m_Checks.Take(), Reports{});
    }
    EXPECT_EQ(written, expected);
}

TEST_P(KeyTableTest, CompositeOperationsOfLaterVersionsAreRefused) {
    const bool hasCameras = m_Version >= 31;
    for (const auto get : {&S::GetCameras, &S::GetRenderFrames}) {
        EXPECT_EQ(&(*m_Streamer.*get)(Json()), &Json::theNULL);
        // Before 3.1 a null owner costs two reports, whereas an owner that has the member costs
        // one, as AccessorsGiveTheMember expects. From 3.1 on an absent list is no fault.
        EXPECT_EQ(m_Checks.Take(), (hasCameras ? Reports{} : Reports{"0", "0"}));
    }

    std::array<VEKVisColorf, 4> colors{};
    // The list has a single color for an output of four, so the first element is enough to show
    // whether the list was read.
    const Json background = ParseJson(R"({"type": "color", "colors": [[1, 2, 3, 4]]})");
    EXPECT_EQ(m_Streamer->GetBackgroundColors(background, colors), hasCameras);
    EXPECT_EQ(colors[0], (hasCameras ? VEKVisColorf{1, 2, 3, 4} : VEKVisColorf{}));
    EXPECT_EQ(m_Checks.Take(), ReportIf(!hasCameras));

    VEK4QVRStructs::Matrix4f matrix{};
    // Fails in all versions, since a null is no light instance, but still writes the identity.
    // That is why the getter's row is limited with Only: before 3.1 it refuses without leaving the
    // output alone.
    EXPECT_FALSE(m_Streamer->GetLightInstanceMatrix(Json(), matrix));
    EXPECT_EQ(matrix, VEK4QVRStructs::kIdentity<float>);
    // From 3.1 on the lookup of the key reports the null owner. Earlier versions report the
    // refusal first and then the owner, and the order of the two is part of the expectation.
    EXPECT_EQ(m_Checks.Take(),
              (hasCameras ? Reports{"!!key || key.IsObject()"} : Reports{"0", "lightInstance.IsObject()"}));
}

// The version number becomes the suffix of the test's name, so a failure in 3.1 is listed under
// 31.
INSTANTIATE_TEST_SUITE_P(Versions, KeyTableTest, testing::ValuesIn(kVersions),
                         testing::PrintToStringParamName());

}  // namespace
