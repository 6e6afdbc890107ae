/*
 * Decodes the stored images into pixels and textures and finds the index of pixels that are
 * already known. An index leads to a record, the record to a range of bytes, and the decoder gets
 * these with the format. Results are cached by index and keepFormat, since the same image may give
 * different pixels for either setting. DDS images become textures directly, without passing
 * through GetPixelImage.
 */
#include "format/ImageDecoding.h"
#include "format/TempImageFile.h"
#include "format/VEK4QVRTemplate.h"
#include "host/material/VisTextureFactory.h"
#include "host/system/KYBSysPath.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

std::optional<std::span<const char>> BytesOf(const Image& image, const RecordStore& records) {
    return records.GetBytes(image.m_Binary, image.m_ByteOffset, image.m_ByteLength);
}

bool MakeTempDirectory() {
    // An unset directory gives false without a report, while a directory that cannot be made is
    // reported.
    const std::string directory = TempImageFile::GetDirectory();
    return !directory.empty() &&
           CheckTrue(Succeeded(KYBSysPath(directory).MakeDir()), "SUCCEEDED(retTmp.MakeDir())",
                     "Unable to create VEKTemp directory");
}

}  // namespace

Ref<VEKPixelImage> VEK4QVRTemplate::GetPixelImage(std::int32_t image, bool keepFormat) {
    const Image* const record = GetImage(image);
    // DDS is refused here and not in DecodePixelImage, because CreateTexturePixelImage calls the
    // latter directly and does take DDS.
    return record && record->m_Format != eDDS ? DecodePixelImage(image, keepFormat) : nullptr;
}

// An image that gives pixels is decoded, and reported, once, however many textures show it, as those of a
// light map on each mesh do.
Ref<VEKPixelImage> VEK4QVRTemplate::DecodePixelImage(std::int32_t image, bool keepFormat) {
    const auto cached = m_PixelImageCache.find({image, keepFormat});
    if (cached != m_PixelImageCache.end()) return cached->second;

    const Image* const record = GetImage(image);
    if (!record) return nullptr;
    const std::optional<std::span<const char>> bytes = BytesOf(*record, *this);
    // The directory is made only for HDR, and before the decoder runs. If it cannot be had, the
    // image is not decoded.
    if (!bytes || (record->m_Format == eHDR && !MakeTempDirectory())) return nullptr;

    Ref<VEKPixelImage> decoded = m_Decoder.DecodeReported(record->m_Format, *bytes, keepFormat);
    // Failures are not cached, so a later request for the same image tries again.
    if (!decoded) return nullptr;
    return m_PixelImageCache[{image, keepFormat}] = decoded;
}

IVisTexturePtr VEK4QVRTemplate::GetImageTexture(int image, bool keepFormat) {
    const Image* const record = GetImage(image);
    if (record && record->m_Format == eDDS) return LoadDDSTexture(image);
    return VisTextureFactory::CreateTexture(GetPixelImage(image, keepFormat).Get());
}

IVisTexturePtr VEK4QVRTemplate::LoadDDSTexture(std::int32_t image) {
    const Image* const record = GetImage(image);
    if (!record || record->m_Format != eDDS) return nullptr;
    const std::optional<std::span<const char>> bytes = BytesOf(*record, *this);
    return bytes ? m_Decoder.DecodeDDSTexture(*bytes) : nullptr;
}

Ref<VEKPixelImage> VEK4QVRTemplate::GetTexturePixelImage(std::int32_t texture, bool keepFormat) {
    const Texture* const record = GetTexture(texture);
    return record ? GetPixelImage(record->m_Image, keepFormat) : nullptr;
}

// Unlike a pixel image, a texture pixel image is also made of DDS, which the writers store for what PNG
// cannot hold.
Ref<VEKTexturePixelImage> VEK4QVRTemplate::CreateTexturePixelImage(std::int32_t texture, bool keepFormat) {
    const auto cached = m_TexturePixelImageCache.find({texture, keepFormat});
    if (cached != m_TexturePixelImageCache.end()) return cached->second;

    const Texture* const record = GetTexture(texture);
    const Ref<VEKPixelImage> image = record ? DecodePixelImage(record->m_Image, keepFormat) : nullptr;
    if (!image) return nullptr;
    // This cache goes by texture and the one in DecodePixelImage by image. If textures 3 and 5
    // both show image 2 with the same keepFormat, the image is decoded once, but each texture gets
    // a texture pixel image of its own.
    return m_TexturePixelImageCache[{texture, keepFormat}] = MakeTexturePixelImage(*image);
}

std::string VEK4QVRTemplate::ExtractTextureImage(std::int32_t texture) {
    const Texture* const record = GetTexture(texture);
    const Image* const image = record ? GetImage(record->m_Image) : nullptr;
    // HDR gives an empty path, just like a missing record.
    if (!image || image->m_Format == eHDR) return {};
    const std::optional<std::span<const char>> bytes = BytesOf(*image, *this);
    return bytes ? m_Decoder.Extract(image->m_Format, *bytes) : std::string();
}

void VEK4QVRTemplate::RegisterImage(const VEKPixelImage& image, std::int32_t index) {
    // The first index registered for an address stays, since try_emplace changes no existing
    // entry. The reference stored with it keeps the image alive, so that its address cannot come
    // to mean other pixels.
    m_PixelImageIndices.try_emplace(image.GetPixels().data(), ShareRef(&image), index);
}

std::int32_t VEK4QVRTemplate::FindImage(const VEKPixelImage* image) const {
    // Pixels are compared by address and not by content, so an equal copy elsewhere in memory is
    // not found.
    const auto entry = m_PixelImageIndices.find(image ? image->GetPixels().data() : nullptr);
    return entry == m_PixelImageIndices.end() ? -1 : entry->second.second;
}
