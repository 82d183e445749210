#include "editor/TypedValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fenwix {
namespace {

constexpr std::size_t kMaxNumberLength = 31;
constexpr double kConcertPitch = 440.0;
constexpr int kConcertOctave = 4;
constexpr std::string_view kNoteLetters = "abcdefgABCDEFG";
constexpr std::array kSemitonesAboveA{0, 2, 3, 5, 7, 8, 10};
constexpr std::size_t kLetterC = 2;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// Takes `c` off the front of `text` if it is there.
bool take(std::string_view& text, char c) {
    if (!text.starts_with(c)) return false;
    text.remove_prefix(1);
    return true;
}

/// Takes the digits off the front of `text` and answers their value, zero for none.
int takeDigits(std::string_view& text) {
    // Far beyond any audible octave or detuning, and far from overflowing.
    constexpr int kCeiling = 1'000'000;
    int value = 0;
    for (; !text.empty() && isDigit(text.front()); text.remove_prefix(1)) {
        value = std::min(value * 10 + (text.front() - '0'), kCeiling);
    }
    return value;
}

float saturate(double value) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

double readDecimal(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool isNegative = take(text, '-');
    if (!isNegative) take(text, '+');

    // from_chars would also take a second sign, "inf" and "nan", none of which is a setting.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '.')) return 0.0;

    double magnitude = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        const bool isTiny = std::find(text.data(), end, '-') != end;
        magnitude = isTiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return isNegative ? -magnitude : magnitude;
}

}  // namespace

std::optional<float> parseNote(std::string_view text) {
    const std::size_t start = text.find_first_of(kNoteLetters);
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t letter = kNoteLetters.find(text[start]) % kSemitonesAboveA.size();
    text.remove_prefix(start + 1);

    const int semitone = kSemitonesAboveA[letter] + (take(text, '#') ? 1 : 0);
    const int octaveSign = take(text, '-') ? -1 : 1;
    if (text.empty()) return std::nullopt;

    // Octave numbers change at C, so C4 lies below A4.
    const int octave = octaveSign * takeDigits(text) - (letter >= kLetterC ? 1 : 0);
    const int centsSign = take(text, '-') ? -1 : 1;
    take(text, '+');
    const int cents = centsSign * takeDigits(text);

    const double octaves = semitone / 12.0 + cents / 1200.0 + (octave - kConcertOctave);
    return saturate(kConcertPitch * std::exp2(octaves));
}

float parseDecimal(std::string_view text) {
    return saturate(readDecimal(text));
}

std::optional<float> parseNumber(std::string_view text) {
    std::string number(text.substr(0, kMaxNumberLength));
    double multiplier = 1.0;
    if (const std::size_t k = number.find('k'); k != std::string::npos) {
        number[k] = '.';
        multiplier = 1000.0;
    }

    const float value = saturate(readDecimal(number) * multiplier);
    if (value != 0.0f) return value;
    if (number.find('0') != std::string::npos) return 0.0f;
    return std::nullopt;
}

}  // namespace fenwix
