#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <utility>

#include "core/Json.h"
#include "core/JsonEscapes.h"
#include "core/Text.h"

namespace fenwix {

namespace {

constexpr int kDecimals = 6;

/// Outside these bounds a number is printed with an exponent.
constexpr double kSmallestPlainFraction = 1e-6;
constexpr double kLargestPlainFraction = 1e9;
constexpr double kLargestPlainInteger = 1e60;

bool isSameNumber(double a, double b) {
    return std::abs(a - b) <= std::numeric_limits<double>::epsilon();
}

std::string exponentText(double value) {
    char text[sizeof "-1.000000e-308"];
    const auto result =
        std::to_chars(text, std::end(text), value, std::chars_format::scientific, kDecimals);
    return {text, result.ptr};
}

std::string numberText(const JsonNode& node) {
    const double value = node.numberValue;
    const double size = std::abs(value);

    // JSON has no word for these, and any other would make the whole document unreadable.
    if (!std::isfinite(value)) return "null";

    if (isSameNumber(node.intValue, value)) return std::to_string(node.intValue);
    if (isSameNumber(std::floor(value), value) && size < kLargestPlainInteger) {
        return fixedText(value, 0);
    }
    if (size < kSmallestPlainFraction || size > kLargestPlainFraction) return exponentText(value);
    return fixedText(value, kDecimals);
}

class JsonPrinter {
public:
    explicit JsonPrinter(bool formatted) : formatted(formatted) {}

    /// False when the node, or one below it, has no known type.
    bool printValue(const JsonNode& node, int depth) {
        switch (node.type) {
            case kJsonFalse: text += "false"; return true;
            case kJsonTrue: text += "true"; return true;
            case kJsonNull: text += "null"; return true;
            case kJsonNumber: text += numberText(node); return true;
            case kJsonString: printString(node.stringValue); return true;
            case kJsonArray: return printArray(node, depth);
            case kJsonObject: return printObject(node, depth);
        }
        return false;
    }

    std::string takeText() { return std::move(text); }

private:
    void printString(std::string_view value) {
        text += '"';
        for (const char character : value) printCharacter(character);
        text += '"';
    }

    void printCharacter(char character) {
        if (character == '"' || character == '\\') {
            text += {'\\', character};
        } else if (static_cast<unsigned char>(character) >= ' ') {
            text += character;
        } else if (const auto at = kJsonEscapedControls.find(character); at != std::string::npos) {
            text += {'\\', kJsonEscapeLetters[at]};
        } else {
            char escape[sizeof "\\u0000"];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(character));
            text += escape;
        }
    }

    bool printArray(const JsonNode& array, int depth) {
        text += '[';
        for (const JsonNode* item = array.child.get(); item; item = item->next.get()) {
            if (!printValue(*item, depth + 1)) return false;
            if (item->next) text += formatted ? ", " : ",";
        }
        text += ']';
        return true;
    }

    bool printObject(const JsonNode& object, int depth) {
        text += '{';
        for (const JsonNode* member = object.child.get(); member; member = member->next.get()) {
            startLine(depth + 1);
            printString(member->key);
            text += formatted ? ":\t" : ":";
            if (!printValue(*member, depth + 1)) return false;
            if (member->next) text += ',';
        }
        startLine(object.child ? depth : depth - 1);
        text += '}';
        return true;
    }

    void startLine(int tabs) {
        if (!formatted) return;
        text += '\n';
        text.append(std::max(tabs, 0), '\t');
    }

    bool formatted;
    std::string text;
};

}  // namespace

std::string jsonPrintValue(const JsonNode* node, int depth, bool formatted) {
    JsonPrinter printer(formatted);
    return node && printer.printValue(*node, depth) ? printer.takeText() : std::string();
}

std::string jsonPrintFormatted(const JsonNode* node) {
    return jsonPrintValue(node, 0, true);
}

std::string jsonPrintCompact(const JsonNode* node) {
    return jsonPrintValue(node, 0, false);
}

}  // namespace fenwix
