/*
 * Puts one set of typed calls over JSON documents whose keys differ from version to version. A
 * public call passes a key constant to a private helper, which compares the key's versions with
 * m_Version; the key's C++ type then selects, at compile time, the static GetMember or SetMember
 * function that does the work. Reading takes its entries from the caller, starting at a root, and
 * leaves the streamer unchanged. Writing builds up m_Root: the caller takes a mutable array or
 * object from it, fills entries through the setters and finally gets the text from ToString.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <forward_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "format/VEK4QVRVersion.h"
#include "format/keys/KeyTable.h"
#include "host/json/VisJSONValue.h"
#include "host/math/VEKVisColorf.h"
#include "host/system/VEKCheck.h"

// Reads and writes the keys of one version of the format, so that its users make the same calls whatever
// the version. KeyTable.h says what each key holds, which versions have it, and its preset.
//
// - A getter reads a key of the entry `in` and tells whether it could. If not, `out` stays as it was or gets
//   the key's preset. A missing required key and an unusable value are reported. Lists are appended to.
// - An accessor gives a member of its argument, or the null value.
// - A setter stores `value` in the entry `to`, which may still be null. A value of the wrong type is
//   reported and not stored.
// - The mutable accessors and the setters without an entry work on the document that this object holds.
//
// A key that the version lacks is refused: a report, then false, the null value, or a value outside the
// document.
class Vis4QVRStreamer : private Vis4QVRKeys::KeyTable {
public:
    using Json = VisJSONValue;
    // The fixed extent makes the number of floats part of the signature, so an array of another
    // size does not compile. Get copies presets into these spans without checking a length and
    // relies on that.
    template <size_t N>
    using Floats = std::span<float, N>;

    // Empty, with a report, for any version but 2.3, 3.0, 3.1 and 3.2.
    static std::shared_ptr<Vis4QVRStreamer> Create(VEK4QVRStructs::Version version);
    // The version in a document's header; {0, 0}, with a report, when there is none to be read.
    static VEK4QVRStructs::Version GetVersion(const Json& root);

    // References handed out by GetRoot and the mutable accessors point into this object. A copy
    // would hold a second document that those references do not reach. Deleting the copy also
    // means that no move is generated.
    Vis4QVRStreamer(const Vis4QVRStreamer&) = delete;
    Vis4QVRStreamer& operator=(const Vis4QVRStreamer&) = delete;
    // The constructor is protected, so objects are of derived classes and may be destroyed through
    // this type.
    virtual ~Vis4QVRStreamer() = default;

    // The indented text of the document held.
    bool ToString(std::string& out) const;

    // ---- Root and header ----

    Json& GetRoot() { return m_Root; }
    // -1, with a report, when the root node is not named.
    int GetRootIndex(const Json& root) const;
    // Takes a plain int although kRoot is declared and read as unsigned; see SetInt.
    bool SetRootIndex(Json value) { return SetInt(kRoot, m_Root, value); }
    // Fails without a report before 3.1, so a reader can ask without checking the version first.
    bool GetActiveRenderFrame(const Json& root, unsigned& out) const {
        return Get(kActiveRenderFrame, root, out);
    }
    bool SetActiveRenderFrame(Json value) { return SetInt(kActiveRenderFrame, m_Root, value); }
    // The array is created in the document if it is not there yet, so calling this and adding
    // nothing still leaves a member behind.
    Json& GetExtensionsUsedMutable() { return FindOrAdd(kExtensionsUsed, m_Root); }
    static bool HasExtensions(const Json& entry);

    // Without a header this gives the null value. Passing that on to a getter is reported, so a
    // caller that tolerates a missing header should test for null first.
    const Json& GetHeader(const Json& root) const { return Find(kHeader, root); }
    Json& GetHeaderMutable() { return FindOrAdd(kHeader, m_Root); }
    // The value must be a text, such as FormatVersion gives. It is not compared with m_Version, so
    // the caller has to keep the header and the streamer's version in step.
    bool SetHeaderVersion(Json value) { return SetInHeader(kVersion, value); }
    bool SetHeaderGenerator(Json value) { return SetInHeader(kGenerator, value); }
    // The text is stored as it comes, without a look in kUnits. A wrong text shows up when the
    // document is read again.
    bool SetHeaderUnit(Json value) { return SetInHeader(kUnit, value); }
    // Refused with a report from 3.1 on, and in that case no header is created for it either.
    bool SetHeaderUpAxis(Json value) { return SetInHeader(kUpAxis, value); }
    bool SetHeaderContent(Json value) { return SetInHeader(kContent, value); }
    // Takes the header, as GetHeader gives it, and not the root. With no usable unit it returns
    // false and leaves eMillimetre in the output.
    bool GetHeaderUnit(const Json& in, VEK4QVRStructs::Unit& out) const { return Get(kUnit, in, out); }

    // ---- Binaries, buffers and images ----

    const Json& GetBinaries(const Json& root) const { return Find(kBinaries, root); }
    Json& GetBinariesMutable() { return FindOrAdd(kBinaries, m_Root); }
    bool GetBinaryUri(const Json& in, std::string& out) const { return Get(kBinaryUri, in, out); }
    bool SetBinaryUri(Json& to, Json value) const { return Set(kBinaryUri, to, value); }
    // A 64-bit length: 5000000000 bytes fit here but not in 32 bits. The same holds for the
    // offsets and lengths of buffers and images.
    bool GetBinaryByteLength(const Json& in, uint64_t& out) const { return Get(kByteLength, in, out); }
    bool SetBinaryByteLength(Json& to, Json value) const { return Set(kByteLength, to, value); }
    bool SetBinaryExtUri(Json& to, Json value) const { return Set(kBinaryExtUri, to, value); }

    const Json& GetBuffers(const Json& root) const { return Find(kBuffers, root); }
    // The accessor gives the array itself; the entries are the caller's to build and append. Other
    // entries refer to buffers by number, so their order in the array matters to the geometries.
    Json& GetBuffersMutable() { return FindOrAdd(kBuffers, m_Root); }
    bool GetBufferBinary(const Json& in, unsigned& out) const { return Get(kBinary, in, out); }
    bool SetBufferBinary(Json& to, Json value) const { return Set(kBinary, to, value); }
    bool GetBufferByteOffset(const Json& in, uint64_t& out) const { return Get(kByteOffset, in, out); }
    bool SetBufferByteOffset(Json& to, Json value) const { return Set(kByteOffset, to, value); }
    bool GetBufferByteLength(const Json& in, uint64_t& out) const { return Get(kByteLength, in, out); }
    bool SetBufferByteLength(Json& to, Json value) const { return Set(kByteLength, to, value); }
    // False covers a missing format and a text that kIndexFormats lacks alike. Both are reported,
    // and the output keeps its value since the key has no preset.
    bool GetBufferFormat(const Json& in, VEK4QVRStructs::IndexFormat& out) const {
        return Get(kBufferFormat, in, out);
    }
    bool SetBufferFormat(Json& to, Json value) const { return Set(kBufferFormat, to, value); }
    // Works up to 2.5. From 3.0 it is refused with a report, and the attributes come from the
    // vertex layout of the geometry.
    bool GetBufferAttributes(const Json& in, int& out) const { return Get(kBufferAttributes, in, out); }
    bool SetBufferAttributes(Json& to, Json value) const { return Set(kBufferAttributes, to, value); }
    // Meant for 2.3. In later versions the drawing group answers, through
    // GetDrawingGroupGeometricType.
    bool GetBufferGeometricType(const Json& in, VEK4QVRStructs::GeometricType& out) const {
        return Get(kBufferTopology, in, out);
    }
    bool SetBufferGeometricType(Json& to, Json value) const { return Set(kBufferTopology, to, value); }

    const Json& GetImages(const Json& root) const { return Find(kImages, root); }
    Json& GetImagesMutable() { return FindOrAdd(kImages, m_Root); }
    bool GetImageName(const Json& in, std::string& out) const { return Get(kImageName, in, out); }
    bool SetImageName(Json& to, Json value) const { return Set(kImageName, to, value); }
    bool GetImageFormat(const Json& in, VEK4QVRStructs::ImageFormat& out) const {
        return Get(kImageFormat, in, out);
    }
    bool SetImageFormat(Json& to, Json value) const { return Set(kImageFormat, to, value); }
    bool GetImageBinary(const Json& in, unsigned& out) const { return Get(kBinary, in, out); }
    bool SetImageBinary(Json& to, Json value) const { return Set(kBinary, to, value); }
    bool GetImageByteOffset(const Json& in, uint64_t& out) const { return Get(kByteOffset, in, out); }
    bool SetImageByteOffset(Json& to, Json value) const { return Set(kByteOffset, to, value); }
    bool GetImageByteLength(const Json& in, uint64_t& out) const { return Get(kByteLength, in, out); }
    bool SetImageByteLength(Json& to, Json value) const { return Set(kByteLength, to, value); }

    // ---- Vertex layouts, geometries and drawing groups ----

    const Json& GetVertexLayouts(const Json& root) const { return Find(kVertexLayouts, root); }
    // In 2.3 this reports and gives a value outside the document. A writer that carries on fills
    // that value without harm, but its layouts do not appear in the text.
    Json& GetVertexLayoutsMutable() { return FindOrAdd(kVertexLayouts, m_Root); }
    bool GetVertexLayoutAttribute(const Json& in, VEK4QVRStructs::AttributeKind& out) const {
        return Get(kAttribute, in, out);
    }
    bool SetVertexLayoutAttribute(Json& to, Json value) const { return Set(kAttribute, to, value); }
    // Accepts eFloat and eDouble. SetVertexLayoutFormat is wider and stores the text of a
    // quantised format too, which this getter then reports.
    bool GetVertexLayoutFormat(const Json& in, VEK4QVRStructs::AttributeFormat& out) const {
        return Get(kAttributeFormat, in, out);
    }
    bool SetVertexLayoutFormat(Json& to, Json value) const { return Set(kAttributeFormat, to, value); }
    bool GetVertexLayoutDimension(const Json& in, int& out) const { return Get(kDimension, in, out); }
    bool SetVertexLayoutDimension(Json& to, Json value) const { return Set(kDimension, to, value); }

    const Json& GetGeometries(const Json& root) const { return Find(kGeometries, root); }
    Json& GetGeometriesMutable() { return FindOrAdd(kGeometries, m_Root); }
    bool GetGeometryIndexBuffer(const Json& in, unsigned& out) const { return Get(kIndexBuffer, in, out); }
    bool SetGeometryIndexBuffer(Json& to, Json value) const { return Set(kIndexBuffer, to, value); }
    // Refused with a report in 2.3, leaving the output as it was, so the caller should not use the
    // number unless the result is true.
    bool GetGeometryVertexLayout(const Json& in, unsigned& out) const { return Get(kVertexLayout, in, out); }
    bool SetGeometryVertexLayout(Json& to, Json value) const { return Set(kVertexLayout, to, value); }
    // Adds to the vector without clearing it. A vector reused for a second geometry would hold the
    // buffers of both, so it has to be emptied in between.
    bool GetGeometryVertexBuffers(const Json& in, std::vector<int>& out) const {
        return Get(kVertexBuffers, in, out);
    }
    bool SetGeometryVertexBuffers(Json& to, Json value) const { return Set(kVertexBuffers, to, value); }
    // Gives the null value when a geometry has no groups, which is allowed since the key is
    // optional.
    const Json& GetDrawingGroups(const Json& in) const { return Find(kDrawingGroups, in); }
    bool SetGeometryDrawingGroups(Json& to, Json value) const { return Set(kDrawingGroups, to, value); }

    bool GetDrawingGroupStart(const Json& in, uint64_t& out) const { return Get(kStart, in, out); }
    bool SetDrawingGroupStart(Json& to, Json value) const { return Set(kStart, to, value); }
    bool GetDrawingGroupCount(const Json& in, uint64_t& out) const { return Get(kCount, in, out); }
    // Goes through SetInt, unlike the start above, which Set stores with SetMemberInt64. The value
    // has to be made as a plain int, although the getter reads 64 bits.
    bool SetDrawingGroupCount(Json& to, Json value) const { return SetInt(kCount, to, value); }
    // A true result means that a known mode was read. On false the output is either the caller's
    // own value, when the mode is missing, or eTriangles, when its text is unknown.
    bool GetDrawingGroupMode(const Json& in, VEK4QVRStructs::DrawingMode& out) const {
        return Get(kMode, in, out);
    }
    bool SetDrawingGroupMode(Json& to, Json value) const { return Set(kMode, to, value); }
    bool GetDrawingGroupPrimitives(const Json& in, unsigned& out) const { return Get(kPrimitives, in, out); }
    bool SetDrawingGroupPrimitives(Json& to, Json value) const { return Set(kPrimitives, to, value); }
    bool GetDrawingGroupGraphicAttributes(const Json& in, unsigned& out) const {
        return Get(kGraphicAttributes, in, out);
    }
    bool SetDrawingGroupGraphicAttributes(Json& to, Json value) const {
        return Set(kGraphicAttributes, to, value);
    }
    bool GetDrawingGroupMaterial(const Json& in, unsigned& out) const { return Get(kMaterial, in, out); }
    bool SetDrawingGroupMaterial(Json& to, Json value) const { return Set(kMaterial, to, value); }
    // Refused with a report in 2.3, where the index buffer carries this key instead.
    bool GetDrawingGroupGeometricType(const Json& in, VEK4QVRStructs::GeometricType& out) const {
        return Get(kGroupTopology, in, out);
    }
    bool SetDrawingGroupGeometricType(Json& to, Json value) const { return Set(kGroupTopology, to, value); }
    // The text of a code; the null value, with a report, for a code that is never written.
    static Json MakeGeometricType(int code);

    // ---- Nodes ----

    const Json& GetNodes(const Json& root) const { return Find(kNodes, root); }
    Json& GetNodesMutable() { return FindOrAdd(kNodes, m_Root); }
    // On false the output may still have changed: an unknown text turns it into eNode3D, whereas a
    // missing type leaves it alone.
    bool GetNodeType(const Json& in, VEK4QVRStructs::NodeKind& out) const { return Get(kNodeType, in, out); }
    bool SetNodeType(Json& to, Json value) const { return Set(kNodeType, to, value); }
    bool GetNodeName(const Json& in, std::string& out) const;
    bool SetNodeName(Json& to, Json value) const { return Set(kNodeName, to, value); }
    // Reads 16 doubles, while the matrices of lights, cameras and mappings are floats. Without a
    // matrix the result is false and the output untouched, so the caller starts from
    // SetIdentityMatrix-like contents of its own.
    bool GetNodeMatrix(const Json& in, std::span<double, 16> out) const { return Get(kNodeMatrix, in, out); }
    bool SetNodeMatrix(Json& to, Json value) const { return Set(kNodeMatrix, to, value); }
    // Shares kMaterial with the drawing groups. Since the key is optional, false without a report
    // is the normal answer for a node that names no material.
    bool GetNodeMaterial(const Json& in, unsigned& out) const { return Get(kMaterial, in, out); }
    bool SetNodeMaterial(Json& to, Json value) const { return Set(kMaterial, to, value); }
    // Appends like the other list getters. A node without children gives false and no report, so
    // false alone does not mean a faulty document.
    bool GetNodeChildren(const Json& in, std::vector<int>& out) const { return Get(kNodeChildren, in, out); }
    bool SetNodeChildren(Json& to, Json value) const { return Set(kNodeChildren, to, value); }
    bool GetNodeGeometries(const Json& in, std::vector<int>& out) const {
        return Get(kNodeGeometries, in, out);
    }
    bool SetNodeGeometries(Json& to, Json value) const { return Set(kNodeGeometries, to, value); }
    // Refused with a report before 3.1, so a reader of mixed versions should check the version
    // before asking.
    bool GetNodeLightmaps(const Json& in, std::vector<int>& out) const {
        return Get(kNodeLightmaps, in, out);
    }
    bool SetNodeLightmaps(Json& to, Json value) const { return Set(kNodeLightmaps, to, value); }
    bool GetNodeUri(const Json& in, std::string& out) const { return Get(kNodeUri, in, out); }
    bool SetNodeUri(Json& to, Json value) const { return Set(kNodeUri, to, value); }
    bool SetNodePublication(Json& to, Json value) const { return Set(kNodePublication, to, value); }

    // A node may lack its sphere, and the result is then the null value. Test for that before
    // calling GetBoundingSphereCenterRadius, because reading from a null entry is reported.
    const Json& GetNodeBoundingSphere(const Json& in) const { return Find(kBoundingSphere, in); }
    bool SetNodeBoundingSphere(Json& to, Json value) const { return Set(kBoundingSphere, to, value); }
    bool GetBoundingSphereCenterRadius(const Json& sphere, Floats<4> out) const;
    bool SetBoundingSphereCenter(Json& to, Json value) const { return Set(kCenter, to, value); }
    bool SetBoundingSphereRadius(Json& to, Json value) const { return Set(kRadius, to, value); }
    const Json& GetNodeBoundingBox(const Json& in) const { return Find(kBoundingBox, in); }
    bool SetNodeBoundingBox(Json& to, Json value) const { return Set(kBoundingBox, to, value); }
    bool GetBoundingBoxMinMax(const Json& box, Floats<6> out) const;
    bool SetBoundingBoxMin(Json& to, Json value) const { return Set(kMin, to, value); }
    bool SetBoundingBoxMax(Json& to, Json value) const { return Set(kMax, to, value); }

    // ---- Materials, textures and mappings ----

    const Json& GetMaterials(const Json& root) const { return Find(kMaterials, root); }
    Json& GetMaterialsMutable() { return FindOrAdd(kMaterials, m_Root); }
    bool GetMaterialType(const Json& in, VEK4QVRStructs::MaterialKind& out) const {
        return Get(kMaterialType, in, out);
    }
    bool SetMaterialType(Json& to, Json value) const { return Set(kMaterialType, to, value); }
    // The result tells whether the key was read, and the value itself is in the output. With no
    // key the output keeps the caller's setting, which should be the wanted default.
    bool GetMaterialVisible(const Json& in, bool& out) const { return Get(kVisible, in, out); }
    bool SetMaterialVisible(Json& to, Json value) const { return Set(kVisible, to, value); }
    bool GetMaterialTransparent(const Json& in, bool& out) const { return Get(kTransparent, in, out); }
    bool SetMaterialTransparent(Json& to, Json value) const { return Set(kTransparent, to, value); }
    bool GetMaterialOpacity(const Json& in, float& out) const { return Get(kOpacity, in, out); }
    bool SetMaterialOpacity(Json& to, Json value) const { return Set(kOpacity, to, value); }
    bool GetMaterialShininess(const Json& in, float& out) const { return Get(kShininess, in, out); }
    bool SetMaterialShininess(Json& to, Json value) const { return Set(kShininess, to, value); }
    bool GetMaterialSide(const Json& in, int& out) const { return Get(kSide, in, out); }
    bool SetMaterialSide(Json& to, Json value) const { return Set(kSide, to, value); }
    bool GetMaterialLineWidth(const Json& in, float& out) const { return Get(kLineWidth, in, out); }
    bool SetMaterialLineWidth(Json& to, Json value) const { return Set(kLineWidth, to, value); }
    // Falls back on "color".
    bool GetMaterialDiffuse(const Json& in, Floats<3> out) const;
    // Writes "diffuse" alone, as SetMaterialColor writes "color" alone. GetMaterialDiffuse accepts
    // either, but a document that should carry both names needs both calls.
    bool SetMaterialDiffuse(Json& to, Json value) const { return Set(kDiffuse, to, value); }
    bool SetMaterialColor(Json& to, Json value) const { return Set(kColor, to, value); }
    bool GetMaterialAmbient(const Json& in, Floats<3> out) const { return Get(kAmbient, in, out); }
    bool SetMaterialAmbient(Json& to, Json value) const { return Set(kAmbient, to, value); }
    bool GetMaterialSpecular(const Json& in, Floats<3> out) const { return Get(kSpecular, in, out); }
    bool SetMaterialSpecular(Json& to, Json value) const { return Set(kSpecular, to, value); }
    bool GetMaterialDiffuseMap(const Json& in, unsigned& out) const { return Get(kDiffuseMap, in, out); }
    bool SetMaterialDiffuseMap(Json& to, Json value) const { return Set(kDiffuseMap, to, value); }
    bool GetMaterialEnvMap(const Json& in, unsigned& out) const { return Get(kEnvMap, in, out); }
    bool SetMaterialEnvMap(Json& to, Json value) const { return Set(kEnvMap, to, value); }
    bool GetMaterialLightMap(const Json& in, unsigned& out) const { return Get(kLightMap, in, out); }
    bool SetMaterialAlphaTest(Json& to, Json value) const { return Set(kAlphaTest, to, value); }
    bool SetMaterialSize(Json& to, Json value) const { return Set(kPointSize, to, value); }

    const Json& GetTextures(const Json& root) const { return Find(kTextures, root); }
    Json& GetTexturesMutable() { return FindOrAdd(kTextures, m_Root); }
    bool GetTextureImage(const Json& in, unsigned& out) const { return Get(kTextureImage, in, out); }
    bool SetTextureImage(Json& to, Json value) const { return Set(kTextureImage, to, value); }
    // After 2.3 only the image has a format: both succeed and do nothing.
    bool GetTextureFormat(const Json& in, VEK4QVRStructs::ImageFormat& out) const {
        // True does not mean that the output was filled. From 2.4 on the call succeeds with the
        // output untouched, so the caller needs a value in it already or takes the format from the
        // image. Asking Has first also avoids the report that Get would make for a key the version
        // lacks.
        return !Has(kTextureFormat) || Get(kTextureFormat, in, out);
    }
    bool SetTextureFormat(Json& to, Json value) const {
        // Succeeds after 2.3 without storing, so a writer can make this call for all versions and
        // still check the result.
        return !Has(kTextureFormat) || Set(kTextureFormat, to, value);
    }
    // WrapU turns this into "wrapS" up to 2.4 and "uWrap" from 2.5. When the member is missing,
    // the first gives eRepeat and the second leaves the output alone, so callers should set the
    // output beforehand.
    bool GetTextureWrapU(const Json& in, VEK4QVRStructs::TextureWrap& out) const {
        return Get(WrapU(), in, out);
    }
    bool SetTextureWrapU(Json& to, Json value) const { return Set(WrapU(), to, value); }
    bool GetTextureWrapV(const Json& in, VEK4QVRStructs::TextureWrap& out) const {
        return Get(WrapV(), in, out);
    }
    bool SetTextureWrapV(Json& to, Json value) const { return Set(WrapV(), to, value); }
    // Leaves eNearest in the output whenever no known filter was read, because the preset goes in
    // before the look. The magnifying filter behaves in the same way.
    bool GetTextureMinFilter(const Json& in, VEK4QVRStructs::TextureFilter& out) const {
        return Get(kMinFilter, in, out);
    }
    bool SetTextureMinFilter(Json& to, Json value) const { return Set(kMinFilter, to, value); }
    bool GetTextureMagFilter(const Json& in, VEK4QVRStructs::TextureFilter& out) const {
        return Get(kMagFilter, in, out);
    }
    bool SetTextureMagFilter(Json& to, Json value) const { return Set(kMagFilter, to, value); }
    bool GetTextureRepeat(const Json& in, Floats<2> out) const;
    bool SetTextureRepeat(Json& to, Json value) const { return Set(kRepeat, to, value); }
    bool GetTextureBorderColor(const Json& in, Floats<4> out) const { return Get(kBorderColor, in, out); }
    bool SetTextureBorderColor(Json& to, Json value) const { return Set(kBorderColor, to, value); }

    // Asks without a report. A writer should call it before SetTextureMapping, which reports its
    // refusal in 2.3.
    bool IsTextureMappingSupported() const { return Has(kMapping); }
    const Json& GetTextureMapping(const Json& texture) const;
    bool SetTextureMapping(Json& to, Json value) const { return Set(kMapping, to, value); }
    // False with an unchanged output when the slot is missing, false with eSlotUV0 and a report
    // when its text is unknown.
    bool GetMappingSlot(const Json& in, VEK4QVRStructs::MappingSlot& out) const {
        return Get(kSlot, in, out);
    }
    bool SetMappingSlot(Json& to, Json value) const { return Set(kSlot, to, value); }
    bool GetMappingUVTransform(const Json& in, Floats<16> out) const { return Get(kUvTransform, in, out); }
    bool SetMappingUVTransform(Json& to, Json value) const { return Set(kUvTransform, to, value); }
    const Json& GetMappingOperator(const Json& in) const { return Find(kOperator, in); }
    bool SetMappingOperator(Json& to, Json value) const { return Set(kOperator, to, value); }
    bool GetMappingOperatorType(const Json& in, VEK4QVRStructs::MappingOperator& out) const {
        return Get(kOperatorType, in, out);
    }
    bool SetMappingOperatorType(Json& to, Json value) const { return Set(kOperatorType, to, value); }
    bool GetMappingOperatorTransform(const Json& in, Floats<16> out) const {
        return Get(kOperatorTransform, in, out);
    }
    bool SetMappingOperatorTransform(Json& to, Json value) const {
        return Set(kOperatorTransform, to, value);
    }

    // ---- Light instances and lights ----

    // Before 3.1, reports only a document that has some.
    const Json& GetLightInstances(const Json& root) const;
    Json& GetLightInstancesMutable() { return FindOrAdd(kLightInstances, m_Root); }
    bool GetLightInstanceLight(const Json& in, unsigned& out) const { return Get(kLight, in, out); }
    bool SetLightInstanceLight(Json& to, Json value) const { return Set(kLight, to, value); }
    // Before 3.1, reports and still reads a well-formed matrix.
    bool GetLightInstanceMatrix(const Json& in, Floats<16> out) const;
    bool SetLightInstanceMatrix(Json& to, Json value) const { return Set(kInstanceMatrix, to, value); }
    // Instances that do not mention shadows get false in the output, and the result is false as
    // well. The two have separate meanings and only the result tells whether the key was there.
    bool GetLightInstanceCastShadows(const Json& in, bool& out) const { return Get(kCastShadows, in, out); }
    bool SetLightInstanceCastShadows(Json& to, Json value) const { return Set(kCastShadows, to, value); }

    // Unlike GetCameras, this gives the null value before 3.1 even if the document has lights.
    const Json& GetLights(const Json& root) const { return Find(kLights, root); }
    Json& GetLightsMutable() { return FindOrAdd(kLights, m_Root); }
    // Accepts the four codes listed with kLightType. Another code of kLightKinds is reported and
    // leaves the output as it was.
    bool GetLightType(const Json& in, VEK4QVRStructs::LightKind& out) const {
        return Get(kLightType, in, out);
    }
    bool SetLightType(Json& to, Json value) const { return Set(kLightType, to, value); }
    bool SetLightName(Json& to, Json value) const { return Set(kLightName, to, value); }
    bool GetLightEmissionColor(const Json& in, Floats<3> out) const { return Get(kEmissionColor, in, out); }
    bool SetLightEmissionColor(Json& to, Json value) const { return Set(kEmissionColor, to, value); }
    bool GetLightEmissionValue(const Json& in, float& out) const { return Get(kEmissionValue, in, out); }
    bool SetLightEmissionValue(Json& to, Json value) const { return Set(kEmissionValue, to, value); }
    bool GetLightEnergyNormalization(const Json& in, bool& out) const {
        return Get(kEnergyNormalization, in, out);
    }
    bool SetLightEnergyNormalization(Json& to, Json value) const {
        return Set(kEnergyNormalization, to, value);
    }
    // The angles are required, so asking for them on a light that has none makes a report. Read
    // the type first and ask where it applies; GetLightImage and GetLightProjection call for the
    // same order.
    bool GetLightCutoffAngle(const Json& in, float& out) const { return Get(kCutoffAngle, in, out); }
    bool SetLightCutoffAngle(Json& to, Json value) const { return Set(kCutoffAngle, to, value); }
    bool GetLightFalloffAngle(const Json& in, float& out) const { return Get(kFalloffAngle, in, out); }
    bool SetLightFalloffAngle(Json& to, Json value) const { return Set(kFalloffAngle, to, value); }
    bool GetLightImage(const Json& in, unsigned& out) const { return Get(kLightImage, in, out); }
    bool SetLightImage(Json& to, Json value) const { return Set(kLightImage, to, value); }
    bool GetLightProjection(const Json& in, VEK4QVRStructs::LightProjection& out) const {
        return Get(kProjection, in, out);
    }
    bool SetLightProjection(Json& to, Json value) const { return Set(kProjection, to, value); }
    // Puts eLuminousPower in the output first and then accepts eLuminousPower or
    // eLuminousIntensity. On a missing or unsuitable mode the output thus still holds a code that
    // suits the light.
    bool GetPointLightEmissionMode(const Json& in, VEK4QVRStructs::EmissionMode& out) const {
        return Get(kPointMode, in, out);
    }
    bool SetPointLightEmissionMode(Json& to, Json value) const { return Set(kPointMode, to, value); }
    bool GetSpotLightEmissionMode(const Json& in, VEK4QVRStructs::EmissionMode& out) const {
        return Get(kPointMode, in, out);
    }
    bool SetSpotLightEmissionMode(Json& to, Json value) const { return Set(kPointMode, to, value); }
    // Reads the same member as the point and spot getters but accepts eLuminousExitance alone,
    // which is also the preset. The caller must choose the getter by the light's type, since the
    // wrong one reports a valid text.
    bool GetDirectionalLightEmissionMode(const Json& in, VEK4QVRStructs::EmissionMode& out) const {
        return Get(kDirectionalMode, in, out);
    }
    bool SetDirectionalLightEmissionMode(Json& to, Json value) const {
        return Set(kDirectionalMode, to, value);
    }

    // ---- Cameras, render frames and post effects ----

    // Before 3.1, reports and still gives the member. So does GetRenderFrames.
    const Json& GetCameras(const Json& root) const { return FindAnyway(kCameras, root); }
    // Not lenient as GetCameras is: before 3.1 the cameras go into a value outside the document.
    Json& GetCamerasMutable() { return FindOrAdd(kCameras, m_Root); }
    bool GetCameraType(const Json& in, VEK4QVRStructs::CameraKind& out) const {
        return Get(kCameraType, in, out);
    }
    bool SetCameraType(Json& to, Json value) const { return Set(kCameraType, to, value); }
    bool GetCameraMatrix(const Json& in, Floats<16> out) const { return Get(kCameraMatrix, in, out); }
    bool SetCameraMatrix(Json& to, Json value) const { return Set(kCameraMatrix, to, value); }
    // The camera getters with a preset leave a usable value when the member is absent, here {36,
    // 24}. In a version before 3.1 the refusal comes first and the output keeps its old contents.
    bool GetCameraSensorSize(const Json& in, Floats<2> out) const { return Get(kSensorSize, in, out); }
    bool SetCameraSensorSize(Json& to, Json value) const { return Set(kSensorSize, to, value); }
    bool GetCameraFocalLength(const Json& in, float& out) const { return Get(kFocalLength, in, out); }
    bool SetCameraFocalLength(Json& to, Json value) const { return Set(kFocalLength, to, value); }
    bool GetCameraFocusDistance(const Json& in, float& out) const { return Get(kFocusDistance, in, out); }
    bool SetCameraFocusDistance(Json& to, Json value) const { return Set(kFocusDistance, to, value); }
    bool GetCameraAperture(const Json& in, float& out) const { return Get(kAperture, in, out); }
    bool SetCameraAperture(Json& to, Json value) const { return Set(kAperture, to, value); }
    // Quiet before 3.1, as is GetCameraBladeRotation. SetCameraBlades is reported there, since the
    // silence is for reading.
    bool GetCameraBlades(const Json& in, int& out) const { return Get(kBlades, in, out); }
    bool SetCameraBlades(Json& to, Json value) const { return Set(kBlades, to, value); }
    bool GetCameraBladeRotation(const Json& in, float& out) const { return Get(kBladeRotation, in, out); }
    bool SetCameraBladeRotation(Json& to, Json value) const { return Set(kBladeRotation, to, value); }
    bool GetCameraAutoNearFar(const Json& in, bool& out) const { return Get(kAutoNearFar, in, out); }
    bool SetCameraAutoNearFar(Json& to, Json value) const { return Set(kAutoNearFar, to, value); }
    // Has no preset, so initialise the pair before the call. GetCameraAutoNearFar, by contrast,
    // leaves true when its key is missing.
    bool GetCameraNearFar(const Json& in, Floats<2> out) const { return Get(kNearFar, in, out); }
    bool SetCameraNearFar(Json& to, Json value) const { return Set(kNearFar, to, value); }
    bool GetCameraSensorShift(const Json& in, Floats<2> out) const { return Get(kSensorShift, in, out); }
    bool GetCameraSensitivity(const Json& in, float& out) const { return Get(kSensitivity, in, out); }
    bool GetCameraShutterSpeed(const Json& in, float& out) const { return Get(kShutterSpeed, in, out); }
    // This and the Y scale are required and reported when missing, whereas GetCameraScale reads
    // one optional pair and fails quietly without it.
    bool GetCameraXScale(const Json& in, float& out) const { return Get(kXScale, in, out); }
    bool GetCameraYScale(const Json& in, float& out) const { return Get(kYScale, in, out); }
    bool GetCameraScale(const Json& in, Floats<2> out) const { return Get(kScale, in, out); }
    bool SetCameraScale(Json& to, Json value) const { return Set(kScale, to, value); }

    const Json& GetRenderFrames(const Json& root) const { return FindAnyway(kRenderFrames, root); }
    Json& GetRenderFramesMutable() { return FindOrAdd(kRenderFrames, m_Root); }
    bool GetRenderFrameCamera(const Json& in, unsigned& out) const { return Get(kFrameCamera, in, out); }
    bool SetRenderFrameCamera(Json& to, Json value) const { return Set(kFrameCamera, to, value); }
    bool GetRenderFrameResolution(const Json& in, std::span<int, 2> out) const {
        return Get(kResolution, in, out);
    }
    // Every version takes it.
    bool SetRenderFrameResolution(Json& to, Json value) const { return Store(kResolution, to, value); }
    bool GetRenderFrameName(const Json& in, std::string& out) const { return Get(kFrameName, in, out); }
    // Leaves "All" in the string when the frame names no layer, replacing whatever was there, even
    // though the result is false.
    bool GetRenderFrameLayer(const Json& in, std::string& out) const { return Get(kLayer, in, out); }
    // Appends to the list and does not clear it; a frame without effects adds nothing and returns
    // false.
    bool GetRenderFrameActiveEffects(const Json& in, std::vector<int>& out) const {
        return Get(kActiveEffects, in, out);
    }

    // Fails quietly before 3.2. From 3.2 the key is required, so a camera without it is reported.
    bool GetCameraGammaCorrection(const Json& in, float& out) const { return Get(kGammaCorrection, in, out); }
    bool SetCameraGammaCorrection(Json& to, Json value) const { return Set(kGammaCorrection, to, value); }
    bool GetCameraExposure(const Json& in, float& out) const { return Get(kExposure, in, out); }
    // The one post effect setter that is refused without a report, so a writer may call it for a
    // 3.1 document.
    bool SetCameraExposure(Json& to, Json value) const { return Set(kExposure, to, value); }
    bool GetCameraColorGrading(const Json& in, int& out) const { return Get(kColorGrading, in, out); }
    bool SetCameraColorGrading(Json& to, Json value) const { return Set(kColorGrading, to, value); }

    // Gives a copy, so changing the output does not change the camera. Use GetToneMapperMutable to
    // write into the camera's own object.
    bool GetToneMapper(const Json& camera, Json& out) const { return Copy(kToneMapper, camera, out); }
    // Works on the caller's camera and not on m_Root, but is not const because a refusal has to
    // keep the value it hands out in m_Discarded. Before 3.2 the values written to it do not reach
    // the camera. GetBloomMutable and GetVignettingMutable do the same.
    Json& GetToneMapperMutable(Json& camera) { return FindOrAdd(kToneMapper, camera); }
    bool GetToneMapperType(const Json& in, std::string& out) const { return Get(kToneMapperType, in, out); }
    bool SetToneMapperType(Json& to, Json value) const { return Set(kToneMapperType, to, value); }
    bool GetToneMapperCrushBlack(const Json& in, float& out) const { return Get(kCrushBlack, in, out); }
    bool SetToneMapperCrushBlack(Json& to, Json value) const { return Set(kCrushBlack, to, value); }
    bool GetToneMapperBurnHighlight(const Json& in, float& out) const { return Get(kBurnHighlight, in, out); }
    bool SetToneMapperBurnHighlight(Json& to, Json value) const { return Set(kBurnHighlight, to, value); }
    bool GetToneMapperSaturation(const Json& in, float& out) const { return Get(kSaturation, in, out); }
    bool SetToneMapperSaturation(Json& to, Json value) const { return Set(kSaturation, to, value); }
    bool GetToneMapperColorCorrection(const Json& in, Floats<3> out) const {
        return Get(kColorCorrection, in, out);
    }
    bool SetToneMapperColorCorrection(Json& to, Json value) const { return Set(kColorCorrection, to, value); }

    bool GetBloom(const Json& camera, Json& out) const { return Copy(kBloom, camera, out); }
    Json& GetBloomMutable(Json& camera) { return FindOrAdd(kBloom, camera); }
    // Expects the bloom object and not the camera. Bloom is optional on a camera, but once there,
    // its intensity and threshold are required.
    bool GetBloomIntensity(const Json& in, float& out) const { return Get(kBloomIntensity, in, out); }
    bool SetBloomIntensity(Json& to, Json value) const { return Set(kBloomIntensity, to, value); }
    bool GetBloomLightThreshold(const Json& in, float& out) const { return Get(kLightThreshold, in, out); }
    bool SetBloomLightThreshold(Json& to, Json value) const { return Set(kLightThreshold, to, value); }

    bool GetVignetting(const Json& camera, Json& out) const { return Copy(kVignetting, camera, out); }
    Json& GetVignettingMutable(Json& camera) { return FindOrAdd(kVignetting, camera); }
    bool GetVignettingPower(const Json& in, float& out) const { return Get(kPower, in, out); }
    bool SetVignettingPower(Json& to, Json value) const { return Set(kPower, to, value); }

    // ---- Ambiance ----

    const Json& GetAmbiance(const Json& root) const { return Find(kAmbiance, root); }
    Json& GetAmbianceMutable() { return FindOrAdd(kAmbiance, m_Root); }
    bool GetAmbianceName(const Json& in, std::string& out) const { return Get(kAmbianceName, in, out); }
    bool SetAmbianceName(Json& to, Json value) const { return Set(kAmbianceName, to, value); }
    // Leaves the identity in the output when the ambiance has no transform, so the matrix can be
    // used from 3.1 on without looking at the result.
    bool GetAmbianceTransform(const Json& in, Floats<16> out) const {
        return Get(kAmbianceTransform, in, out);
    }
    bool SetAmbianceTransform(Json& to, Json value) const { return Set(kAmbianceTransform, to, value); }
    const Json& GetAmbianceEnvironmentLight(const Json& in) const { return Find(kEnvironmentLight, in); }
    bool SetAmbianceEnvironmentLight(Json& to, Json value) const { return Set(kEnvironmentLight, to, value); }
    const Json& GetAmbianceDirectionalLights(const Json& in) const { return Find(kDirectionalLights, in); }
    bool SetAmbianceDirectionalLights(Json& to, Json value) const {
        return Set(kDirectionalLights, to, value);
    }

    const Json& GetAmbianceBackground(const Json& in) const { return Find(kBackground, in); }
    bool SetAmbianceBackground(Json& to, Json value) const { return Set(kBackground, to, value); }
    bool GetBackgroundType(const Json& in, VEK4QVRStructs::BackgroundKind& out) const {
        return Get(kBackgroundType, in, out);
    }
    bool SetBackgroundType(Json& to, Json value) const { return Set(kBackgroundType, to, value); }
    // Fills as many colours as the background's type has: one, two or four.
    bool GetBackgroundColors(const Json& background, std::span<VEKVisColorf, 4> out) const;
    // The number of colours is not checked against the background's type here, so the writer must
    // supply as many as GetBackgroundColors expects for that type.
    bool SetBackgroundColors(Json& to, Json value) const { return Set(kColors, to, value); }
    bool GetBackgroundHorizonHeight(const Json& in, float& out) const { return Get(kHorizonHeight, in, out); }
    bool SetBackgroundHorizonHeight(Json& to, Json value) const { return Set(kHorizonHeight, to, value); }
    // Optional and without a preset: on false the number in the output is not one from the
    // document and must not be used as an index.
    bool GetBackgroundImage(const Json& in, unsigned& out) const { return Get(kBackgroundImage, in, out); }
    bool SetBackgroundImage(Json& to, Json value) const { return Set(kBackgroundImage, to, value); }
    bool GetBackgroundSizeScaling(const Json& in, VEK4QVRStructs::SizeScaling& out) const {
        return Get(kSizeScaling, in, out);
    }
    bool SetBackgroundSizeScaling(Json& to, Json value) const { return Set(kSizeScaling, to, value); }
    bool GetBackgroundIntensity(const Json& in, float& out) const { return Get(kIntensity, in, out); }
    bool SetBackgroundIntensity(Json& to, Json value) const { return Set(kIntensity, to, value); }

    const Json& GetAmbianceBackgroundGeometry(const Json& in) const { return Find(kBackgroundGeometry, in); }
    bool SetAmbianceBackgroundGeometry(Json& to, Json value) const {
        return Set(kBackgroundGeometry, to, value);
    }
    bool GetBackgroundGeometryType(const Json& in, VEK4QVRStructs::BackgroundGeometryKind& out) const {
        return Get(kGeometryType, in, out);
    }
    bool SetBackgroundGeometryType(Json& to, Json value) const { return Set(kGeometryType, to, value); }
    bool GetBackgroundGeometrySize(const Json& in, float& out) const { return Get(kGeometrySize, in, out); }
    bool SetBackgroundGeometrySize(Json& to, Json value) const { return Set(kGeometrySize, to, value); }
    // Falls back on {0, 0, 0}, which Get copies into the span before it looks.
    bool GetBackgroundGeometryShootPosition(const Json& in, Floats<3> out) const {
        return Get(kShootPosition, in, out);
    }
    bool SetBackgroundGeometryShootPosition(Json& to, Json value) const {
        return Set(kShootPosition, to, value);
    }

    const Json& GetAmbianceGround(const Json& in) const { return Find(kGround, in); }
    bool SetAmbianceGround(Json& to, Json value) const { return Set(kGround, to, value); }
    bool GetGroundType(const Json& in, VEK4QVRStructs::GroundKind& out) const {
        return Get(kGroundType, in, out);
    }
    bool SetGroundType(Json& to, Json value) const { return Set(kGroundType, to, value); }
    bool GetGroundHeight(const Json& in, float& out) const { return Get(kGroundHeight, in, out); }
    bool SetGroundHeight(Json& to, Json value) const { return Set(kGroundHeight, to, value); }
    // The height, reflectivity and glossiness of a ground fall back on 0, but the shadow intensity
    // on 1, so an empty ground object still reads as one with full shadow intensity.
    bool GetGroundReflectivity(const Json& in, float& out) const { return Get(kReflectivity, in, out); }
    bool SetGroundReflectivity(Json& to, Json value) const { return Set(kReflectivity, to, value); }
    bool GetGroundGlossiness(const Json& in, float& out) const { return Get(kGlossiness, in, out); }
    bool SetGroundGlossiness(Json& to, Json value) const { return Set(kGlossiness, to, value); }
    bool GetGroundShadowIntensity(const Json& in, float& out) const { return Get(kShadowIntensity, in, out); }
    bool SetGroundShadowIntensity(Json& to, Json value) const { return Set(kShadowIntensity, to, value); }
    bool GetGroundMaterial(const Json& in, unsigned& out) const { return Get(kGroundMaterial, in, out); }
    bool SetGroundMaterial(Json& to, Json value) const { return Set(kGroundMaterial, to, value); }

    // ---- Reserved: no version has these ----

    bool SetGeometryReserved1(Json&, const Json&) const { return ReportFailure(); }
    bool SetGeometryReserved2(Json&, const Json&) const { return ReportFailure(); }
    bool SetGeometryReserved3(Json&, const Json&) const { return ReportFailure(); }
    bool SetGroundReserved(Json&, const Json&) const { return ReportFailure(); }
    bool SetPostEffectReserved1(Json&, const Json&) const { return ReportFailure(); }
    bool SetPostEffectReserved2(Json&, const Json&) const { return ReportFailure(); }
    bool SetPostEffectReserved3(Json&, const Json&) const { return ReportFailure(); }
    bool GetCameraReserved(const Json&, Json&) const { return ReportFailure(); }

    // ---- Typed access to any member, whatever the version ----

    static bool GetMemberBool(const Json& in, std::string_view key, bool& out, bool required);
    // These functions know nothing of m_Version, presets or KeyTable, which is why they can be
    // static. With `required` false a missing member gives a plain false; with true it is reported
    // first.
    static bool GetMemberInt(const Json& in, std::string_view key, int& out, bool required);
    static bool GetMemberUInt(const Json& in, std::string_view key, unsigned& out, bool required);
    static bool GetMemberUInt64(const Json& in, std::string_view key, uint64_t& out, bool required);
    static bool GetMemberFloat(const Json& in, std::string_view key, float& out, bool required);
    static bool GetMemberString(const Json& in, std::string_view key, std::string& out, bool required);
    // Appends to the vector, which is where the list getters get that behaviour.
    static bool GetMemberIntVector(const Json& in, std::string_view key, std::vector<int>& out,
                                   bool required);
    // An array of another length than `out` is reported, and read as far as both go.
    static bool GetMemberIntArray(const Json& in, std::string_view key, std::span<int> out, bool required);
    // The span has no fixed extent here: fixed spans convert to it, and its length is what the
    // array is compared with. A getter for a Float3 therefore expects three numbers.
    static bool GetMemberFloatArray(const Json& in, std::string_view key, std::span<float> out,
                                    bool required);
    static bool GetMemberDoubleArray(const Json& in, std::string_view key, std::span<double> out,
                                     bool required);

    static bool SetMemberBool(Json& to, std::string_view key, Json value);
    static bool SetMemberInt(Json& to, std::string_view key, Json value);
    static bool SetMemberUInt(Json& to, std::string_view key, Json value);
    // Stores the keys declared as uint64_t, such as offsets and byte lengths.
    static bool SetMemberInt64(Json& to, std::string_view key, Json value);
    static bool SetMemberFloat(Json& to, std::string_view key, Json value);
    static bool SetMemberString(Json& to, std::string_view key, Json value);
    // The entry `to` may still be null, so an entry can be built from an empty value by calling
    // setters on it one after another. The value is taken by value and can be moved in, which
    // spares a copy of a large object.
    static bool SetMemberObject(Json& to, std::string_view key, Json value);
    static bool SetMemberArray(Json& to, std::string_view key, Json value);
    // An array of another length than `size` is reported, and still stored.
    static bool SetMemberFloatArray(Json& to, std::string_view key, Json value, size_t size);

    static void SetIdentityMatrix(Floats<16> out);

protected:
    // Takes a VersionId and not a Version, so an object cannot be made for a version that the
    // table does not know.
    explicit Vis4QVRStreamer(Vis4QVRKeys::VersionId version) : m_Version(version) {}

private:
    using KeyBase = Vis4QVRKeys::KeyBase;
    template <class T>
    using Key = Vis4QVRKeys::Key<T>;
    template <class Enum>
    using EnumKey = Vis4QVRKeys::EnumKey<Enum>;

    // Both ends count: for "upAxis", with the range 2.3 to 3.0, a 3.0 streamer gets true and a 3.1
    // streamer false.
    bool Has(const KeyBase& key) const { return key.m_Versions.Contains(m_Version); }
    // As Has, with the report that the key asks for when it is refused.
    bool MayGet(const KeyBase& key) const;
    // Separate from MayGet because a key may be silent on reading and still be reported on
    // writing, as eSilentOnReading asks.
    bool MaySet(const KeyBase& key) const;

    // Relies on the ranges of kWrapS and kUWrap covering all versions between them. With a gap,
    // kUWrap would be returned for a version that lacks it, and Get or Set would then refuse it.
    const EnumKey<VEK4QVRStructs::TextureWrap>& WrapU() const { return Has(kWrapS) ? kWrapS : kUWrap; }
    const EnumKey<VEK4QVRStructs::TextureWrap>& WrapV() const { return Has(kWrapT) ? kWrapT : kVWrap; }

    // The member, or null. A null entry is reported, and so is a required member that is missing.
    static const Json* FindMember(const Json& in, std::string_view key, bool required);
    // Gives a reference in every case: the member, or the null value if it is missing or the
    // version lacks the key. Takes a KeyBase because the type of the member does not matter here.
    const Json& Find(const KeyBase& key, const Json& in) const;
    // Reports a version that lacks the key, as Find does, but then gives the member if there is
    // one.
    const Json& FindAnyway(const KeyBase& key, const Json& in) const;
    // On a refusal the reference is to a value in m_Discarded, so the caller has something to
    // write to. A forward_list keeps its elements in place when others are added; a vector could
    // move them and leave earlier references dangling.
    Json& FindOrAdd(const KeyBase& key, Json& to);
    bool Copy(const KeyBase& key, const Json& in, Json& out) const;

    // `Out` is deduced so that plain references, strings, vectors and spans all fit through one
    // template; the matching GetMember overload then fixes the real type.
    template <class T, class Out>
    bool Get(const Key<T>& key, const Json& in, Out&& out) const;
    // Partial ordering is not needed to tell the two templates apart, since Key and EnumKey are
    // unrelated types that share a base.
    template <class Enum>
    bool Get(const EnumKey<Enum>& key, const Json& in, Enum& out) const;

    // These move from `value`. Set checks the version, then the key's type; Store checks only the type.
    template <class AnyKey>
    bool Set(const AnyKey& key, Json& to, Json& value) const {
        // The version comes first, so a refused value is neither checked for its type nor moved
        // from.
        return MaySet(key) && Store(key, to, value);
    }
    template <class AnyKey>
    bool SetInHeader(const AnyKey& key, Json& value) {
        // The order matters: GetHeaderMutable creates the header, and it must not run for a key
        // that is refused, or the document would gain an empty header.
        return MaySet(key) && Store(key, GetHeaderMutable(), value);
    }
    // For the few keys that are written as a plain int and read as another type.
    bool SetInt(const KeyBase& key, Json& to, Json& value) const;
    template <class T>
    static bool Store(const Key<T>& key, Json& to, Json& value);
    template <class Enum>
    static bool Store(const EnumKey<Enum>& key, Json& to, Json& value) {
        // Does not call the key's parser. Any text is stored, so the caller answers for its being
        // one that the enumeration's table knows.
        return SetMemberString(to, key.m_Name, std::move(value));
    }

    // Fixed for the life of the object, so the document it holds is written by the rules of one
    // version from start to end.
    const Vis4QVRKeys::VersionId m_Version;
    // Starts out null and becomes an object with the first member stored. The getters do not look
    // at it; they take the root of the document to be read as an argument.
    Json m_Root;
    // What refused mutable accessors handed out. Callers may still be writing to any of them.
    std::forward_list<Json> m_Discarded;
};

// Refuses, then presets, then reads. The result is true when the member itself was read, so a
// preset left in the output still goes with false.
template <class T, class Out>
bool Vis4QVRStreamer::Get(const Key<T>& key, const Json& in, Out&& out) const {
    using namespace Vis4QVRKeys;
    // Comes before the preset, so a refusal leaves the output untouched: a 3.0 streamer asked for
    // "shadowIntensity" returns false and does not write the 1.0.
    if (!MayGet(key)) return false;
    if constexpr (FixedArray<T>) {
        // Copies as many elements as the preset has and does not look at the length of the output.
        // The fixed extents in the public getters must match the key's type.
        if (key.m_Preset) std::copy(key.m_Preset->begin(), key.m_Preset->end(), out.begin());
    } else if constexpr (!Is<T, Array>) {
        // Array is left out because it is an empty tag that cannot be assigned to a vector of
        // ints. For a Text key the assignment copies the characters into the caller's string.
        if (key.m_Preset) out = *key.m_Preset;
    }

    const std::string_view name = key.m_Name;
    const bool required = key.IsRequired();
    // The tests must be resolved at compile time, since each function takes its own type of output
    // and the calls for the other types would not compile. A new type of key needs a line here and
    // one in Store. Objects have none: they are fetched through Find or Copy.
    if constexpr (Is<T, bool>) return GetMemberBool(in, name, out, required);
    if constexpr (Is<T, int>) return GetMemberInt(in, name, out, required);
    if constexpr (Is<T, unsigned>) return GetMemberUInt(in, name, out, required);
    if constexpr (Is<T, uint64_t>) return GetMemberUInt64(in, name, out, required);
    if constexpr (Is<T, float>) return GetMemberFloat(in, name, out, required);
    if constexpr (Is<T, Text>) return GetMemberString(in, name, out, required);
    if constexpr (Is<T, Array>) return GetMemberIntVector(in, name, out, required);
    // The element type picks the reader for fixed arrays: ints for the resolution, floats for
    // colours and most matrices, doubles for the matrix of a node.
    if constexpr (FixedArrayOf<T, int>) return GetMemberIntArray(in, name, out, required);
    if constexpr (FixedArrayOf<T, float>) return GetMemberFloatArray(in, name, out, required);
    if constexpr (FixedArrayOf<T, double>) return GetMemberDoubleArray(in, name, out, required);
}

// Like the other Get, but the member is a text that the key's own parser turns into a code, and
// the preset may wait until the member is found.
template <class Enum>
bool Vis4QVRStreamer::Get(const EnumKey<Enum>& key, const Json& in, Enum& out) const {
    if (!MayGet(key)) return false;
    // Reports a missing required member itself, so the return further down adds no second report.
    const Json* value = FindMember(in, key.m_Name, key.IsRequired());
    // With eBeforeLooking the preset always goes in: a texture without "minFilter" gives eNearest.
    // With eOnceFound it goes in when the member exists, to stand for a text that proves unknown:
    // a drawing group without "mode" keeps the caller's value, and one with an unknown mode gets
    // eTriangles.
    if (key.m_Preset && (value || key.m_PresetTime == Vis4QVRKeys::eBeforeLooking)) out = *key.m_Preset;
    if (!value) return false;

    const std::optional<Enum> code = key.m_Parse(value->AsStringView());
    // Also reached by a text that the table knows but OneOf leaves out. The output then holds the
    // preset if the key has one, and otherwise what the caller put there.
    if (!code) return ReportFailure();
    out = *code;
    return true;
}

// Mirrors the chain in Get without a look at the version, which is Set's task.
// SetRenderFrameResolution calls it directly and so works in all versions.
template <class T>
bool Vis4QVRStreamer::Store(const Key<T>& key, Json& to, Json& value) {
    using namespace Vis4QVRKeys;
    const std::string_view name = key.m_Name;
    if constexpr (Is<T, bool>) return SetMemberBool(to, name, std::move(value));
    if constexpr (Is<T, int>) return SetMemberInt(to, name, std::move(value));
    if constexpr (Is<T, unsigned>) return SetMemberUInt(to, name, std::move(value));
    // The 64-bit counterpart of the unsigned case; SetInt goes round this line for kCount.
    if constexpr (Is<T, uint64_t>) return SetMemberInt64(to, name, std::move(value));
    if constexpr (Is<T, float>) return SetMemberFloat(to, name, std::move(value));
    if constexpr (Is<T, Text>) return SetMemberString(to, name, std::move(value));
    // Get has no such line, as an object is stored whole but read through its members.
    if constexpr (Is<T, Object>) return SetMemberObject(to, name, std::move(value));
    if constexpr (Is<T, Array>) return SetMemberArray(to, name, std::move(value));
    // Serves fixed arrays of any element type, so the double matrix of a node and the two ints of
    // a resolution go this way as well. The size comes from the type, which is 2 for
    // std::array<int, 2>, and a value of another length is reported but still stored.
    if constexpr (FixedArray<T>) return SetMemberFloatArray(to, name, std::move(value), std::tuple_size_v<T>);
}
