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

Ref<VEKPixelImage> ImageDecoder::DecodeImage(ImageFormat format, std::span<const char> bytes) {
    const Key key{format, bytes.data(), bytes.size()};
    if (m_Broken.contains(key)) return nullptr;
    const std::optional<Ref<VEKPixelImage>> decoded = Decode(format, bytes);
    if (decoded && !*decoded) m_Broken.insert(key);
    return decoded.value_or(nullptr);
}

IVisTexturePtr ImageDecoder::DecodeDDSTexture(std::span<const char> bytes) {
    if (TempImageFile::GetDirectory().empty()) return nullptr;
    const Key key{eDDS, bytes.data(), bytes.size()};
    if (const auto known = m_DDSImages.find(key); known != m_DDSImages.end())
        return VisTextureFactory::CreateTexture(known->second.Get());

    TempImageFile file = TempImageFile::CreateStamped("textureImport", eDDS, bytes);
    if (!CheckPointer(file, "fp")) return nullptr;
    IVisTexturePtr texture = VisTextureFactory::CreateTextureFromFile(file.GetPath());
    CheckTrue(file.Remove(), "remove(tmpFullPath.CastToCharPtr()) == 0");
    m_DDSImages[key] = ShareRef(texture ? texture->GetImage() : nullptr);
    return texture;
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
