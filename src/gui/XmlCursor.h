#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fenwix {

/// Thrown inside the XML reader to end the parse; xmlParse turns it into the document's error.
struct XmlError {
    /// Points into the text being parsed.
    const char* place;
    std::string message;
};

/// A position in a text that only moves forward and never leaves the text.
class XmlCursor {
public:
    explicit XmlCursor(std::string_view text) : rest(text) {}

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    const char* place() const { return rest.data(); }
    bool atEnd() const { return rest.empty(); }
    bool startsWith(std::string_view prefix) const { return rest.starts_with(prefix); }
    bool atQuote() const { return peek() == '"' || peek() == '\''; }

    /// The next character, or NUL at the end.
    char peek() const { return atEnd() ? '\0' : rest.front(); }

    /// The next `count` characters, or as many as are left.
    std::string_view take(std::size_t count) {
        const std::string_view taken = rest.substr(0, count);
        rest.remove_prefix(taken.size());
        return taken;
    }

    /// Steps over `prefix` if it comes next.
    bool skip(std::string_view prefix) {
        if (!startsWith(prefix)) return false;
        take(prefix.size());
        return true;
    }

    /// The run of characters from `set` that comes next.
    std::string_view takeAnyOf(std::string_view set) { return take(rest.find_first_not_of(set)); }

    void skipSpace() { takeAnyOf(" \t\r\n"); }

    /// Everything before the first character from `stops`, or all that is left.
    std::string_view takeUntil(std::string_view stops) { return take(rest.find_first_of(stops)); }

    /// Like takeUntil, but white space stops it too.
    std::string_view takeWord(std::string_view stops = {}) {
        const auto end = std::ranges::find_if(
            rest, [stops](char c) { return isSpace(c) || stops.find(c) != stops.npos; });
        return take(static_cast<std::size_t>(end - rest.begin()));
    }

    /// Everything before `closer`, which is stepped over. Without one the cursor goes to the end.
    std::optional<std::string_view> takeThrough(std::string_view closer) {
        const std::string_view body = take(rest.find(closer));
        if (!skip(closer)) return std::nullopt;
        return body;
    }

    /// At a quote: what lies between it and the next quote of its kind.
    std::optional<std::string_view> takeQuoted() { return takeThrough(take(1)); }

private:
    std::string_view rest;
};

}  // namespace fenwix
