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
