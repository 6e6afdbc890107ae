/*
 * Writes host materials and their textures as entries of the "materials" and "textures" sections,
 * and returns an entry's index or -1. DispatchMaterialApplication hands an application to a writer
 * for graphic or for model materials. The material writers first ask the RecordStore for an
 * earlier entry, mostly through WriteOnce. Textures are appended while their material's entry is
 * still being filled, because it needs their index. WriteLightMap stands apart: it appends a
 * texture, not a material, and keeps its result in the document's walk state. Several losses that
 * the format forces are passed to ReportFailure.
 */
#include "writer/MaterialWriter.h"

#include <array>
#include <optional>
#include <utility>

#include "format/ImageDecoding.h"
#include "format/TextureCodes.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/IVisTextureExporter.h"
#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKSGPhysicalMaterialSerializer2.h"
#include "host/material/VisMaterial.h"
#include "host/scene/VEKRep.h"
#include "host/scene/VEKVisTextureCoordinateSet.h"
#include "host/scene/VEKVizDisplayContext.h"
#include "host/system/VEKCheck.h"
#include "writer/DocumentWriter.h"

using namespace VEK4QVRStructs;

namespace {

constexpr const char* kMaterials = "materials";
constexpr const char* kTextures = "textures";

constexpr MaterialKey kType{"type", &Vis4QVRStreamer::SetMaterialType};
constexpr MaterialKey kSide{"side", &Vis4QVRStreamer::SetMaterialSide};
constexpr MaterialKey kVisible{"visible", &Vis4QVRStreamer::SetMaterialVisible};
constexpr MaterialKey kTransparent{"transparent", &Vis4QVRStreamer::SetMaterialTransparent};
constexpr MaterialKey kOpacity{"opacity", &Vis4QVRStreamer::SetMaterialOpacity};
constexpr MaterialKey kColor{"color", &Vis4QVRStreamer::SetMaterialColor};
constexpr MaterialKey kAmbient{"ambient", &Vis4QVRStreamer::SetMaterialAmbient};
constexpr MaterialKey kSpecular{"specular", &Vis4QVRStreamer::SetMaterialSpecular};
constexpr MaterialKey kShininess{"shininess", &Vis4QVRStreamer::SetMaterialShininess};
constexpr MaterialKey kPointSize{"size", &Vis4QVRStreamer::SetMaterialSize};
constexpr MaterialKey kLineWidth{"lineWidth", &Vis4QVRStreamer::SetMaterialLineWidth};
constexpr MaterialKey kDiffuseMap{"diffuseMap", &Vis4QVRStreamer::SetMaterialDiffuseMap};
constexpr MaterialKey kEnvMap{"envMap", &Vis4QVRStreamer::SetMaterialEnvMap};

constexpr MaterialKey kImage{"image", &Vis4QVRStreamer::SetTextureImage};
constexpr MaterialKey kMinFilter{"minFilter", &Vis4QVRStreamer::SetTextureMinFilter};
constexpr MaterialKey kMagFilter{"magFilter", &Vis4QVRStreamer::SetTextureMagFilter};
constexpr MaterialKey kWrapU{"uWrap", &Vis4QVRStreamer::SetTextureWrapU, "wrapS"};
constexpr MaterialKey kWrapV{"vWrap", &Vis4QVRStreamer::SetTextureWrapV, "wrapT"};
constexpr MaterialKey kBorderColor{"borderColor", &Vis4QVRStreamer::SetTextureBorderColor};

constexpr MaterialKey kMapping{"mapping", &Vis4QVRStreamer::SetTextureMapping};
constexpr MaterialKey kSlot{"slot", &Vis4QVRStreamer::SetMappingSlot};
constexpr MaterialKey kUvTransform{"uvTransform", &Vis4QVRStreamer::SetMappingUVTransform};
constexpr MaterialKey kOperator{"operator", &Vis4QVRStreamer::SetMappingOperator};
// Has the same name as kType but another setter, so the two keys are not interchangeable.
constexpr MaterialKey kOperatorType{"type", &Vis4QVRStreamer::SetMappingOperatorType};
constexpr MaterialKey kOperatorTransform{"transform", &Vis4QVRStreamer::SetMappingOperatorTransform};

// The text of a code, or the null value when there is no code or it has no text.
template <class Enum, std::size_t N>
VisJSONValue TextOf(const EnumText<Enum> (&table)[N], std::type_identity_t<std::optional<Enum>> code) {
    // The table alone fixes the enum type, so callers can pass a plain code or the optional that a
    // conversion returns.
    const char* text = code ? ToText(table, *code) : nullptr;
    return text ? VisJSONValue(text) : VisJSONValue();
}

int SideOf(bool doubleSided) {
    return doubleSided ? kBothSides : kFrontSide;
}

VisJSONValue ScaledColor(const VEKGraphicMaterial& material, VEKColorKind kind, VEKCoefficientKind scale) {
    VEKMaterialColor color = material.GetColor(kind);
    // The entry has no separate coefficient, so it is multiplied in: a diffuse red of 0.8 with a
    // coefficient of 0.5 is written as 0.4.
    for (float& component : color) component *= material.GetCoefficient(scale);
    return VisJSONValue::ArrayOf(color);
}

double ToFraction(std::uint8_t byte) {
    return byte / 255.0;
}

bool IsWritten(const VEKSGPhysicalMaterial::Texture& texture) {
    // A path is enough here. Whether it leads to an image shows later, in WritePhysicalTexture.
    return texture.m_Enabled && (texture.m_spImage || !texture.m_File.empty());
}

// The format has no place for the uv transforms of these three colours.
VEKSGPhysicalMaterial WithStoredTransforms(VEKSGPhysicalMaterial material) {
    using enum VEKPhysicalColor;
    for (const VEKPhysicalColor color : {eFlakes, ePearlFlakes, eCoatingSpecular}) {
        // This changes the parameter's own copy, so the holder's material keeps its transforms.
        // The reset applies to all three colours, the report just to textures that would be
        // written.
        VEKSGPhysicalMaterial::Texture& texture = material.Get(color).m_Texture;
        if (IsWritten(texture) && texture.m_UvTransform != kIdentityUvTransform) {
            ReportFailure("The uv transform of a flakes or coating specular texture is not written");
        }
        texture.m_UvTransform = kIdentityUvTransform;
    }
    return material;
}

// The format holds these scalars as bare numbers, so whatever textures them is left out.
constexpr VEKPhysicalScalar kUntexturedScalars[] = {
    VEKPhysicalScalar::eFlakesWeight,      VEKPhysicalScalar::eFlakesStrength,
    VEKPhysicalScalar::eFlakesScale,       VEKPhysicalScalar::eFlakesBump,
    VEKPhysicalScalar::eFlakesRoughness,   VEKPhysicalScalar::eFlakesDensity,
    VEKPhysicalScalar::ePearlFlakesBump,   VEKPhysicalScalar::ePearlFlakesDensity,
    VEKPhysicalScalar::eCoatingGlossiness, VEKPhysicalScalar::eCoatingNormalBump,
    VEKPhysicalScalar::eCoatingNormalScale};

void ReportUntexturedScalars(const VEKSGPhysicalMaterial& material) {
    for (const VEKPhysicalScalar scalar : kUntexturedScalars) {
        if (IsWritten(material.Get(scalar).m_Texture)) {
            ReportFailure("The format has no texture for this scalar of a physical material");
        }
    }
}

template <class Accepts>
bool HasTexture(const VisMaterial& material, Accepts accepts) {
    for (const VisParameterInfo& parameter : material.GetMaterialModel().GetParameters()) {
        const VisMaterialTexture* texture = material.GetTexture(parameter.m_Name);
        // A parameter can lack a texture entry, or have one whose texture is null, and `accepts`
        // sees neither.
        if (texture && texture->m_Texture && accepts(*texture)) return true;
    }
    return false;
}

bool HasTexture(const VisMaterial& material) {
    return HasTexture(material, [](const VisMaterialTexture&) { return true; });
}

// The entry of a material with a texture on the light-map slot keeps the slot's transform in every version.
bool KeepsLightMapTransform(const VEKMaterialApplication& application) {
    const VisMaterial* material =
        VEKMaterialApplicationOperations::GetImpl(application).GetPerformanceMaterial();
    return material && HasTexture(*material, [](const VisMaterialTexture& texture) {
               return texture.m_UVSlot == VisUVSlot::eLightMap;
           });
}

// The entries of these materials are shared by all their applications, and no reader reads a mapping on
// their textures.
bool IgnoresApplicationTransform(const VEKGraphicMaterial& material) {
    // A classic material counts when it has a texture, a physical one in any case, an
    // OmbraMaterial when it is a textured Phong model, and the remaining types not at all.
    const VEKMaterialType type = material.GetMatType();
    if (type == eClassicMaterial) return material.GetTextureImage() != nullptr;
    if (type == ePhysicalMaterial) return true;
    const VisMaterial* model = type == OmbraMaterial ? material.GetVisMaterial() : nullptr;
    // The models are compared by address, so this matches the shared Phong model itself and not
    // another model with equal parameters.
    return model && &model->GetMaterialModel() == &VisMaterialModel::Phong() && HasTexture(*model);
}

// The uv transform of the application's mapping on the slot, and the identity where it has none.
VEKUvTransform SlotUvTransform(const VEKMaterialApplication& application, VisUVSlot slot) {
    const VisMapping* mapping = VEKMaterialApplicationOperations::GetImpl(application).GetMapping(slot);
    return mapping ? mapping->m_UvTransform.value_or(kIdentityUvTransform) : kIdentityUvTransform;
}

void ReportApplicationTransform(const VEKMaterialApplication& application,
                                const VEKGraphicMaterial& material) {
    // An identity transform loses nothing when it is left out, so the material need not be looked
    // at.
    if (SlotUvTransform(application, VisUVSlot::eDefault) == kIdentityUvTransform) return;
    if (IgnoresApplicationTransform(material)) {
        ReportFailure("The uv transform of a material application is not written for its material");
    }
}

IVisTexturePtr GetLightMap(const VEKMaterialApplication* application) {
    // Lets WriteLightMap ask while the walk has not met a light map yet and its application is
    // still null.
    if (!application) return nullptr;
    return VEKMaterialApplicationOperations::GetChannelTexture(*application, VisUVSlot::eLightMap);
}

}  // namespace

