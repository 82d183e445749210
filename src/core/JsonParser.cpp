#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <utility>

#include "core/Json.h"
#include "core/JsonEscapes.h"

namespace fenwix {

namespace {

/// Far beyond the range of a double, and far from overflowing an int.
constexpr int kExponentLimit = 100'000'000;

constexpr std::size_t kUnicodeEscapeDigits = 4;

bool isFirstSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isSecondSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void appendUtf8(std::string& text, unsigned codePoint) {
    constexpr unsigned kLeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};

    int trailing = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    text += static_cast<char>(kLeadMarks[trailing] | codePoint >> 6 * trailing);
    while (trailing-- > 0) text += static_cast<char>(0x80 | (codePoint >> 6 * trailing & 0x3F));
}

/// Reads by recursive descent. It is more lenient than JSON proper, about leading zeros, empty
/// exponents and unknown escapes, and stored files may rely on that.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : rest(text) {}

    /// `depth` counts the containers around the value. Null when the text is not accepted.
    JsonPtr readValue(int depth) {
        spend(sizeof(JsonNode));
        skipWhitespace();
        if (accept("null")) return std::make_unique<JsonNode>(kJsonNull);
        if (accept("false")) return jsonNewBool(false);
        if (accept("true")) {
            JsonPtr node = jsonNewBool(true);
            node->intValue = 1;
            return node;
        }
        if (accept("\"")) return jsonNewString(readString());
        if (rest.starts_with('-') || isDigitAt(0)) return jsonNewNumber(readNumber());

        if (depth >= kJsonMaxDepth) return nullptr;
        if (accept("[")) return readContainer(jsonNewArray(), "]", depth + 1);
        if (accept("{")) return readContainer(jsonNewObject(), "}", depth + 1);
        return nullptr;
    }

private:
    JsonPtr readContainer(JsonPtr container, std::string_view closer, int depth) {
        if (acceptToken(closer)) return container;
        do {
            std::string key;
            if (container->type == kJsonObject) {
                if (!acceptToken("\"")) return nullptr;
                key = readString();
                if (!acceptToken(":")) return nullptr;
            }
            if (!jsonAddMember(container.get(), key, readValue(depth))) return nullptr;
        } while (acceptToken(","));
        return acceptToken(closer) ? std::move(container) : nullptr;
    }

    double readNumber() {
        const double sign = accept("-") ? -1.0 : 1.0;
        double digits = 0.0;
        double scale = 0.0;

        accept("0");
        if (!rest.starts_with('0')) {
            while (isDigitAt(0)) digits = digits * 10.0 + takeDigit();
        }
        if (isDigitAt(1) && accept(".")) {
            for (; isDigitAt(0); --scale) digits = digits * 10.0 + takeDigit();
        }
        if (accept("e") || accept("E")) scale += readExponent();
        return sign * digits * std::pow(10.0, scale);
    }

    int readExponent() {
        const bool isNegative = !accept("+") && accept("-");
        int exponent = 0;
        while (isDigitAt(0)) exponent = std::min(exponent * 10 + takeDigit(), kExponentLimit);
        return isNegative ? -exponent : exponent;
    }

    /// Starts behind the opening quote, and ends behind the closing one or with the text.
    std::string readString() {
        std::string text;
        text.reserve(spend(measureString()));
        while (!rest.empty() && !accept("\"")) {
            if (accept("\\u")) {
                if (const unsigned codePoint = readCodePoint()) appendUtf8(text, codePoint);
            } else if (!accept("\\")) {
                text += take();
            } else if (!rest.empty()) {
                const char letter = take();
                const std::size_t control = kJsonEscapeLetters.find(letter);
                text += control == std::string_view::npos ? letter : kJsonEscapedControls[control];
            }
        }
        return text;
    }

    /// Answers 0 for an escape that stands for no character, such as half a surrogate pair.
    unsigned readCodePoint() {
        const unsigned first = readHexUnit();
        if (!isFirstSurrogate(first)) return isSecondSurrogate(first) ? 0 : first;

        const unsigned second = accept("\\u") ? readHexUnit() : 0;
        if (!isSecondSurrogate(second)) return 0;
        return 0x10000 + ((first & 0x3FF) << 10) + (second & 0x3FF);
    }

    unsigned readHexUnit() {
        const std::string_view digits = rest.substr(0, kUnicodeEscapeDigits);
        rest.remove_prefix(digits.size());

        unsigned unit = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        return unit;
    }

    /// The bytes up to the closing quote, which are at least as many as the string holds.
    std::size_t measureString() const {
        std::size_t length = 0;
        while (length < rest.size() && rest[length] != '"') length += rest[length] == '\\' ? 2 : 1;
        return std::min(length, rest.size());
    }

    /// Takes `bytes` from what this document may still build, and answers them. A document too
    /// large to build counts as memory that ran out.
    std::size_t spend(std::size_t bytes) {
        if (bytes > budget) throw std::bad_alloc();
        budget -= bytes;
        return bytes;
    }

    void skipWhitespace() {
        while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ') take();
    }

    bool accept(std::string_view expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(expected.size());
        return true;
    }

    bool acceptToken(std::string_view expected) {
        skipWhitespace();
        return accept(expected);
    }

    bool isDigitAt(std::size_t offset) const {
        return offset < rest.size() && rest[offset] >= '0' && rest[offset] <= '9';
    }

    char take() {
        const char character = rest.front();
        rest.remove_prefix(1);
        return character;
    }

    int takeDigit() { return take() - '0'; }

    std::string_view rest;
    std::size_t budget = kJsonMaxParsedBytes;
};

}  // namespace

JsonPtr jsonParse(std::string_view text) {
    try {
        return JsonParser(text.substr(0, text.find('\0'))).readValue(0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace fenwix
