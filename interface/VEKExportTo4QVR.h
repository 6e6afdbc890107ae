#pragma once

#include <memory>
#include <vector>

#include "VEK4QVRBinaryBuffer.h"
#include "VEK4QVRExportSettings.h"
#include "VEKI4QVRHandler.h"
#include "Vis4QVRApi.h"
#include "host/json/VisJSONValue.h"
#include "host/material/IVisTexture.h"
#include "host/system/VEKStatus.h"
#include "host/system/VEKUnicodeString.h"

class VEK3DViewpoint;
class VEKMaterialApplication;
class VEKRep;
class VEKSupport;
class VEKVisAmbiance;
class l_VisExportTo4QVR;

// Writes 4QVR documents.
//
//     VEKExportTo4QVR writer;
//     if (Failed(writer.Export("part.4qvr", *rep))) return false;
//
// Every export returns kStatusOk or a negative status, as a rule kStatusFailed. It changes none of its
// inputs, and keeps none but the support. A file is a zip archive or a packed buffer, as the settings say.
// When the document cannot be made, no file is touched; when the file cannot be written, an incomplete one
// may remain, and VEKError::VEKGetLastError() tells why.
//
// A material or an image that cannot be written is left out, and the export still succeeds; ExportTexture is
// the exception. A pixel image that is HDR, compressed or a cube map is written through a file in the
// directory that VEKTemp names, and is left out when VEKTemp is unset or, on the streamer-based road, that
// directory is missing; cube-map and mip-mapped textures are written in memory.
//
// A writer serves one thread at a time. Separate writers may work side by side, though their zip archives
// take turns in one work directory under the temporary directory. Most exports switch the process's numeric
// locale to "C" while they run; ExportCamera and the template-based ExportLight do not.
class VIS4QVR_API VEKExportTo4QVR {
public:
    using BinaryBuffer = VEK4QVRBinaryBuffer;

    // While Visu4QVR_ExporterNew is set to a value that begins with a whole number above 0, the new writer is
    // the streamer-based one, for life. Ready documents and ExportTexture are the same on both.
    VEKExportTo4QVR();
    VEKExportTo4QVR(const VEKExportTo4QVR&) = delete;
    VEKExportTo4QVR& operator=(const VEKExportTo4QVR&) = delete;
    ~VEKExportTo4QVR();

    // --- Scenes: a rep tree with its materials, textures and lights. All images are embedded. The export
    // fails when one vertex attribute, or the indices or primitives of a mesh, would take 4 GiB or more.
    //
    // A support adds its active viewpoint and its ambiance. The streamer-based writer leaves out area lights,
    // and below version 3.1 all lights and what the support adds. The writer remembers the last support
    // given, and the exports that take none use it too: keep it alive, or make the writer forget it by
    // passing null.

    // Writes a file.
    VEKStatus Export(const VEKUnicodeString& path, VEKRep& rep);
    VEKStatus Export(const VEKUnicodeString& path, VEKRep& rep, const VEK4QVRExportSettings& settings);
    VEKStatus Export(const VEKUnicodeString& path, VEKRep& rep, VEKSupport& support,
                     const VEK4QVRExportSettings& settings);

    // Hands out the JSON text, zero-terminated, and `count` payloads. The caller releases `text` and
    // `buffers` with delete[] and each m_pData with free(). Fails for a scene without any payload. After a
    // failure the outputs are null and 0.
    VEKStatus Export(VEKRep& rep, const VEK4QVRExportSettings& settings, char*& text, BinaryBuffer*& buffers,
                     unsigned& count);

    // Hands out a packed buffer, which the caller releases with delete[]. Fails when it would take 4 GiB or
    // more. After a failure the outputs are null and 0.
    VEKStatus Export(VEKRep& rep, VEKSupport* support, const VEK4QVRExportSettings& settings, char*& packed,
                     unsigned& size);

    // --- A ready document.

    // Writes JSON and its payloads to a file. The JSON is not checked. A packed file holds the payloads in
    // the vector's order, which must be that of "binaries"; a zip archive names each one. The last character
    // of a text is taken for its final line feed and left out, unless it is '}'. Payloads without data are
    // left out. Fails for an empty text. Zip output also fails for a text of one character, and for a payload
    // whose name is "manifest.json" or no plain file name; packed output fails from 4 GiB.
    VEKStatus Export(const VEKUnicodeString& path, const VEKUnicodeString& text,
                     const std::vector<BinaryBuffer>& binaries, const VEK4QVRExportSettings& settings);
    VEKStatus Export(const VEKUnicodeString& path, const VisJSONValue& json,
                     const std::vector<BinaryBuffer>& binaries, const VEK4QVRExportSettings& settings);