template <class Write>
int MaterialWriter::WriteOnce(const VEKGraphicMaterial& material, bool doubleSided, Write write) {
    RecordStore& records = m_Document.GetRecords();
    // The key is the material's address together with the side, so a material used both
    // single-sided and double-sided gets two entries.
    const int known = records.FindMaterial(&material, doubleSided);
    if (known >= 0) return known;
    const int index = write();
    // A failed write is not recorded, so the next call for the same material runs `write` again.
    return index < 0 ? -1 : records.AddMaterial(&material, doubleSided, index);
}

int MaterialWriter::Append(const char* section, VisJSONValue entry) {
    VisJSONValue& entries = m_Document.GetRoot()[section];
    entries.Append(std::move(entry));
    // Read after the append, so the first entry gets 0. Other entries store these numbers, which
    // is why entries must not be removed or reordered later.
    return static_cast<int>(entries.Size()) - 1;
}

VisJSONValue MaterialWriter::StartEntry(MaterialKind kind, bool doubleSided) {
    VisJSONValue entry;
    Set(entry, kType, TextOf(kMaterialKinds, kind));
    Set(entry, kSide, SideOf(doubleSided));
    return entry;
}

int MaterialWriter::WritePhong(const VEKGraphicMaterial& material, bool doubleSided) {
    return WriteOnce(material, doubleSided, [&] {
        using enum VEKCoefficientKind;
        VisJSONValue entry = StartEntry(MaterialKind::ePhong, doubleSided);
        Set(entry, kColor, ScaledColor(material, VEKColorKind::eDiffuse, eDiffuse));
        Set(entry, kAmbient, ScaledColor(material, VEKColorKind::eAmbient, eAmbient));
        Set(entry, kSpecular, ScaledColor(material, VEKColorKind::eSpecular, eSpecular));
        Set(entry, kShininess, material.GetCoefficient(eShininess));
        // The host gives a transparency, while the entry holds an opacity.
        Set(entry, kOpacity, ToOpacity(material.GetCoefficient(eTransparency)));
        // Has to come before Append, which moves the entry away: the index of the map must be in
        // it by then.
        WritePhongTexture(material, entry);
        FinishPhongEntry(entry);
        return Append(kMaterials, std::move(entry));
    });
}

