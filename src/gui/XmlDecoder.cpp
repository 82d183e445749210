/*
 * Resolves character and entity references in raw XML text, and turns UTF-16 input into UTF-8. An
 * entity's value is decoded once on declaration, which settles character references and known
 * parameter entities but leaves general references as written; those are resolved when decode
 * reads the stored value as a replacement. Circles are refused before they are stored, which is
 * what lets decode's stack of sources run empty. Lookups from both paths draw on one allowance of
 * expanded bytes that is never reset.
 */
#include "gui/XmlDecoder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "gui/XmlCursor.h"

namespace fenwix {
namespace {

constexpr std::uint32_t kLastCodePoint = 0x10FFFF;

void appendUtf8(std::string& text, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const int continuationBytes = codePoint < 0x800 ? 1 : codePoint < 0x10000 ? 2 : 3;
    // The shift leaves the lead byte's mark in the low eight bits: 0xC0 for one continuation byte,
    // 0xE0 for two, 0xF0 for three. So 0xE9 becomes 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
    const std::uint32_t leadMark = 0xFF80u >> continuationBytes;
    text += static_cast<char>(leadMark | (codePoint >> (6 * continuationBytes)));
    for (int i = continuationBytes - 1; i >= 0; --i) {
        text += static_cast<char>(0x80 | ((codePoint >> (6 * i)) & 0x3F));
    }
}

/// Steps over `&#65;` or `&#x41;` if one comes next.
std::optional<std::uint32_t> takeCharacterReference(XmlCursor& cursor) {
    XmlCursor ahead = cursor;
    if (!ahead.skip("&#")) return std::nullopt;

    const bool isHex = ahead.skip("x");
    const std::string_view digits =
        ahead.takeAnyOf(isHex ? "0123456789abcdefABCDEF" : "0123456789");
    std::uint32_t codePoint = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), codePoint, isHex ? 16 : 10);
    // from_chars leaves the 0 in place when there are no digits or the number overflows, so those
    // are turned down here along with `&#0;`, and the caller's cursor has not moved.
    if (codePoint == 0 || codePoint > kLastCodePoint || !ahead.skip(";")) return std::nullopt;

    cursor = ahead;
    return codePoint;
}

/// Steps over a reference to an entity of this kind if one comes next, and gives its name.
std::optional<std::string_view> takeEntityReference(XmlCursor& cursor, XmlEntityKind kind) {
    if (cursor.peek() != static_cast<char>(kind)) return std::nullopt;

    XmlCursor ahead = cursor;
    ahead.take(1);
    // A lone `&`, as in `a & b`, gives an empty name with no `;` after it, and so is left to be
    // read as a plain character.
    const std::string_view name = ahead.takeWord(";&%");
    if (!ahead.skip(";")) return std::nullopt;

    cursor = ahead;
    return name;
}

/// The next character, with every form of line end read as a line feed.
char takeCharacter(XmlCursor& cursor) {
    // The pair is tried first, or it would come out as two line feeds. The cursor must not be at
    // its end.
    if (cursor.skip("\r\n") || cursor.skip("\r")) return '\n';
    return cursor.take(1).front();
}

std::string collapseSpaces(std::string_view text) {
    std::string collapsed;
    for (const char c : text) {
        // A space is kept only after some other character, so at most one is left to remove at the
        // end.
        if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' ')) collapsed += c;
    }
    if (collapsed.ends_with(' ')) collapsed.pop_back();
    return collapsed;
}

std::string normaliseLineEnds(std::string_view raw) {
    std::string text;
    for (XmlCursor cursor(raw); !cursor.atEnd();) text += takeCharacter(cursor);
    return text;
}

}  // namespace

// Replacements are decoded again, so "&" and "<" have to be written as character references.
XmlDecoder::XmlDecoder()
    : generalEntities{{"lt", "&#60;"},
                      {"gt", "&#62;"},
                      {"quot", "&#34;"},
                      {"apos", "&#39;"},
                      {"amp", "&#38;"}} {}

void XmlDecoder::declareEntity(XmlEntityKind kind, std::string_view name,
                               std::string_view rawValue) {
    std::string value = decode(rawValue, XmlTextMode::EntityValue);
    // Has to come before the value is stored, since decode follows stored entities without looking
    // for circles.
    if (leadsTo(kind, value, name)) {
        throw XmlError{name.data(), "circular entity declaration &" + std::string(name)};
    }
    entitiesOf(kind).emplace(name, std::move(value));
}

