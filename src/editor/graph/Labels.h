#pragma once

#include <cstdint>
#include <string>

#include "core/Text.h"

namespace fenwix {

/// The colour of most of the graph's texts, as the font takes it.
constexpr std::uint32_t kWhiteText = 0xFFFFFF;

/// A label of either dB scale. A single digit is padded to the width of two.
inline std::string dbLabel(double db) {
    const std::string number = fixedText(db, 0);
    return (number.size() < 2 ? " " : "") + number + "dB";
}

}  // namespace fenwix
