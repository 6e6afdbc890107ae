#include "writer/streamer/Vis4QVRSerializer.h"

#include "format/keys/Vis4QVRStreamer.h"
#include "host/system/VEKCheck.h"
#include "writer/streamer/Vis4QVRSerializerVersions.h"

std::shared_ptr<Vis4QVRSerializer> Vis4QVRSerializer::Create(const VEK4QVRExportSettings& settings) {
    using VEK4QVRStructs::Version;
    const Version version(settings.m_Version);
    if (version == Version(2, 3)) return std::make_shared<Vis4QVRSerializer_2_3>(settings);
    if (version == Version(3, 0)) return std::make_shared<Vis4QVRSerializer_3_0>(settings);
    if (version == Version(3, 1)) return std::make_shared<Vis4QVRSerializer_3_1>(settings);
    if (version == Version(3, 2)) return std::make_shared<Vis4QVRSerializer_3_2>(settings);
    ReportFailure("No serializer writes this version");
    return nullptr;
}

void Vis4QVRSerializer::SetResourceHandler(std::shared_ptr<Vis4QVRResourceExporter> resources) {
    m_spResourceHandler = std::move(resources);
    m_spResourceHandler->SetMaxBinarySize(GetSettings().m_MaxBinarySize);
}

VisJSONValue& Vis4QVRSerializer::GetRoot() {
    return m_spStreamer->GetRoot();
}

int Vis4QVRSerializer::AddPixelImage(VEKPixelImage* image) {
    if (!CheckPointer(image, "iImage")) return -1;
    const char* const pixels = image->GetPixels().data();
    if (!m_KnownImages.contains(pixels)) {
        std::optional<EncodedImage> encoded = Encode(*image);
        if (!encoded) return -1;
        m_KnownImages.emplace(pixels, KnownImage{ShareRef(image), std::move(*encoded)});
    }
    return AddEncodedImage(*image, m_KnownImages.at(pixels).m_Encoded);
}
