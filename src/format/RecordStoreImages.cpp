/*
 * Turns image bytes, outside links and textures into image records, writing the matching JSON
 * entry as each record is added. The three public ways in all end in AppendEntry, which names the
 * image and writes its entry, and then in AddImage, whose index goes back to the caller. A texture
 * is exported to pixels and written as PNG before it takes the path of embedded bytes. A failed
 * check or allocation gives -1 instead of an index.
 */
#include <cstring>
#include <limits>

#include "format/ImageDecoding.h"
#include "format/RecordStore.h"
#include "host/image/VEKImageCodecs.h"
#include "host/json/VisJSONValue.h"
#include "host/material/IVisTextureExporter.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

// Names the image after its position. An external image has no range.
Image AppendEntry(VisJSONValue& images, Image image) {
    // The size is read before Append, so the first image is img_0 and the number equals the
    // position of the entry.
    image.m_Name = "img_" + std::to_string(images.Size());
    VisJSONValue& entry = images.Append();
    entry["name"] = image.m_Name;
    if (const char* const format = ToText(kImageFormats, image.m_Format)) entry["format"] = format;
    entry["binary"] = image.m_Binary;
    if (image.m_ByteLength >= 0) {
        entry["byteLength"] = image.m_ByteLength;
        entry["byteOffset"] = image.m_ByteOffset;
    }
    return image;
}

}  // namespace

std::int32_t RecordStore::AddImage(const Image& image) {
    return AppendOnce(m_Images, m_ImageIndices, image);
}

std::int32_t RecordStore::EmbedImage(std::span<const char> bytes, ImageFormat format, VisJSONValue& binaries,
                                     VisJSONValue& images) {
    // Readers take the length of an image for a 32-bit number.
    if (!CheckTrue(bytes.size() <= std::numeric_limits<std::int32_t>::max(), "size <= INT_MAX")) return -1;
    // The allocation is given the size and kind, and the binary and offset read from the range
    // below are its answer. They mean nothing until it has succeeded.
    Buffer range{.m_Size = static_cast<std::int64_t>(bytes.size()), .m_Kind = eImageData};
    char* const target = AllocateBinaryBuffer(range, binaries);
    if (!target) return -1;
    std::memcpy(target, bytes.data(), bytes.size());

    Image image;
    image.m_Format = format;
    image.m_Binary = range.m_Binary;
    image.m_ByteOffset = static_cast<std::int32_t>(range.m_Offset);
    image.m_ByteLength = static_cast<std::int32_t>(range.m_Size);
    return AddImage(AppendEntry(images, image));
}

std::int32_t RecordStore::LinkImage(const std::string& uri, std::size_t size, ImageFormat format,
                                    VisJSONValue& binaries, VisJSONValue& images) {
    VisJSONValue& entry = binaries.Append();
    // A size of 0 stands for an unknown length, so the member is left out rather than written as
    // 0.
    if (size > 0) entry["byteLength"] = size;
    entry["extUri"] = uri;
    Binary binary;
    binary.m_Size = static_cast<std::int64_t>(size);

    Image image;
    image.m_Format = format;
    image.m_Binary = AddBinary(std::move(binary));
    return AddImage(AppendEntry(images, image));
}

std::int32_t RecordStore::EmbedTextureImage(const IVisTexturePtr& texture, bool keepFormat,
                                            VisJSONValue& binaries, VisJSONValue& images) {
    if (!CheckPointer(texture, "pTex")) return -1;
    const std::uint32_t id = texture->GetId();
    if (const std::int32_t known = Find(m_TextureIds, id); known >= 0) return known;

    const Ref<VEKPixelImage> image = IVisTextureExporter::Export(texture);
    if (!CheckPointer(image, "pImg")) return -1;
    const auto embed = [&] {
        return EmbedImage(WriteToMemoryPNGPixelImage(*ApplyKeepFormat(image, keepFormat)), ePNG, binaries,
                          images);
    };
    // Textures without an id cannot be told apart by it, so they are embedded each time and never
    // entered in m_TextureIds.
    if (id == IVisTexture::kNoId) return embed();

    // A reader makes a texture for each use of an image, so any number of them may show the same pixels.
    auto& [pixels, index] = m_EmbeddedPixels[{image->GetPixels().data(), keepFormat}];
    // Null pixels mark an entry just made by the lookup. A negative index marks one whose
    // embedding failed earlier and is tried again.
    if (!pixels || index < 0) index = embed();
    // The key is the address of the pixels. Holding the image keeps that memory from being freed
    // and given to another image, which would then be taken for this one.
    pixels = image;
    if (index >= 0) m_TextureIds[id] = index;
    return index;
}
