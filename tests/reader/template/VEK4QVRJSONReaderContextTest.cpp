/*
 * Reads small JSON documents through a VEK4QVRJSONReaderContext and compares the template document
 * that results. A test usually hands its members to Read, which sets them into a sound, empty
 * document and passes this on to ReadRoot. ReadRoot fills a new document and leaves the errors and
 * the standard output of that run in the fixture. What it returns belongs to the fixture and is
 * gone with the next read, so a test has to finish with one document before it reads another.
 */
#include "reader/template/VEK4QVRJSONReaderContext.h"

#include <gmock/gmock.h>

#include <memory>

#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"
#include "support/CheckCapture.h"
#include "support/Json.h"

namespace {

using namespace VEK4QVRStructs;
using Json = VisJSONValue;
using Texts = std::vector<std::string>;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// A macro, because only literals can be joined with the raw strings around them at compile time.
// kMatrix holds the same sixteen numbers, with the 7 at index 12, and the two must change
// together.
#define MATRIX "[1,0,0,0, 0,1,0,0, 0,0,1,0, 7,0,0,1]"
constexpr Matrix4f kMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 0, 0, 1};

class JSONReaderTest : public testing::Test {
protected:
    // Each call replaces m_Document, m_Errors and m_Output, while m_Placed grows by one entry
    // whenever the callback runs. The errors are copied because the context ends with this method.
    const VEK4QVRTemplate& ReadRoot(const Json& root) {
        m_Document = std::make_unique<VEK4QVRTemplate>();
        VEK4QVRJSONReaderContext context(root, *m_Document);
        // GoogleTest allows one capture of stdout at a time, so this one must be ended before the
        // next read starts another. It spans Read alone, so m_Output holds only what is printed
        // during that call.
        testing::internal::CaptureStdout();
        context.Read([this](std::vector<Binary>& binaries) { m_Placed.push_back(binaries.size()); });
        m_Output = testing::internal::GetCapturedStdout();
        m_Errors.assign(context.GetErrors().begin(), context.GetErrors().end());
        return *m_Document;
    }

    // Reads a sound, empty document with `members` in place of its own.
    const VEK4QVRTemplate& Read(const std::string& members, const char* version = " 3.2") {
        Json root = ParseJson(R"({"root": 0, "binaries": [], "buffers": [], "vertexLayouts": [], "images": [],
            "textures": [], "nodes": [], "materials": [], "geometries": [], "lightInstances": [], "lights": [],
            "cameras": [], "renderFrames": []})");
        root["header"]["version"] = version;
        const Json given = ParseJson("{" + members + "}");
        // A member replaces the default as a whole, and after the version is set. A given "header"
        // therefore drops the version argument and has to bring its own, or the document is read
        // with version 0.
        for (const Json::Member& member : given.Members()) root[member.Name()] = member.m_Value;
        return ReadRoot(root);
    }

    std::unique_ptr<VEK4QVRTemplate> m_Document;
    Texts m_Errors;
    std::string m_Output;
    std::vector<size_t> m_Placed;
    CheckCapture m_Checks;
};

TEST_F(JSONReaderTest, ReadsTheRootAndHeaderInSilence) {
    const auto& document = Read(R"("root": 3, "activeRenderFrame": 1,
        "header": {"version": " 3.1", "generator": "us", "unit": "inch", "upAxis": "Y"})");
    EXPECT_THAT(document.m_Header, FieldsAre(3.1f, "us", eInch, eAxisY));
    EXPECT_EQ(document.GetRootIndex(), 3);
    EXPECT_EQ(document.GetActiveRenderFrame(), 1);
    EXPECT_EQ(m_Output, "");

    // Unknown or mistyped header values give defaults without an error: the generator 7 becomes an
    // empty text, "cm" becomes eMillimetre and "W" becomes eAxisZ.
    EXPECT_THAT(Read(R"("header": {"generator": 7, "unit": "cm", "upAxis": "W"})").m_Header,
                FieldsAre(0, "", eMillimetre, eAxisZ));
    EXPECT_THAT(m_Errors, IsEmpty());
}

