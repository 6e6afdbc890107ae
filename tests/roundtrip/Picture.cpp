/*
 * Reduces a scene to named lists of numbers and compares two such pictures. TakePicture walks the
 * rep tree, where every rep gets its own copy of what its ancestors hand down, and then describes
 * the camera, the effects and the ambiance if the scene has them. Faces, lines and lights are
 * taken to world space and filed under the bay where they lie, so regrouping them in the tree does
 * not show by itself. Lists that grow in traversal order go in through Add; what must agree
 * throughout a bay goes in through Set, which fails the running test on a contradiction.
 */
#include "roundtrip/Picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/material/VEKMaterialApplicationOperations.h"
#include "host/material/VEKPhysicalMaterialHolder.h"
#include "host/material/VEKTexturePixelImage.h"
#include "host/material/VisMaterial.h"
#include "host/material/VisMaterialStrings.h"
#include "host/material/VisTextureFactory.h"
#include "host/scene/VEK3DBagRep.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEKSurfacicRep.h"

namespace {

using namespace VisMaterialStrings;
using Numbers = std::vector<double>;
using Operations = VEKMaterialApplicationOperations;
using CoordinateSet = VEKVisTextureCoordinateSet;

// The order of the tests matters: a type with ToArray is unpacked first and its result appended in
// turn, then ranges are copied element by element, and the rest is cast. The cast turns a scoped
// enumerator into its number and a bool into 0 or 1.
template <class Value>
void Append(Numbers& numbers, const Value& value) {
    if constexpr (requires { value.ToArray(); }) {
        Append(numbers, value.ToArray());
    } else if constexpr (requires { value.begin(); }) {
        numbers.insert(numbers.end(), value.begin(), value.end());
    } else {
        numbers.push_back(static_cast<double>(value));
    }
}

// A name in a picture, and the way to the names below it.
struct Entry {
    // Extends the name alone. The picture gets no entry until Add or Set is called, so a path that
    // is built and then left leaves no trace.
    Entry operator/(std::string_view name) const { return {m_Picture, m_Name + "/" + std::string(name)}; }

    // Appends numbers, enumerators, vectors and arrays.
    template <class... Values>
    void Add(const Values&... values) const {
        (Append(m_Picture[m_Name], values), ...);
    }

    // For what all the primitives of a bay have in common.
    template <class... Values>
    void Set(const Values&... values) const {
        // Collected apart first, since the values of one call form a single list that is compared
        // as a whole.
        Numbers numbers;
        (Append(numbers, values), ...);
        // try_emplace stores the numbers if the name is new and otherwise leaves the old ones, so
        // the first caller decides and later ones are held against it. The comparison is exact,
        // without the tolerance of ListDifferences, and a NaN fails even on the first call.
        EXPECT_EQ(m_Picture.try_emplace(m_Name, numbers).first->second, numbers) << m_Name;
    }