void MaterialWriter::WritePhongTexture(const VEKGraphicMaterial& material, VisJSONValue& entry) {
    const int image = material.GetTextureImage()
                          ? m_Document.AddPixelImage(material.GetTextureImage(), ImageSlot::eClassicTexture)
                          : -1;
    // Without a texture image, or when it could not be added, the material is still written, but
    // without a map.
    if (image < 0) return;

    VisJSONValue texture;
    Set(texture, kImage, image);
    WriteSampler(material, texture);
    for (const VEKTextureAxis axis : {VEKTextureAxis::eU, VEKTextureAxis::eV}) {
        const VEKTextureWrap wrap = material.GetTextureWrapping(axis);
        // WriteSampler has already written the wraps, and this loop just checks them. The wrap is
        // turned into the format's and back again. If the result differs from the start, the
        // written wrap is merely the nearest one, and that is reported.
        const std::optional<TextureWrap> written = ToFormatWrap(wrap);
        if (written && ToTextureWrap(*written) != wrap) ReportFailure(DescribeNearestWrap(*written).c_str());
    }
    if (material.GetTextureFunction() == VEKTextureFunction::eDecal) {
        ReportFailure("The format has no decal texture function, and the texture is written to modulate");
    }
    // The mapping function picks the key under which the material refers to its texture. The
    // texture entry itself is the same for both.
    const bool isEnvironment = material.GetMappingFunction() == VEKMappingFunction::eEnvironment;
    Set(entry, isEnvironment ? kEnvMap : kDiffuseMap, Append(kTextures, std::move(texture)));
}

