/*
 * Converts one material between the host's JSON document and a 4QVR material entry, in either
 * direction. Stream and UnStream store pointers to the source and the destination and then run
 * StreamMaterial or UnStreamMaterial; the value and texture helpers work on those members, so one
 * of the two must come first. On export each texture parameter gets a texture copy of its own,
 * which carries its mapping and image. On import each parameter appends a host texture and an
 * m_TextureInfos record, while mappings are shared through m_SlotMappings, one for each host slot.
 */
#include "conversion/MaterialConverter.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "conversion/MaterialEntryKeys.h"
#include "format/VEK4QVREnums.h"
#include "host/material/VisMaterialEnum.h"
#include "host/material/VisMaterialStrings.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "host/system/VEKCheck.h"

namespace {

using namespace MaterialEntryKeys;
using namespace VisMaterialStrings;
using CoordinateSet = VEKVisTextureCoordinateSet;
using VEK4QVRStructs::kMappingSlots;
using VEK4QVRStructs::MappingSlot;

constexpr std::size_t kUvTransformSize = std::tuple_size_v<VEKUvTransform::Elements>;
constexpr std::size_t kMatrixSize = std::tuple_size_v<VEKTextureMatrix>;

// One member under its two names. A pointer to m_Host or m_Format picks the side, so one loop can
// copy in either direction.
struct KeyPair {
    const char* m_Host;
    const char* m_Format;
};

constexpr KeyPair kValueKeys[] = {{g_value, kValue}, {g_MADCoefficients, kMADCoefficients}};
// Used on import only. Export copies a host texture whole, so its sampler members keep their host
// names.
constexpr KeyPair kSamplerKeys[] = {{g_borderColor, kBorderColor},
                                    {g_magFilter, kMagFilter},
                                    {g_minFilter, kMinFilter},
                                    {g_uWrap, kUWrap},
                                    {g_vWrap, kVWrap}};

// Before 3.0 the format has other names for the wraps. Converted textures carry the later ones in every
// version, and other textures do not, so such a document may hold either.
constexpr float kFirstVersionWithUWrap = 3.0f;
// Export adds these names beside the later ones; import falls back on them when the later name
// gives nothing.
constexpr KeyPair kEarlyWrapKeys[] = {{g_uWrap, "wrapS"}, {g_vWrap, "wrapT"}};

// Holds the address of the set name and not a copy, so that building the table does not depend on
// the name objects having been initialised first.
struct SlotSet {
    MappingSlot m_Slot;
    const VEKUnicodeString* m_pSetName;
};

// The sets that a slot is exported for. The first slot is imported as the default set, and the second as
// the set that the reader names the meshes' second one.
const SlotSet kSlotSets[] = {{MappingSlot::eSlotUV0, &CoordinateSet::s_DefaultTCSet},
                             {MappingSlot::eSlotUV1, &CoordinateSet::s_ExternalTCSet0},
                             {MappingSlot::eSlotUV1, &CoordinateSet::s_ExternalTCSet1},
                             {MappingSlot::eSlotUV1, &CoordinateSet::s_ExternalTCSet2},
                             {MappingSlot::eSlotUV1, &CoordinateSet::s_LegacyUVSet}};

// A mapping read only to be compared with another reports none of its faults.
enum class Faults { eReported, eSilent };

// Gives the outcome of the condition, reported or not. The file and line defaults are evaluated at
// the call, so a report names the caller's place and not this one.
bool Holds(bool condition, const char* expression, Faults faults, const char* message = nullptr,
           const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    return faults == Faults::eSilent ? condition : CheckTrue(condition, expression, message, file, line);
}

// Lets a caller report and return false in one statement. It passes its own caller's file and line
// on, since Holds would otherwise take this line for the place of the fault.
bool Fails(Faults faults, const char* message, const char* file = __builtin_FILE(),
           int line = __builtin_LINE()) {
    return Holds(false, "0", faults, message, file, line);
}

// The second slot feeds the host's light-map slot, and every other texture reads the default one.
VisUVSlot ToHostSlot(const VisJSONValue& mapping) {
    // An unknown slot name yields the default slot here; UnStreamSlot is what rejects it later.
    const bool isSecond = FromText(kMappingSlots, mapping[kSlot].AsStringView()) == MappingSlot::eSlotUV1;
    return isSecond ? VisUVSlot::eLightMap : VisUVSlot::eDefault;
}

// `from` and `to` choose the side of kValueKeys.
void CopyValue(const VisJSONValue& source, const char* KeyPair::*from, VisJSONValue& owner, const char* key,
               const char* KeyPair::*to) {
    // An empty source returns before the owner is touched, so it leaves no key behind.
    if (source.IsEmpty()) return;
    // A plain value, such as the number 0.5, is taken over as it is. An object is translated
    // member by member, and members that are not in kValueKeys are dropped.
    if (!source.IsObject()) {
        owner[key] = source;
        return;
    }
    for (const KeyPair& keys : kValueKeys) {
        if (const VisJSONValue& member = source[keys.*from]; !member.IsNULL()) owner[key][keys.*to] = member;
    }
}

// Any number of parameters may share a texture, so what each copies of it must be small, whatever the
// document holds. No valid member is more than a short name or the numbers of a matrix.
VisJSONValue CopyTextureMember(const VisJSONValue& member) {
    constexpr std::size_t kMaxNameLength = 32;
    if (member.IsString()) return member.AsStringView().substr(0, kMaxNameLength);
    // An object becomes null, whatever it holds; numbers, booleans and null pass unchanged.
    if (!member.IsArray()) return member.IsObject() ? VisJSONValue() : member;

    // The array is cut to its own length or to 16 numbers, whichever is less: a border colour of 4
    // stays 4 numbers, and an array of 1000 comes back as 16.
    const auto numbers = member.AsFloats<kMatrixSize>();
    return VisJSONValue::ArrayOf(
        std::span(numbers).first(std::min<std::uint64_t>(member.Size(), kMatrixSize)));
}

void StreamSlot(const VisJSONValue& setName, VisJSONValue& texture) {
    CheckTrue(setName.IsString(), "currSrcMapping[g_slot].IsString()");
    for (const SlotSet& row : kSlotSets) {
        if (row.m_pSetName->Utf8() == setName.AsStringView()) {
            // Four sets share the second slot, so the set's own name is not kept: UnStreamSlot
            // gives each of them the reader's second set name.
            texture[kMapping][kSlot] = ToText(kMappingSlots, row.m_Slot);
            return;
        }
    }
    ReportFailure("The format has no slot for this texture coordinate set");
}

bool UnStreamSlot(const VisJSONValue& slotName, const std::string& secondSetName, VisJSONValue& mapping,
                  Faults faults) {
    const std::optional<MappingSlot> slot = FromText(kMappingSlots, slotName.AsStringView());
    // An unknown name gives an empty optional, which equals neither slot, so it ends in the
    // failure branch with the mapping unchanged.
    if (slot == MappingSlot::eSlotUV0) {
        mapping[g_slot] = CoordinateSet::s_DefaultTCSet.Utf8();
    } else if (slot == MappingSlot::eSlotUV1) {
        mapping[g_slot] = secondSetName;
    } else {
        return Fails(faults, "Unknown mapping slot");
    }
    return true;
}

// The type is required and the transform optional. A transform of the wrong size fails after the
// type has been stored, so after false the mapping may be partly filled and must not be relied on.
bool UnStreamOperator(const VisJSONValue& source, VisJSONValue& mapping, Faults faults) {
    if (!source) return Fails(faults, "A mapping needs a slot or an operator");
    if (!Holds(!source[kType].IsNULL(), "!!srcoperator[_4QVR_textures_mapping_operator_type]", faults))
        return false;
    mapping[g_operator][g_type] = CopyTextureMember(source[kType]);

    const VisJSONValue& transform = source[kTransform];
    if (!transform) return true;
    if (!Holds(transform.Size() == kMatrixSize, "srcoptra.Size() == 16", faults)) return false;
    mapping[g_operator][g_transform] = CopyTextureMember(transform);
    return true;
}

VisJSONValue ToHostTransform(const VisJSONValue& matrix) {
    // Anything but an array of 16 gives null, so no transform is built from part of a matrix.
    if (!matrix.IsArray() || matrix.Size() != kMatrixSize) return {};
    return VisJSONValue::ArrayOf(ToUvTransform(matrix.AsFloats<kMatrixSize>()).ToArray());
}

// `keepsUvTransform` is false where a texture's "uvTransform" is that of its parameter, and not of its
// mapping; it is still checked.
bool UnStreamMapping(const VisJSONValue& source, bool keepsUvTransform, const std::string& secondSetName,
                     Faults faults, VisJSONValue& mapping) {
    // A texture without a mapping is valid and reads the default set.
    if (!source) {
        mapping[g_slot] = CoordinateSet::s_DefaultTCSet.Utf8();
        return true;
    }
    // Checked before the slot or operator, so a malformed transform rejects the whole mapping,
    // even one whose slot is good.
    if (const VisJSONValue& transform = source[kUvTransform]; !transform.IsNULL()) {
        if (!Holds(transform.IsArray(), "srcUV.IsArray()", faults) ||
            !Holds(transform.Size() == kMatrixSize, "srcUV.Size() == 16", faults)) {
            return false;
        }
        if (keepsUvTransform) mapping[g_uvTransform] = ToHostTransform(transform);
    }
    // A slot takes precedence over an operator. With neither, UnStreamOperator receives an absent
    // source and fails, which covers that case too.
    return !source[kSlot] ? UnStreamOperator(source[kOperator], mapping, faults)
                          : UnStreamSlot(source[kSlot], secondSetName, mapping, faults);
}

}  // namespace

