#include "reader/streamer/Vis4QVRRepBuilder.h"

#include "host/system/VEKCheck.h"
#include "reader/streamer/Vis4QVRSurfacicRepBuilderVersions.h"

using VEK4QVRStructs::Version;

std::shared_ptr<Vis4QVRRepBuilder> Vis4QVRRepBuilder::Create(Kind kind, Version version) {
    if (kind == eSurfacic) {
        if (version == Version(2, 3)) return std::make_shared<Vis4QVRSurfacicRepBuilder2_3>();
        if (version == Version(3, 0)) return std::make_shared<Vis4QVRSurfacicRepBuilder3_0>();
        if (version == Version(3, 1)) return std::make_shared<Vis4QVRSurfacicRepBuilder3_1>();
        if (version == Version(3, 2)) return std::make_shared<Vis4QVRSurfacicRepBuilder3_2>();
    }
    ReportFailure();
    return nullptr;
}
