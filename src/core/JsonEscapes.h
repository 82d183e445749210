#pragma once

#include <string_view>

namespace fenwix {

/// The control characters that a JSON string writes as a backslash and a letter, and, in the same
/// order, their letters.
inline constexpr std::string_view kJsonEscapedControls = "\b\f\n\r\t";
inline constexpr std::string_view kJsonEscapeLetters = "bfnrt";

}  // namespace fenwix