    // --- Partial documents, whose header names their "content".
    //
    // A failure leaves a `text` as it was. The template-based writer adds the document's members to what
    // `json` holds, and a failure leaves those added so far; the streamer-based one replaces `json` when it
    // succeeds. The m_pData put into `binaries` belong to the caller, and those it held are never freed. Each
    // export numbers its payloads from 0, so their names may repeat those of an earlier one.

    // An ambiance with its lights, materials and images. The forms without a path ask the observer about the
    // images, and replace what `binaries` holds when they succeed; when they fail, the template-based writer
    // empties `binaries`, and the streamer-based one leaves it as it was. The streamer-based writer gives -1
    // in versions 2.3 and 3.0.
    VEKStatus ExportAmbiance(const VEKUnicodeString& path, const VEKVisAmbiance& ambiance,
                             const VEK4QVRExportSettings& settings);
    VEKStatus ExportAmbiance(const VEKVisAmbiance& ambiance, VEKUnicodeString& text,
                             std::vector<BinaryBuffer>& binaries, const VEK4QVRExportSettings& settings);
    VEKStatus ExportAmbiance(const VEKVisAmbiance& ambiance, VisJSONValue& json,
                             std::vector<BinaryBuffer>& binaries, const VEK4QVRExportSettings& settings);

    // A camera and a render frame per viewpoint; the support is not used. Fails for a null viewpoint. The
    // streamer-based writer writes the header alone below version 3.1.
    // Whether a viewpoint is active is not written: LoadCamera makes every viewpoint active.
    VEKStatus ExportCamera(const VEKUnicodeString& path, const std::vector<VEK3DViewpoint*>& viewpoints,
                           VEKSupport& support, const VEK4QVRExportSettings& settings);
    VEKStatus ExportCamera(const std::vector<VEK3DViewpoint*>& viewpoints, VEKSupport& support,
                           VEKUnicodeString& text, const VEK4QVRExportSettings& settings);
    VEKStatus ExportCamera(const std::vector<VEK3DViewpoint*>& viewpoints, VEKSupport& support,
                           VisJSONValue& json, const VEK4QVRExportSettings& settings);

    // Each light source rep gives a light and its instance; the rest are skipped. Fails for a null rep. The
    // streamer-based writer leaves out area lights, and writes the header alone below version 3.1.
    VEKStatus ExportLight(const VEKUnicodeString& path, const std::vector<VEKRep*>& reps,
                          const VEK4QVRExportSettings& settings);
    VEKStatus ExportLight(const std::vector<VEKRep*>& reps, VEKUnicodeString& text,
                          const VEK4QVRExportSettings& settings);
    VEKStatus ExportLight(const std::vector<VEKRep*>& reps, VisJSONValue& json,
                          const VEK4QVRExportSettings& settings);

    // One entry per distinct material, with its textures and images. Fails for an application that is null or
    // has no graphic material. ExportMaterials asks the observer about the images, and replaces what
    // `binaries` holds. When it fails, the template-based writer empties `binaries`, and the streamer-based
    // one leaves it as it was.
    VEKStatus ExportMaterial(const VEKUnicodeString& path, VEKMaterialApplication& application,
                             const VEK4QVRExportSettings& settings);
    VEKStatus ExportMaterials(const std::vector<VEKMaterialApplication*>& applications,
                              VEKUnicodeString& text, std::vector<BinaryBuffer>& binaries,
                              const VEK4QVRExportSettings& settings);

    // One entry per texture, with its image embedded as PNG; the observer is not asked. Fails at the first
    // texture that cannot be embedded. The payloads are appended to `binaries`, after a failure too.
    VEKStatus ExportTexture(const std::vector<IVisTexturePtr>& textures, VEKUnicodeString& text,
                            std::vector<BinaryBuffer>& binaries, const VEK4QVRExportSettings& settings);

    // --- The observer, which may keep images out of a document.

    // Replaces the observer. The writer does not own it: keep it alive while it is registered. Returns true.
    bool RegisterCallBack(VEKI4QVRHandler& handler);

    // Removes the observer, whichever handler is given. Returns true.
    bool DeregisterCallBack(VEKI4QVRHandler& handler);

    // Null when there is none.
    VEKI4QVRHandler* GetObserver() const;

private:
    VEKSupport* m_pSupport = nullptr;
    VEKI4QVRHandler* m_pObserver = nullptr;
    std::unique_ptr<l_VisExportTo4QVR> m_pLetter;  // Null on the template-based road.
};
