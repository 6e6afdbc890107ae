#pragma once

#include <compare>
#include <cstdint>

enum class VEKFaceSides : std::uint32_t { eUnset = 0, eBoth = 2, eFront = 3 };

// The look of a rep or primitive apart from its material, packed into two words.
// A fresh set is visible and opaque, and has no colour of its own.
class VEKGraphicAttributeSet {
public:
    static constexpr std::uint32_t kMaxLineWidth = 55;
    static constexpr std::uint8_t kOpaque = 255;

    constexpr VEKGraphicAttributeSet() = default;
    constexpr VEKGraphicAttributeSet(std::uint32_t word0, std::uint32_t word1)
        : m_Word0(word0), m_Word1(word1) {}

    constexpr std::uint32_t GetWord0() const { return m_Word0; }
    constexpr std::uint32_t GetWord1() const { return m_Word1; }

    // Both words as one number, to key a map with.
    constexpr std::uint64_t GetValue() const { return std::uint64_t{m_Word1} << 32 | m_Word0; }

    constexpr bool IsHidden() const { return kHidden.Get(m_Word0) != 0; }
    constexpr void SetHidden(bool hidden) { kHidden.Set(m_Word0, hidden); }

    constexpr VEKFaceSides GetSides() const { return static_cast<VEKFaceSides>(kSides.Get(m_Word0)); }
    constexpr bool IsDoubleSided() const { return GetSides() == VEKFaceSides::eBoth; }
    constexpr void SetDoubleSided(bool doubleSided) {
        const VEKFaceSides sides = doubleSided ? VEKFaceSides::eBoth : VEKFaceSides::eFront;
        kSides.Set(m_Word0, static_cast<std::uint32_t>(sides));
    }

    constexpr bool IsTransparent() const { return kTransparent.Get(m_Word0) != 0; }
    constexpr void SetTransparent(bool transparent) { kTransparent.Set(m_Word0, transparent); }

    // An index that VEKVizDisplayContext turns into pixels. Above kMaxLineWidth it becomes 1.
    constexpr std::uint32_t GetLineWidth() const { return kLineWidth.Get(m_Word0); }
    constexpr void SetLineWidth(std::uint32_t index) {
        kLineWidth.Set(m_Word0, index <= kMaxLineWidth ? index : 1);
    }

    // Whether a colour has been set.
    constexpr bool HasColor() const { return kColorIndex.Get(m_Word0) == kTrueColor; }
    constexpr std::uint8_t GetRed() const { return static_cast<std::uint8_t>(kRed.Get(m_Word1)); }
    constexpr std::uint8_t GetGreen() const { return static_cast<std::uint8_t>(kGreen.Get(m_Word1)); }
    constexpr std::uint8_t GetBlue() const { return static_cast<std::uint8_t>(kBlue.Get(m_Word1)); }
    constexpr void SetColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
        kColorIndex.Set(m_Word0, kTrueColor);
        kRed.Set(m_Word1, red);
        kGreen.Set(m_Word1, green);
        kBlue.Set(m_Word1, blue);
    }

    constexpr std::uint8_t GetAlpha() const { return static_cast<std::uint8_t>(kAlpha.Get(m_Word1)); }
    constexpr void SetAlpha(std::uint8_t alpha) { kAlpha.Set(m_Word1, alpha); }

    // Takes the colour and alpha of an ancestor's set, when that has a colour.
    constexpr void InheritColor(const VEKGraphicAttributeSet& ancestor) {
        if (!ancestor.HasColor()) return;
        kColorIndex.Set(m_Word0, kTrueColor);
        m_Word1 = ancestor.m_Word1;
    }

    constexpr auto operator<=>(const VEKGraphicAttributeSet&) const = default;

private:
    struct Field {
        int m_Shift;
        std::uint32_t m_Mask;

        constexpr std::uint32_t Get(std::uint32_t word) const { return word >> m_Shift & m_Mask; }
        constexpr void Set(std::uint32_t& word, std::uint32_t value) const {
            word = (word & ~(m_Mask << m_Shift)) | (value & m_Mask) << m_Shift;
        }
    };

    // In the first word.
    static constexpr Field kHidden{3, 0x1};
    static constexpr Field kSides{4, 0x3};
    static constexpr Field kTransparent{7, 0x1};
    static constexpr Field kLineWidth{12, 0x3F};
    static constexpr Field kColorIndex{24, 0xFF};
    // In the second word.
    static constexpr Field kAlpha{0, 0xFF};
    static constexpr Field kBlue{8, 0xFF};
    static constexpr Field kGreen{16, 0xFF};
    static constexpr Field kRed{24, 0xFF};

    // The colour index that stands for "the colour is in the second word".
    static constexpr std::uint32_t kTrueColor = 0xFF;

    std::uint32_t m_Word0 = 0xFD040400;
    std::uint32_t m_Word1 = 0x000000FF;
};
