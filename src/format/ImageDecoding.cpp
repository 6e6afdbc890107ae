#include "format/ImageDecoding.h"

#include <algorithm>
#include <optional>

#include "format/TempImageFile.h"
#include "format/VEK4QVRTexturePixelImage.h"
#include "host/image/VEKImageCodecs.h"
#include "host/material/VisTextureFactory.h"
#include "host/system/VEKCheck.h"
#include "host/system/VEKFile.h"

using namespace VEK4QVRStructs;

namespace {

// What the ranges handed to decoders may come to, per byte that the document holds. Ranges that do not
// overlap come to its size at most. Where they do, as when each image of a binary runs to the binary's end, N
// images take about (N + 1) / 2 times their bytes, so dozens of them fit, whatever the size of the document.
// And a small document cannot make the decoders take, nor its pixels fill, more than this many times what it
// could without overlapping ranges.
constexpr std::uint64_t kAllowancePerByte = 64;

// Room for the odd damaged entry. A sound document has none.
constexpr int kMaxUselessFileCount = 32;

struct FileReader {
    std::string_view m_Ending;
    Ref<VEKPixelImage> (*m_Read)(std::span<const char>);
};

constexpr FileReader kFileReaders[] = {
    {"png", ReadPNGPixelImage}, {"jpg", ReadJPEGPixelImage},         {"jpeg", ReadJPEGPixelImage},
    {"bmp", ReadBMPPixelImage}, {"tif", ReadTIFFPixelImage},         {"tiff", ReadTIFFPixelImage},
    {"hdr", ReadPixelImage},    {"dds", CreateTextureFromDDSBuffer},
};

// Nothing, rather than null, when the bytes were not even tried.
std::optional<Ref<VEKPixelImage>> DecodeHDR(std::span<const char> bytes) {
    if (TempImageFile::GetDirectory().empty()) return std::nullopt;
    const TempImageFile file = TempImageFile::CreateNumbered(eHDR, bytes);
    if (!CheckPointer(file, "fp", "Unable to open temp file for writing")) return std::nullopt;
    return VEKPixelImage::CreateFromFile(file.GetPath());
}

std::optional<Ref<VEKPixelImage>> Decode(ImageFormat format, std::span<const char> bytes) {
    switch (format) {
        case ePNG:
            return ReadPNGPixelImage(bytes);
        case eJPG:
            return ReadJPEGPixelImage(bytes);
        case eDDS:
            return CreateTextureFromDDSBuffer(bytes);
        case eHDR:
            return DecodeHDR(bytes);
        default:
            return std::nullopt;
    }
}

}  // namespace

Ref<VEKPixelImage> ImageDecoder::DecodeImage(Format format, std::span<const char> bytes, bool keepFormat) {
    const Key key{format, bytes.data(), bytes.size()};
    if (const auto known = m_Images.find({key, keepFormat}); known != m_Images.end()) return known->second;

    const std::optional<Ref<VEKPixelImage>> decoded =
        AdmitRange(bytes) ? Decode(format, bytes) : std::nullopt;
    if (!decoded) return nullptr;
    if (!*decoded) m_Images[{key, !keepFormat}] = nullptr;
    return m_Images[{key, keepFormat}] = ApplyKeepFormat(*decoded, keepFormat);
}

Ref<VEKPixelImage> ImageDecoder::DecodeReported(Format format, std::span<const char> bytes, bool keepFormat) {
    if (format == eDDS) ReportFailure("A DDS image is used as a pixel image");
    Ref<VEKPixelImage> decoded = DecodeImage(format, bytes, keepFormat);
    if (!decoded) ReportFailure("An image cannot be decoded");
    return decoded;
}

IVisTexturePtr ImageDecoder::DecodeDDSTexture(std::span<const char> bytes) {
    if (TempImageFile::GetDirectory().empty()) return nullptr;
    const Key key{eDDS, bytes.data(), bytes.size()};
    if (const auto known = m_DDSImages.find(key); known != m_DDSImages.end())
        return VisTextureFactory::CreateTexture(known->second.Get());
    if (!AdmitRange(bytes)) return nullptr;

    TempImageFile file = TempImageFile::CreateStamped("textureImport", eDDS, bytes);
    if (!CheckPointer(file, "fp")) return nullptr;
    IVisTexturePtr texture = VisTextureFactory::CreateTextureFromFile(file.GetPath());
    CheckTrue(file.Remove(), "remove(tmpFullPath.CastToCharPtr()) == 0");
    m_DDSImages[key] = ShareRef(texture ? texture->GetImage() : nullptr);
    return texture;
}

std::string ImageDecoder::Extract(Format format, std::span<const char> bytes) {
    if (TempImageFile::GetDirectory().empty()) return {};
    const auto [file, isNew] = m_Files.try_emplace({format, bytes.data(), bytes.size()});
    if (!isNew || !AdmitRange(bytes)) return file->second;

    if (format != eDDS || !CreateTextureFromDDSBuffer(bytes)) {
        if (!CheckTrue(m_UselessFileCount < kMaxUselessFileCount, "m_UselessFileCount < kMaxUselessFileCount",
                       "Too many images cannot be decoded; this one gets no file")) {
            return {};
        }
        ++m_UselessFileCount;
    }
    return file->second = TempImageFile::CreateNumbered(format, bytes).Keep();
}

// A range is charged once, however often and as whatever format it is decoded. A document may gain payloads
// after its first image is decoded, so the allowance is worked out again before a range is refused.
bool ImageDecoder::AdmitRange(std::span<const char> bytes) {
    const Range range{bytes.data(), bytes.size()};
    if (bytes.empty() || m_Ranges.contains(range)) return true;
    if (m_IsOverBudget) return false;

    const std::uint64_t size = m_AdmittedSize + bytes.size();
    if (size > m_Allowance) m_Allowance = kAllowancePerByte * GetPayloadSize(m_Payloads);
    m_IsOverBudget = !CheckTrue(size <= m_Allowance, "size <= m_Allowance",
                                "The images are out of all proportion to the document; the rest is left out");
    if (m_IsOverBudget) return false;
    m_AdmittedSize = size;
    m_Ranges.insert(range);
    return true;
}

Ref<VEKPixelImage> ApplyKeepFormat(Ref<VEKPixelImage> image, bool keepFormat) {
    if (keepFormat || !image || image->GetFormat() != VEKPixelFormat::eRGBA) return image;
    return image->Duplicate(VEKPixelFormat::eRGB);
}

Ref<VEKTexturePixelImage> MakeTexturePixelImage(const VEKPixelImage& image) {
    if (IsFloat(image.GetFormat())) return VEKTexturePixelImage::Create(image);
    return MakeRef<VEK4QVRTexturePixelImage>(image);
}

std::string GetPathEnding(const std::string& path, std::size_t length) {
    std::string ending = path.substr(path.size() - std::min(length, path.size()));
    for (char& character : ending) {
        // Not tolower, which follows the locale.
        if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
    }
    return ending;
}

Ref<VEKPixelImage> VEK4QVRStructs::LoadPixelImage(const std::string& path) {
    for (const FileReader& reader : kFileReaders) {
        if (GetPathEnding(path, reader.m_Ending.size()) != reader.m_Ending) continue;
        const std::optional<VEKBytes> bytes = VEKReadFile(path);
        return bytes ? reader.m_Read(bytes->Span()) : nullptr;
    }
    return nullptr;
}
