/*
 * Connects the host's material serializer to the converter of one material model, in both
 * directions. On export, StreamMappingInfo chooses the converter and starts the base class's
 * streaming, which comes back with textures through AddTexture and documents through WriteJSON. On
 * import, UnStreamApplication starts the reading, ReadJSON lets a converter fill the host's
 * document, and GetTexture looks up what that converter recorded. m_pLetter holds the converter
 * between these callbacks, and m_FirstJSONSeen tells the first document from later ones, so the
 * order of the calls matters.
 */
#include "conversion/MaterialFacade.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "conversion/MaterialConverter.h"
#include "format/TextureCodes.h"
#include "host/material/VisMaterial.h"
#include "host/material/VisMaterialFactory.h"
#include "host/system/VEKCheck.h"

namespace {

using namespace VisMaterialModelVersion;
using namespace VisMaterialStrings;
using VEK4QVRStructs::kTextureWraps;
using VEK4QVRStructs::MaterialKind;
using VEK4QVRStructs::TextureWrap;

// Up to this version the earlier physically based model is wrapped in "EXT_Material_PBR".
constexpr float kLastVersionWithExtension = 3.1f;

struct Model {
    const char* m_Name;
    TypeDesc m_TypeDesc;
    MaterialKind m_Kind;
};

// Of two names of a model, the first is the one written.
constexpr Model kModels[] = {{g_Phong, kPhong, MaterialKind::ePhong},
                             {g_Physical, kPhysical, MaterialKind::ePhysical},
                             {g_KWPBR21, kKWPBR21, MaterialKind::eKWPBR21},
                             {g_KWPBR19, kKWPBR19, MaterialKind::eKWPBR19},
                             {g_TarnPBR, kKWPBR19, MaterialKind::eKWPBR19}};

// An unknown release counts as the first model of its type in the table. Null for an unknown type.
const Model* FindModel(const TypeDesc& typeDesc) {
    // The exact search has to run over the whole table before the loose one, or an earlier row of
    // the same type would win over a later row that matches the release too.
    for (const Model& model : kModels) {
        if (model.m_TypeDesc == typeDesc) return &model;
    }
    for (const Model& model : kModels) {
        if (model.m_TypeDesc.m_Type == typeDesc.m_Type) return &model;
    }
    return nullptr;
}

// The one operator that the host and the format name differently.
void RenameCylindricalOperators(VisJSONValue& document) {
    // The scan reads through a const view. The mutable subscripts, which elsewhere create members,
    // are used just where a match has shown that the path exists.
    const VisJSONValue& mappings = std::as_const(document)[g_mappings];
    for (std::uint64_t i = 0; i < mappings.Size(); ++i) {
        if (mappings[i][g_operator][g_type].AsStringView() == "CYLINDRICAL") {
            document[g_mappings][i][g_operator][g_type] = "FINITE_CYLINDRICAL";
        }
    }
}

}  // namespace

MaterialFacade::MaterialFacade() = default;
MaterialFacade::~MaterialFacade() = default;

void MaterialFacade::StreamMappingInfo(const VisMaterialApplication* application) {
    if (!CheckPointer(application, "ipMat") ||
        !CheckPointer(application->GetGraphicMaterial(), "ipMat->GetGraphicMaterial()")) {
        return;
    }
    const VisMaterial* material = application->GetPerformanceMaterial();
    // Without a performance material, or with a graphic material of another type, the base class
    // is not called and nothing is streamed.
    if (application->GetGraphicMaterial()->GetMatType() != OmbraMaterial || !material) return;

    const Model* model = FindModel(material->GetMaterialModel().GetTypeDesc());
    if (!model) return;
    // The converter must be there before the streaming below, since WriteJSON drops the material
    // document when m_pLetter is null.
    m_pLetter = CreateConverter(model->m_Kind);
    // Without a context the format counts as an old one. For eKWPBR19, version 3.0 gives the
    // extension and 3.2 does not.
    const bool hasModelTypes = m_pCtx && m_pCtx->GetFormatVersion() > kLastVersionWithExtension;
    m_pLetter->SetUseExtension(model->m_Kind == MaterialKind::eKWPBR19 && !hasModelTypes);

    VisMaterialSerializer::StreamMappingInfo(application);
    Stream(*material);
}

// The host hands over the mapping information first, and then the material.
void MaterialFacade::WriteJSON(VisJSONValue& document) {
    RenameCylindricalOperators(document);
    if (!std::exchange(m_FirstJSONSeen, true)) {
        // Kept after the renaming, so the converter sees the format's operator names.
        m_MappingInfo = document;
    } else if (VisJSONValue* materials = m_pLetter ? GetMaterialsMutable() : nullptr) {
        // The texture list is handed over here, so AddTexture must have run for the material's
        // textures by now.
        m_pLetter->Stream(document, m_TextureList, m_MappingInfo, materials->Append(), m_pCtx);
    }
}

