/*
 * Adds images to the "binaries" and "images" sections of the document and gives back their index,
 * or -1 on failure. Textures, pixel images and files take different ways in, but those that become
 * bytes here meet in AddImageBuffer. An observer can supply a URI, which makes the image a link,
 * and otherwise it is embedded. Pixel images are first encoded as PNG, or as HDR or DDS by way of
 * a temporary file. WriteTextureImage remembers the image index by texture id, so later calls
 * reuse it.
 */
#include "writer/ImageAdder.h"

#include "VEKI4QVRHandler.h"
#include "format/ImageDecoding.h"
#include "format/RecordStore.h"
#include "format/TempImageFile.h"
#include "host/image/VEKImageCodecs.h"
#include "host/json/VisJSONValue.h"
#include "host/material/IVisTextureExporter.h"
#include "host/system/VEKCheck.h"
#include "host/system/VEKFile.h"

using namespace VEK4QVRStructs;

namespace {

// An array also when the image then fails: a null section would be no valid document.
VisJSONValue& Section(VisJSONValue& root, const char* name) {
    VisJSONValue& section = root[name];
    if (!section) section = VisJSONValue(VisJSONValue::eArray);
    return section;
}

// Made in this order, which the arguments of a call would leave to the compiler.
struct ImageSections {
    explicit ImageSections(VisJSONValue& root)
        : m_Binaries(Section(root, "binaries")), m_Images(Section(root, "images")) {}

    VisJSONValue& m_Binaries;
    VisJSONValue& m_Images;
};

bool FitsPNG(const VEKPixelImage& image) {
    // Compressed pixels, high dynamic range and cube maps are left to the temporary file in
    // EncodeInFittingFormat.
    return !IsCompressed(image.GetFormat()) && !IsHighDynamicRange(image.GetFormat()) && !image.IsCubeMap();
}

}  // namespace

int ImageAdder::AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name) {
    return AddTextureImage(texture, keepFormat, name, ImageSlot::eModelTexture);
}

int ImageAdder::AddTextureImage(const IVisTexturePtr& texture, bool keepFormat, const std::string& name,
                                ImageSlot slot) {
    VEK4QVRImageInfo info;
    info.m_Texture = texture;
    info.m_Name = name;
    if (!AskObserverForUri(info)) return EmbedTextureImage(texture, keepFormat, slot);
    const auto [binaries, images] = ImageSections(GetRoot());
    // Nothing has been encoded on this path, so the link is recorded with a size of 0 and as PNG,
    // and no image loss is reported.
    return GetRecords().LinkImage(info.m_Uri.Utf8(), 0, ePNG, binaries, images);
}

// A texture already stored gives the index of an image before the new ones, and was reported then.
int ImageAdder::EmbedTextureImage(const IVisTexturePtr& texture, bool keepFormat, ImageSlot slot) {
    const auto [binaries, images] = ImageSections(GetRoot());
    // Has to be read before the call that may add an image. With 5 images stored, a result of 5 is
    // new and gets a report, while 2 does not.
    const std::int32_t known = GetRecords().GetImageCount();
    const std::int32_t index = GetRecords().EmbedTextureImage(texture, keepFormat, binaries, images);
    if (index >= known) ReportImageLoss(*IVisTextureExporter::Export(texture), ePNG, slot);
    return index;
}

int ImageAdder::AddPixelImage(VEKPixelImage* image, ImageSlot slot) {
    if (!CheckPointer(image, "iImage")) return -1;
    const std::optional<EncodedImage> encoded = Encode(*image, slot);
    return encoded ? AddEncodedImage(*image, *encoded) : -1;
}

int ImageAdder::AddEncodedImage(VEKPixelImage& image, const EncodedImage& encoded) {
    VEK4QVRImageInfo info;
    info.m_pImage = &image;
    return AddImageBuffer(encoded.m_Bytes, encoded.m_Format, info);
}

std::optional<ImageAdder::EncodedImage> ImageAdder::Encode(const VEKPixelImage& image, ImageSlot slot) const {
    std::optional<EncodedImage> encoded = EncodeInFittingFormat(image);
    // Empty bytes are passed on without a report, and AddImageBuffer then turns them into -1.
    if (encoded && !encoded->m_Bytes.empty()) ReportImageLoss(image, encoded->m_Format, slot);
    return encoded;
}

