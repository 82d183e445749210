#pragma once

#include <string>
#include <string_view>

namespace fenwix {

/// Whole hertz up to 1000, and kilohertz with one decimal above: "469 Hz", "12.0 kHz".
std::string shortFrequencyText(float hertz);

/// A continuous value with its unit, to the precision that suits the unit: "3.50 dB", "0.71 Q".
std::string unitText(float value, std::string_view unit);

/// The nearest equal-tempered note, its octave and the cents from it: "A4+0", "B5+21".
std::string noteText(float hertz);

}  // namespace fenwix
