/*
 * Gathers what a material conversion needs when it works straight on a JSON root. One constructor
 * takes the sources for reading an entry, the other the export context and the root to write into.
 * The arguments are held by address, so they must outlive this object.
 */
#include "conversion/VisMaterial4QVRSerializer.h"

#include "conversion/l_VisMaterial4QVRSerializer.h"
#include "host/system/VEKCheck.h"

VisMaterial4QVRSerializer::VisMaterial4QVRSerializer(const VisJSONValue& root, const VisJSONValue& entry,
                                                     ImageTextureSource& images,
                                                     const VEKUnicodeString& secondSetName) {
    m_pRoot4QVR = &root;
    m_pMat4QVR = &entry;
    m_pResourceLoader = &images;
    m_pSecondSetName = &secondSetName;
}

VisMaterial4QVRSerializer::VisMaterial4QVRSerializer(MaterialExportContext& context, VisJSONValue& root)
    : m_pDestinationRoot(&root) {
    m_pCtx = &context;
}

std::unique_ptr<MaterialConverter> VisMaterial4QVRSerializer::CreateConverter(
    VEK4QVRStructs::MaterialKind kind) const {
    return l_VisMaterial4QVRSerializer::Create(kind, m_pDestinationRoot);
}

VisJSONValue* VisMaterial4QVRSerializer::GetMaterialsMutable() const {
    // The export constructor sets m_pCtx and m_pDestinationRoot together, so the check of the
    // context also covers the dereference of the root.
    return CheckPointer(m_pCtx, "m_pCtx") ? &(*m_pDestinationRoot)["materials"] : nullptr;
}

VisMaterialModelVersion::TypeDesc VisMaterial4QVRSerializer::GetUnknownModelTypeDesc(
    const VEKUnicodeString& name) const {
    VisMaterialModelVersion::TypeDesc typeDesc;
    typeDesc.FromString(name.Utf8());
    return typeDesc;
}