// Converts the first material of the host document only. The arguments are kept as plain pointers,
// so they must stay alive while StreamMaterial runs. A null context is accepted: textures are then
// written without images and without the early wrap names.
void MaterialConverter::Stream(const VisJSONValue& document, const std::vector<IVisTexturePtr>& textures,
                               const VisJSONValue& mappingInfo, VisJSONValue& entry,
                               MaterialExportContext* context) {
    m_pSrcMatJson = &document[g_materials][0];
    m_pSrcTexJson = &document[g_textures];
    m_pDestMatJson = &entry;
    m_pMappings = &mappingInfo;
    m_pTextures = &textures;
    m_pCtx = context;
    StreamMaterial();
}

void MaterialConverter::UnStream(const VisJSONValue& root, const VisJSONValue& entry,
                                 VisJSONValue& document) {
    m_pSrcMatJson = &entry;
    m_pSrcTexJson = &GetTextures(root);
    m_pDestMatJson = &document[g_materials][0];
    m_pDestRootJson = &document;
    // Starts from an empty array, because UnStreamTextureParam takes each host index from its
    // size; the first texture thus gets index 0.
    document[g_textures] = VisJSONValue(VisJSONValue::eArray);
    // The stored indices point into the mappings of one document and mean nothing in the next.
    m_SlotMappings.clear();
    UnStreamMaterial();
}

