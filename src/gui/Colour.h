#pragma once

#include <cstdint>

namespace fenwix {

/// A colour as three channels of 0 to 255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    /// From 0x00BBGGRR, the form that texts and widgets use.
    static constexpr Rgb unpack(std::uint32_t colour) {
        return {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF)};
    }

    static constexpr Rgb grey(int level) { return {level, level, level}; }

    /// As 0x00BBGGRR.
    constexpr std::uint32_t packed() const {
        return static_cast<std::uint32_t>(blue << 16 | green << 8 | red);
    }

    /// The colour with `function` applied to each channel.
    constexpr Rgb map(auto function) const {
        return {function(red), function(green), function(blue)};
    }

    bool operator==(const Rgb&) const = default;
};

/// Truncates a channel to a byte. What lies outside 0 to 255 saturates, and a NaN is 0.
constexpr std::uint8_t toByte(float channel) {
    return channel >= 255 ? 255 : channel > 0 ? static_cast<std::uint8_t>(channel) : 0;
}

/// A colour as three channels of 0 to 1.
struct UnitRgb {
    float red = 0;
    float green = 0;
    float blue = 0;
};

/// `hue` is in degrees, from 0 (red) to below 360; `saturation` and `value` run from 0 to 1.
UnitRgb hsvToRgb(float hue, float saturation, float value);

/// The same colour as 0x00BBGGRR, each channel truncated.
std::uint32_t hsvToColour(float hue, float saturation, float value);

}  // namespace fenwix
