/*
 * Matches a serializer class to the requested version and holds what the versions have in common:
 * the resource handler, the JSON root and the store of encoded images. The streamer owns the way
 * to the root, so it has to be set before GetRoot is called.
 */
#include "writer/streamer/Vis4QVRSerializer.h"

#include "format/keys/MadeVersions.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/system/VEKCheck.h"
#include "writer/streamer/Vis4QVRSerializerVersions.h"

std::shared_ptr<Vis4QVRSerializer> Vis4QVRSerializer::Create(const VEK4QVRExportSettings& settings) {
    const std::optional<VEK4QVRStructs::Version> version = VEK4QVRStructs::ToVersion(settings.m_Version);
    std::shared_ptr<Vis4QVRSerializer> serializer;
    if (version) {
        serializer =
            Vis4QVRKeys::MakeForVersion<Vis4QVRSerializer, Vis4QVRSerializer_2_3, Vis4QVRSerializer_3_0,
                                        Vis4QVRSerializer_3_1, Vis4QVRSerializer_3_2>(*version, settings);
    }
    if (!serializer) {
        ReportFailure("No serializer writes this version");
        return nullptr;
    }
    // Has to be set before the serializer is handed out, since Init picks the streamer by it.
    serializer->m_Version = *version;
    return serializer;
}

void Vis4QVRSerializer::SetResourceHandler(std::shared_ptr<Vis4QVRResourceExporter> resources) {
    m_spResourceHandler = std::move(resources);
    m_spResourceHandler->SetMaxBinarySize(GetSettings().m_MaxBinarySize);
}

VisJSONValue& Vis4QVRSerializer::GetRoot() {
    return m_spStreamer->GetRoot();
}

int Vis4QVRSerializer::AddPixelImage(VEKPixelImage* image, ImageSlot slot) {
    if (!CheckPointer(image, "iImage")) return -1;
    // The pixel address is the key, so image objects that share pixels are encoded once, for the
    // slot of the first call.
    const char* const pixels = image->GetPixels().data();
    if (!m_KnownImages.contains(pixels)) {
        std::optional<EncodedImage> encoded = Encode(*image, slot);
        if (!encoded) return -1;
        // The held reference keeps the image alive, so its address cannot come to stand for other
        // pixels.
        m_KnownImages.emplace(pixels, KnownImage{ShareRef(image), std::move(*encoded)});
    }
    return AddEncodedImage(*image, m_KnownImages.at(pixels).m_Encoded);
}