TEST_F(JSONReaderTest, TheVersionDecidesWhichSectionsAreMandatory) {
    // The lists stand in the order in which the reader reports the sections, as the comparison
    // below is exact. That is why vertexLayouts goes in at index 3, behind buffers, and the four
    // sections of 3.1 at the end.
    const Texts before3_0{"root",     "binaries", "buffers",   "images",
                          "textures", "nodes",    "materials", "geometries"};
    Texts from3_0 = before3_0;
    from3_0.insert(from3_0.begin() + 3, "vertexLayouts");
    Texts from3_1 = from3_0;
    from3_1.insert(from3_1.end(), {"lightInstances", "lights", "cameras", "renderFrames"});

    // A null version counts as older than 3.0, 3.09 is still below 3.1, and a number serves as
    // well as a text, which may or may not start with a space.
    const std::pair<Json, Texts> cases[] = {{{}, before3_0},   {" 2.5", before3_0}, {" 3.0", from3_0},
                                            {"3.09", from3_0}, {" 3.1", from3_1},   {3.2, from3_1}};
    for (const auto& [version, sections] : cases) {
        Json root;
        root["header"]["version"] = version;
        ReadRoot(root);
        Texts expected;
        for (const auto& name : sections)
            expected.push_back("Mandatory section " + name + " not present in json file");
        EXPECT_EQ(m_Errors, expected) << version.AsString();
        EXPECT_EQ(m_Output, "Problem");
    }
}

TEST_F(JSONReaderTest, ARootThatIsNoObjectGivesAnEmptyDocument) {
    EXPECT_EQ(ReadRoot(ParseJson("[1]")).GetRootIndex(), -1);
    // Cuts off the sections that are reported after the header. With fewer than three errors,
    // resize would add empty texts and the comparison would fail.
    m_Errors.resize(3);
    EXPECT_THAT(m_Errors,
                ElementsAre("root type incompatible, expected type 'object'",
                            "Mandatory section root not present in json file", "Not a valid header"));
}

TEST_F(JSONReaderTest, EachDefectHasItsText) {
    // Each entry has one defect, and the whole error list must equal its text, so a follow-on
    // message would fail too. The three nearFar entries meet separate tests: no array, three
    // numbers instead of two, and a null in an array of the right size. A mapping needs a slot or
    // an operator, and an operator without a slot needs a type.
    const std::pair<const char*, const char*> cases[] = {
        {R"("root": 0.5)", "Not a valid int"},
        {R"("activeRenderFrame": "0")", "Not a valid int"},
        {R"("nodes": {})", "nodes section type is not valid"},
        {R"("nodes": [{}])", "type mandatory field not present"},
        {R"("nodes": [{"type": "Group"}])", "Node is not a type of Node3D or External"},
        {R"("nodes": [{"type": "External"}])", "uri mandatory field not present"},
        {R"("nodes": [{"type": "Mesh3D"}])", "geometries mandatory array field not present"},
        {R"("nodes": [{"type": "Node3D", "children": 1}])",
         "children type incompatible, expected type 'array'"},
        {R"("nodes": [{"type": "Node3D", "children": [1.5]}])", "Not a valid int"},
        {R"("binaries": [{"uri": 1, "byteLength": 4}])", "uri type not valid"},
        {R"("binaries": [{"uri": "a", "byteLength": 4.5}])", "byteLength type not valid"},
        {R"("lightInstances": [{"light": 0, "castShadows": 1}])", "castShadows type not valid"},
        {R"("cameras": [{"nearFar": 1}])", "nearFar type not valid"},
        {R"("cameras": [{"nearFar": [1, 2, 3]}])", "nearFar field array size not proper"},
        {R"("cameras": [{"nearFar": [1, null]}])", "nearFar field array element not present"},
        {R"("renderFrames": [{}])", "camera mandatory field not present"},
        {R"("textures": [{"image": 0, "mapping": {}}])",
         "Both slot and operator not present in texture section"},
        {R"("textures": [{"image": 0, "mapping": {"operator": {}}}])",
         "Operator type not present in texture section"},
    };
    for (const auto& [members, text] : cases) {
        Read(members);
        EXPECT_EQ(m_Errors, Texts{text}) << members;
    }
}

