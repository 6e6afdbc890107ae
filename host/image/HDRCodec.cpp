/*
 * Converts between Radiance HDR files in memory and pixel images. The reader moves one view,
 * `unread`, forward through header and rows; the helpers remove what they have consumed, so the
 * calls must follow the order of the file. The decoded RGBE pixels are then converted to floats.
 * The writer converts the first level to RGBE and packs each row channel by channel, or stores all
 * the pixels plainly when the width has no marker.
 */
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "host/image/VEKImageCodecs.h"
#include "host/image/detail/PixelConversion.h"

// A row is either plain RGBE pixels, or a marker followed by each channel in turn as packets: a count
// above 128 and a byte to repeat, or a count and as many bytes.

namespace {

constexpr std::string_view kFormatLine = "FORMAT=32-bit_rle_rgbe";
constexpr std::size_t kChannelCount = 4;
constexpr std::size_t kRunFlag = 128;
// With kRunFlag added, a run's count reaches 255, the most that a byte holds.
constexpr std::size_t kLongestPacket = 127;
constexpr std::size_t kShortestRun = 3;
// 127 / 8 is just under 16, so even an image made of the longest runs passes.
constexpr std::uint64_t kMostPixelsPerByte = 16;  // Four runs of two bytes for 127 pixels.

// Empty for a width that cannot be packed.
std::string GetRowMarker(std::size_t width) {
    if (width < 8 || width > 0x7FFF) return {};
    // Width 1000 is 0x3E8, so the marker is 2, 2, 3, 0xE8. The upper limit keeps the third byte
    // below 128.
    return {2, 2, static_cast<char>(width >> 8), static_cast<char>(width)};
}

bool Skip(std::string_view& unread, std::string_view expected) {
    // A mismatch leaves the view as it was, so a caller can try another text.
    if (!unread.starts_with(expected)) return false;
    unread.remove_prefix(expected.size());
    return true;
}

bool ReadNumber(std::string_view& unread, std::uint32_t& number) {
    const auto [end, error] = std::from_chars(unread.data(), unread.data() + unread.size(), number);
    unread.remove_prefix(static_cast<std::size_t>(end - unread.data()));
    return error == std::errc();
}

struct Header {
    VEKImageLayout m_Layout{VEKPixelFormat::eRGBE};
    bool m_IsBottomUp = false;
};

std::optional<Header> ReadHeader(std::string_view& unread) {
    const std::size_t end = unread.find("\n\n");
    if (!unread.starts_with("#?") || end == std::string_view::npos) return std::nullopt;
    // A header without a format line is accepted; one that names another format is refused.
    const std::size_t format = unread.substr(0, end).find("\nFORMAT=");
    if (format != std::string_view::npos && !unread.substr(format + 1).starts_with(kFormatLine))
        return std::nullopt;
    unread.remove_prefix(end + 2);

    Header header;
    // Rows may run either way, but columns must run from left to right: a text other than " +X "
    // after the height refuses the file.
    header.m_IsBottomUp = Skip(unread, "+Y ");
    const bool isRead = (header.m_IsBottomUp || Skip(unread, "-Y ")) &&
                        ReadNumber(unread, header.m_Layout.m_Height) && Skip(unread, " +X ") &&
                        ReadNumber(unread, header.m_Layout.m_Width) && Skip(unread, "\n");
    return isRead && header.m_Layout.IsValid() ? std::optional(header) : std::nullopt;
}

bool ReadChannel(std::string_view& unread, char* target, std::size_t width) {
    for (std::size_t x = 0; x < width;) {
        if (unread.empty()) return false;
        const std::size_t code = static_cast<unsigned char>(unread[0]);
        const bool isRun = code > kRunFlag;
        // Byte 131 is a run of 131 - 128 = 3 pixels; byte 5 announces 5 bytes that follow.
        const std::size_t count = isRun ? code - kRunFlag : code;
        const std::size_t packetSize = 1 + (isRun ? 1 : count);
        // Refuses an empty packet, one that runs past the row and one that the data cuts short,
        // before its bytes are copied.
        if (count == 0 || count > width - x || packetSize > unread.size()) return false;
        for (std::size_t i = 0; i < count; ++i, ++x) target[x * kChannelCount] = unread[isRun ? 1 : 1 + i];
        unread.remove_prefix(packetSize);
    }
    return true;
}

bool ReadRow(std::string_view& unread, char* row, std::size_t width) {
    const std::string marker = GetRowMarker(width);
    // Each row decides for itself, so packed and plain rows can mix in one file.
    if (marker.empty() || !Skip(unread, marker)) {
        const std::size_t copied = unread.copy(row, width * kChannelCount);
        unread.remove_prefix(copied);
        return copied == width * kChannelCount;
    }
    for (std::size_t channel = 0; channel < kChannelCount; ++channel) {
        if (!ReadChannel(unread, row + channel, width)) return false;
    }
    return true;
}

void WriteChannel(const char* source, std::size_t width, std::vector<char>& bytes) {
    const auto runAt = [&](std::size_t x, std::size_t most) {
        std::size_t length = 1;
        while (length < most && x + length < width &&
               source[(x + length) * kChannelCount] == source[x * kChannelCount]) {
            ++length;
        }
        return length;
    };
    for (std::size_t x = 0; x < width;) {
        if (const std::size_t run = runAt(x, kLongestPacket); run >= kShortestRun) {
            bytes.push_back(static_cast<char>(kRunFlag + run));
            bytes.push_back(source[x * kChannelCount]);
            x += run;
            continue;
        }
        std::size_t count = 1;
        // A pair stays in the plain packet, as a run is used from three on: 5 6 6 7 7 7 becomes 3,
        // 5, 6, 6, then 131, 7.
        while (count < kLongestPacket && x + count < width && runAt(x + count, kShortestRun) < kShortestRun)
            ++count;
        bytes.push_back(static_cast<char>(count));
        for (; count > 0; --count, ++x) bytes.push_back(source[x * kChannelCount]);
    }
}

}  // namespace

