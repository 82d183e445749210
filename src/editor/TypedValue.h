#pragma once

#include <optional>
#include <string_view>

/// Reads what the user types into a value field. Nothing here depends on the host's locale, and
/// every answer is finite whatever the text.
namespace fenwix {

/// The frequency in Hz of a note such as "A4", "c#5" or "A#4+50" (50 cents sharp), with A4 at
/// 440 Hz. Whatever precedes the first note letter is skipped. No answer for a text without a note
/// letter, or one that ends before its octave.
std::optional<float> parseNote(std::string_view text);

/// The decimal number that `text` begins with; zero when there is none.
float parseDecimal(std::string_view text);

/// The number in the first 31 characters of `text`, where a "k" multiplies by a thousand and may
/// stand for the point, as in "1k5". No answer for a text that holds no number, which is how the
/// user asks for a parameter's default.
std::optional<float> parseNumber(std::string_view text);

}  // namespace fenwix