TEST_F(JSONReaderTest, ARejectedItemEndsItsSectionAndNoOther) {
    // The second of three items is bad, and a size of 1 means that the first stays and the sound
    // one behind the bad one is not read. A bad part rejects its whole item: the 7 deep in the
    // second vertex layout costs that layout, and the 7 among the drawing groups costs that
    // geometry. A node without a type is reported but kept, while "Group" is turned down.
    const auto& document = Read(R"(
        "buffers": [{}, 7, {}], "images": [{}, 7, {}], "textures": [{}, 7, {}],
        "vertexLayouts": [[[{}]], [[{}], [7]], [[{}]]],
        "nodes": [{}, {"type": "Group"}, {}], "materials": [{}, 7, {}],
        "geometries": [{"vertexBuffers": [], "drawingGroups": []}, {"vertexBuffers": [], "drawingGroups": [7]}, {}],
        "lightInstances": [{}, 7, {}], "lights": [{}, 7, {}], "cameras": [{}, 7, {}], "renderFrames": [{}, 7, {}])");
    const size_t sizes[] = {
        document.m_Buffers.size(),       document.m_Images.size(),         document.m_Textures.size(),
        document.m_VertexLayouts.size(), document.m_Nodes.size(),          document.m_Materials.size(),
        document.m_Geometries.size(),    document.m_LightInstances.size(), document.m_Lights.size(),
        document.m_Cameras.size(),       document.m_RenderFrames.size()};
    EXPECT_THAT(sizes, testing::Each(1u));

    // A geometry that lacks one of these two lists is itself rejected, which is why the first one
    // above has both, though empty.
    EXPECT_THAT(Read(R"("geometries": [{"drawingGroups": []}])").m_Geometries, IsEmpty());
    EXPECT_THAT(Read(R"("geometries": [{"vertexBuffers": []}])").m_Geometries, IsEmpty());
}

TEST_F(JSONReaderTest, BinariesSkipStrayItemsAndExternalOnesTakeNoBytes) {
    // Unlike the sections in the test above, this one goes on behind the stray 7. The size
    // 5000000000 is above 4294967295, the largest unsigned 32-bit number, so m_Size must be wider
    // than that. The entry with only an extUri gets size 0 in spite of its byteLength 8, but with
    // a uri beside it the 4 counts.
    const auto& binaries = Read(R"("binaries": [{"uri": "a", "byteLength": 5000000000}, 7,
        {"extUri": "x.png", "byteLength": 8}, {"uri": "b", "extUri": "y.png", "byteLength": 4}])")
                               .m_Binaries;
    // The callback ran once, when the three entries were already in the list.
    EXPECT_THAT(m_Placed, ElementsAre(3));
    ASSERT_EQ(binaries.size(), 3u);
    EXPECT_EQ(binaries[0].m_Size, 5'000'000'000);
    EXPECT_EQ(binaries[1].m_Size, 0);
    EXPECT_EQ(binaries[2].m_Size, 4);
    EXPECT_EQ(binaries[2].m_Uri, "b");
}

