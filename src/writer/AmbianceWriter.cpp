/*
 * Writes an ambiance as the "ambiance" entry of a JSON root, and appends its lights to the root's
 * "lights", which the entry names by index. WriteParts does the writing: surroundings, then one
 * environment or sky light with its matrix, then the directional lights. For a predefined
 * ambiance, Write goes on to write the untouched preset in the same way into a root of its own,
 * and compares the two entries with their lights put in place of the indices. A difference is
 * reported, and what was written stays.
 */
#include "writer/AmbianceWriter.h"

#include <cstdint>
#include <utility>

#include "format/keys/Vis4QVRStreamer.h"
#include "host/scene/VEKVisInfiniteEnvironmentFactory.h"
#include "host/system/VEKCheck.h"
#include "writer/DocumentWriter.h"
#include "writer/LightWriter.h"

using namespace VEK4QVRStructs;

namespace {

using Background = VEKVisAmbiance::Background;
using Ground = VEKVisAmbiance::Ground;

constexpr const char* kDefaultName = "DefaultAmbiance";
constexpr const char* kEnvironmentName = "environment0";

VisJSONValue MakeColors(std::span<const VEKVisColorf> colors) {
    VisJSONValue array;
    for (const VEKVisColorf& color : colors) array.Append(VisJSONValue::ArrayOf(color.ToArray()));
    return array;
}

// Where the third axis of a light instance's "matrix" starts.
constexpr int kThirdAxis = 8;

// The ambiance's entry, with each light that it names in place of the light's position in "lights", which
// depends on the lights of the scene. A directional light keeps of its matrix only the axis that it shines
// along: how it is turned about that axis, and where it stands, change nothing.
VisJSONValue GetEntryWithItsLights(const VisJSONValue& root) {
    const VisJSONValue& lights = root["lights"];
    const auto embed = [&lights](VisJSONValue& instance) {
        // Makes entries comparable across roots: a light at index 3 in the scene and at 0 in the
        // preset's root are equal once the index gives way to the light itself.
        instance["light"] = lights[instance["light"].AsInt()];
    };
    // Works on a copy, so the document's own entry keeps its indices.
    VisJSONValue entry = root["ambiance"];
    // Looked up as const because the plain operator adds a missing key, and an entry without an
    // environment light must not gain one here.
    if (!!std::as_const(entry)["environmentLight"]) embed(entry["environmentLight"]);
    VisJSONValue& directional = entry["directionalLights"];
    for (std::uint64_t i = 0; i < directional.Size(); ++i) {
        VisJSONValue& instance = directional[i];
        embed(instance);
        const VisJSONValue& matrix = std::as_const(instance)["matrix"];
        // The matrix is stored axis after axis, four numbers each, so the third axis is at 8, 9
        // and 10. The three numbers are read out before the assignment replaces the array that
        // they come from.
        instance["matrix"] =
            VisJSONValue::ArrayOf(Float3{matrix[kThirdAxis].AsFloat(), matrix[kThirdAxis + 1].AsFloat(),
                                         matrix[kThirdAxis + 2].AsFloat()});
    }
    return entry;
}

}  // namespace

AmbianceWriter::AmbianceWriter(const VEKVisAmbiance& ambiance, DocumentWriter& document,
                               const Vis4QVRStreamer& keys)
    : AmbianceWriter(ambiance, document, keys, document.GetRoot()) {}

// m_Entry is a reference into `root`, made here if the key was missing. The root must outlive the
// writer, and the reference has to stay good while "lights" is added to the same root later.
AmbianceWriter::AmbianceWriter(const VEKVisAmbiance& ambiance, DocumentWriter& document,
                               const Vis4QVRStreamer& keys, VisJSONValue& root)
    : m_Ambiance(ambiance), m_Document(document), m_Keys(keys), m_Root(root), m_Entry(root["ambiance"]) {}

void AmbianceWriter::Write(const MaterialAdder& addGroundMaterial, IdentityMatrix identityMatrix) {
    WriteParts(addGroundMaterial, identityMatrix);
    // Runs after WriteParts because the comparison reads the finished entry out of m_Root.
    if (VEKVisInfiniteEnvironmentFactory::IsPredefined(m_Ambiance.GetName()) &&
        !IsWrittenAsItsPreset(identityMatrix)) {
        ReportFailure("A predefined ambiance is read back by its name alone, without the changes made to it");
    }
}

void AmbianceWriter::WriteParts(const MaterialAdder& addGroundMaterial, IdentityMatrix identityMatrix) {
    WriteSurroundings(addGroundMaterial);
    // The sky light goes first, and the environment light is tried only when the sky is off, so at
    // most one of them is written.
    const bool hasEnvironment = WriteSkyLight() || WriteEnvironmentLight();
    // The test of hasEnvironment matters because writing the matrix would otherwise create an
    // "environmentLight" without a light. An identity matrix is written only when the caller asks
    // for it.
    if (hasEnvironment && (identityMatrix == IdentityMatrix::eWritten ||
                           !m_Ambiance.GetEnvironmentLight().m_Matrix.IsIdentity())) {
        WriteEnvironmentMatrix();
    }
    WriteDirectionalLights();
}