int MaterialFacade::AddTexture(const IVisTexturePtr& texture) {
    // An empty texture keeps its place, or every later one would land on the wrong parameter.
    CheckPointer(texture, "opTex");
    m_TextureList.push_back(texture);
    return -1;  // The converter adds the image, once it knows whether its alpha is needed.
}

void MaterialFacade::UnStreamApplication(VisMaterialApplication* application, MaterialKind kind) {
    if (!CheckPointer(application, "opMat")) return;
    // ReadJSON picks its converter by this, so it has to be stored before UnStream.
    m_MaterialKind = kind;
    const Ref<VisMaterial> material = UnStream();
    if (!CheckPointer(material, "vm")) return;

    if (m_TextureRequested) UnStreamMappingInfo(application);
    const Ref<VEKGraphicMaterial> wrapper = VisMaterialFactory::CreateGraphicMaterialWrapper(material.Get());
    if (CheckPointer(wrapper, "gm")) application->SetGraphicMaterial(wrapper.Get());
}

// The first document holds the mapping information too, so later calls leave it as it is.
void MaterialFacade::ReadJSON(VisJSONValue& document) {
    // The flag is set even when a check below fails, so a failed first call is not retried.
    if (std::exchange(m_FirstJSONSeen, true)) return;
    if (!CheckPointer(m_pMat4QVR, "m_pMat4QVR") || !CheckImportSources()) return;

    m_pLetter = CreateConverter(m_MaterialKind);
    if (!CheckPointer(m_pLetter, "m_pLetter")) return;
    if (m_pSecondSetName) m_pLetter->SetSecondSetName(m_pSecondSetName->Utf8());
    m_pLetter->UnStream(*m_pRoot4QVR, *m_pMat4QVR, document);
}

IVisTexturePtr MaterialFacade::GetTexture(int index) {
    if (!CheckPointer(m_pResourceLoader, "m_pResourceLoader") || !CheckPointer(m_pLetter, "m_pLetter"))
        return nullptr;
    const std::vector<MaterialConverter::TextureInfo>& infos = m_pLetter->GetTextureInfo();
    // The host asks by its own texture index, which is matched against the recorded one and is not
    // a position in the list.
    const auto info = std::ranges::find(infos, index, &MaterialConverter::TextureInfo::m_TextureIndex);
    if (!CheckTrue(info != infos.end(), "i < info.size()")) return nullptr;

    // Set before the image is looked at: a texture without one (negative image index) still makes
    // UnStreamApplication read the mapping information.
    m_TextureRequested = true;
    if (info->m_ImageIndex < 0) return nullptr;
    return m_pResourceLoader->GetImageTexture(info->m_ImageIndex, info->m_IsTransparent);
}

int MaterialFacade::AddResource() {
    ReportFailure("The format stores no resources but textures");
    return -1;
}

IVisTexturePtr MaterialFacade::GetResource() {
    ReportFailure("The format stores no resources but textures");
    return nullptr;
}

VEKUnicodeString MaterialFacade::GetModelName(const TypeDesc& typeDesc) const {
    const Model* model = FindModel(typeDesc);
    return model ? model->m_Name : "";
}

TypeDesc MaterialFacade::GetModelTypeDesc(const VEKUnicodeString& name) const {
    // Both names of a model with two are accepted here, although GetModelName gives just the
    // first.
    for (const Model& model : kModels) {
        if (name == model.m_Name) return model.m_TypeDesc;
    }
    return GetUnknownModelTypeDesc(name);
}

int MaterialFacade::GetWrapMode(std::string_view name) const {
    return static_cast<int>(ToSamplerWrap(FromText(kTextureWraps, name).value_or(TextureWrap::eRepeat)));
}

std::string MaterialFacade::GetWrapModeName(int mode) const {
    const auto wrap = static_cast<VEKSamplerWrap>(mode);
    const std::optional<TextureWrap> nearest = ToNearestFormatWrap(wrap);
    // A neighbour that does not map back to the same wrap changes the look, which is reported.
    // With no neighbour at all, repeat is written without a report.
    if (nearest && ToSamplerWrap(*nearest) != wrap) ReportFailure(DescribeNearestWrap(*nearest).c_str());
    return ToText(kTextureWraps, nearest.value_or(TextureWrap::eRepeat));
}
