#pragma once

#include "format/keys/Vis4QVRStreamer.h"

// One class per version of the format. What sets them apart is all in KeyTable.h.
template <Vis4QVRKeys::VersionId kId>
class Vis4QVRStreamerOf final : public Vis4QVRStreamer {
public:
    Vis4QVRStreamerOf() : Vis4QVRStreamer(kId) {}
};

using Vis4QVRStreamer2_3 = Vis4QVRStreamerOf<Vis4QVRKeys::e2_3>;
using Vis4QVRStreamer2_4 = Vis4QVRStreamerOf<Vis4QVRKeys::e2_4>;
using Vis4QVRStreamer2_5 = Vis4QVRStreamerOf<Vis4QVRKeys::e2_5>;
using Vis4QVRStreamer3_0 = Vis4QVRStreamerOf<Vis4QVRKeys::e3_0>;
using Vis4QVRStreamer3_1 = Vis4QVRStreamerOf<Vis4QVRKeys::e3_1>;
using Vis4QVRStreamer3_2 = Vis4QVRStreamerOf<Vis4QVRKeys::e3_2>;