TEST_F(JSONReaderTest, ABuffersKindFollowsFromItsKeys) {
    // The keys have a rank: format makes index data even beside attributes, attributes make vertex
    // data even beside geometricType, and geometricType alone makes primitive data. At 3.0 only
    // format still counts, so the other three buffers become vertex data with format 0.
    const std::string buffers = R"("buffers": [
        {"binary": 1, "byteOffset": 2, "byteLength": 3, "format": "UNSIGNED_INT", "attributes": 8},
        {"binary": 1, "byteOffset": 2, "byteLength": 3, "attributes": 8, "geometricType": "EDGE"},
        {"binary": 1, "byteOffset": 2, "byteLength": 3, "geometricType": "EDGE"},
        {"binary": 1, "byteOffset": 2, "byteLength": 3, "geometricType": "UNKNOWN"}])";
    const auto is = [](BufferKind kind, int format) { return FieldsAre(2, 3, 1, kind, format); };
    EXPECT_THAT(Read(buffers, " 2.5").m_Buffers, ElementsAre(is(eIndexData, 2), is(eVertexData, 8),
                                                             is(ePrimitiveData, 5), is(ePrimitiveData, 4)));
    EXPECT_THAT(Read(buffers, " 3.0").m_Buffers,
                ElementsAre(is(eIndexData, 2), is(eVertexData, 0), is(eVertexData, 0), is(eVertexData, 0)));
}

TEST_F(JSONReaderTest, LayoutsKeepQuantisedFormatsApartFromFloats) {
    // This is one layout with three groups of attributes. The integer formats keep their own
    // values, "DOBULE" is the text that gives eDouble, "TANGEANT" gives eUnknownAttribute and
    // "HALF" gives eFloat.
    const auto& document = Read(R"("vertexLayouts": [[
        [{"attribute": "POSITION", "format": "UNSIGNED_SHORT", "dimension": 3},
         {"attribute": "NORMAL", "format": "UNSIGNED_BYTE", "dimension": 3}],
        [{"attribute": "TEX_COORD_1", "format": "DOBULE", "dimension": 2}],
        [{"attribute": "TANGEANT", "format": "HALF", "dimension": 4}]]])");
    const VertexLayout expected{{{ePosition, eUnsignedShort, 3}, {eNormal, eUnsignedByte, 3}},
                                {{eUV1, eDouble, 2}},
                                {{eUnknownAttribute, eFloat, 4}}};
    EXPECT_THAT(document.m_VertexLayouts, ElementsAre(expected));
}

TEST_F(JSONReaderTest, ReadsGeometries) {
    const std::string members =
        R"("geometries": [{"indexBuffer": 1, "vertexLayout": 2, "vertexBuffers": [3, 4],
        "drawingGroups": [{"start": 5, "count": 6, "mode": "LINES", "primitives": 7, "material": 8,
                           "graphicAttributes": 9, "geometricType": "NO_Z"},
                          {"start": 0, "count": 3, "mode": "FANS"}]}])";
    const Geometry& geometry = Read(members).m_Geometries.at(0);
    EXPECT_EQ(geometry.m_IndexBuffer, 1);
    EXPECT_EQ(geometry.m_VertexLayout, 2);
    EXPECT_THAT(geometry.m_VertexBuffers, ElementsAre(3, 4));
    // An index that is not given becomes -1, "FANS" is read as eTriangles, and a group without a
    // geometricType is eFace.
    EXPECT_THAT(geometry.m_DrawingGroups, ElementsAre(FieldsAre(5, 6, 7, eLines, 8, 9, eInfiniteFace),
                                                      FieldsAre(0, 3, -1, eTriangles, -1, -1, eFace)));
    // At 2.3 the key is present but not used, so the index stays -1.
    EXPECT_EQ(Read(members, " 2.3").m_Geometries.at(0).m_VertexLayout, -1);
}