void MaterialWriter::WriteSampler(const VEKGraphicMaterial& material, VisJSONValue& texture) {
    // Bound by position: magnification comes first in the host's pair, although minification is
    // written first.
    const auto [magnification, minification] = material.GetTextureFilter();
    Set(texture, kMinFilter, TextOf(kTextureFilters, ToFormatFilter(minification)));
    Set(texture, kMagFilter, TextOf(kTextureFilters, ToFormatFilter(magnification)));
    Set(texture, kWrapU,
        TextOf(kTextureWraps, ToFormatWrap(material.GetTextureWrapping(VEKTextureAxis::eU))));
    Set(texture, kWrapV,
        TextOf(kTextureWraps, ToFormatWrap(material.GetTextureWrapping(VEKTextureAxis::eV))));
}

int MaterialWriter::WritePhysical(const VEKPhysicalMaterialHolder& holder, bool doubleSided) {
    return WriteOnce(holder, doubleSided, [&] {
        VisJSONValue entry = StartEntry(MaterialKind::ePhysical, doubleSided);
        // Inside WriteOnce, so these losses are reported when the entry is written and not at each
        // later use of the material.
        ReportUntexturedScalars(holder.GetPhysicalMaterial());
        VEKPhysicalMaterialWriteCB callback;
        VEKSGPhysicalMaterialSerializer2::Serialize(WithStoredTransforms(holder.GetPhysicalMaterial()), entry,
                                                    callback);
        Set(entry, kVisible, true);
        // Serialize leaves the textures to this loop. Each handler points to a parameter that
        // still lacks its texture index, so the loop must finish before the entry is moved into
        // its section.
        for (const TextureHandler& handler : callback.GetTextureHandler()) {
            WritePhysicalTexture(holder, handler);
        }
        FinishPhysicalEntry(entry);
        return Append(kMaterials, std::move(entry));
    });
}

