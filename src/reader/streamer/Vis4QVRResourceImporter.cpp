/*
 * Resolves texture and image indexes of the JSON document into bytes, decoded pixels, textures and
 * samplers. A texture leads through ReadTextureImage to an image index, ReadImage finds the format
 * and the bytes, and the decoder turns these into pixels or a temporary file. Pixel images and
 * non-DDS textures are cached by image index. The streamer and the JSON root have to be set, and
 * the binaries loaded, before images are read. Failures come back as null, -1, nullopt or an empty
 * string.
 */
#include "reader/streamer/Vis4QVRResourceImporter.h"

#include <string>
#include <utility>

#include "format/ImageDecoding.h"
#include "format/TempImageFile.h"
#include "format/TextureCodes.h"
#include "format/keys/Vis4QVRStreamer.h"
#include "host/material/VisTextureFactory.h"
#include "host/system/VEKCheck.h"

using namespace VEK4QVRStructs;

namespace {

// What an unsigned key holds when it could not be read: -1 once it is signed.
template <class Unsigned>
constexpr Unsigned kUnread = ~Unsigned{0};

// Only looks: the directory is made where a file is written. An empty name is reported as unset, since no
// file is made in it.
bool CheckTempDirectoryIsSet() {
    const std::string directory = TempImageFile::GetDirectory();
    return CheckPointer(directory.empty() ? nullptr : directory.c_str(), "env");
}

}  // namespace

// The base class accepts no input of this kind; an importer that reads from one buffer overrides
// this, as Vis4QVCResourceImporter does.
void Vis4QVRResourceImporter::SetBuffer(const char*, std::uint64_t) {
    ReportFailure();
}

void Vis4QVRResourceImporter::SetFiles(const VEKUnicodeString*, const char* const*, const std::uint64_t*,
                                       std::uint32_t) {
    ReportFailure();
}

std::optional<std::span<const char>> Vis4QVRResourceImporter::GetBinaryData(std::int64_t binary,
                                                                            std::int64_t offset,
                                                                            std::int64_t length) const {
    // The index is checked while still signed, because a negative one would turn into a huge
    // size_t in the cast below. With two binaries, 0 and 1 pass and 2 gives nullopt.
    if (!CheckTrue(binary >= 0 && binary < std::ssize(m_Binaries), "binary < m_Binaries.size()"))
        return std::nullopt;
    return m_Binaries[static_cast<std::size_t>(binary)].GetRange(offset, length);
}

// An unreadable format gives false without a report; the pixel road that GetImageTexture then
// takes reports it in ReadImage.
bool Vis4QVRResourceImporter::IsDDSImage(int image) const {
    if (!CheckTrue(image >= 0, "imageIndex >= 0")) return false;
    const VisJSONValue& entry = GetImageEntry(image);
    ImageFormat format = eUnknownImageFormat;
    return CheckTrue(entry.IsObject(), "img.IsObject()") && m_spStreamer->GetImageFormat(entry, format) &&
           format == eDDS;
}

IVisTexturePtr Vis4QVRResourceImporter::GetImageTexture(int image, bool keepAlpha) {
    if (const auto cached = m_TextureCache.find(image); cached != m_TextureCache.end()) return cached->second;
    // DDS data is decoded straight to a texture, so this test must come before the pixel road. The
    // result is not put in the cache.
    if (IsDDSImage(image)) return LoadDDSTexture(image);
    const Ref<VEKPixelImage> pixels = GetPixelImage(image, keepAlpha);
    if (!CheckPointer(pixels, "img")) return nullptr;
    return m_TextureCache[image] = VisTextureFactory::CreateTexture(pixels.Get());
}

IVisTexturePtr Vis4QVRResourceImporter::LoadDDSTexture(int image) {
    if (!CheckTrue(image >= 0, "imageIndex >= 0")) return nullptr;
    const VisJSONValue& entry = GetImageEntry(image);
    ImageFormat format = eUnknownImageFormat;
    const bool isDDS = CheckTrue(entry.IsObject(), "img.IsObject()") &&
                       (m_spStreamer->GetImageFormat(entry, format) || ReportFailure()) &&
                       CheckTrue(format == eDDS, "format == VEK4QVRStructs::eDDS");
    const std::optional<std::span<const char>> bytes = isDDS ? ReadImageBytes(entry) : std::nullopt;
    return bytes ? m_Decoder.DecodeDDSTexture(*bytes) : nullptr;
}

