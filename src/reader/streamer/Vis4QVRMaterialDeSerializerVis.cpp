/*
 * Loads a material through the conversion serializer, which is given its streamer, resource loader
 * and root before ImportConvertedMaterial uses it.
 */
#include "reader/streamer/Vis4QVRMaterialDeSerializerVis.h"

#include "conversion/VisMaterialSerializer4QVR.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "reader/ConvertedMaterial.h"
#include "reader/MaterialEntry.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"

Ref<VEKMaterialApplication> Vis4QVRMaterialDeSerializerVis::DeserializeVisMaterial(
    const VisJSONValue& material, VEK4QVRStructs::MaterialKind kind) {
    const bool isWrapped = Vis4QVRStreamer::HasExtensions(material);
    // An entry with extensions passes its wrapped material on, but keeps the kind the caller
    // chose.
    VisMaterialSerializer4QVR facade(isWrapped ? GetWrappedMaterial(material) : material);
    facade.SetStreamer(&m_Streamer);
    facade.SetResourceLoader(&m_Importer);
    facade.SetRoot(&m_Root);
    return ImportConvertedMaterial(facade, kind);
}