// The same copy as in UnStreamValue with the sides swapped, so a pair added to kValueKeys works in
// both directions.
void MaterialConverter::StreamValue(const char* hostKey, const char* formatKey) {
    CopyValue(Source()[hostKey], &KeyPair::m_Host, Destination(), formatKey, &KeyPair::m_Format);
}

void MaterialConverter::UnStreamValue(const char* formatKey, const char* hostKey) {
    CopyValue(Source()[formatKey], &KeyPair::m_Format, Destination(), hostKey, &KeyPair::m_Host);
}

// The result points into the textures array, to which the next streamed texture is appended. It is
// null when the parameter has no usable texture, and then the destination is not written.
VisJSONValue* MaterialConverter::StreamTextureParam(const char* hostKey, const char* formatKey,
                                                    bool transparent) {
    const std::optional<int> index = StreamTexture(Source()[hostKey], transparent, hostKey);
    if (!index) return nullptr;
    Destination()[formatKey][kTexture] = *index;
    return &GetTexturesMutable()[*index];
}

// Stores the index directly under the key, the form that ReadTextureIndex calls plain, and gives
// the image no name.
VisJSONValue* MaterialConverter::StreamTextureIndex(const char* hostKey, const char* formatKey,
                                                    bool transparent) {
    const std::optional<int> index = StreamTexture(Source()[hostKey], transparent, "");
    if (!index) return nullptr;
    Destination()[formatKey] = *index;
    return &GetTexturesMutable()[*index];
}

// Returns the index of the copy, not the host's. In the format the mapping belongs to the texture,
// so two parameters that share host texture 0 but use different slots need two copies, each with
// its own mapping.
std::optional<int> MaterialConverter::StreamTexture(const VisJSONValue& parameter, bool transparent,
                                                    const std::string& name) {
    if (!parameter[g_texture]) return std::nullopt;
    CheckTrue(parameter[g_texture].IsInt(), "srcParam[g_texture].IsInt()");
    const int hostIndex = parameter[g_texture].AsInt();
    if (!CheckTrue(hostIndex >= 0, "texIndex >= 0")) return std::nullopt;

    const int index = CopyHostTexture(hostIndex);
    VisJSONValue& texture = GetTexturesMutable()[index];
    StreamMapping(parameter, texture);
    // An index past the last texture object still yields the copied entry with its mapping, only
    // without an image. The mixed-sign comparison goes through cmp_less.
    if (CheckTrue(std::cmp_less(hostIndex, m_pTextures->size()), "srcTexIndex < m_pTextures->size()")) {
        StreamImage(hostIndex, transparent, name, texture);
    }
    return index;
}