TEST_F(JSONReaderTest, ANodeReadsTheListOfItsType) {
    // Both nodes carry children, geometries and lightmaps, so the first field shows which list was
    // taken: children 1 and 2 for Node3D, geometry 5 for Mesh3D. The text "x" is passed over and
    // the child behind it is still read. The matrix of one number leaves the identity, the sphere
    // 7 leaves zeros, and a missing material gives -1.
    const auto& nodes = Read(R"("nodes": [
        {"type": "Node3D", "children": [1, "x", 2], "geometries": [9], "lightmaps": [9], "material": 4, "matrix": )" MATRIX
                             R"(,
         "boundingSphere": {"center": [1, 2, 3], "radius": 4}, "boundingBox": {"min": [1, 1, 1], "max": [2, 2, 2]}},
        {"type": "Mesh3D", "children": [9], "geometries": [5], "lightmaps": [6], "publication": "p",
         "matrix": [2], "boundingSphere": 7}])",
                             " 2.3")
                            .m_Nodes;
    Matrix4d moved = kIdentity<double>;
    moved[12] = 7;
    const Float3 zero{};
    EXPECT_THAT(nodes,
                ElementsAre(FieldsAre(ElementsAre(1, 2), moved, 4, Float3{1, 2, 3}, true, Float3{1, 1, 1},
                                      Float3{2, 2, 2}, 4, false, false, "", IsEmpty()),
                            FieldsAre(ElementsAre(5), kIdentity<double>, 0, zero, false, zero, zero, -1, true,
                                      true, "p", ElementsAre(6))));
}

TEST_F(JSONReaderTest, ReadsImagesAndTextures) {
    // The text "jpeg" gives eJPG, but "JPG" does not. The second texture shows the defaults: the
    // unknown "BEST" and the missing magFilter give eNearest, and the missing wraps give eRepeat.
    // Its slot goes before the empty operator, which then needs no type and raises no error.
    const auto& document = Read(R"(
        "images": [{"name": "a", "binary": 1, "byteOffset": 2, "byteLength": 3, "format": "jpeg"},
                   {"binary": 1, "byteOffset": 2, "byteLength": 3, "format": "JPG"}],
        "textures": [{"image": 1, "uWrap": "CLAMP_TO_EDGE", "vWrap": "MIRRORED_REPEAT", "magFilter": "LINEAR",
                      "minFilter": "LINEAR_MIPMAP_LINEAR", "borderColor": [1, 2, 3, 4],
                      "mapping": {"operator": {"type": "CUBIC", "transform": )" MATRIX R"(}}},
                     {"image": 0, "minFilter": "BEST",
                      "mapping": {"slot": "TEX_COORD_1", "operator": {}, "uvTransform": )" MATRIX "}}]");
    EXPECT_THAT(document.m_Images,
                ElementsAre(FieldsAre("a", 1, 2, 3, eJPG), FieldsAre("", 1, 2, 3, eUnknownImageFormat)));
    EXPECT_THAT(document.m_Textures,
                ElementsAre(FieldsAre(true, 1, eLinearMipmapLinear, eLinear, eClampToEdge, eMirroredRepeat,
                                      Float4{1, 2, 3, 4}, FieldsAre(true, kIdentity<float>, eCubic, kMatrix)),
                            FieldsAre(false, 0, eNearest, eNearest, eRepeat, eRepeat, Float4{},
                                      FieldsAre(false, kMatrix, eSlotUV1, kIdentity<float>))));
    EXPECT_THAT(m_Errors, IsEmpty());
}

TEST_F(JSONReaderTest, TheVersionDecidesTheSamplerKeys) {
    // The two names of one setting have different values, so the result tells which was read:
    // wrapS at 2.5 and uWrap at 3.05. Missing sampler keys are still errors at 3.05 but not at
    // 3.09, where the filter becomes eNearestMipmapNearest.
    const std::string members =
        R"("textures": [{"image": 0, "wrapS": "CLAMP_TO_EDGE", "uWrap": "MIRRORED_REPEAT"}])";
    const std::string missing = " mandatory field not present";
    EXPECT_EQ(Read(members, " 2.5").m_Textures.at(0).m_WrapU, eClampToEdge);
    EXPECT_THAT(m_Errors, ElementsAre("wrapT" + missing, "minFilter" + missing, "magFilter" + missing));
    EXPECT_EQ(Read(members, "3.05").m_Textures.at(0).m_WrapU, eMirroredRepeat);
    EXPECT_THAT(m_Errors, ElementsAre("vWrap" + missing, "minFilter" + missing, "magFilter" + missing));
    EXPECT_EQ(Read(members, "3.09").m_Textures.at(0).m_MinFilter, eNearestMipmapNearest);
    EXPECT_THAT(m_Errors, IsEmpty());
}

