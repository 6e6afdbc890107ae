#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "VEK4QVRBinaryBuffer.h"
#include "Vis4QVRApi.h"
#include "host/json/VisJSONValue.h"
#include "host/material/IVisTexture.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/scene/VEK3DLightSourceRep.h"
#include "host/scene/VEK3DViewpoint.h"
#include "host/scene/VEKRep.h"
#include "host/scene/VEKVisAmbiance.h"
#include "host/scene/VEKVisPostEffects.h"
#include "host/system/VEKUnicodeString.h"

class ReadRoad;

// Reads 4QVR documents.
//
//     VEKRep* rep = nullptr;
//     if (!VEK4QVRReader().Open("part.4qvr", rep)) return false;
//     ...
//     rep->Release();
//
// No document needs to be trusted. What is damaged in it is left out, and the rest is built. The
// streamer-based reader makes a check report for nearly every fault. The template-based one reports damaged
// payloads, missing geometries, vertex layouts, buffers, binaries and cameras, and, as the other does, an
// image that cannot be decoded and a DDS image read as a Phong texture or a node's light map, which both take
// all the same. For a section or a required key that is absent, or a key of the wrong type, it prints
// "Problem" on standard output, and makes no report unless a geometry then lacks what it needs: one that
// needs an absent "vertexLayout", "vertexLayouts" or "binaries" is also reported as missing its layout or
// binary. Some mistyped keys, such as a "material" of "x", it reads as it can without a word, and it says
// nothing of some unknown texts, such as a "unit" of "parsec", or of an index to a node, material, texture,
// image or light that is not there. On both roads, an RGBA image read as an ambiance image, a light map, a
// colour-grading table or by LoadTexture comes back RGB, without a report.
//
// An operation returns false when there is no JSON text, and in the cases given below; the template-based
// reader reads any JSON text or value, even `42` or null, as a document. Only memory exhaustion throws.
//
// Inputs are neither changed nor kept after the call. Every object handed out comes with one reference, which
// the caller releases. An output that the document does not yield keeps the value it came in with, and a
// pointer that the caller passed in is never released.
//
// A reader keeps nothing from call to call. While it reads a file or a buffer, the numeric locale of the
// process is "C".
class VIS4QVR_API VEK4QVRReader {
public:
    using BinaryBuffer = VEK4QVRBinaryBuffer;

    // While Visu4QVR_ImporterNew is set to a value that begins with a whole number above 0, the new reader is
    // the streamer-based one, for life.
    VEK4QVRReader();

    // Opens `path` at once. Set `rep` to null beforehand: that is the only sign of a failure.
    VEK4QVRReader(const char* path, VEKRep*& rep);

    VEK4QVRReader(const VEK4QVRReader&) = delete;
    VEK4QVRReader& operator=(const VEK4QVRReader&) = delete;
    ~VEK4QVRReader();

    // --- Scenes. `rep` becomes the root of the scene, scaled to millimetres, with the lights below it. The
    // viewpoint and the post effects are those of the active render frame.
    //
    // False when the input holds no JSON text. The streamer-based reader also refuses a document whose header
    // version, read as the whole numbers that begin each side of its first point, is not 2.3, 3.0, 3.1 or
    // 3.2, and one without sound "binaries" or a root node, with a report; a document that has no "binaries"
    // at all it refuses without one. The template-based one builds what it can, printing "Problem" as said
    // above.

    // From a zip archive or a packed file. False also when the file cannot be read.
    bool Open(const char* path, VEKRep*& rep);
    bool Open(const char* path, VEKRep*& rep, VEKVisAmbiance*& ambiance, VEK3DViewpoint*& viewpoint);
    bool Open(const char* path, VEKRep*& rep, VEKVisAmbiance*& ambiance, VEK3DViewpoint*& viewpoint,
              VEKVisPostEffects*& postEffects);

    // From a packed document in memory.
    bool Open(const char* buffer, std::uint64_t size, VEKRep*& rep);
    bool Open(const char* buffer, std::uint64_t size, VEKRep*& rep, VEKVisAmbiance*& ambiance,
              VEK3DViewpoint*& viewpoint);

    // From `count` named entries: "manifest.json", and each payload under its "uri". `names`, `datas` and
    // `sizes` each hold `count` items, one per entry; when one of the three is null there are no entries, and
    // the call is false. An entry with a null data pointer has no bytes.
    bool Open(const VEKUnicodeString* names, const char* const* datas, const std::uint64_t* sizes,
              unsigned count, VEKRep*& rep);
    bool Open(const VEKUnicodeString* names, const char* const* datas, const std::uint64_t* sizes,
              unsigned count, VEKRep*& rep, VEKVisAmbiance*& ambiance, VEK3DViewpoint*& viewpoint);

    // --- Parts of a document. Each appends to its list, and is false when there is no JSON text; from a
    // file, the streamer-based reader is also false for a version that it refuses. The loads from a text or a
    // value are always template-based.

    // One viewpoint per camera, in the document's unit; the streamer-based reader leaves out, with a report,
    // a camera that is no object or has no "matrix". A list that does not start empty is reported. The
    // streamer-based reader is also false for a document without a "cameras" array.
    // The document does not say whether a viewpoint is active, and every viewpoint loaded is.
    bool LoadCamera(const char* path, std::vector<VEK3DViewpoint*>& viewpoints);
    bool LoadCamera(std::vector<VEK3DViewpoint*>& viewpoints, const VEKUnicodeString& json);
    bool LoadCamera(std::vector<VEK3DViewpoint*>& viewpoints, const VisJSONValue& json);

    // One rep per light instance. Also false when the list does not end up with one item per instance, so
    // start with an empty one; what was appended is the caller's all the same. The streamer-based reader is
    // also false, with a report, when "lightInstances" or "lights" is present but not an array. An instance
    // that names no light adds nothing, and an index past the last light makes the streamer-based reader
    // stop. For a light that has no rep, such as a sky, the template-based reader appends null with a report,
    // and the streamer-based one nothing, reporting a sky.
    bool LoadLight(const char* path, std::vector<VEK3DLightSourceRep*>& lights);
    bool LoadLight(std::vector<VEK3DLightSourceRep*>& lights, const VEKUnicodeString& json);
    bool LoadLight(std::vector<VEK3DLightSourceRep*>& lights, const VisJSONValue& json);

    // One application per material, or one texture per texture entry; those that cannot be made are left out
    // and reported. A list that does not start empty is reported too. `binaries` holds the images' payloads
    // under their "uri".
    bool LoadMaterials(std::vector<VEKMaterialApplication*>& applications, const VEKUnicodeString& json,
                       const std::vector<BinaryBuffer>& binaries);
    bool LoadTexture(std::vector<IVisTexturePtr>& textures, const VEKUnicodeString& json,
                     const std::vector<BinaryBuffer>& binaries);

protected:
    // Opens a file as a packed document, even if it could pass for a zip archive.
    bool OpenC(const char* path, VEKRep*& rep);

private:
    std::unique_ptr<const ReadRoad> m_pLetter;  // The road chosen at construction.
};