int MaterialConverter::CopyHostTexture(int hostIndex) {
    VisJSONValue& textures = GetTexturesMutable();
    const VisJSONValue& source = (*m_pSrcTexJson)[hostIndex];
    VisJSONValue& texture = textures.Append(source);
    if (m_pCtx && m_pCtx->GetFormatVersion() < kFirstVersionWithUWrap) {
        for (const KeyPair& keys : kEarlyWrapKeys) {
            if (!source[keys.m_Host].IsNULL()) texture[keys.m_Format] = source[keys.m_Host];
        }
    }
    return static_cast<int>(textures.Size() - 1);
}

// The lookup takes two steps: the parameter's slot name gives a number in the slot table, and that
// number picks the mapping from the list. An operator wins over a slot, so only one of them is
// written.
void MaterialConverter::StreamMapping(const VisJSONValue& parameter, VisJSONValue& texture) const {
    const VisJSONValue& index = (*m_pMappings)[g_uvSlots][parameter[g_UVSlot].AsStringView()];
    CheckTrue(index.IsInt(), "srcUVslotIndex.IsInt()");
    const VisJSONValue& mappings = (*m_pMappings)[g_mappings];
    CheckTrue(mappings.IsArray(), "srcMapppings.IsArray()");
    const VisJSONValue& mapping = mappings[index.AsInt()];
    CheckTrue(mapping.IsObject(), "!!currSrcMapping && currSrcMapping.IsObject()");

    if (!mapping[g_operator].IsNULL()) {
        texture[kMapping][kOperator] = mapping[g_operator];
    } else if (!mapping[g_slot].IsNULL()) {
        StreamSlot(mapping[g_slot], texture);
    } else {
        ReportFailure("A mapping needs a slot or an operator");
    }

    if (const VisJSONValue& transform = mapping[g_uvTransform]; !transform.IsNULL()) {
        CheckTrue(transform.IsArray(), "uvTransform.IsArray()");
        CheckTrue(transform.Size() == kUvTransformSize, "uvTransform.Size() == 6");
        // The host's 6 numbers are widened to the format's 16-element matrix, whether the mapping
        // has a slot or an operator.
        texture[kMapping][kUvTransform] = WriteUvTransform(ReadUvTransform(transform));
    }
}

void MaterialConverter::StreamImage(int hostIndex, bool transparent, const std::string& name,
                                    VisJSONValue& texture) {
    const IVisTexturePtr& source = (*m_pTextures)[static_cast<std::size_t>(hostIndex)];
    const bool canAdd = source && CheckPointer(m_pCtx, "m_pSerializer");
    // -1 stands for no image. A null texture object, a null context and a negative result from the
    // context all leave the texture without an image key.
    const int image = canAdd ? m_pCtx->AddTextureImage(source, transparent, name) : -1;
    if (CheckTrue(image >= 0, "retIndex >= 0")) texture[kImage] = image;
}

std::optional<int> MaterialConverter::ReadTextureIndex(const VisJSONValue& parameter, TextureForm form) {
    const bool isPlain = form == TextureForm::ePlain;
    const VisJSONValue& index = isPlain ? parameter : parameter[kTexture];
    // In the object form an absent texture returns without a report; in the plain form it goes on
    // to the integer check below.
    if (!isPlain && !index) return std::nullopt;

    const char* typeCheck =
        isPlain ? "iSrcParam.IsInt()" : "iSrcParam[_4QVR_materials_FloatParameter_texture].IsInt()";
    if (!CheckTrue(index.IsInt(), typeCheck) || !CheckTrue(index.AsInt() >= 0, "srctexIndex >= 0")) {
        return std::nullopt;
    }
    return index.AsInt();
}

bool MaterialConverter::HasSourceTextures() const {
    // The pointer has been set by then; the test is whether the value behind it is null, as when
    // there are no textures to read.
    return CheckTrue(!m_pSrcTexJson->IsNULL(), "m_pSrcTexJson");
}

