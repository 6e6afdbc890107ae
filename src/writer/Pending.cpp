// Placeholders for operations that are still being written. A real definition takes their place at link time.
#include "writer/streamer/Vis4QVRSerializerVersions.h"
#include "writer/streamer/l_VisExportTo4QVR.h"
#include "writer/template/SerializerCtx.h"
#include "writer/template/VEKExportTo4QVR_Impl.h"

// clang-format off
#define WEAK __attribute__((weak))

// Geometry

WEAK int VEKExportTo4QVR_Impl::ProcessRep(const VEKRep&, SerializerCtx&) { return -1; }
WEAK int l_VisExportTo4QVR::ProcessRep(const VEKRep&, Vis4QVRSerializer&) { return -1; }
WEAK int Vis4QVRSerializer_2_3::WriteBuffer(const VEK4QVRStructs::Buffer&) { return -1; }
WEAK int Vis4QVRSerializer_3_0::WriteBuffer(const VEK4QVRStructs::Buffer&) { return -1; }

// Lights, cameras and the ambiance

WEAK bool SerializerCtx::ExportLight(const VEKRep*) { return false; }
WEAK void SerializerCtx::ExportSupportCamera(const VEKSupport*) {}
WEAK bool SerializerCtx::ExportCamera(VisJSONValue&, const VEK3DViewpoint*) { return false; }
WEAK void SerializerCtx::ExportAmbiance(const VEKVisAmbiance&) {}
WEAK bool Vis4QVRSerializer_2_3::WriteLight(const VEKRep*) { return false; }
WEAK int Vis4QVRSerializer_2_3::WriteCamera(const VEK3DViewpoint&) { return -1; }
WEAK int Vis4QVRSerializer_2_3::WriteSupportCamera(const VEKSupport&) { return -1; }
WEAK int Vis4QVRSerializer_3_1::WriteCamera(const VEK3DViewpoint&) { return -1; }
WEAK int Vis4QVRSerializer_3_1::WriteAmbiance(const VEKVisAmbiance&) { return -1; }
WEAK int Vis4QVRSerializer_3_2::WriteSupportCamera(const VEKSupport&) { return -1; }
