#pragma once

#include <cstdint>

#include "Vis4QVRApi.h"

// The options of one export.
struct VIS4QVR_API VEK4QVRExportSettings {
    // The defaults below. While VisuBatch4QV is set to a value that does not begin with a whole number above
    // 0, m_Batch is false.
    VEK4QVRExportSettings();

    static constexpr std::uint64_t kDefaultMaxBinarySize = 8 << 20;

    // Geometry is packed into payloads of at most this many bytes; a larger buffer, and every image, gets a
    // payload of its own. The template-based writer uses the low 32 bits: a value whose low 32 bits are 0,
    // such as 4 GiB, gives every buffer a payload of its own, as 0 does.
    std::uint64_t m_MaxBinarySize = kDefaultMaxBinarySize;

    // Asks the host for geometry in batches, which do not tell the faces and edges in them apart.
    bool m_Batch = true;

    // Files are zip archives, or else packed buffers.
    bool m_ZipOutput = true;

    // Stores a position in 6 bytes, and a normal in 3. Compression needs version 3.0, whose vertex layout
    // names the types stored; below it the vertices are written as floats, and the export says so in one
    // check report. A geometry says how it is compressed only while _4QVR_QUANTIZATION is in the environment.
    // VEK4QVRReader decodes neither.
    bool m_PositionCompression = false;
    bool m_NormalCompression = false;

    // The format version. The streamer-based writer knows 2.3, 3.0, 3.1 and 3.2 and fails for any other. It
    // reads the first decimal of the version printed with six, so 3.26 and 3.1999998 are 3.2, and writes the
    // whole document in the version read. The template-based writer writes any finite version, rounded to one
    // decimal in the header, and follows that decimal where its rules change, from 3.0, from 3.1 and above
    // 3.1, so 2.9999998 is written as 3.0. Both fail for NaN or an infinity, except for a ready document,
    // whose version is its own. While a VEKRecord captures, the template-based writer notes 3.1 in it,
    // whatever it writes; while one is replayed, it writes 3.1 where that is noted, 3.0 where nothing is, and
    // the version of the settings where another level is noted.
    float m_Version = 3.2f;
};
