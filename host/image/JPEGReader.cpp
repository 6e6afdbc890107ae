#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE.

#include <jpeglib.h>

#include <jerror.h>  // Needs jpeglib.h.

#include "host/image/VEKImageCodecs.h"

namespace {

// A block of 64 pixels takes a bit at the very least.
constexpr std::uint64_t kMostPixelsPerByte = 64 * 8;

// Each scan is a pass over the whole image, and can be had for a few bytes. Real files have about ten.
constexpr int kMaxScanCount = 100;

// A failure leaves libjpeg by longjmp, so all state lives in the decoder and none in locals.
class Decoder {
public:
    explicit Decoder(std::span<const char> bytes) : m_Bytes(bytes) {
        m_Jpeg.client_data = this;
        m_Jpeg.err = jpeg_std_error(&m_Errors);
        m_Errors.error_exit = Fail;
        m_Errors.emit_message = OnMessage;
        m_Progress.progress_monitor = OnProgress;
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() { jpeg_destroy_decompress(&m_Jpeg); }

    Ref<VEKPixelImage> Decode() {
        return Run() ? VEKPixelImage::Create(m_Layout, std::move(m_Pixels)) : nullptr;
    }

private:
    bool Run() {
        if (setjmp(m_OnFailure)) return false;
        jpeg_create_decompress(&m_Jpeg);
        m_Jpeg.progress = &m_Progress;
        jpeg_mem_src(&m_Jpeg, reinterpret_cast<const unsigned char*>(m_Bytes.data()), m_Bytes.size());
        jpeg_read_header(&m_Jpeg, TRUE);
        m_Layout = {VEKPixelFormat::eRGB, m_Jpeg.image_width, m_Jpeg.image_height};
        const std::uint64_t pixelCount = std::uint64_t{m_Layout.m_Width} * m_Layout.m_Height;
        if (!m_Layout.IsValid() || pixelCount > m_Bytes.size() * kMostPixelsPerByte) return false;
        ReadRows();
        return true;
    }

    void ReadRows() {
        m_Jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&m_Jpeg);
        const std::size_t size = m_Layout.GetByteCount();
        const std::size_t rowSize = size / m_Layout.m_Height;
        m_Pixels.reserve(size);
        for (std::size_t at = 0; at < size; at += rowSize) {
            // Row by row, so that a file which breaks off touches no memory for the rest.
            m_Pixels.resize(at + rowSize);
            auto* row = reinterpret_cast<JSAMPROW>(&m_Pixels[at]);
            jpeg_read_scanlines(&m_Jpeg, &row, 1);
        }
    }

    [[noreturn]] static void Fail(j_common_ptr jpeg) {
        std::longjmp(static_cast<Decoder*>(jpeg->client_data)->m_OnFailure, 1);
    }

    // To libjpeg, missing data is a mere warning: it makes up the rest of the image.
    static void OnMessage(j_common_ptr jpeg, int) {
        if (jpeg->err->msg_code == JWRN_JPEG_EOF || jpeg->err->msg_code == JWRN_HIT_MARKER) Fail(jpeg);
    }

    static void OnProgress(j_common_ptr jpeg) {
        if (static_cast<Decoder*>(jpeg->client_data)->m_Jpeg.input_scan_number > kMaxScanCount) Fail(jpeg);
    }

    std::span<const char> m_Bytes;
    jpeg_decompress_struct m_Jpeg{};
    jpeg_error_mgr m_Errors{};
    jpeg_progress_mgr m_Progress{};
    std::jmp_buf m_OnFailure{};
    VEKImageLayout m_Layout;
    std::vector<char> m_Pixels;
};

}  // namespace

Ref<VEKPixelImage> ReadJPEGPixelImage(std::span<const char> bytes) {
    return Decoder(bytes).Decode();
}