TEST_F(JSONReaderTest, AMaterialIsItsExtensionOrElseItself) {
    // The type "Physical" means eKWPBR19 inside EXT_Material_PBR and ePhysical outside it. An
    // extension that is no object, like the 7, is passed over, and the entry's own type counts.
    const auto& materials = Read(R"("materials": [
        {"type": "LineBasic", "extensions": {"EXT_Material_PBR": {"type": "Physical"}}},
        {"type": "LineBasic", "extensions": {"EXT_Material_PBR": 7}},
        {"type": "Physical", "side": 2}])")
                                .m_Materials;
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(materials[0].m_Kind, MaterialKind::eKWPBR19);
    EXPECT_EQ(materials[1].m_Kind, MaterialKind::eLineBasic);
    EXPECT_EQ(materials[2].m_Kind, MaterialKind::ePhysical);
}

TEST_F(JSONReaderTest, ALightReadsTheSizesOfItsShape) {
    using Sizes = std::array<float, 6>;  // Sphere, disk, rectangle (two) and tube (two).
    const std::tuple<std::string, LightKind, Sizes> cases[] = {
        {"sphere", eSphereLight, {1, 0, 0, 0, 0, 0}},
        {"disk", eDiskLight, {0, 1, 0, 0, 0, 0}},
        {"rectangle", eRectangleLight, {0, 0, 2, 3, 0, 0}},
        {"tube", eTubeLight, {0, 0, 0, 0, 2, 1}},
        {"sky", eSkyLight, {}},
        {"laser", eDirectionalLight, {}}};
    for (const auto& [type, kind, sizes] : cases) {
        // Each type is given radius 1, width 2 and height 3, so a zero marks a size that the shape
        // does not take. A tube has its width first and its radius second, hence {2, 1}. The
        // unknown type "laser" is read as eDirectionalLight.
        const auto& document = Read(R"("lights": [{"radius": 1, "width": 2, "height": 3, "name": "n",
            "emissionColor": [1, 2, 3], "emissionValue": 4, "emissionMode": "LUMINOUS_EXITANCE", "image": 5,
            "projection": "latlong", "cutoffAngle": 6, "falloffAngle": 7, "sun_direction": [0, 0, 1],
            "type": ")" + type + R"("}])");
        EXPECT_THAT(document.m_Lights.at(0),
                    FieldsAre(kind, "n", Float3{1, 2, 3}, 4, eLuminousExitance, 5, "latlong", 6, 7, sizes[0],
                              sizes[1], sizes[2], sizes[3], sizes[4], sizes[5], Float3{0, 0, 1}))
            << type;
    }
}

