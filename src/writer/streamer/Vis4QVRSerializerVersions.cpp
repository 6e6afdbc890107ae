// The headers and the partial documents. Buffers, materials, lights, cameras and the ambiance have their own
// files.
#include "writer/streamer/Vis4QVRSerializerVersions.h"

#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/system/VEKCheck.h"
#include "writer/MaterialWriter.h"

// The version that this serializer writes: 3.26 is written as 3.2, which rounding would call 3.3.
void Vis4QVRSerializer_2_3::WriteHeader() {
    m_spStreamer->SetHeaderVersion(VEK4QVRStructs::FormatVersion(GetVersion()));
    m_spStreamer->SetHeaderGenerator(kGenerator);
}

// A partial document has the version and generator of a full one, plus the key that names its
// content.
void Vis4QVRSerializer_2_3::WriteContentHeader(const char* content) {
    WriteHeader();
    m_spStreamer->SetHeaderContent(content);
}

void Vis4QVRSerializer_2_3::WriteMaterialHeader() {
    WriteContentHeader("material");
}

void Vis4QVRSerializer_2_3::WriteLightHeader() {
    WriteContentHeader("light");
}

void Vis4QVRSerializer_2_3::WriteCameraHeader() {
    WriteContentHeader("camera");
}

void Vis4QVRSerializer_3_1::WriteAmbianceHeader() {
    WriteContentHeader("ambiance");
}

VEKStatus Vis4QVRSerializer_2_3::WriteCameras(std::span<VEK3DViewpoint* const> viewpoints) {
    WriteCameraHeader();
    for (const VEK3DViewpoint* viewpoint : viewpoints) {
        // A null viewpoint ends the run. Cameras written before it stay in the serializer's root,
        // which MakeDocument does not hand over after a failure.
        if (!CheckPointer(viewpoint, "iVP[i]")) return kStatusFailed;
        WriteCamera(*viewpoint);
    }
    return kStatusOk;
}

VEKStatus Vis4QVRSerializer_2_3::WriteLights(std::span<VEKRep* const> reps) {
    WriteLightHeader();
    for (const VEKRep* rep : reps) {
        if (!CheckPointer(rep, "iRep[i]")) return kStatusFailed;
        // A rep that is no light, or is an area light, adds nothing and does not fail the list:
        // with one such rep in three, two lights are written.
        WriteLight(rep);
    }
    return kStatusOk;
}

VEKStatus Vis4QVRSerializer_2_3::WriteMaterials(std::span<VEKMaterialApplication* const> applications) {
    WriteMaterialHeader();
    for (const VEKMaterialApplication* application : applications) {
        // The application has to be tested first, because the second test calls into it.
        if (!CheckPointer(application, "iMatList[i]") ||
            !CheckPointer(application->GetGraphicMaterial(), "iMatList[i]->GetGraphicMaterial()")) {
            return kStatusFailed;
        }
        ReportLightMapLeftOut(*application);
        // The index is not used. A material that gives -1 is left out and the loop goes on, so an
        // entry's position can differ from that in the list.
        WriteMaterialApplication(application, /*doubleSided=*/true);
    }
    return kStatusOk;
}