std::string XmlDecoder::decode(std::string_view raw, XmlTextMode mode) {
    if (mode == XmlTextMode::CDataSection) return normaliseLineEnds(raw);

    const bool isAttribute =
        mode == XmlTextMode::CDataAttribute || mode == XmlTextMode::TokenAttribute;
    const XmlEntityKind kind =
        mode == XmlTextMode::EntityValue ? XmlEntityKind::Parameter : XmlEntityKind::General;

    // The raw text, and above it the replacements that are being read, innermost last.
    std::vector<XmlCursor> sources{XmlCursor(raw)};
    std::string text;
    while (!sources.empty()) {
        XmlCursor& cursor = sources.back();
        const char* const start = cursor.place();
        if (cursor.atEnd()) {
            sources.pop_back();
        } else if (const auto codePoint = takeCharacterReference(cursor)) {
            // Goes straight into the result and is not scanned again: `&amp;` pushes `&#38;`,
            // whose `&` lands here and cannot begin another reference.
            appendUtf8(text, *codePoint);
        } else if (const auto name = takeEntityReference(cursor, kind)) {
            // An error is placed at the raw text, since the cursor may stand in a replacement,
            // outside the document.
            if (const std::string* replacement = replacementOf(kind, *name, raw.data())) {
                // May move the vector's elements, so `cursor` must not be used after this. The
                // outer cursor already stands behind the reference, where reading goes on once the
                // replacement is used up.
                sources.emplace_back(*replacement);
            } else {
                text.append(start, cursor.place());
            }
        } else {
            text += takeCharacter(cursor);
        }
    }

    // Comes before collapseSpaces, which knows only the plain space.
    if (isAttribute) std::ranges::replace_if(text, XmlCursor::isSpace, ' ');
    return mode == XmlTextMode::TokenAttribute ? collapseSpaces(text) : text;
}

XmlDecoder::Entities& XmlDecoder::entitiesOf(XmlEntityKind kind) {
    return kind == XmlEntityKind::General ? generalEntities : parameterEntities;
}

const std::string* XmlDecoder::replacementOf(XmlEntityKind kind, std::string_view name,
                                             const char* place) {
    const Entities& entities = entitiesOf(kind);
    const auto entity = entities.find(name);
    if (entity == entities.end()) return nullptr;

    // Counted on each lookup, so a 1000-byte entity passes 1048 times and fails on the 1049th if
    // nothing else was expanded.
    expandedBytes += entity->second.size();
    if (expandedBytes > kXmlExpansionLimit) throw XmlError{place, "entities expand too far"};
    return &entity->second;
}

bool XmlDecoder::leadsTo(XmlEntityKind kind, std::string_view value, std::string_view name) {
    // Names already followed are not followed again, which keeps the search finite and charges
    // each to the allowance once per check.
    std::set<std::string_view> visited;
    std::vector<std::string_view> pending{value};
    while (!pending.empty()) {
        XmlCursor cursor(pending.back());
        pending.pop_back();
        while (!cursor.atEnd()) {
            const auto referred = takeEntityReference(cursor, kind);
            if (!referred) {
                cursor.take(1);
            } else if (*referred == name) {
                return true;
            } else if (visited.insert(*referred).second) {
                const std::string* replacement = replacementOf(kind, *referred, name.data());
                if (replacement) pending.push_back(*replacement);
            }
        }
    }
    return false;
}

std::string utf16ToUtf8(std::string_view bytes) {
    const bool isBigEndian = bytes.starts_with('\xFE');
    const std::size_t unitCount = bytes.size() / 2;
    const auto unitAt = [&](std::size_t index) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return isBigEndian ? first << 8 | second : second << 8 | first;
    };

    std::string text;
    for (std::size_t i = 1; i < unitCount; ++i) {
        std::uint32_t codePoint = unitAt(i);
        const bool isSurrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (isSurrogate && i + 1 < unitCount) {
            // Each half gives ten bits: for 0xD83D 0xDE00, 0x3D << 10 is 0xF400, and adding 0x200
            // and 0x10000 makes 0x1F600.
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10) + (unitAt(++i) & 0x3FF);
        }
        appendUtf8(text, codePoint);
    }
    return text;
}

}  // namespace fenwix