TEST_F(JSONReaderTest, ACameraReadsTheKeysOfItsType) {
    const std::string keys = R"("name": "c", "autoNearFar": false, "nearFar": [1, 2], "sensorSize": [3, 4],
        "sensorShift": [5, 6], "sensitivity": 7, "exposure": 8, "shutterSpeed": 9, "focalLength": 10,
        "focusDistance": 11, "aperture": 12, "blades": 13, "bladeRotation": 14, "scale": [15, 16], "matrix": )" MATRIX;
    const auto& document = Read(R"("cameras": [{)" + keys + R"(}, {"type": "orthographic", )" + keys + R"(}],
        "renderFrames": [{"name": "f", "camera": 1, "resolution": [640, 480], "layer": "Top"}])");
    // The tuples of both lambdas hold references into the camera, so they must be compared before
    // the next read replaces the document.
    const auto shared = [](const Camera& c) {
        return std::tie(c.m_Name, c.m_Matrix, c.m_AutoNearFar, c.m_NearFar, c.m_SensorSize, c.m_SensorShift,
                        c.m_Sensitivity, c.m_Exposure, c.m_ShutterSpeed);
    };
    const auto byType = [](const Camera& c) {
        return std::tie(c.m_Type, c.m_FocalLength, c.m_FocusDistance, c.m_Aperture, c.m_Blades,
                        c.m_BladeRotation, c.m_Scale);
    };
    EXPECT_THAT(shared(document.m_Cameras.at(0)),
                FieldsAre("c", kMatrix, false, Float2{1, 2}, Float2{3, 4}, Float2{5, 6}, 7, 8, 9));
    // A camera without a type is perspective and leaves the scale at {1, 1}, although the JSON
    // says [15, 16]. The orthographic one takes the scale and ignores the lens keys, which stay at
    // 0, 10000, 5.6, 36 and 0.
    EXPECT_THAT(byType(document.m_Cameras.at(0)), FieldsAre(ePerspective, 10, 11, 12, 13, 14, Float2{1, 1}));
    EXPECT_THAT(byType(document.m_Cameras.at(1)),
                FieldsAre(eOrthographic, 0, 10000, 5.6f, 36, 0, Float2{15, 16}));
    EXPECT_THAT(document.m_RenderFrames, ElementsAre(FieldsAre("f", 1, Float2{640, 480}, "Top")));
}

TEST_F(JSONReaderTest, ReadsPostEffectsAndOnlyAPhotographicToneMapper) {
    const auto& cameras = Read(R"("cameras": [
        {"exposure": 1, "gammaCorrection": 2, "colorGrading": 3, "vignetting": {"power": 4},
         "bloom": {"intensity": 5, "lightThreshold": 6},
         "toneMapper": {"type": "Photographic", "crushBlack": 7, "burnHighlight": 8, "saturation": 9,
                        "colorCorrection": [1, 2, 3], "exposure": 10}},
        {"toneMapper": {"type": "Filmic", "exposure": 10}}])")
                              .m_Cameras;
    ASSERT_EQ(cameras.size(), 2u);
    EXPECT_THAT(cameras[0].m_pToneMapper.value(), FieldsAre(ePhotographic, 7, 8, 9, Float3{1, 2, 3}));
    EXPECT_THAT(cameras[0].m_pBloom.value(), FieldsAre(5, 6));
    EXPECT_THAT(cameras[0].m_pVignetting.value(), FieldsAre(4));
    // The camera's own exposure of 1 gives way to the tone mapper's 10. The Filmic one is turned
    // down as a whole, so its exposure is not taken either and the second camera stays at 0. The
    // report is a failed check, and nothing is printed.
    EXPECT_THAT(std::tie(cameras[0].m_Exposure, cameras[0].m_GammaCorrection, cameras[0].m_ColorGrading),
                FieldsAre(10, 2, 3));
    EXPECT_FALSE(cameras[1].m_pToneMapper || cameras[1].m_pBloom || cameras[1].m_pVignetting);
    EXPECT_EQ(cameras[1].m_Exposure, 0);
    EXPECT_THAT(m_Checks.Messages(), ElementsAre("4QVR 3.2 spec supports only Photographic ToneMapper type"));
    EXPECT_EQ(m_Output, "");
}

