/*
 * Turns hue, saturation and value into red, green and blue, as floats or as packed bytes.
 */
#include "gui/Colour.h"

#include <cmath>

namespace fenwix {

UnitRgb hsvToRgb(float hue, float saturation, float value) {
    if (saturation == 0) return {value, value, value};

    // Each sector spans 60 degrees. Hue 90 at full saturation and value gives sector 1 and
    // fraction 0.5, so falling is 0.5 and the result is (0.5, 1, 0).
    const float position = hue / 60;
    const float sector = std::floor(position);
    const float fraction = position - sector;
    const float low = value * (1 - saturation);
    const float falling = value * (1 - saturation * fraction);
    const float rising = value * (1 - saturation * (1 - fraction));

    if (sector == 0) return {value, rising, low};
    if (sector == 1) return {falling, value, low};
    if (sector == 2) return {low, value, rising};
    if (sector == 3) return {low, falling, value};
    if (sector == 4) return {rising, low, value};
    return {value, low, falling};
}

std::uint32_t hsvToColour(float hue, float saturation, float value) {
    const UnitRgb colour = hsvToRgb(hue, saturation, value);
    // A channel of 0.5 becomes 127.5 and is cut to 127.
    return Rgb{toByte(colour.red * 255), toByte(colour.green * 255), toByte(colour.blue * 255)}
        .packed();
}

}  // namespace fenwix
