#include "writer/template/SerializerCtx.h"

#include <utility>

#include "format/VEK4QVRVersion.h"
#include "host/system/VEKRecord.h"

namespace {

constexpr std::string_view kRecordLevelName = "VERSION4QVR";
constexpr int kLevelOf3_0 = 0;  // Also what a recording without the level gives.
constexpr int kLevelOf3_1 = 31;

// A replay must write the version that the recorded run wrote.
float RecordOrReplayVersion(float version) {
    VEKRecord* const record = VEKRecord::GetMain();
    if (!record) return version;
    if (record->IsCapturing()) {
        record->SetSoftwareRecordLevel(kRecordLevelName, kLevelOf3_1);
        return version;
    }
    const int level = record->GetSoftwareRecordLevel(kRecordLevelName);
    return level == kLevelOf3_0 ? 3.0f : level == kLevelOf3_1 ? 3.1f : version;
}

// The document follows the rules of the version that its header names, not those of a float just off it.
VEK4QVRExportSettings SettingsInForce(VEK4QVRExportSettings settings) {
    settings.m_MaxBinarySize = static_cast<std::uint32_t>(settings.m_MaxBinarySize);
    settings.m_Version = VEK4QVRStructs::ToHeaderNumber(RecordOrReplayVersion(settings.m_Version));
    return settings;
}

}  // namespace

SerializerCtx::SerializerCtx(const ExportCall& call)
    : DocumentWriter(SettingsInForce(call.m_Settings)), m_RootJson(call.m_Root) {
    SetExporter(call.m_pExporter);
    m_4QVRTemplate.SetMaxBinarySize(GetSettings().m_MaxBinarySize);

    // A caller's JSON value may come with entries. Empty records keep the new ones in step with theirs.
    m_4QVRTemplate.m_Binaries.resize(std::as_const(m_RootJson)["binaries"].Size());
    m_4QVRTemplate.m_Images.resize(std::as_const(m_RootJson)["images"].Size());

    VisJSONValue& header = m_RootJson["header"];
    header["version"] = VEK4QVRStructs::FormatVersion(GetFormatVersion());
    header["generator"] = kGenerator;
}