TEST_F(JSONReaderTest, ReadsAnAmbiance) {
    const std::string members = R"("ambiance": {"name": "mine", "transform": )" MATRIX R"(,
        "background": {"type": "gradient", "colors": [null, [1, 2, 3, 4], [5, 6, 7, 8]], "horizonHeight": 1,
                       "image": 2, "sizeScaling": "fitWidth", "intensity": 3},
        "backgroundGeometry": {"type": "sphere", "size": 4, "shootPosition": [1, 2, 3]},
        "ground": {"type": "transparent", "height": 5, "reflectivity": 6, "glossiness": 7, "shadowIntensity": 8,
                   "material": 9},
        "environmentLight": {"light": 1, "castShadows": true, "matrix": )" MATRIX R"(},
        "directionalLights": [7, {"light": 2}]})";
    ASSERT_TRUE(Read(members).GetAmbiance());
    // Refers into the current document, so the checks on it must come before the two reads at the
    // end of the test.
    const Ambiance& a = *m_Document->GetAmbiance();
    EXPECT_THAT(std::tie(a.m_Name, a.m_IsPredefined, a.m_Transform), FieldsAre("mine", false, kMatrix));
    EXPECT_THAT(
        std::tie(a.m_BackgroundType, a.m_HorizonHeight, a.m_BackgroundImage, a.m_SizeScaling, a.m_Intensity),
        FieldsAre(eGradient, 1, 2, eFitWidth, 3));
    const VEKVisColorf unset;
    // A gradient takes two colours: the null leaves the first unset, the second is read, and the
    // third, [5, 6, 7, 8], is ignored.
    EXPECT_THAT(a.m_BackgroundColors, ElementsAre(unset, VEKVisColorf{1, 2, 3, 4}, unset, unset));
    EXPECT_THAT(std::tie(a.m_BackgroundGeometryType, a.m_BackgroundGeometrySize, a.m_ShootPosition),
                FieldsAre("sphere", 4, Float3{1, 2, 3}));
    // A transparent ground does not take its material, so the 9 gives -1, while the physical
    // ground at the end keeps it.
    EXPECT_THAT(
        std::tie(a.m_GroundHeight, a.m_Reflectivity, a.m_Glossiness, a.m_ShadowIntensity, a.m_GroundMaterial),
        FieldsAre(5, 6, 7, 8, -1));
    EXPECT_THAT(a.m_pEnvironmentLight.value(), FieldsAre(kMatrix, 1, true));
    // The stray 7 is not dropped but leaves an entry with light -1, so light 2 stays in second
    // place.
    EXPECT_THAT(a.m_DirectionalLights,
                ElementsAre(FieldsAre(kIdentity<float>, -1, false), FieldsAre(kIdentity<float>, 2, false)));

    EXPECT_FALSE(Read(members, " 3.0").GetAmbiance());
    EXPECT_EQ(Read(R"("ambiance": {"ground": {"type": "physical", "material": 9}})")
                  .GetAmbiance()
                  ->m_GroundMaterial,
              9);
}

TEST_F(JSONReaderTest, AnAmbianceStopsAtAPredefinedNameOrAMalformedPart) {
    const std::string predefined = VEKVisInfiniteEnvironmentFactory::GetPredefinedList("All").back();
    const std::string stops[] = {
        R"("name": ")" + predefined + '"', R"("background": 7)",
        R"("background": {"colors": 7})",  R"("background": {"type": "color", "colors": [7]})",
        R"("backgroundGeometry": 7)",      R"("ground": 7)"};
    for (const std::string& stop : stops) {
        // The light is sound and stands first in the text, so its absence shows that the reader
        // goes by its own order and stopped before it got there. The ambiance itself remains, and
        // only the first of the stops, the name, marks it as predefined.
        const Ambiance* ambiance =
            Read(R"("ambiance": {"environmentLight": {"light": 0}, )" + stop + "}").GetAmbiance();
        ASSERT_TRUE(ambiance) << stop;
        EXPECT_FALSE(ambiance->m_pEnvironmentLight) << stop;
        EXPECT_EQ(ambiance->m_IsPredefined, stop == stops[0]) << stop;
    }
}

}  // namespace