void MaterialWriter::WritePhysicalTexture(const VEKPhysicalMaterialHolder& holder,
                                          const TextureHandler& handler) {
    // An image already in memory wins over the path. If neither gives pixels, no texture is
    // appended and the parameter is left as it is.
    const Ref<VEKPixelImage> pixels =
        handler.m_spImage ? handler.m_spImage : LoadImageOnce(handler.m_ImagePath);
    if (!pixels) return;

    // An object from the start, so that the appended texture is one even if neither a mapping nor
    // an image gets into it.
    VisJSONValue texture(VisJSONValue::eObject);
    if (HasTextureMappings()) {
        Set(texture, kMapping, MakeMapping(holder, handler));
    } else if (handler.m_HasUvTransform) {
        ReportFailure("A texture's uv transform is not written before 3.0");
    }
    // The sampler settings are written just with an image. If the image cannot be added, the
    // texture is appended all the same and the parameter still gets its index.
    if (const int image = m_Document.AddPixelImage(pixels.Get(), ImageSlot::ePhysicalTexture); image >= 0) {
        Set(texture, kImage, image);

        // The holder's own settings come first, and those of the handler's sampler are then set
        // over them. WritePhysicalWrap relies on this order when it keeps the holder's wrap.
        WriteSampler(holder, texture);
        const VEKTextureSampler& sampler = handler.m_Sampler;
        WritePhysicalWrap(texture, kWrapU, sampler.m_WrapU);
        WritePhysicalWrap(texture, kWrapV, sampler.m_WrapV);
        // Compared with a default sampler, so that an unchanged border colour adds nothing to the
        // entry.
        if (sampler.m_BorderColor != VEKTextureSampler().m_BorderColor) {
            Set(texture, kBorderColor, VisJSONValue::ArrayOf(sampler.m_BorderColor.ToArray()));
        }
        Set(texture, kMagFilter,
            TextOf(kTextureFilters, ToFormatFilter(sampler.m_MagFilter, sampler.m_MagMipMapMode)));
        Set(texture, kMinFilter,
            TextOf(kTextureFilters, ToFormatFilter(sampler.m_MinFilter, sampler.m_MipMapMode)));
    }

    VisJSONValue& parameter = *handler.m_pParameter;
    // A map parameter becomes the texture index itself. Other kinds take the index as their
    // "texture" member.
    const bool isMap = handler.m_Kind == VEKPhysicalMaterialWriteCB::ParameterKind::eMap;
    (isMap ? parameter : parameter["texture"]) = Append(kTextures, std::move(texture));
}

// A wrap that the host does not have leaves the holder's in place.
void MaterialWriter::WritePhysicalWrap(VisJSONValue& texture, const MaterialKey& key, VEKSamplerWrap wrap) {
    const std::optional<TextureWrap> nearest = ToNearestFormatWrap(wrap);
    if (!nearest) return KeepHoldersWrap(texture, key);
    // The same round trip as in WritePhongTexture: a wrap that does not come back unchanged was
    // replaced by the nearest one.
    if (ToSamplerWrap(*nearest) != wrap) ReportFailure(DescribeNearestWrap(*nearest).c_str());
    Set(texture, key, TextOf(kTextureWraps, nearest));
}

Ref<VEKPixelImage> MaterialWriter::LoadImageOnce(const std::string& path) {
    const auto [loaded, isNew] = m_LoadedImages.try_emplace(path);
    // Whatever comes back stays in the map, a null image too, so a path that fails is tried once
    // and not again for each texture that names it.
    if (isNew) loaded->second = LoadPixelImage(path);
    return loaded->second;
}

