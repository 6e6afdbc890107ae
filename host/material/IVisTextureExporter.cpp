/*
 * Gives a texture's pixels, either shared as an image or written to memory as a PNG or DDS file.
 */
#include "host/material/IVisTextureExporter.h"

#include "host/image/VEKImageCodecs.h"

Ref<VEKPixelImage> IVisTextureExporter::Export(const IVisTexturePtr& texture) {
    return ShareRef(texture ? texture->GetImage() : nullptr);
}

VEKStatus IVisTextureExporter::Export(const IVisTexturePtr& texture, std::vector<char>& bytes,
                                      VisImageType& type) {
    const Ref<VEKPixelImage> image = Export(texture);
    // `bytes` and `type` keep their old content here; past this point both are overwritten, even
    // when no bytes result.
    if (!image) return kStatusFailed;
    const VEKImageLayout& layout = image->GetLayout();
    // A layout that differs from its own level 0 goes to DDS, as does a compressed or high dynamic
    // range format.
    const bool fitsPNG = layout == layout.GetLevel(0) && !IsCompressed(layout.m_Format) &&
                         !IsHighDynamicRange(layout.m_Format);
    type = fitsPNG ? VisImageType::ePNG : VisImageType::eDDS;
    bytes = fitsPNG ? WriteToMemoryPNGPixelImage(*image) : WriteToMemoryDDSPixelImage(*image);
    return StatusOf(!bytes.empty());
}