bool AmbianceWriter::IsWrittenAsItsPreset(IdentityMatrix identityMatrix) const {
    const Ref<VEKVisAmbiance> preset = VEKVisAmbiance::Create(m_Ambiance.GetName().c_str());
    VisJSONValue presetRoot;
    // The preset's lights land in presetRoot and not among those of the scene. Images go through
    // the same m_Document, so that image indices on both sides refer to one list. The ground's
    // adder returns -1 and adds no material to the document.
    AmbianceWriter(*preset, m_Document, m_Keys, presetRoot)
        .WriteParts([](VEKGraphicMaterial*) { return -1; }, identityMatrix);
    return GetEntryWithItsLights(presetRoot) == GetEntryWithItsLights(m_Root);
}

void AmbianceWriter::WriteSurroundings(const MaterialAdder& addGroundMaterial) {
    // An ambiance without a name gets a default one, so the entry has a name in each case.
    m_Keys.SetAmbianceName(m_Entry, m_Ambiance.GetName().empty() ? kDefaultName : m_Ambiance.GetName());
    if (const VEKMathTransformation& transform = m_Ambiance.GetTransformation(); !transform.IsIdentity()) {
        m_Keys.SetAmbianceTransform(m_Entry, VisJSONValue::ArrayOf(transform.GetMatrix()));
    }
    // Background, geometry and ground are each left out when their type is none.
    if (m_Ambiance.GetBackgroundType() != VEKVisAmbiance::BackgroundType::eNone) {
        m_Keys.SetAmbianceBackground(m_Entry, MakeBackground());
    }
    if (m_Ambiance.GetBackgroundGeometryType() != VEKVisAmbiance::BackgroundGeometryType::eNone) {
        m_Keys.SetAmbianceBackgroundGeometry(m_Entry, MakeBackgroundGeometry());
    }
    if (m_Ambiance.GetGroundType() != VEKVisAmbiance::GroundType::eNone) {
        m_Keys.SetAmbianceGround(m_Entry, MakeGround(addGroundMaterial));
    }
}

VisJSONValue AmbianceWriter::MakeBackground() {
    // The host and the format number the backgrounds alike, and the scalings too.
    const auto type = static_cast<BackgroundKind>(m_Ambiance.GetBackgroundType());
    VisJSONValue entry;
    m_Keys.SetBackgroundIntensity(entry, m_Ambiance.GetBackground().m_Intensity);
    m_Keys.SetBackgroundType(entry, ToText(kBackgroundKinds, type));

    const Background::Kind* kind = &m_Ambiance.GetBackgroundKind();
    if (const auto* color = std::get_if<Background::Color>(kind)) {
        // A single colour is written as a list of one, under the same key as the gradients.
        m_Keys.SetBackgroundColors(entry, MakeColors({&color->m_Color, 1}));
    } else if (const auto* gradient = std::get_if<Background::Gradient>(kind)) {
        m_Keys.SetBackgroundColors(entry, MakeColors(gradient->m_Colors));
    } else if (const auto* horizon = std::get_if<Background::GradientWithHorizon>(kind)) {
        m_Keys.SetBackgroundColors(entry, MakeColors(horizon->m_Colors));
        m_Keys.SetBackgroundHorizonHeight(entry, horizon->m_HorizonHeight);
    } else if (const auto* cubeMap = std::get_if<Background::CubeMap>(kind)) {
        WriteImage(cubeMap->m_Image, entry);
    } else if (const auto* latLong = std::get_if<Background::LatLong>(kind)) {
        WriteImage(latLong->m_Image, entry);
    } else if (const auto* plate = std::get_if<Background::BackPlate>(kind)) {
        WriteImage(plate->m_Image, entry);
        // A scaling that has no text gives null, and then the key is left out.
        if (const char* scaling = ToText(kSizeScalings, static_cast<SizeScaling>(plate->m_SizeScaling))) {
            m_Keys.SetBackgroundSizeScaling(entry, scaling);
        }
    }
    return entry;
}

VisJSONValue AmbianceWriter::MakeBackgroundGeometry() const {
    const VEKVisAmbiance::BackgroundGeometry& geometry = m_Ambiance.GetBackgroundGeometry();
    VisJSONValue entry;
    // The type written is the sphere, whatever the ambiance's geometry type; the caller has
    // already ruled out none.
    m_Keys.SetBackgroundGeometryType(entry, ToText(kBackgroundGeometryKinds, eSphereGeometry));
    m_Keys.SetBackgroundGeometrySize(entry, geometry.m_Size);
    m_Keys.SetBackgroundGeometryShootPosition(entry,
                                              VisJSONValue::ArrayOf(geometry.m_ShootPosition.ToArray()));
    return entry;
}

