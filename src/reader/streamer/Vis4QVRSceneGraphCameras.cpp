// The viewpoints and post effects of a streamer-based scene.
#include "format/keys/Vis4QVRStreamer.h"
#include "reader/CameraBuilder.h"
#include "reader/streamer/Vis4QVRResourceImporter.h"
#include "reader/streamer/Vis4QVRSceneGraph.h"

using namespace VEK4QVRStructs;

namespace {

// The "cameras" array, or null with a report.
const VisJSONValue* FindCameras(const Vis4QVRStreamer& keys, const VisJSONValue& root) {
    // Absence and wrong type are tested one after the other so that each gets its own report. The
    // returned pointer is the address of the value GetCameras refers to, so no array is copied.
    const VisJSONValue& cameras = keys.GetCameras(root);
    return CheckTrue(!!cameras, "0") && CheckTrue(cameras.IsArray(), "cameras.IsArray()") ? &cameras
                                                                                          : nullptr;
}

// LoadCameras skips an entry that fails this test, while FindCamera gives up on the request.
bool CheckCamera(const VisJSONValue& entry) {
    return CheckTrue(!!entry, "0") && CheckTrue(entry.IsObject(), "currCamera.IsObject()");
}

// The entry of that camera, or null with a report.
const VisJSONValue* FindCamera(const Vis4QVRStreamer& keys, const VisJSONValue& root, unsigned index) {
    const VisJSONValue* cameras = FindCameras(keys, root);
    // No separate range test is made: the value that operator[] yields for the index has to be a
    // non-null object.
    return cameras && CheckCamera((*cameras)[index]) ? &(*cameras)[index] : nullptr;
}

// The camera that the active render frame names, whether it exists or not.
std::optional<unsigned> GetActiveCameraIndex(const Vis4QVRStreamer& keys, const VisJSONValue& root) {
    // The lookup takes three steps: the number of the active frame, that frame's entry, then the
    // camera number inside it. Each step needs the one before, so the first gap ends the search.
    unsigned frameIndex = 0;
    if (!keys.GetActiveRenderFrame(root, frameIndex)) return std::nullopt;
    const VisJSONValue& frames = keys.GetRenderFrames(root);
    // A scene without render frames is accepted quietly; only a value of the wrong type is
    // reported.
    if (!frames || !CheckTrue(frames.IsArray(), "renderFrames.IsArray()")) return std::nullopt;
    const VisJSONValue& frame = frames[frameIndex];
    if (!frame || !CheckTrue(frame.IsObject(), "currFrame.IsObject()")) return std::nullopt;

    unsigned cameraIndex = 0;
    // Once a frame is active it has to name a camera, so a gap here is reported, unlike a missing
    // active frame.
    if (!CheckTrue(keys.GetRenderFrameCamera(frame, cameraIndex), "0")) return std::nullopt;
    return cameraIndex;
}

// Null for a camera without a matrix. What the entry lacks has the preset of its key. A type that cannot be
// read is reported, and the camera then gets only what every type has.
Ref<VEK3DViewpoint> CreateViewpoint(const Vis4QVRStreamer& keys, const VisJSONValue& entry, float unitScale) {
    CameraValues values;
    if (!CheckTrue(keys.GetCameraMatrix(entry, values.m_Matrix), "0")) return nullptr;
    // A missing type key counts as known and leaves the preset type in force. Only a type that is
    // present but cannot be read makes this false, which shuts off the perspective and
    // orthographic parts below.
    const bool hasKnownType = keys.GetCameraType(entry, values.m_Type) || !entry["type"];
    keys.GetCameraSensorSize(entry, values.m_SensorSize);
    // The emplace call engages the optional before the getter runs, so focal length and aperture
    // are set even for an entry without these keys. Blades and blade rotation below are set only
    // when their getter succeeds.
    keys.GetCameraFocalLength(entry, values.m_FocalLength.emplace());
    keys.GetCameraAperture(entry, values.m_Aperture.emplace());
    if (hasKnownType && values.m_Type == ePerspective) {
        keys.GetCameraFocusDistance(entry, values.m_FocusDistance.emplace());
        if (int blades = 0; keys.GetCameraBlades(entry, blades)) values.m_Blades = blades;
        if (float rotation = 0; keys.GetCameraBladeRotation(entry, rotation))
            values.m_BladeRotation = rotation;
    }
    // Only the second component is used: a scale of {4, 3} gives a height scale of 3.
    if (Float2 scale{}; hasKnownType && values.m_Type == eOrthographic && keys.GetCameraScale(entry, scale)) {
        values.m_HeightScale = scale[1];
    }
    // The explicit range counts only when automatic planes are switched off. With autoNearFar
    // false, a pair {0.1, 100} goes into m_NearFar; with it true, the same pair is not even read.
    bool autoNearFar = true;
    keys.GetCameraAutoNearFar(entry, autoNearFar);
    if (Float2 nearFar{}; !autoNearFar && keys.GetCameraNearFar(entry, nearFar)) values.m_NearFar = nearFar;
    return BuildViewpoint(values, unitScale);
}

// The tone mapper is the gate for the whole group: without one, exposure, gamma correction and
// vignetting are not read either, and the camera keeps its initial values.
void ReadToneMapping(const Vis4QVRStreamer& keys, const VisJSONValue& entry, Camera& camera) {
    VisJSONValue toneMapper;
    if (!keys.GetToneMapper(entry, toneMapper)) return;

    keys.GetCameraExposure(entry, camera.m_Exposure);
    keys.GetCameraGammaCorrection(entry, camera.m_GammaCorrection);
    if (VisJSONValue vignetting; keys.GetVignetting(entry, vignetting)) {
        // Vignetting exists from here on even if the power is missing, because emplace runs before
        // the getter does.
        keys.GetVignettingPower(vignetting, camera.m_pVignetting.emplace().m_Power);
    }
    ToneMapper& mapper = camera.m_pToneMapper.emplace();
    keys.GetToneMapperCrushBlack(toneMapper, mapper.m_CrushBlack);
    keys.GetToneMapperBurnHighlight(toneMapper, mapper.m_BurnHighlight);
    keys.GetToneMapperSaturation(toneMapper, mapper.m_Saturation);
    keys.GetToneMapperColorCorrection(toneMapper, mapper.m_ColorCorrection);
}

}  // namespace