std::optional<ImageAdder::EncodedImage> ImageAdder::EncodeInFittingFormat(const VEKPixelImage& image) const {
    if (FitsPNG(image)) return EncodedImage{ePNG, WriteToMemoryPNGPixelImage(image)};

    if (TempImageFile::GetDirectory().empty()) return std::nullopt;
    PrepareTempDirectory();
    // A cube map goes to DDS even when it has high dynamic range, so HDR is left for flat images.
    const bool isHDR = IsHighDynamicRange(image.GetFormat()) && !image.IsCubeMap();
    const ImageFormat format = isHDR ? eHDR : eDDS;
    TempImageFile file = TempImageFile::CreateStamped("texture", format, {});
    if (!file || Failed(image.WriteToFileEx(isHDR ? "HDR" : "DDS", file.GetPath()))) return std::nullopt;

    const std::optional<VEKBytes> bytes = VEKReadFile(file.GetPath());
    // Done before the read is judged, so that a failed read does not skip the removal. A failed
    // removal is reported but does not cost the image.
    CheckTempFileRemoved(file.Remove());
    if (!CheckTrue(bytes.has_value(), "ret == oSize")) return std::nullopt;
    return EncodedImage{format, {bytes->begin(), bytes->end()}};
}

void ImageAdder::CheckTempFileRemoved(bool isRemoved) const {
    CheckTrue(isRemoved, "remove(tmpFullPath) == 0");
}

int ImageAdder::AddImageFile(const std::string& path) {
    const std::optional<VEKBytes> bytes = VEKReadFile(path);
    if (!bytes) return -1;
    // A file whose ending names a known format is stored as it is. Others are decoded here and
    // encoded again by AddPixelImage.
    if (const std::optional<ImageFormat> format = FromText(kImageFormats, GetPathEnding(path, 3))) {
        VEK4QVRImageInfo info;
        return AddImageBuffer(bytes->Span(), *format, info);
    }
    const Ref<VEKPixelImage> image = ReadPixelImage(bytes->Span());
    return CheckPointer(image, "pxImg") ? AddPixelImage(image.Get(), ImageSlot::eAmbianceImage) : -1;
}

int ImageAdder::AddImageBuffer(std::span<const char> bytes, ImageFormat format, VEK4QVRImageInfo& info) {
    // The observer is asked even when there are no bytes, but the sections are not touched in that
    // case.
    const bool isExternal = AskObserverForUri(info);
    if (bytes.empty()) return -1;
    const auto [binaries, images] = ImageSections(GetRoot());
    return isExternal ? GetRecords().LinkImage(info.m_Uri.Utf8(), bytes.size(), format, binaries, images)
                      : GetRecords().EmbedImage(bytes, format, binaries, images);
}

void ImageAdder::WriteTextureImage(const IVisTexturePtr& texture, VisJSONValue& entry) {
    if (!CheckPointer(texture, "iTex.Get()")) return;
    const std::uint32_t id = texture->GetId();
    if (const auto known = m_TextureImageIndices.find(id); known != m_TextureImageIndices.end()) {
        entry["image"] = known->second;
        return;
    }
    const std::optional<int> index = AddWholeTexture(texture);
    if (!index || !CheckTrue(*index >= 0, "ret >= 0")) return;
    entry["image"] = *index;
    // Failures are not remembered, so such a texture is tried again on the next call. Textures
    // with kNoId cannot be told apart by it and are added anew each time.
    if (id != IVisTexture::kNoId) m_TextureImageIndices[id] = *index;
}

// Nothing, after a report, when the host cannot export the texture.
std::optional<int> ImageAdder::AddWholeTexture(const IVisTexturePtr& texture) {
    // A flat texture without further mip levels goes through a pixel image. Others are exported as
    // finished bytes, in the type that the exporter reports.
    if (texture->GetKind() == VisTextureKind::eFlat && texture->GetMipLevelCount() <= 1) {
        const Ref<VEKPixelImage> image = IVisTextureExporter::Export(texture);
        if (!CheckPointer(image, "img")) return std::nullopt;
        return AddPixelImage(image.Get(), ImageSlot::eAmbianceImage);
    }
    std::vector<char> bytes;
    VisImageType type = VisImageType::ePNG;
    const VEKStatus status = IVisTextureExporter::Export(texture, bytes, type);
    if (!CheckTrue(Succeeded(status), "SUCCEEDED(rc)", "IVisTextureExporter::Export failed"))
        return std::nullopt;
    VEK4QVRImageInfo info;
    info.m_Texture = texture;
    return AddImageBuffer(bytes, type == VisImageType::eDDS ? eDDS : ePNG, info);
}

bool ImageAdder::AskObserverForUri(VEK4QVRImageInfo& info) const {
    VEKI4QVRHandler* const observer = GetObserver();
    if (!observer) return false;
    observer->OnImageExport(info);
    return !info.m_Uri.IsNull();
}