    // A reference, so an entry must not outlive its picture. All entries derived from one another
    // write to the same map.
    Picture& m_Picture;
    std::string m_Name;
};

// --- Materials. Kinds that look alike are described alike.

void DescribeImage(const Entry& entry, const VEKPixelImage& image) {
    // The layout is that of the image itself, while the pixels below come from a converted copy.
    const VEKImageLayout& layout = image.GetLayout();
    (entry / "size").Set(layout.m_Width, layout.m_Height, layout.m_MipLevelCount, layout.m_FaceCount);

    // One common pixel format makes images of different formats comparable: what counts is the
    // value of a channel, not how it is stored.
    const Ref<VEKPixelImage> floats = image.Duplicate(VEKPixelFormat::eRGBAFloat);
    std::vector<float> channels(floats->GetPixels().size() / sizeof(float));
    // The pixels are raw bytes, so they are copied into floats rather than read through a cast
    // pointer.
    std::memcpy(channels.data(), floats->GetPixels().data(), floats->GetPixels().size());
    Numbers colors, alphas;
    // Every fourth channel is alpha. A single level of 3 by 2 pixels has 24 channels, which become
    // 18 color numbers and 6 alphas.
    for (std::size_t at = 0; at < channels.size(); ++at)
        (at % 4 < 3 ? colors : alphas).push_back(channels[at]);
    (entry / "pixels").Set(colors);
    // Alphas that are all exactly 1 are left out, so an opaque image has no such entry. An image
    // without pixels has none either.
    if (alphas != Numbers(alphas.size(), 1)) (entry / "alpha").Set(alphas);
}

// A null texture adds nothing. If the other picture has one, ListDifferences reports its names as
// missing or extra.
void DescribeImage(const Entry& entry, const IVisTexturePtr& texture) {
    if (texture) DescribeImage(entry, *texture->GetImage());
}

// Shared by all kinds of material, so that a texture gets the same names whichever kind it hangs
// on.
void DescribeTexture(const Entry& entry, const VEKPixelImage& image, const VEKTextureSampler& sampler) {
    DescribeImage(entry, image);
    (entry / "filters")
        .Set(sampler.m_MagFilter, sampler.m_MagMipMapMode, sampler.m_MinFilter, sampler.m_MipMapMode);
    (entry / "wraps").Set(sampler.m_WrapU, sampler.m_WrapV);
    // Written just when it differs from that of a default sampler, so a border color that was
    // never set and an explicit default look the same.
    if (sampler.m_BorderColor != VEKTextureSampler().m_BorderColor)
        (entry / "border").Set(sampler.m_BorderColor);
}

// Restates the filters and wraps of a classic material as a sampler, the form in which the
// textures of a VisMaterial carry them. Without this the two could not share DescribeTexture.
VEKTextureSampler GetSampler(const VEKGraphicMaterial& material) {
    using enum VEKTextureFilter;
    // Looks at the filter within a mip level. eNearestMipMapLinear therefore counts as nearest
    // here; its linear half concerns the step between levels and goes into the mip map mode below.
    const auto blend = [](VEKTextureFilter filter) {
        const bool isLinear =
            filter == eLinear || filter == eLinearMipMapNearest || filter == eLinearMipMapLinear;
        return isLinear ? VEKSamplerFilter::eLinear : VEKSamplerFilter::eNearest;
    };
    const auto wrap = [&](VEKTextureAxis axis) {
        const VEKTextureWrap code = material.GetTextureWrapping(axis);
        if (code == VEKTextureWrap::eMirroredRepeat) return VEKSamplerWrap::eMirroredRepeat;
        // Codes other than the two kinds of repeat all end up as clamping to the edge.
        return code == VEKTextureWrap::eRepeat ? VEKSamplerWrap::eRepeat : VEKSamplerWrap::eClampToEdge;
    };
    const auto [magnification, minification] = material.GetTextureFilter();
    // The starting value stands for the two filters that end in MipMapNearest. For example,
    // eLinearMipMapNearest matches neither condition below and gives a linear filter with mode
    // eNearest.
    VEKMipMapMode mipMaps = VEKMipMapMode::eNearest;
    if (minification == eNearestMipMapLinear || minification == eLinearMipMapLinear)
        mipMaps = VEKMipMapMode::eLinear;
    if (minification == eNearest || minification == eLinear) mipMaps = VEKMipMapMode::eNone;
    // Minification goes in first here, whereas the pair from GetTextureFilter has magnification
    // first.
    return {blend(minification), blend(magnification), mipMaps, wrap(VEKTextureAxis::eU),
            wrap(VEKTextureAxis::eV)};
}

// Describes a color by its product with the coefficient, so 0.5 scaled by 1 equals 1 scaled by
// 0.5. A trip may move a factor from one to the other without a difference.
VEKMathVectorf Scaled(const VEKMaterialColor& color, float coefficient) {
    return VEKMathVectorf::From(color.data()) * coefficient;
}

// Writes the same names with the same order of numbers as DescribePhongModel, so that a classic
// material compares equal to a Phong model of the same look. Change the two together.
void DescribeClassic(const Entry& entry, const VEKGraphicMaterial& material) {
    using enum VEKCoefficientKind;
    const auto color = [&](VEKColorKind kind, VEKCoefficientKind scale) {
        return Scaled(material.GetColor(kind), material.GetCoefficient(scale));
    };
    (entry / "phong")
        .Set(color(VEKColorKind::eAmbient, eAmbient), color(VEKColorKind::eDiffuse, eDiffuse),
             color(VEKColorKind::eSpecular, eSpecular), material.GetCoefficient(eTransparency),
             material.GetCoefficient(eShininess));
    // Without a texture the mapping function has nothing to act on, so it is not described either.
    if (!material.GetTextureImage()) return;
    (entry / "reflects").Set(material.GetMappingFunction() == VEKMappingFunction::eEnvironment);
    DescribeTexture(entry / "texture", *material.GetTextureImage(), GetSampler(material));
}

void DescribePhongModel(const Entry& entry, const VisMaterial& material) {
    // value() throws if the material lacks the parameter, so a Phong model has to carry all the
    // colors and coefficients that are named below.
    const auto number = [&](const char* name) { return material.GetFloat(name).value(); };
    const auto color = [&](const char* name, const char* scale) {
        return Scaled(material.GetColor(name).value(), number(scale));
    };
    (entry / "phong")
        .Set(color(g_AmbientColor, g_AmbientCoeff), color(g_DiffuseColor, g_DiffuseCoeff),
             color(g_SpecularColor, g_SpecularCoeff), number(g_TransparencyCoeff), number(g_ShininessCoeff));
    // The mapping counts just with a texture, as in DescribeClassic. If the parameter is unset,
    // the comparison below yields false and the texture does not reflect.
    const VisMaterialTexture* texture = material.GetTexture(g_Texture);
    if (!texture) return;
    (entry / "reflects")
        .Set(material.GetInt(g_TextureMapping) == static_cast<int>(VEKMappingFunction::eEnvironment));
    DescribeTexture(entry / "texture", *texture->m_Texture->GetImage(), texture->m_Sampler);
}

// A parameter that is 0 throughout shows as little as one that was never set.
template <class Value>
void DescribeValue(const Entry& entry, const std::optional<Value>& value) {
    // Three getters may be tried for one parameter, and those that hold nothing must not write.
    if (value && *value != Value{}) (entry / "value").Set(*value);
}

// Goes by the parameter list of the model, so a value under a name that the model does not know
// stays out of the picture. A mapping without transforms is written with identities and thus
// equals one that spells them out.
void DescribeModel(const Entry& entry, const VisMaterial& material, const VisMapping& mapping) {
    for (const VisParameterInfo& info : material.GetMaterialModel().GetParameters()) {
        const Entry parameter = entry / info.m_Name;
        // The three calls share one name. An integer of 1 and a float of 1 look alike, and two
        // non-zero values that differ would fail in Set.
        DescribeValue(parameter, material.GetInt(info.m_Name));
        DescribeValue(parameter, material.GetFloat(info.m_Name));
        DescribeValue(parameter, material.GetColor(info.m_Name));
        const VisMaterialTexture* texture = material.GetTexture(info.m_Name);
        // Coefficients and transform belong to a texture, so without one they are skipped along
        // with it.
        if (!texture) continue;
        DescribeTexture(parameter / "texture", *texture->m_Texture->GetImage(), texture->m_Sampler);
        (parameter / "texture/coefficients").Set(material.GetMADCoefficients(info.m_Name));
        (parameter / "texture/transform").Set(texture->m_UvTransform.ToArray());
    }
    (entry / "mapping")
        .Set(mapping.m_Operator, mapping.m_OperatorTransform.value_or(kIdentityTextureMatrix),
             mapping.m_UvTransform.value_or(kIdentityUvTransform).ToArray());
}

// The material of the physical model that looks like the host's own. It covers what the showroom sets, and
// what is not 0 by default.
Ref<VisMaterial> ToModel(const VEKSGPhysicalMaterial& source) {
    using enum VEKPhysicalScalar;
    using enum VEKPhysicalColor;
    // Serves the description alone: the host's material becomes a VisMaterial in memory, so that
    // DescribeModel treats it like one that was read from a document.
    const auto material = MakeRef<VisMaterial>(VisMaterialModel::Physical());
    const auto setTexture = [&](const char* name, const VEKSGPhysicalMaterial::Texture& texture,
                                Numbers mad) {
        // A disabled texture leaves no trace, even if its image or coefficients are set.
        if (!texture.m_Enabled) return;
        material->SetTexture(name, {VisTextureFactory::CreateTexture(texture.m_spImage.Get()),
                                    texture.m_Sampler, VisUVSlot::eDefault, texture.m_UvTransform});
        // Empty coefficients mean that the source has none for this texture; the material then
        // keeps whatever it has by default.
        if (!mad.empty()) material->SetMADCoefficients(name, {mad.begin(), mad.end()});
    };
    // For parameters that pair a value with a texture. The normal and height maps further down
    // have no coefficients and call setTexture directly.
    const auto setParameterTexture = [&](const char* name, const auto& parameter) {
        setTexture(name, parameter.m_Texture,
                   {parameter.m_MADCoefficients.begin(), parameter.m_MADCoefficients.end()});
    };

    // A scalar that is missing from this table cannot show in the picture, so one that the
    // showroom starts to set must be added here.
    const std::pair<const char*, VEKPhysicalScalar> scalars[] = {{g_glossiness, eGlossiness},
                                                                 {g_bumpScale, eBumpScale},
                                                                 {g_opacity, eOpacity},
                                                                 {g_flakesWeight, eFlakesWeight},
                                                                 {g_flakesStrength, eFlakesStrength},
                                                                 {g_flakesScale, eFlakesScale},
                                                                 {g_flakesBump, eFlakesBump},
                                                                 {g_flakesRoughness, eFlakesRoughness},
                                                                 {g_flakesDensity, eFlakesDensity},
                                                                 {g_pearlFlakesBump, ePearlFlakesBump},
                                                                 {g_pearlFlakesDensity, ePearlFlakesDensity},
                                                                 {g_coatingGlossiness, eCoatingGlossiness}};
    for (const auto& [name, scalar] : scalars) {
        // The value is set whether or not the parameter has a texture, since the two are described
        // separately.
        material->SetFloat(name, source.Get(scalar).m_Value);
        setParameterTexture(name, source.Get(scalar));
    }
    // The specular color goes by the name of the Fresnel coefficient in the physical model.
    const std::pair<const char*, VEKPhysicalColor> colors[] = {
        {g_diffuse, eDiffuse}, {g_fresnelCoefficient, eSpecular}, {g_emissive, eEmissive}};
    for (const auto& [name, color] : colors) {
        material->SetColor(name, source.Get(color).m_Value);
        setParameterTexture(name, source.Get(color));
    }
    setTexture(g_normalMap, source.Get(VEKPhysicalMap::eNormal), {});
    setTexture(g_heightMap, source.Get(VEKPhysicalMap::eHeight), {});
    material->SetInt(g_UseAlphaDiffuseChannel, source.GetSettings().m_AlphaTest);
    material->SetInt(g_Coating, source.GetSettings().m_Coating);
    // These do not come from the source. The wraps of its textures travel in their samplers
    // instead.
    for (const char* name : {g_RepeatU, g_RepeatV}) material->SetInt(name, 1);
    return material;
}

// Picks the description by kind. The application must have a graphic material, which DescribeRep
// checks before it hands one down.
void DescribeMaterial(const Entry& entry, const VEKMaterialApplication& application) {
    const VEKGraphicMaterial& graphic = *application.GetGraphicMaterial();
    const VisMaterial* model = graphic.GetVisMaterial();
    // Tested first, because such a material keeps its parameters in the holder and not where the
    // classic description would look for them.
    if (const auto* holder = dynamic_cast<const VEKPhysicalMaterialHolder*>(&graphic)) {
        const VEKSGPhysicalMaterial::Settings& settings = holder->GetPhysicalMaterial().GetSettings();
        // ToModel carries no mapping, so this takes it from the settings of the holder.
        DescribeModel(entry, *ToModel(holder->GetPhysicalMaterial()),
                      {"", settings.m_MappingType, settings.m_MappingTransform, settings.m_UvTransform});
    } else if (!model) {
        DescribeClassic(entry, graphic);
    } else if (&model->GetMaterialModel() == &VisMaterialModel::Phong()) {
        // Models are told apart by address, which relies on Phong() returning the very object that
        // the material refers to.
        DescribePhongModel(entry, *model);
    } else {
        // The mapping belongs to the application, not to the material. Without one for the default
        // slot, a default mapping is described.
        const VisMapping* mapping = Operations::GetImpl(application).GetMapping(VisUVSlot::eDefault);
        DescribeModel(entry, *model, mapping ? *mapping : VisMapping());
    }
}

// --- The tree

// What a rep has from its ancestors. Of two materials, light maps or colours the outer one prevails.
struct Inherited {
    // The matrix takes points of the rep to the world. The pointers lead into the scene, stay null
    // until some rep on the path supplies a value, and are valid as long as the tree is.
    VEK4x4Matrix m_World;
    const VEKMaterialApplication* m_pMaterial = nullptr;
    const VEKMaterialApplication* m_pLightMap = nullptr;
    const VEKGraphicAttributeSet* m_pColor = nullptr;
};

void DescribeColor(const Entry& entry, VEKGraphicAttributeSet attributes, const Inherited& inherited) {
    // The attributes are a copy, so inheriting changes what is described and not the scene. Alpha
    // counts just for transparent attributes; otherwise opaque is written, whatever is stored.
    if (inherited.m_pColor) attributes.InheritColor(*inherited.m_pColor);
    (entry / "color")
        .Set(attributes.GetRed(), attributes.GetGreen(), attributes.GetBlue(),
             attributes.IsTransparent() ? attributes.GetAlpha() : VEKGraphicAttributeSet::kOpaque);
}

// What a vertex lacks is 0.
VEKMathVector GetVector(std::span<const float> values, std::size_t vertex, std::size_t dimension = 3) {
    // Starts at zero, so a vertex without values, or the third number of a two-dimensional set,
    // gives 0. With dimension 2, vertex 4 reads the values at 8 and 9. Of more than three
    // dimensions the first three are taken.
    double vector[3] = {};
    if (!values.empty())
        std::copy_n(&values[vertex * dimension], std::min<std::size_t>(dimension, 3), vector);
    return VEKMathVector::From(vector);
}

VEKMathVector GetCoordinates(const CoordinateSet* set, std::size_t vertex) {
    // A missing set still gives a vector for each corner, which keeps the list in step with the
    // positions.
    return set ? GetVector(set->GetCoordinates(), vertex, set->GetDimension()) : VEKMathVector();
}

// Whatever its name: that is not stored.
const CoordinateSet* FindSecondSet(const VEKViz3DFaceMutableVertexBuffer& vertices) {
    for (const Ref<CoordinateSet>& set : vertices.GetTextureCoordinateSets()) {
        // The first set that is not the default one is taken; further ones do not show.
        if (set->GetIdentifier() != CoordinateSet::s_DefaultTCSet) return set.Get();
    }
    return nullptr;
}

void DescribeLook(const Entry& entry, const VEKSurfacicRep::Face& face, const Inherited& inherited) {
    (entry / "faces/double-sided").Set(face.m_Attributes.IsDoubleSided());
    // A material on the face itself wins over an inherited one, although among the reps the
    // outermost wins.
    const VEKMaterialApplication* own = face.GetMaterialApplication();
    if (own || inherited.m_pMaterial) {
        // A face with a material gets no color entry, so a change of the color underneath goes
        // unnoticed.
        DescribeMaterial(entry / "material", own ? *own : *inherited.m_pMaterial);
    } else {
        DescribeColor(entry / "faces", face.m_Attributes, inherited);
    }
    // Light maps are described with or without a material.
    if (!inherited.m_pLightMap) return;
    DescribeImage(entry / "light map",
                  Operations::GetChannelTexture(*inherited.m_pLightMap, VisUVSlot::eLightMap));
}

// Triangles of one look keep their order, so the corners are simply listed.
void DescribeFace(Picture& picture, const VEKSurfacicRep::Face& face, const Inherited& inherited) {
    // Goes corner by corner rather than face by face, since one primitive may span several bays
    // once faces have been joined.
    const VEKViz3DFaceMutableVertexBuffer& vertices = face.m_spPrimitive->GetVertexBuffer();
    const VEK4x4Matrix& world = inherited.m_World;
    // Views from GetBayAt point to constants, so this one stays valid from corner to corner.
    std::string_view lastBay;
    for (const std::uint32_t vertex : face.m_spPrimitive->GetIndices()) {
        // On failure this returns from the function and leaves out the remaining corners, rather
        // than reading past the buffer.
        ASSERT_LT(vertex, vertices.GetVertexCount());
        const VEKMathPoint position = world.TransformPoint(GetVector(vertices.GetPositions(), vertex));
        const std::string_view bay = GetBayAt(position.x);
        const Entry entry{picture, std::string(bay)};
        // The look is described on entering a bay, not at every corner. As lastBay starts empty,
        // the first corner triggers it too; coming back to a bay merely repeats a Set with the
        // same values.
        if (std::exchange(lastBay, bay) != bay) DescribeLook(entry, face, inherited);

        // The result is not normalized here, so a changed length of a normal or tangent shows as
        // well.
        const auto inWorld = [&](std::span<const float> values) {
            return world.TransformVector(GetVector(values, vertex));
        };
        (entry / "faces/positions").Add(position);
        (entry / "faces/normals").Add(inWorld(vertices.GetNormals()));
        (entry / "faces/tangents").Add(inWorld(vertices.GetTangents()), inWorld(vertices.GetBinormals()));
        (entry / "faces/coordinates")
            .Add(GetCoordinates(vertices.FindTextureCoordinateSet(CoordinateSet::s_DefaultTCSet), vertex),
                 GetCoordinates(FindSecondSet(vertices), vertex));
    }
}

// As segments, so that two lines joined into one show.
void DescribeLine(Picture& picture, const VEKSurfacicRep::Line& line, const Inherited& inherited) {
    const auto point = [&](std::size_t at) {
        return inherited.m_World.TransformPoint(GetVector(line.m_spPrimitive->GetPoints(), at));
    };
    // Starting at 1 leaves lines of no or one point without segments. Three points give two
    // segments, 12 numbers in all, with the middle point listed twice.
    for (std::size_t end = 1; end < line.m_spPrimitive->GetPointCount(); ++end) {
        // A segment belongs to the bay where it ends.
        const Entry entry = Entry{picture, std::string(GetBayAt(point(end).x))} / "lines";
        (entry / "segments").Add(point(end - 1), point(end));
        (entry / "type and width").Set(line.m_Type, line.m_Attributes.GetLineWidth());
        DescribeColor(entry, line.m_Attributes, inherited);
    }
}

void DescribeLight(Picture& picture, const VEK3DLightSourceRep& light, const VEK4x4Matrix& world) {
    const VEK3DLightSourceRep::Location& location = light.GetLocationParameters();
    // The stored position is relative to the rep, and it is the world position that decides the
    // bay.
    const VEKMathPoint position = world.TransformPoint(VEKMathPoint(location.m_Position));
    const Entry entry = Entry{picture, std::string(GetBayAt(position.x))} / "light";
    (entry / "position").Add(position);
    (entry / "kind").Set(light.GetType(), light.GetMode(), light.IsPhysical(), light.GetShadowFlag());
    (entry / "color").Set(light.GetColorParameters().m_Diffuse);
    (entry / "power").Set(light.GetPhysicalPower());

    const float cutoff = light.GetSpotLightParameters().m_CutoffAngle;
    // A spot is a positional light with a cutoff; there is no type of its own for it.
    const bool isSpot = cutoff != VEK3DLightSourceRep::kNoCutoff;
    // A point light shines all round, so its direction is left out. Elsewhere the length is
    // removed, because the matrices may scale: the showroom's (0, 0.6, -0.8) becomes (-1.6, -0.96,
    // 0.72) and is written as (-0.8, -0.48, 0.36).
    if (isSpot || light.GetType() != VEKLightSourceType::ePositional) {
        (entry / "direction").Set(world.TransformVector(VEKMathVector(location.m_Direction)).Normalized());
    }
    if (isSpot) {
        (entry / "cutoff").Set(cutoff);
        (entry / "falloff").Set(light.GetSpotLightInnerParameters());
    }
    if (light.GetAreaType() == VEKLightAreaType::eRectangle) {
        (entry / "rectangle")
            .Set(light.GetRectangleAreaSize().m_Width, light.GetRectangleAreaSize().m_Height);
    }
}

// Takes the inherited state by value, so what one branch adds does not reach its siblings. A rep
// with several parents is described once for each way that leads to it.
void DescribeRep(Picture& picture, const VEKRep& rep, Inherited inherited) {
    // Hides the whole branch, lights included.
    if (rep.GetGraphicAttributeSet().IsHidden()) return;
    if (const auto* bag = RepCast<VEK3DBagRep>(&rep); bag && bag->GetMatrix()) {
        // The bag's own matrix stands on the left because it acts first. In the nested instance
        // the origin turns into (1, 2, 3), then (7, 0, 7), and the outer move makes it (107, 0,
        // 7).
        inherited.m_World = *bag->GetMatrix() * inherited.m_World;
    }
    const VEKMaterialApplication* application = rep.GetMaterialApplication();
    // Asks for the graphic material and not just the application, because DescribeMaterial
    // dereferences it. Reps are visited from the outside in, so keeping the first one found makes
    // the outer one prevail.
    if (!inherited.m_pMaterial && rep.GetGraphicMaterial()) inherited.m_pMaterial = application;
    if (!inherited.m_pLightMap && application &&
        Operations::GetChannelTexture(*application, VisUVSlot::eLightMap)) {
        inherited.m_pLightMap = application;
    }
    // Comes before the geometry below, so the attributes of a rep also apply to its own faces and
    // lines.
    if (!inherited.m_pColor && rep.PassesAttributesDown()) inherited.m_pColor = &rep.GetGraphicAttributeSet();

    if (const auto* light = RepCast<VEK3DLightSourceRep>(&rep))
        DescribeLight(picture, *light, inherited.m_World);
    if (const auto* mesh = RepCast<VEKSurfacicRep>(&rep)) {
        for (const VEKSurfacicRep::Face& face : mesh->GetFaces()) {
            // Faces and lines can be hidden one by one, apart from the rep that holds them.
            if (!face.m_Attributes.IsHidden()) DescribeFace(picture, face, inherited);
        }
        for (const VEKSurfacicRep::Line& line : mesh->GetLines()) {
            if (!line.m_Attributes.IsHidden()) DescribeLine(picture, line, inherited);
        }
    }
    for (const VEKRep* child : rep.GetChildren()) DescribeRep(picture, *child, inherited);
}

// --- Surroundings

void DescribeCamera(const Entry& entry, const VEK3DViewpoint& viewpoint) {
    (entry / "origin").Set(viewpoint.GetOrigin());
    (entry / "directions").Set(viewpoint.GetSightDirection(), viewpoint.GetUpDirection());
    if (viewpoint.GetProjectionType() == VEKProjectionType::ePerspective) {
        (entry / "lens")
            .Set(viewpoint.GetProjectionType(), viewpoint.GetAngle(), viewpoint.GetFocusDistance());
    } else {
        // Only the height that it sees shows in an orthographic view.
        (entry / "lens").Set(viewpoint.GetProjectionType(), viewpoint.GetFrustum(kShowroomViewport).m_Top);
    }
    // Planes that are not explicit leave no entry, so losing them on a trip is reported as
    // missing.
    if (const auto& planes = viewpoint.GetExplicitNearFar())
        (entry / "planes").Set(planes->m_Near, planes->m_Far);
    (entry / "diaphragm").Set(viewpoint.GetAperture(), viewpoint.GetBlades(), viewpoint.GetBladeRotation());
    (entry / "sensor height").Set(viewpoint.GetSensorSize(1).m_Height);
}

// Effects that are switched off add no names, which makes their absence visible to
// ListDifferences.
void DescribeEffects(const Entry& entry, const VEKVisPostEffects& effects) {
    if (const auto& tones = effects.GetToneMapping()) {
        (entry / "tone mapping")
            .Set(tones->m_Exposure, tones->m_VignettingPower, tones->m_GammaCorrection, tones->m_CrushBlack,
                 tones->m_BurnHighlight, tones->m_Saturation, tones->m_ColorCorrection);
    }
    if (const auto& bloom = effects.GetBloom())
        (entry / "bloom").Set(bloom->m_Intensity, bloom->m_LightThreshold);
    DescribeImage(entry / "grading", effects.GetColorGrading().m_spTexture);
}

void DescribeAmbiance(const Entry& entry, const VEKVisAmbiance& ambiance) {
    (entry / "transformation").Set(ambiance.GetTransformation().GetMatrix());
    (entry / "background").Set(ambiance.GetBackgroundType(), ambiance.GetBackground().m_Intensity);
    // For other kinds of background the type written above is all that shows.
    if (const auto* cube = std::get_if<VEKVisAmbiance::Background::CubeMap>(&ambiance.GetBackgroundKind())) {
        DescribeImage(entry / "background", cube->m_Image.m_spTexture);
    }
    const VEKVisAmbiance::BackgroundGeometry& dome = ambiance.GetBackgroundGeometry();
    (entry / "dome").Set(ambiance.GetBackgroundGeometryType(), dome.m_Size, dome.m_ShootPosition);
    if (const auto* ground = std::get_if<VEKVisAmbiance::Ground::Transparent>(&ambiance.GetGroundKind())) {
        (entry / "ground")
            .Set(ambiance.GetGround().m_Height, ground->m_Reflectivity, ground->m_Glossiness,
                 ground->m_ShadowIntensity);
    }
    // Records whether the ground has a material, not what that material looks like.
    if (const auto* ground = std::get_if<VEKVisAmbiance::Ground::Physical>(&ambiance.GetGroundKind())) {
        (entry / "physical ground").Set(ambiance.GetGround().m_Height, bool(ground->m_spMaterial));
    }
    // The direction of the sun is compared just while the sky is on.
    if (const VEKVisAmbiance::SkyLight& sky = ambiance.GetSkyLight(); sky.m_On) {
        (entry / "sky").Set(sky.m_SunDirection);
    }
    const VEKVisAmbiance::EnvironmentLight& environment = ambiance.GetEnvironmentLight();
    (entry / "environment")
        .Set(environment.m_Type, environment.m_Intensity, environment.m_Matrix.GetMatrix());
    DescribeImage(entry / "environment", environment.m_Image.m_spTexture);
    // The suns add to one list, so their number and order count. Set would fail here as soon as
    // two of them differed.
    for (const VEKVisAmbiance::Light& light : ambiance.GetLights()) {
        (entry / "suns").Add(light.GetDirection(), light.m_Color, light.m_Intensity, light.m_CastShadows);
    }
}

bool IsNear(double expected, double actual) {
    return std::abs(expected - actual) <= 1e-6 * std::max(1.0, std::abs(expected));
}

}  // namespace

