#include "core/Text.h"

#include <charconv>
#include <limits>

namespace fenwix {

void copyText(char* buffer, std::size_t capacity, std::string_view text) {
    if (capacity > 0) buffer[text.copy(buffer, capacity - 1)] = '\0';
}

std::string fixedText(double value, int decimals) {
    // Room for a sign, the integer digits of the largest double and the point.
    constexpr int kLongestIntegerPart = std::numeric_limits<double>::max_exponent10 + 3;

    std::string text(kLongestIntegerPart + decimals, '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(result.ptr - text.data());
    return text;
}

}  // namespace fenwix