void MaterialConverter::UnStreamTextureParam(const char* formatKey, const char* hostKey, bool transparent,
                                             TextureForm form) {
    const std::optional<int> index = ReadTextureIndex(Source()[formatKey], form);
    if (!index || !HasSourceTextures()) return;
    const VisJSONValue& source = (*m_pSrcTexJson)[*index];
    VisJSONValue& document = *m_pDestRootJson;
    // Read before the append below, so it is the index the new texture will get: with two textures
    // present it is 2. Parameters that name the same source texture still get one host texture
    // each.
    const int hostIndex = static_cast<int>(document[g_textures].Size());
    const VisUVSlot slot = ToHostSlot(source[kMapping]);
    Destination()[hostKey][g_texture] = hostIndex;
    Destination()[hostKey][g_UVSlot] = VisMaterialEnum::Convert(slot);

    // A texture without an image must not end up with the document's first one.
    const VisJSONValue& image = source[kImage];
    const bool hasImage = CheckTrue(!image.IsNULL(), "!!srcTexJson[_4QVR_textures_image]");
    CheckTrue(image.IsInt(), "srcTexJson[_4QVR_textures_image].IsInt()");
    // No image is made here. The record ties the source image, or -1 for none, to the host texture
    // that needs it.
    m_TextureInfos.push_back({hasImage ? image.AsInt() : -1, hostIndex, transparent});

    VisJSONValue& texture = document[g_textures].Append();
    for (const KeyPair& keys : kSamplerKeys) texture[keys.m_Host] = CopyTextureMember(source[keys.m_Format]);
    // Runs after the loop above, so an early name only fills a wrap that the later name left
    // unset.
    for (const KeyPair& keys : kEarlyWrapKeys) {
        if (!texture[keys.m_Host]) texture[keys.m_Host] = CopyTextureMember(source[keys.m_Format]);
    }
    // Host images are numbered like the textures: texture 2 names image 2, whatever the source's
    // image index was.
    texture[g_image] = hostIndex;
    UnStreamSlotMapping(slot, source[kMapping]);
}

// The host has one mapping for each slot, so the first texture read on a slot gives it its mapping. The
// mapping of a later one is read again only to tell whether it is lost.
void MaterialConverter::UnStreamSlotMapping(VisUVSlot slot, const VisJSONValue& source) {
    VisJSONValue& document = *m_pDestRootJson;
    VisJSONValue& mappings = document[g_mappings];
    // The size is the index that the append below will give a new mapping; for a slot already
    // claimed, try_emplace keeps the old index. If the default slot comes first it claims 0, the
    // light-map slot then claims 1, and a third texture on the default slot gets 0 again.
    const auto [claimed, isFirst] = m_SlotMappings.try_emplace(slot, mappings.Size());
    const bool keepsUvTransform = !HasOwnUvTransforms();
    VisJSONValue& mapping = isFirst ? mappings.Append() : mappings[claimed->second];
    bool isRead = true;
    if (isFirst) {
        isRead = UnStreamMapping(source, keepsUvTransform, m_SecondSetName, Faults::eReported, mapping);
    } else if (VisJSONValue later;
               UnStreamMapping(source, keepsUvTransform, m_SecondSetName, Faults::eSilent, later)) {
        const auto differ = [&](const char* key) {
            return std::as_const(later)[key] != std::as_const(mapping)[key];
        };
        // When the mapping does not keep the texture's transform, any it has comes from
        // GetSlotUvTransform, which the later reading never receives, so comparing the two could
        // report a difference that does not exist.
        const bool isOther =
            differ(g_slot) || differ(g_operator) || (keepsUvTransform && differ(g_uvTransform));
        if (isOther)
            ReportFailure("A texture takes the mapping of the first texture on its slot, not its own");
    }

    // Written last, so the slot's own transform replaces one read from the texture.
    if (const std::optional<VEKUvTransform> transform = GetSlotUvTransform(slot)) {
        mapping[g_uvTransform] = VisJSONValue::ArrayOf(transform->ToArray());
    }
    // This is the table through which StreamMapping finds a mapping by slot name. A first mapping
    // that could not be read adds no entry here.
    if (isRead) document[g_uvSlots][VisMaterialEnum::Convert(slot)] = claimed->second;
}

VEKUvTransform MaterialConverter::ReadUvTransform(const VisJSONValue& hostTransform) {
    return VEKUvTransform::From(hostTransform.AsFloats<kUvTransformSize>());
}

// Gives the 16-element form, which ToHostUvTransform turns back into the host's six numbers.
VisJSONValue MaterialConverter::WriteUvTransform(const VEKUvTransform& transform) {
    return VisJSONValue::ArrayOf(ToTextureMatrix(transform));
}

VisJSONValue MaterialConverter::ToHostUvTransform(const VisJSONValue& matrix) {
    return ToHostTransform(matrix);
}

bool MaterialConverter::IsAlphaTestOn(const VisJSONValue& value) {
    constexpr double kEpsilon = 1e-5;
    // Values within the tolerance of zero count as off: 0 and 0.000001 are off, 0.5 is on, and so
    // is -0.5, because the sign is ignored.
    return std::abs(static_cast<double>(value.AsFloat())) > kEpsilon;
}