Ref<VEKPixelImage> Vis4QVRResourceImporter::GetPixelImage(int image, bool keepAlpha) {
    if (const auto cached = m_PixelImageCache.find(image); cached != m_PixelImageCache.end())
        return cached->second;
    const std::optional<ImageBytes> stored = ReadImage(image);
    if (!stored) return nullptr;
    // This check can report but not stop the work: the decoder is called whatever it finds.
    if (stored->m_Format == eHDR) CheckTempDirectoryIsSet();

    Ref<VEKPixelImage> decoded = m_Decoder.DecodeReported(stored->m_Format, stored->m_Bytes, keepAlpha);
    // A failed decode is not cached, so the next request tries again.
    if (!decoded) return nullptr;
    return m_PixelImageCache[image] = std::move(decoded);
}

Ref<VEKPixelImage> Vis4QVRResourceImporter::GetTexturePixelImage(int texture, bool keepAlpha) {
    const int image = ReadTextureImage(texture, "curTex.IsObject()");
    return image >= 0 ? GetPixelImage(image, keepAlpha) : nullptr;
}

Ref<VEKTexturePixelImage> Vis4QVRResourceImporter::CreateTexturePixelImage(int texture, bool keepAlpha) {
    const Ref<VEKPixelImage> image = GetTexturePixelImage(texture, keepAlpha);
    return CheckPointer(image, "pxImg") ? MakeTexturePixelImage(*image) : nullptr;
}

std::string Vis4QVRResourceImporter::ExtractImage(int image) {
    const std::optional<ImageBytes> stored = ReadImage(image);
    return stored ? WriteToTempFile(stored->m_Format, stored->m_Bytes) : std::string();
}

std::string Vis4QVRResourceImporter::ExtractTextureImage(int texture) {
    const int image = ReadTextureImage(texture, "!!curTex && curTex.IsObject()");
    return image >= 0 ? ExtractImage(image) : std::string();
}

VEKTextureSampler Vis4QVRResourceImporter::GetTextureSampler(const VisJSONValue& texture) const {
    if (!CheckTrue(texture.IsObject(), "texture.IsObject()")) return {};
    // These values stand for keys that can't be read: nearest filtering and repeat wrapping.
    TextureFilter magFilter = eNearest;
    TextureFilter minFilter = eNearest;
    TextureWrap wrapU = eRepeat;
    TextureWrap wrapV = eRepeat;
    m_spStreamer->GetTextureMagFilter(texture, magFilter);
    m_spStreamer->GetTextureMinFilter(texture, minFilter);
    m_spStreamer->GetTextureWrapU(texture, wrapU);
    m_spStreamer->GetTextureWrapV(texture, wrapV);

    VEKTextureSampler sampler = ToSampler(minFilter, magFilter, wrapU, wrapV);
    // Starts from the sampler's own border color, and writes it back if the key was read.
    Float4 border = sampler.m_BorderColor.ToArray();
    if (m_spStreamer->GetTextureBorderColor(texture, border))
        sampler.m_BorderColor = VEKVisColorf::From(border.data());
    return sampler;
}

VEKUvTransform Vis4QVRResourceImporter::GetTextureUVTransform(const VisJSONValue& texture) const {
    const VisJSONValue& mapping = ReadMapping(texture);
    VEKTextureMatrix matrix = kIdentityTextureMatrix;
    // A missing mapping and an unread matrix both mean the identity transform.
    if (!mapping || !m_spStreamer->GetMappingUVTransform(mapping, matrix)) return kIdentityUvTransform;
    return ToUvTransform(matrix);
}

// Elements 3, 7, 11 and so on go back to their identity values, so a stored projective part has no
// effect; the rest of the matrix is kept as read.
VEKTextureMatrix Vis4QVRResourceImporter::GetTextureMappingTransform(const VisJSONValue& texture) const {
    const VisJSONValue& projection = ReadMappingOperator(texture);
    VEKTextureMatrix matrix = kIdentityTextureMatrix;
    if (!projection || !m_spStreamer->GetMappingOperatorTransform(projection, matrix))
        return kIdentityTextureMatrix;
    // Only the three axes and the origin count.
    for (std::size_t i = 3; i < matrix.size(); i += 4) matrix[i] = kIdentityTextureMatrix[i];
    return matrix;
}

