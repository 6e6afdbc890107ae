/*
 * Makes small images with predictable contents, as pixels, as textures and as encoded files.
 * MakeImage is the source of the PNG, HDR and DDS bytes and of the textures, so the same layout
 * and start value give the same pixels in each form.
 */
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "host/image/VEKImageCodecs.h"
#include "host/material/VisTextureFactory.h"

// Bytes from their values: Bytes({255, 0, 0}).
inline std::vector<char> Bytes(std::initializer_list<int> values) {
    // The list holds int because a braced 255 does not fit a signed char. Pointers do not convert
    // to char, so the braces select the range constructor, which converts value by value.
    return {values.begin(), values.end()};
}

inline std::vector<char> PixelsOf(const VEKPixelImage& image) {
    return {image.GetPixels().begin(), image.GetPixels().end()};
}

// An image of any shape whose bytes count up from `first`; in a float format its numbers do.
inline Ref<VEKPixelImage> MakeImage(const VEKImageLayout& layout = {VEKPixelFormat::eRGBA, 2, 2},
                                    int first = 1) {
    std::vector<char> pixels;
    // Each turn adds one byte, or the four bytes of a float, until the layout is full. Bytes wrap
    // round, so 256 is stored as 0 and 257 as 1, while floats go on counting 1.0, 2.0, 3.0.
    for (int value = first; pixels.size() < layout.GetByteCount(); ++value) {
        if (IsFloat(layout.m_Format)) {
            const auto number = static_cast<float>(value);
            const auto* bytes = reinterpret_cast<const char*>(&number);
            pixels.insert(pixels.end(), bytes, bytes + sizeof number);
        } else {
            pixels.push_back(static_cast<char>(value));
        }
    }
    return VEKPixelImage::Create(layout, std::move(pixels));
}

// A different `first` gives different pixels, which lets a test tell textures of the same shape
// apart.
inline IVisTexturePtr MakeTexture(const VEKImageLayout& layout = {VEKPixelFormat::eRGBA, 2, 2},
                                  int first = 1) {
    return VisTextureFactory::CreateTexture(MakeImage(layout, first).Get());
}

// The files of MakeImage's images.
inline std::vector<char> PNGBytes(const VEKImageLayout& layout = {VEKPixelFormat::eRGBA, 2, 2},
                                  int first = 1) {
    return WriteToMemoryPNGPixelImage(*MakeImage(layout, first));
}

// The default layout is a float one, so the pixels to be encoded hold the numbers 1, 2, 3 and so
// on.
inline std::vector<char> HDRBytes(const VEKImageLayout& layout = {VEKPixelFormat::eRGBFloat, 2, 2}) {
    return WriteToMemoryHDRPixelImage(*MakeImage(layout));
}

inline std::vector<char> DDSBytes(const VEKImageLayout& layout = {VEKPixelFormat::eRGBA, 2, 2, 2}) {
    return WriteToMemoryDDSPixelImage(*MakeImage(layout));
}

// Reads two digits for each byte: "ffd8" gives 0xff and 0xd8. With an odd number of digits, the
// last one makes a byte of its own.
inline std::vector<char> FromHex(std::string_view hex) {
    std::vector<char> bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    }
    return bytes;
}

// A JPEG file of 8 x 8 pixels, all (200, 200, 200).
inline std::vector<char> JPEGBytes() {
    return FromHex(
        "ffd8ffdb00430001010101010101010101010101010101010101010101010101010101010101010101010101"
        "010101010101010101010101010101010101010101010101010101ffc0000b080008000801011100ffc40014"
        "00010000000000000000000000000000000affc40014100100000000000000000000000000000000ffda0008"
        "010100003f00480fffd9");
}
