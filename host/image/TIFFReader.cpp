/*
 * Decodes a TIFF held in memory to eRGB or eRGBA through libtiff's RGBA reader. MemoryFile stands
 * in for a file, and Open hands its callbacks to libtiff together with a limit on memory and
 * silent message handlers. The alpha tag has to be adjusted and the size checked before the pixels
 * are read. libtiff then fills one packed 32-bit value per pixel, which MaskedFormat spreads into
 * bytes.
 */
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "host/image/VEKImageCodecs.h"
#include "host/image/detail/PixelConversion.h"

namespace {

// Above what Deflate and LZW achieve on an image of one colour.
constexpr std::uint64_t kMostPixelsPerByte = 2048;
constexpr std::uint64_t kLargestPixelSize = 8;
constexpr std::uint64_t kCodecStateSize = 4 << 20;

// The bytes as a file that libtiff can read.
struct MemoryFile {
    std::span<const char> m_Bytes;
    toff_t m_Position = 0;

    static tmsize_t Read(thandle_t handle, void* target, tmsize_t size) {
        auto& file = *static_cast<MemoryFile*>(handle);
        // Seek may leave the position past the end, and the subtraction below would then wrap.
        if (file.m_Position >= file.m_Bytes.size()) return 0;
        const toff_t count =
            std::min<toff_t>(static_cast<toff_t>(size), file.m_Bytes.size() - file.m_Position);
        std::copy_n(&file.m_Bytes[file.m_Position], count, static_cast<char*>(target));
        file.m_Position += count;
        return static_cast<tmsize_t>(count);
    }

    static toff_t Seek(thandle_t handle, toff_t offset, int origin) {
        auto& file = *static_cast<MemoryFile*>(handle);
        // The offset is unsigned, so a step backwards arrives as a huge number and the sum wraps
        // round to the right position.
        if (origin == SEEK_CUR) offset += file.m_Position;
        if (origin == SEEK_END) offset += file.m_Bytes.size();
        return file.m_Position = offset;
    }

    static toff_t Size(thandle_t handle) { return static_cast<MemoryFile*>(handle)->m_Bytes.size(); }
    static tmsize_t Write(thandle_t, void*, tmsize_t) { return -1; }
    static int Close(thandle_t) { return 0; }
};

using TiffPtr = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

// A result other than 0 tells libtiff that the message is dealt with, so its global handlers stay
// out.
int Silence(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

TiffPtr Open(MemoryFile& file) {
    const std::unique_ptr<TIFFOpenOptions, decltype(&TIFFOpenOptionsFree)> options(TIFFOpenOptionsAlloc(),
                                                                                   TIFFOpenOptionsFree);
    if (!options) return {nullptr, TIFFClose};
    // Caps each single allocation inside libtiff by what the file could need. A file of 1000 bytes
    // gets 4,194,304 + 1000 * 2048 * 8 = 20,578,304 bytes.
    const std::uint64_t largestBlock =
        std::min(kCodecStateSize + file.m_Bytes.size() * kMostPixelsPerByte * kLargestPixelSize,
                 VEKImageLayout::kMaxByteCount);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(largestBlock));
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), Silence, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), Silence, nullptr);
    // The "m" turns memory mapping off, so libtiff gets the bytes through Read and Seek. It keeps
    // the pointer to `file`, which must therefore outlive the handle.
    return {TIFFClientOpenExt("image", "rm", &file, MemoryFile::Read, MemoryFile::Write, MemoryFile::Seek,
                              MemoryFile::Close, MemoryFile::Size, nullptr, nullptr, options.get()),
            TIFFClose};
}

// Whether the image has alpha. libtiff would multiply the colours by it, unless told that they already are.
bool KeepAlphaApart(TIFF* tiff) {
    std::uint16_t count = 0;
    const std::uint16_t* kinds = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) || count == 0) return false;
    // An extra sample of unspecified meaning does not count as alpha, and its channel is dropped.
    if (kinds[0] == EXTRASAMPLE_UNSPECIFIED) return false;
    // Marked as associated, the colours pass unchanged; otherwise a red of 200 under an alpha of
    // 128 would come out near 100.
    const std::vector<std::uint16_t> associated(count, EXTRASAMPLE_ASSOCALPHA);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, count, associated.data());
    return true;
}

}  // namespace

Ref<VEKPixelImage> ReadTIFFPixelImage(std::span<const char> bytes) {
    MemoryFile file{bytes};
    const TiffPtr tiff = Open(file);
    if (!tiff) return nullptr;

    // libtiff packs red into the lowest byte and alpha into the highest. An alpha mask of 0 makes
    // the unpacked format eRGB.
    const MaskedFormat packing{4, {0xFF, 0xFF00, 0xFF0000, KeepAlphaApart(tiff.get()) ? 0xFF000000 : 0}};
    VEKImageLayout layout{packing.GetUnpackedFormat()};
    // A missing tag leaves its side at 0, which IsValid refuses.
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &layout.m_Width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &layout.m_Height);
    const std::uint64_t pixelCount = std::uint64_t{layout.m_Width} * layout.m_Height;
    if (!layout.IsValid() || pixelCount > bytes.size() * kMostPixelsPerByte) return nullptr;

    constexpr int kStopOnError = 1;
    // calloc, so that a file which breaks off touches no memory for the rest.
    const std::unique_ptr<std::uint32_t, decltype(&std::free)> packed(
        static_cast<std::uint32_t*>(std::calloc(pixelCount, sizeof(std::uint32_t))), std::free);
    // Asks for rows from the top, as VEKImageLayout has them, and fails at the first damaged part
    // instead of going on.
    if (!packed || !TIFFReadRGBAImageOriented(tiff.get(), layout.m_Width, layout.m_Height, packed.get(),
                                              ORIENTATION_TOPLEFT, kStopOnError)) {
        return nullptr;
    }
    std::vector<char> pixels(layout.GetByteCount());
    packing.Unpack(reinterpret_cast<const char*>(packed.get()), pixels);
    return VEKPixelImage::Create(layout, std::move(pixels));
}