VisJSONValue MaterialWriter::MakeMapping(const VEKPhysicalMaterialHolder& holder,
                                         const TextureHandler& handler) {
    const VEKSGPhysicalMaterial::Settings& settings = holder.GetPhysicalMaterial().GetSettings();
    VisJSONValue mapping;
    // The mapping type belongs to the material, so all its textures get the same slot or
    // projection, while the uv transform comes from the single handler.
    if (settings.m_MappingType == VEKMappingType::eNone) {
        Set(mapping, kSlot, TextOf(kMappingSlots, eSlotUV0));
    } else {
        VisJSONValue projection;
        Set(projection, kOperatorType, TextOf(kMappingOperators, ToMappingOperator(settings.m_MappingType)));
        // The projection starts out null. The test keeps a transform from standing alone when no
        // operator type has made it an object.
        if (projection.IsObject() && settings.m_MappingTransform != kIdentityTextureMatrix) {
            Set(projection, kOperatorTransform, VisJSONValue::ArrayOf(settings.m_MappingTransform));
        }
        Set(mapping, kOperator, std::move(projection));
    }
    if (handler.m_HasUvTransform) Set(mapping, kUvTransform, VisJSONValue::ArrayOf(handler.m_UvTransform));
    return mapping;
}

int MaterialWriter::WriteOtherMaterial(const VEKGraphicMaterial& material, bool doubleSided) {
    return WriteOnce(material, doubleSided, [&] {
        // No type is written for these materials, so StartEntry is not used.
        VisJSONValue entry;
        Set(entry, kSide, SideOf(doubleSided));
        Set(entry, kVisible, true);
        return Append(kMaterials, std::move(entry));
    });
}

int DispatchMaterialApplication(const VEKMaterialApplication* application,
                                const std::function<int(const VEKGraphicMaterial*)>& writeGraphic,
                                const std::function<int(const VisMaterialApplication*)>& writeModel) {
    if (!CheckPointer(application, "iMat")) return -1;
    const VEKGraphicMaterial* material = application->GetGraphicMaterial();
    if (!CheckPointer(material, "gMat")) return -1;
    // Runs on each call, also when the material's entry is already stored, because the transform
    // belongs to the application and not to the material.
    ReportApplicationTransform(*application, *material);
    // writeGraphic thus receives each type but OmbraMaterial, physical materials included.
    if (material->GetMatType() != OmbraMaterial) return writeGraphic(material);
    return writeModel(&VEKMaterialApplicationOperations::GetImpl(*application));
}

void ReportLightMapLeftOut(const VEKMaterialApplication& application) {
    if (GetLightMap(&application)) ReportFailure("A material's light map is left out of its entry");
}

int MaterialWriter::WriteModelMaterial(const VisMaterialApplication& application, bool doubleSided) {
    const VEKGraphicMaterial* material = application.GetGraphicMaterial();
    if (!CheckPointer(material, "gMat")) return -1;

    const VisJSONValue& root = m_Document.GetRoot();
    return WriteOnce(*material, doubleSided, [&] {
        // Convert gives no index back, so the growth of the section shows whether it wrote an
        // entry. With 4 entries before and 5 after, the result is 4. With 4 after, it is -1, and
        // WriteOnce records nothing.
        const std::uint64_t before = root[kMaterials].Size();
        Convert(application);
        const std::uint64_t after = root[kMaterials].Size();
        return after > before ? static_cast<int>(after) - 1 : -1;
    });
}

