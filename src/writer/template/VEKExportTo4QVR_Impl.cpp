/*
 * Exports the kinds of document on the template road in one pattern: refuse a version that is no
 * number, build a SerializerCtx, which writes the header, then add the content. The context works
 * on the call's own JSON root, so only binaries are handed over at the end, and a run that fails
 * later leaves in the root what it had written. In a scene the rep walk comes first, since buffers
 * and scene graph are written from what it gathers.
 */
#include "writer/template/VEKExportTo4QVR_Impl.h"

#include <cmath>

#include "format/RecordWriters.h"
#include "host/material/VEKMaterialApplication.h"
#include "host/system/VEKCheck.h"
#include "writer/MaterialWriter.h"
#include "writer/SupportAmbiance.h"
#include "writer/template/SerializerCtx.h"

namespace {

void WriteContent(SerializerCtx& ctx, const char* content) {
    // Relies on the context's constructor, which has already made the header.
    ctx.m_RootJson["header"]["content"] = content;
}

void WriteBuffers(SerializerCtx& ctx) {
    const auto& buffers = ctx.m_4QVRTemplate.m_Buffers;
    // Without buffers the key is left out, while the streamer road creates it in any case.
    if (buffers.empty()) return;
    VisJSONValue& entries = ctx.m_RootJson["buffers"] =
        VisJSONValue::WithCapacity(VisJSONValue::eArray, buffers.size());
    // Entries follow the records' order, so a record and its entry have the same index.
    for (const auto& buffer : buffers)
        VEK4QVRStructs::WriteBuffer(buffer, entries.Append(), ctx.GetFormatVersion());
}

// This road writes any version that is a number. One that is not is reported, and refused before anything is
// written.
bool CanWrite(const VEK4QVRExportSettings& settings) {
    return CheckTrue(std::isfinite(settings.m_Version), "std::isfinite(settings.m_Version)");
}

}  // namespace

VEKStatus VEKExportTo4QVR_Impl::ExportScene(const VEKRep& rep, VEKSupport* support, ExportCall& call) {
    if (!CanWrite(call.m_Settings)) return kStatusFailed;
    SerializerCtx ctx(call);
    const int topNode = ProcessRep(rep, ctx);
    // Known only after the walk. A scene without geometry ends here, before its camera and buffers
    // are written or binaries are taken.
    if (ctx.LacksGeometry()) return kStatusFailed;
    if (support) {
        ctx.ExportSupportCamera(support);
        ctx.ExportAmbiance(*GetSupportAmbiance(*support));
    }
    WriteBuffers(ctx);
    ctx.WriteSceneGraph(topNode);
    call.m_Binaries = ctx.TakeBinaries();
    return kStatusOk;
}

VEKStatus VEKExportTo4QVR_Impl::ExportAmbiance(const VEKVisAmbiance& ambiance, ExportCall& call) {
    if (!CanWrite(call.m_Settings)) return kStatusFailed;
    SerializerCtx ctx(call);
    WriteContent(ctx, "ambiance");
    ctx.ExportAmbiance(ambiance);
    call.m_Binaries = ctx.TakeBinaries();
    return kStatusOk;
}

VEKStatus VEKExportTo4QVR_Impl::ExportCameras(std::span<VEK3DViewpoint* const> viewpoints, ExportCall& call) {
    if (!CanWrite(call.m_Settings)) return kStatusFailed;
    SerializerCtx ctx(call);
    WriteContent(ctx, "camera");
    for (const VEK3DViewpoint* viewpoint : viewpoints) {
        // Tested before the append below, so a null viewpoint leaves no empty camera entry.
        if (!CheckPointer(viewpoint, "vpList[i]")) return kStatusFailed;
        ctx.ExportCamera(ctx.m_RootJson["cameras"].Append(), viewpoint);
    }
    return kStatusOk;
}

VEKStatus VEKExportTo4QVR_Impl::ExportLights(std::span<VEKRep* const> reps, ExportCall& call) {
    if (!CanWrite(call.m_Settings)) return kStatusFailed;
    SerializerCtx ctx(call);
    WriteContent(ctx, "light");
    for (const VEKRep* rep : reps) {
        if (!CheckPointer(rep, "iRep[i]")) return kStatusFailed;
        // The result is ignored: a rep that is no light adds nothing, and the list goes on.
        ctx.ExportLight(rep);
    }
    return kStatusOk;
}

VEKStatus VEKExportTo4QVR_Impl::ExportMaterials(std::span<VEKMaterialApplication* const> applications,
                                                ExportCall& call) {
    if (!CanWrite(call.m_Settings)) return kStatusFailed;
    SerializerCtx ctx(call);
    WriteContent(ctx, "material");
    for (const VEKMaterialApplication* application : applications) {
        if (!CheckPointer(application, "pMatList[i]") ||
            !CheckPointer(application->GetGraphicMaterial(), "pMatList[i]->GetGraphicMaterial()")) {
            return kStatusFailed;
        }
        ReportLightMapLeftOut(*application);
        // The index is not used, so a material that gives -1 is left out and the export can still
        // succeed.
        ctx.AddMaterialApplication(application, /*doubleSided=*/true);
    }
    call.m_Binaries = ctx.TakeBinaries();
    return kStatusOk;
}

VEKStatus VEKExportTo4QVR_Impl::ExportTextures(std::span<const IVisTexturePtr> textures, ExportCall& call) {
    if (!CanWrite(call.m_Settings)) return kStatusFailed;
    SerializerCtx ctx(call);
    WriteContent(ctx, "textures");
    // Starting at 0 lets an empty list count as a success.
    int image = 0;
    for (const IVisTexturePtr& texture : textures) {
        image = ctx.EmbedTextureImage(texture, /*keepFormat=*/true, ImageSlot::eExportedTexture);
        // The first failure ends the loop but not the method. If the third of four textures fails,
        // two entries remain, the binaries so far are still handed over, and the status is a
        // failure.
        if (image < 0) break;
        ctx.m_RootJson["textures"].Append()["image"] = image;
    }
    call.m_Binaries = ctx.TakeBinaries();
    return StatusOf(image >= 0);
}
