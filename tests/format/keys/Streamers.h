/*
 * Lets a test loop over the format versions and build the matching streamer directly, without the
 * streamer's own Create.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "format/keys/Vis4QVRStreamerVersions.h"

using Reports = std::vector<std::string>;

// The versions as two digits: 23 is 2.3.
inline constexpr int kVersions[] = {23, 24, 25, 30, 31, 32};

inline std::unique_ptr<Vis4QVRStreamer> MakeStreamer(int version) {
    if (version == 23) return std::make_unique<Vis4QVRStreamer2_3>();
    if (version == 24) return std::make_unique<Vis4QVRStreamer2_4>();
    if (version == 25) return std::make_unique<Vis4QVRStreamer2_5>();
    if (version == 30) return std::make_unique<Vis4QVRStreamer3_0>();
    if (version == 31) return std::make_unique<Vis4QVRStreamer3_1>();
    // Any number not matched above ends here, so 32 and an unlisted 99 both give 3_2.
    return std::make_unique<Vis4QVRStreamer3_2>();
}