int MaterialWriter::WriteAttributeSet(const VEKGraphicAttributeSet& attributes, DrawingMode kind,
                                      float size) {
    RecordStore& records = m_Document.GetRecords();
    // Attribute sets are found again by value and not by address, so two equal ones share an
    // entry. The size is part of the key for every kind, although just points write it.
    const int known = records.FindAttributeSetMaterial(attributes.GetValue(), kind, size);
    if (known >= 0) return known;

    VisJSONValue entry;
    // A kind other than the three below gets no type, but still the visibility and colour that
    // follow.
    if (kind == ePoints) {
        Set(entry, kType, TextOf(kMaterialKinds, MaterialKind::ePointBasic));
        entry["alphaTest"] = false;  // Not through the key's setter, which takes only numbers.
        Set(entry, kPointSize, size);
    } else if (kind == eLines) {
        Set(entry, kType, TextOf(kMaterialKinds, MaterialKind::eLineBasic));
        // The attribute set's line width is a host thickness, which the display context turns into
        // pixels before it is converted for the format.
        Set(entry, kLineWidth,
            ToLineWidth(VEKVizDisplayContext().GetThicknessInPixel(attributes.GetLineWidth())));
    } else if (kind == eTriangles) {
        constexpr VEKMaterialColor kWhite{1.0f, 1.0f, 1.0f};
        // Replaces the whole entry, so it has to come before the other members are set. The
        // diffuse colour follows below, with that of the other kinds.
        entry = StartEntry(MaterialKind::ePhong, attributes.IsDoubleSided());
        Set(entry, kAmbient, VisJSONValue::ArrayOf(kWhite));
        Set(entry, kSpecular, VisJSONValue::ArrayOf(kWhite));
    }

    Set(entry, kVisible, true);
    Set(entry, kTransparent, attributes.IsTransparent());
    // An opaque set gets no opacity at all. For a transparent one, an alpha of 51 is written as
    // 0.2.
    if (attributes.IsTransparent()) Set(entry, kOpacity, ToFraction(attributes.GetAlpha()));
    const std::array color{ToFraction(attributes.GetRed()), ToFraction(attributes.GetGreen()),
                           ToFraction(attributes.GetBlue())};
    Set(entry, kColor, VisJSONValue::ArrayOf(color));
    return records.AddAttributeSetMaterial(attributes.GetValue(), kind, size,
                                           Append(kMaterials, std::move(entry)));
}

int MaterialWriter::WriteLightMap(const VEKRep& rep) {
    const VEKMaterialApplication* candidate = rep.GetMaterialApplication();
    // A rep without an application of its own gets -1 even when the walk already holds a light
    // map, and it leaves the walk as it was.
    if (!candidate) return -1;

    RepWalkState& walk = m_Document.m_Walk;
    if (GetLightMap(candidate)) {
        // An application without a light map does not compete, so the one that the walk holds
        // stays in force. Between two with light maps, PrevailingMaterialApplication decides.
        walk.m_pLightMapApplication = PrevailingMaterialApplication(candidate, walk.m_pLightMapApplication);
    }
    const IVisTexturePtr lightMap = GetLightMap(walk.m_pLightMapApplication);
    const Ref<VEKPixelImage> pixels = lightMap ? IVisTextureExporter::Export(lightMap) : nullptr;
    // This return leaves the walk's texture index and set name untouched, although its application
    // may have changed just above.
    if (!pixels) return -1;

    // The walk's application cannot be null here, since GetLightMap gives no texture for a null
    // one.
    const VEKUvTransform transform = SlotUvTransform(*walk.m_pLightMapApplication, VisUVSlot::eLightMap);
    VisJSONValue texture(VisJSONValue::eObject);
    if (HasTextureMappings()) {
        VisJSONValue mapping;
        // Light maps are tied to slot UV1, whereas MakeMapping gives UV0 to textures without a
        // projection.
        Set(mapping, kSlot, TextOf(kMappingSlots, eSlotUV1));
        if (transform != kIdentityUvTransform) {
            Set(mapping, kUvTransform, VisJSONValue::ArrayOf(ToTextureMatrix(transform)));
        }
        Set(texture, kMapping, std::move(mapping));
    } else if (transform != kIdentityUvTransform && !KeepsLightMapTransform(*walk.m_pLightMapApplication)) {
        // Stays silent when the material's own entry keeps the transform, because it is not lost
        // then.
        ReportFailure("A light map's uv transform is not written before 3.0");
    }
    // As with physical textures, an image that cannot be added still leaves a texture entry, whose
    // index is returned.
    if (const int image = m_Document.AddPixelImage(pixels.Get(), ImageSlot::eLightMap); image >= 0)
        Set(texture, kImage, image);

    // Without a name of its own, a light map is looked up with the default set, as everywhere in the host.
    walk.m_LightMapTexture = Append(kTextures, std::move(texture));
    std::string setName = VEKMaterialApplicationOperations::GetExpliciteMappingInfo(
        *walk.m_pLightMapApplication, VisUVSlot::eLightMap);
    walk.m_LightMapSetName =
        setName.empty() ? VEKVisTextureCoordinateSet::s_DefaultTCSet : VEKUnicodeString(std::move(setName));
    return walk.m_LightMapTexture;
}
