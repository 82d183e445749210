/*
 * Holds a colour as four bytes and converts it to and from a single 32-bit number with red in the
 * lowest byte.
 */
#pragma once

#include <cstdint>

/// A colour that is not premultiplied; an alpha of 255 is opaque.
struct CColor {
    /// From 0xAABBGGRR.
    static constexpr CColor fromPacked(std::uint32_t packed) {
        // Each cast keeps the low eight bits, so 0x44332211 gives red 0x11, green 0x22, blue 0x33
        // and alpha 0x44.
        return {static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
                static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24)};
    }

    /// As 0xAABBGGRR.
    constexpr std::uint32_t packed() const {
        return std::uint32_t{red} | std::uint32_t{green} << 8 | std::uint32_t{blue} << 16 |
               std::uint32_t{alpha} << 24;
    }

    constexpr bool operator==(const CColor&) const = default;

    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;
};

// Three initialisers leave alpha at its default of 255.
constexpr CColor kBlackCColor{0, 0, 0};
constexpr CColor kWhiteCColor{255, 255, 255};
constexpr CColor kRedCColor{255, 0, 0};
constexpr CColor kGreenCColor{0, 255, 0};
constexpr CColor kBlueCColor{0, 0, 255};
constexpr CColor kYellowCColor{255, 255, 0};
constexpr CColor kCyanCColor{0, 255, 255};
constexpr CColor kMagentaCColor{255, 0, 255};