// Accepts whatever index the caller passes; the active one is looked up in CreateActiveView. The
// result is null for an unusable entry as well as for one without a matrix.
Ref<VEK3DViewpoint> Vis4QVRSceneGraph::CreateActiveViewpoint(unsigned cameraIndex) const {
    const VisJSONValue* entry = FindCamera(*m_pStreamer, *m_pJSONRoot, cameraIndex);
    return entry ? CreateViewpoint(*m_pStreamer, *entry, m_UnitScale) : nullptr;
}

Ref<VEKVisPostEffects> Vis4QVRSceneGraph::CreatePostEffects(unsigned cameraIndex) {
    const Vis4QVRStreamer& keys = *m_pStreamer;
    const VisJSONValue* entry = FindCamera(keys, *m_pJSONRoot, cameraIndex);
    if (!entry) return nullptr;

    Camera camera;
    ReadToneMapping(keys, *entry, camera);
    if (VisJSONValue bloom; keys.GetBloom(*entry, bloom)) {
        Bloom& values = camera.m_pBloom.emplace();
        keys.GetBloomIntensity(bloom, values.m_Intensity);
        keys.GetBloomLightThreshold(bloom, values.m_LightThreshold);
    }
    // Tone mapper and bloom show their presence through their optionals, but grading needs this
    // flag.
    const bool hasGrading = keys.GetCameraColorGrading(*entry, camera.m_ColorGrading);
    // Exposure or vignetting cannot be lost here, since both are read only along with a tone
    // mapper.
    if (!camera.m_pToneMapper && !camera.m_pBloom && !hasGrading) return nullptr;
    return BuildPostEffects(camera, *m_pResLoader);
}

void Vis4QVRSceneGraph::CreateActiveView(Ref<VEK3DViewpoint>& viewpoint,
                                         Ref<VEKVisPostEffects>& postEffects) {
    const std::optional<unsigned> camera = GetActiveCameraIndex(*m_pStreamer, *m_pJSONRoot);
    if (!camera) return;
    // Each output is replaced only by a non-null result, so the caller's values survive a failure.
    // The two are independent: a camera without a matrix can still supply post effects.
    if (Ref<VEK3DViewpoint> made = CreateActiveViewpoint(*camera)) viewpoint = made;
    if (Ref<VEKVisPostEffects> made = CreatePostEffects(*camera)) postEffects = made;
}

bool Vis4QVRSceneGraph::LoadCameras(std::vector<Ref<VEK3DViewpoint>>& viewpoints) {
    // Has to come before the streamer and root pointers are dereferenced.
    if (!IsReady()) return false;
    const VisJSONValue* cameras = FindCameras(*m_pStreamer, *m_pJSONRoot);
    if (!cameras) return false;

    for (const VisJSONValue& entry : cameras->Elements()) {
        if (!CheckCamera(entry)) continue;
        if (Ref<VEK3DViewpoint> made = CreateViewpoint(*m_pStreamer, entry, m_UnitScale))
            viewpoints.push_back(made);
    }
    // This only reports and does not change the result. Of three entries with one lacking its
    // matrix, two viewpoints are added, the mismatch is reported and the method returns true. The
    // list is appended to, not cleared, so the sizes agree only if it came in empty.
    CheckTrue(cameras->Size() == viewpoints.size(), "cameras.Size() == oViewPoints.size()");
    return true;
}