Picture TakePicture(const Scene& scene) {
    Picture picture;
    // The walk starts without any inherited material, light map or color.
    if (scene.m_spRoot) DescribeRep(picture, *scene.m_spRoot, {});
    if (scene.m_spViewpoint) DescribeCamera({picture, "camera"}, *scene.m_spViewpoint);
    if (scene.m_spEffects) DescribeEffects({picture, "effects"}, *scene.m_spEffects);
    if (scene.m_spAmbiance) DescribeAmbiance({picture, "ambiance"}, *scene.m_spAmbiance);
    return picture;
}

// The lines come in the order of the names, first those for the expected entries and then the
// extra ones. An empty result means that the pictures agree.
std::vector<std::string> ListDifferences(const Picture& expected, const Picture& actual) {
    std::vector<std::string> lines;
    for (const auto& [name, numbers] : expected) {
        // Lists of different length count as different, since the comparison below is given both
        // ends.
        const auto found = actual.find(name);
        if (found == actual.end()) {
            lines.push_back(name + " is missing");
        } else if (!std::equal(numbers.begin(), numbers.end(), found->second.begin(), found->second.end(),
                               IsNear)) {
            lines.push_back(name + " is " + testing::PrintToString(found->second) + ", not " +
                            testing::PrintToString(numbers));
        }
    }
    // The first loop sees just the expected names, so those that the actual picture adds need a
    // pass of their own.
    for (const auto& entry : actual) {
        if (!expected.contains(entry.first)) lines.push_back(entry.first + " is extra");
    }
    return lines;
}
