/*
 * Decodes PNG bytes to eRGB or eRGBA pixels, and encodes an image's first level as PNG in memory,
 * both through libpng. Decoder reads the header, settles the layout and checks it against the
 * bytes left before it takes memory for pixels. The callbacks reach the input span or the output
 * vector through libpng's io pointer. An error jumps back to the setjmp in Run or Encode, which
 * ends in null or no bytes, and the destructors free the libpng structs.
 */
#include <png.h>

#include <cstring>

#include "host/image/VEKImageCodecs.h"
#include "host/image/detail/PixelConversion.h"

// libpng leaves a failing call by longjmp. So the functions that call setjmp, and the callbacks, have no
// local that needs destroying: all state lives in the decoder or encoder.

namespace {

// Deflate shrinks data by no more than about this factor, so it bounds what the unread bytes can
// inflate to.
constexpr std::uint64_t kBestDeflateRatio = 1032;
constexpr int kFastCompressionLevel = 2;
constexpr int kBitDepth = 8;

// libpng must not get control back from its error handler, so this one jumps instead of returning.
[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

class Decoder {
public:
    explicit Decoder(std::span<const char> bytes) : m_Unread(bytes) {}
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { png_destroy_read_struct(&m_pPng, &m_pInfo, nullptr); }

    Ref<VEKPixelImage> Decode() {
        return Run() ? VEKPixelImage::Create(m_Layout, std::move(m_Pixels)) : nullptr;
    }

private:
    bool Run() {
        // Without a read struct there is no info struct either, so this one test covers both.
        if (!m_pInfo) return false;
        if (setjmp(png_jmpbuf(m_pPng))) return false;
        png_set_read_fn(m_pPng, &m_Unread, OnRead);
        // Texts and colour profiles are of no use here, and they may inflate to any size.
        png_set_keep_unknown_chunks(m_pPng, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
        png_read_info(m_pPng, m_pInfo);
        if (!ReadLayout()) return false;
        ReadRows();
        return true;
    }

    bool ReadLayout() {
        // Transparency can also come from a tRNS chunk, which png_set_expand later turns into an
        // alpha channel.
        const bool hasAlpha = (png_get_color_type(m_pPng, m_pInfo) & PNG_COLOR_MASK_ALPHA) ||
                              png_get_valid(m_pPng, m_pInfo, PNG_INFO_tRNS);
        m_Layout = {hasAlpha ? VEKPixelFormat::eRGBA : VEKPixelFormat::eRGB,
                    png_get_image_width(m_pPng, m_pInfo), png_get_image_height(m_pPng, m_pInfo)};
        // The row size is still the file's own here, before any conversion. A 1000 x 1000 image in
        // 8-bit RGB inflates to 3,000,000 bytes, so it needs at least 2907 unread bytes to pass.
        const std::uint64_t inflatedSize =
            std::uint64_t{png_get_rowbytes(m_pPng, m_pInfo)} * m_Layout.m_Height;
        return m_Layout.IsValid() && inflatedSize <= m_Unread.size() * kBestDeflateRatio;
    }

    void ReadRows() {
        // Together these three turn palettes, grey, low bit depths and 16-bit samples into the
        // 8-bit RGB or RGBA that m_Layout promises.
        png_set_expand(m_pPng);
        png_set_scale_16(m_pPng);
        png_set_gray_to_rgb(m_pPng);
        const int passCount = png_set_interlace_handling(m_pPng);
        // Must follow the conversions, or png_get_rowbytes would still give the file's row size.
        png_read_update_info(m_pPng, m_pInfo);
        const std::size_t rowSize = png_get_rowbytes(m_pPng, m_pInfo);
        const std::size_t size = rowSize * m_Layout.m_Height;
        m_Pixels.reserve(size);
        for (int pass = 0; pass < passCount; ++pass) {
            for (std::size_t at = 0; at < size; at += rowSize) {
                // Row by row, so that a file which breaks off touches no memory for the rest.
                if (pass == 0) m_Pixels.resize(at + rowSize);
                // An interlaced image takes seven passes, each filling in more pixels of the same
                // rows, so only the first pass grows the buffer.
                png_read_row(m_pPng, reinterpret_cast<png_bytep>(&m_Pixels[at]), nullptr);
            }
        }
    }

    static void OnRead(png_structp png, png_bytep target, std::size_t size) {
        auto& unread = *static_cast<std::span<const char>*>(png_get_io_ptr(png));
        // png_error does not return, so the copy below stays within the span.
        if (size > unread.size()) png_error(png, "truncated");
        std::memcpy(target, unread.data(), size);
        unread = unread.subspan(size);
    }

    std::span<const char> m_Unread;
    png_structp m_pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    // Declared after m_pPng because it is created from it.
    png_infop m_pInfo = png_create_info_struct(m_pPng);
    VEKImageLayout m_Layout;
    std::vector<char> m_Pixels;
};

class Encoder {
public:
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() { png_destroy_write_struct(&m_pPng, &m_pInfo); }

    // The image is eRGB or eRGBA.
    std::vector<char> Encode(const VEKPixelImage& image) {
        if (!m_pInfo) return {};
        if (setjmp(png_jmpbuf(m_pPng))) return {};
        // The flush function does nothing but must be there: given null, libpng would flush the io
        // pointer as a FILE.
        png_set_write_fn(m_pPng, &m_Bytes, OnWrite, [](png_structp) {});
        png_set_compression_level(m_pPng, kFastCompressionLevel);
        png_set_filter(m_pPng, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
        WriteImage(image);
        // Gives away the member's buffer, so an Encoder serves for one image.
        return std::move(m_Bytes);
    }

private:
    void WriteImage(const VEKPixelImage& image) {
        const int colorType =
            image.GetFormat() == VEKPixelFormat::eRGB ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
        png_set_IHDR(m_pPng, m_pInfo, image.GetWidth(), image.GetHeight(), kBitDepth, colorType,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
        png_write_info(m_pPng, m_pInfo);
        const std::span<const char> pixels = image.GetPixels();
        const std::size_t rowSize = pixels.size() / image.GetHeight();
        for (std::size_t at = 0; at < pixels.size(); at += rowSize) {
            png_write_row(m_pPng, reinterpret_cast<png_const_bytep>(&pixels[at]));
        }
        png_write_end(m_pPng, nullptr);
    }

    static void OnWrite(png_structp png, png_bytep source, std::size_t size) {
        auto& bytes = *static_cast<std::vector<char>*>(png_get_io_ptr(png));
        bytes.insert(bytes.end(), source, source + size);
    }

    png_structp m_pPng = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop m_pInfo = png_create_info_struct(m_pPng);
    std::vector<char> m_Bytes;
};

}  // namespace

Ref<VEKPixelImage> ReadPNGPixelImage(std::span<const char> bytes) {
    return Decoder(bytes).Decode();
}

std::vector<char> WriteToMemoryPNGPixelImage(const VEKPixelImage& image) {
    using enum VEKPixelFormat;
    const VEKPixelFormat format = image.GetFormat();
    const bool isOpaque = format == eRGB || format == eRGBFloat || format == eRGBE;
    // Compressed formats go to eRGBA; BC7 cannot be converted, so it gives null here and no bytes
    // below.
    const Ref<const VEKPixelImage> level = GetFirstLevelAs(image, isOpaque ? eRGB : eRGBA);
    return level ? Encoder().Encode(*level) : std::vector<char>();
}