VEKMappingType Vis4QVRResourceImporter::GetTextureMappingType(const VisJSONValue& texture) const {
    const VisJSONValue& projection = ReadMappingOperator(texture);
    MappingOperator type{};
    // eNone stands for a missing mapping operator as well as for one whose type can't be read.
    if (!projection || !m_spStreamer->GetMappingOperatorType(projection, type)) return VEKMappingType::eNone;
    return ToMappingType(type);
}

std::string Vis4QVRResourceImporter::WriteToTempFile(ImageFormat format, std::span<const char> bytes) {
    // No directory, no extraction: the report is made and the empty path tells the caller.
    return CheckTempDirectoryIsSet() ? m_Decoder.Extract(format, bytes) : std::string();
}

const VisJSONValue& Vis4QVRResourceImporter::GetImageEntry(int image) const {
    return m_spStreamer->GetImages(*m_spJSONRoot)[image];
}

std::optional<Vis4QVRResourceImporter::ImageBytes> Vis4QVRResourceImporter::ReadImage(int image) const {
    if (!CheckTrue(image >= 0, "image >= 0")) return std::nullopt;
    const VisJSONValue& entry = GetImageEntry(image);
    ImageFormat format = eUnknownImageFormat;
    const bool hasFormat = CheckTrue(entry.IsObject(), "!!curImg && curImg.IsObject()") &&
                           (m_spStreamer->GetImageFormat(entry, format) || ReportFailure());
    const std::optional<std::span<const char>> bytes = hasFormat ? ReadImageBytes(entry) : std::nullopt;
    return bytes ? std::optional(ImageBytes{format, *bytes}) : std::nullopt;
}

// The span that comes back owns no memory; it is valid as long as the storage behind it.
std::optional<std::span<const char>> Vis4QVRResourceImporter::ReadImageBytes(
    const VisJSONValue& entry) const {
    // The all-ones start value fails the range checks below when a key is not read: with a 32-bit
    // unsigned, 4294967295 does not fit an int, so a missing binary index is reported as "binary
    // >= 0".
    auto binary = kUnread<unsigned>;
    auto offset = kUnread<std::uint64_t>;
    auto length = kUnread<std::uint64_t>;
    m_spStreamer->GetImageBinary(entry, binary);
    m_spStreamer->GetImageByteOffset(entry, offset);
    m_spStreamer->GetImageByteLength(entry, length);
    const bool isRead = CheckTrue(std::in_range<int>(binary), "binary >= 0") &&
                        CheckTrue(std::in_range<std::int64_t>(offset), "offset >= 0") &&
                        CheckTrue(std::in_range<std::int64_t>(length), "length >= 0");
    if (!isRead) return std::nullopt;
    // Past the checks above, the casts to signed types can't change a value.
    return GetBinaryData(binary, static_cast<std::int64_t>(offset), static_cast<std::int64_t>(length));
}

int Vis4QVRResourceImporter::ReadTextureImage(int texture, const char* entryCheck) const {
    // This check reports a negative index without ending the call; that is left to the object
    // check on the entry.
    CheckTrue(texture >= 0, "texture >= 0");
    const VisJSONValue& entry = m_spStreamer->GetTextures(*m_spJSONRoot)[texture];
    if (!CheckTrue(entry.IsObject(), entryCheck)) return -1;
    auto image = kUnread<unsigned>;
    m_spStreamer->GetTextureImage(entry, image);
    // -1 tells callers there is no image, which is why they test for >= 0.
    return CheckTrue(std::in_range<int>(image), "image >= 0") ? static_cast<int>(image) : -1;
}

const VisJSONValue& Vis4QVRResourceImporter::ReadMapping(const VisJSONValue& texture) const {
    if (!CheckTrue(texture.IsObject(), "texture.IsObject()")) return VisJSONValue::theNULL;
    const VisJSONValue& mapping = m_spStreamer->GetTextureMapping(texture);
    // A missing mapping is normal and passes silently; one of the wrong type is reported but still
    // returned.
    CheckTrue(!mapping || mapping.IsObject(), "mapping.IsObject()");
    return mapping;
}

const VisJSONValue& Vis4QVRResourceImporter::ReadMappingOperator(const VisJSONValue& texture) const {
    const VisJSONValue& mapping = ReadMapping(texture);
    if (!mapping) return VisJSONValue::theNULL;
    const VisJSONValue& projection = m_spStreamer->GetMappingOperator(mapping);
    CheckTrue(!projection || projection.IsObject(), "op.IsObject()");
    return projection;
}
