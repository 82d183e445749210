#include "core/Text.h"

#include <charconv>
#include <limits>

namespace fenwix {

namespace {

/// A UTF-8 character is a lead byte and at most three continuation bytes.
constexpr std::size_t kMaxContinuationBytes = 3;

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool isLeadByte(char byte) {
    return static_cast<unsigned char>(byte) >= 0xC0;
}

/// The longest part of `text` within `limit` bytes that ends between two characters. A half
/// character would make a strict reader refuse the whole saved chunk.
std::size_t wholeCharacters(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();

    // Back from the first byte left out to the lead byte of its character.
    std::size_t start = limit;
    while (start > 0 && limit - start < kMaxContinuationBytes && isContinuationByte(text[start])) {
        --start;
    }
    // Bytes that make no proper character are cut as they come.
    return start < limit && isLeadByte(text[start]) ? start : limit;
}

}  // namespace

void copyText(char* buffer, std::size_t capacity, std::string_view text) {
    if (capacity == 0) return;
    buffer[text.copy(buffer, wholeCharacters(text, capacity - 1))] = '\0';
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
