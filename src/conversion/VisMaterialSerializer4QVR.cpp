/*
 * Gathers, mostly through setters, the pointers that a material conversion needs, and makes
 * converters that reach the document through a streamer. A setter reports a null pointer but
 * stores it all the same, so the later methods check again before they rely on one. SetStreamer
 * has to come before CreateConverter, which passes on the pointer as it is at that moment.
 */
#include "conversion/VisMaterialSerializer4QVR.h"

#include "conversion/l_VisMaterialSerializer4QVR.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/system/VEKCheck.h"

VisMaterialSerializer4QVR::VisMaterialSerializer4QVR(const VisJSONValue& entry) {
    m_pMat4QVR = &entry;
}

void VisMaterialSerializer4QVR::SetStreamer(Vis4QVRStreamer* streamer) {
    CheckTrue(streamer != nullptr, "iStreamer");
    m_pStreamer = streamer;
}

void VisMaterialSerializer4QVR::SetSerializer(MaterialExportContext* serializer) {
    CheckTrue(serializer != nullptr, "iSerializer");
    m_pCtx = serializer;
}

void VisMaterialSerializer4QVR::SetRoot(const VisJSONValue* root) {
    CheckTrue(root != nullptr, "iRoot");
    m_pRoot4QVR = root;
}

void VisMaterialSerializer4QVR::SetResourceLoader(ImageTextureSource* resourceLoader) {
    CheckTrue(resourceLoader != nullptr, "iResourceLoader");
    m_pResourceLoader = resourceLoader;
}

std::unique_ptr<MaterialConverter> VisMaterialSerializer4QVR::CreateConverter(
    VEK4QVRStructs::MaterialKind kind) const {
    return l_VisMaterialSerializer4QVR::Create(kind, m_pStreamer);
}

VisJSONValue* VisMaterialSerializer4QVR::GetMaterialsMutable() const {
    return CheckPointer(m_pStreamer, "m_spStreamer") ? &m_pStreamer->GetMaterialsMutable() : nullptr;
}

bool VisMaterialSerializer4QVR::CheckImportSources() const {
    // The streamer is checked first, and if it is missing the root is not looked at.
    return CheckPointer(m_pStreamer, "m_spStreamer") && CheckPointer(m_pRoot4QVR, "m_spRoot");
}

VisMaterialModelVersion::TypeDesc VisMaterialSerializer4QVR::GetUnknownModelTypeDesc(
    const VEKUnicodeString& /*name*/) const {
    return VisMaterialModelVersion::TypeDesc::InvalidTypeDesc();
}