VisJSONValue AmbianceWriter::MakeGround(const MaterialAdder& addMaterial) const {
    VisJSONValue entry;
    m_Keys.SetGroundHeight(entry, m_Ambiance.GetGround().m_Height);
    // A ground that is neither transparent nor physical is written with its height alone and no
    // type.
    const Ground::Kind* kind = &m_Ambiance.GetGroundKind();
    if (const auto* transparent = std::get_if<Ground::Transparent>(kind)) {
        m_Keys.SetGroundType(entry, ToText(kGroundKinds, eTransparentGround));
        m_Keys.SetGroundReflectivity(entry, transparent->m_Reflectivity);
        m_Keys.SetGroundGlossiness(entry, transparent->m_Glossiness);
        m_Keys.SetGroundShadowIntensity(entry, transparent->m_ShadowIntensity);
    } else if (const auto* physical = std::get_if<Ground::Physical>(kind)) {
        m_Keys.SetGroundType(entry, ToText(kGroundKinds, ePhysicalGround));
        // Not through the setter, which refuses the -1 of a material that has no entry.
        if (physical->m_spMaterial) entry["material"] = addMaterial(physical->m_spMaterial.Get());
    }
    return entry;
}

bool AmbianceWriter::WriteSkyLight() {
    const VEKVisAmbiance::SkyLight& sky = m_Ambiance.GetSkyLight();
    if (!sky.m_On) return false;
    // The entry has room for one environment light. When both are set the sky is written, and the
    // loss of the other is reported.
    if (m_Ambiance.GetEnvironmentLight().m_Type != VEKVisAmbiance::EnvironmentLightType::eNone) {
        ReportFailure("The environment light is not written beside the sky light");
    }
    // The sky light borrows from the environment light: AddEnvironmentEntry takes the intensity
    // from there, and WriteParts the matrix.
    VisJSONValue& light = AddEnvironmentEntry(ToText(kLightKinds, eSkyLight));
    light["sun_direction"] = VisJSONValue::ArrayOf(sky.m_SunDirection.ToArray());
    return true;
}

bool AmbianceWriter::WriteEnvironmentLight() {
    const VEKVisAmbiance::EnvironmentLight& environment = m_Ambiance.GetEnvironmentLight();
    if (environment.m_Type == VEKVisAmbiance::EnvironmentLightType::eNone) return false;
    const bool isCubeMap = environment.m_Type == VEKVisAmbiance::EnvironmentLightType::eCubeMap;

    VisJSONValue& light = AddEnvironmentEntry(ToText(kLightKinds, eEnvironmentLight));
    m_Keys.SetLightName(light, kEnvironmentName);
    m_Keys.SetLightProjection(light,
                              ToText(kLightProjections, isCubeMap ? eCubemapProjection : eLatlongProjection));
    WriteImage(environment.m_Image, light);
    return true;
}

void AmbianceWriter::WriteEnvironmentMatrix() {
    const VEK4x4Matrix& matrix = m_Ambiance.GetEnvironmentLight().m_Matrix;
    m_Keys.SetLightInstanceMatrix(m_Entry["environmentLight"],
                                  VisJSONValue::ArrayOf(matrix.GetMatrixInFloat()));
}

VisJSONValue& AmbianceWriter::AddEnvironmentEntry(const char* type) {
    VisJSONValue& lights = m_Root["lights"];
    // The size before the append is the index that the new light is about to get: with 2 lights in
    // the list it is 2. Swapping these two steps would name the wrong light.
    m_Keys.SetLightInstanceLight(m_Entry["environmentLight"], lights.Size());
    // The reference returned points into the array, so callers finish filling in this light before
    // another is appended.
    VisJSONValue& light = lights.Append();
    m_Keys.SetLightType(light, type);
    m_Keys.SetLightEmissionColor(light, VisJSONValue::ArrayOf(Float3{1, 1, 1}));
    m_Keys.SetLightEmissionValue(light, m_Ambiance.GetEnvironmentLight().m_Intensity);
    return light;
}

void AmbianceWriter::WriteDirectionalLights() {
    for (const VEKVisAmbiance::Light& directional : m_Ambiance.GetLights()) {
        VisJSONValue& lights = m_Root["lights"];
        // The light is appended before its instance entry is made, because MakeLightInstanceEntry
        // is given the list with the new light in it.
        VisJSONValue& light = lights.Append();
        m_Keys.SetLightType(light, ToText(kLightKinds, eDirectionalLight));
        m_Keys.SetLightEmissionColor(light, VisJSONValue::ArrayOf(directional.m_Color.ToRGB()));
        m_Keys.SetLightEmissionValue(light, directional.m_Intensity);
        m_Entry["directionalLights"].Append(
            MakeLightInstanceEntry(m_Keys, lights, directional.m_CastShadows, directional.GetMatrix()));
    }
}

void AmbianceWriter::WriteImage(const VEKVisAmbiance::Image& image, VisJSONValue& entry) {
    // A texture goes before a file. When there is no texture and the file gets a negative index,
    // the entry has no "image".
    if (const IVisTexturePtr& texture = image.LoadIVisTexture()) {
        m_Document.WriteTextureImage(texture, entry);
    } else if (const int index = m_Document.AddImageFile(image.m_File); index >= 0) {
        entry["image"] = index;
    }
}
