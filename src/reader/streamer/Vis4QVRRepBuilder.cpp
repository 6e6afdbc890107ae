/*
 * Chooses a surfacic rep builder for the given version, among the four version classes listed.
 */
#include "reader/streamer/Vis4QVRRepBuilder.h"

#include "format/keys/MadeVersions.h"
#include "host/system/VEKCheck.h"
#include "reader/streamer/Vis4QVRSurfacicRepBuilderVersions.h"

using VEK4QVRStructs::Version;

std::shared_ptr<Vis4QVRRepBuilder> Vis4QVRRepBuilder::Create(Kind kind, Version version) {
    std::shared_ptr<Vis4QVRRepBuilder> builder;
    if (kind == eSurfacic)
        builder = Vis4QVRKeys::MakeForVersion<Vis4QVRRepBuilder, Vis4QVRSurfacicRepBuilder2_3,
                                              Vis4QVRSurfacicRepBuilder3_0, Vis4QVRSurfacicRepBuilder3_1,
                                              Vis4QVRSurfacicRepBuilder3_2>(version);
    // The builder is null here for a kind other than eSurfacic or when none was made; the caller
    // gets the null after the report.
    if (!builder) ReportFailure();
    return builder;
}