Ref<VEKPixelImage> ReadHDRPixelImage(std::span<const char> bytes) {
    std::string_view unread(bytes.data(), bytes.size());
    const std::optional<Header> header = ReadHeader(unread);
    if (!header) return nullptr;
    const std::size_t width = header->m_Layout.m_Width;
    const std::size_t height = header->m_Layout.m_Height;
    // Tested before the allocation, so a tiny file cannot ask for a huge image.
    if (width * height > unread.size() * kMostPixelsPerByte) return nullptr;

    std::vector<char> pixels(header->m_Layout.GetByteCount());
    for (std::size_t i = 0; i < height; ++i) {
        const std::size_t row = header->m_IsBottomUp ? height - 1 - i : i;
        if (!ReadRow(unread, &pixels[row * width * kChannelCount], width)) return nullptr;
    }
    return VEKPixelImage::Create(header->m_Layout, std::move(pixels))->Duplicate(VEKPixelFormat::eRGBFloat);
}

std::vector<char> WriteToMemoryHDRPixelImage(const VEKPixelImage& image) {
    const Ref<const VEKPixelImage> level = GetFirstLevelAs(image, VEKPixelFormat::eRGBE);
    if (!level) return {};
    const std::size_t width = level->GetWidth();
    const std::string header = "#?RADIANCE\n" + std::string(kFormatLine) + "\n\n-Y " +
                               std::to_string(level->GetHeight()) + " +X " + std::to_string(width) + "\n";
    std::vector<char> bytes(header.begin(), header.end());

    const std::span<const char> pixels = level->GetPixels();
    const std::string marker = GetRowMarker(width);
    // Same test as in ReadRow, which expects plain pixels for widths below 8 or above 0x7FFF.
    if (marker.empty()) {
        bytes.insert(bytes.end(), pixels.begin(), pixels.end());
        return bytes;
    }
    for (std::size_t at = 0; at < pixels.size(); at += width * kChannelCount) {
        bytes.insert(bytes.end(), marker.begin(), marker.end());
        for (std::size_t channel = 0; channel < kChannelCount; ++channel)
            WriteChannel(&pixels[at + channel], width, bytes);
    }
    return bytes;
}
