/*
 * Records a document's entities, attribute types and standalone flag, so that attribute values can
 * later be decoded in the right mode. The subset is scanned from one `<` or `%` to the next, and
 * declarations of other kinds are passed over. Entities reach the decoder in source order, so a
 * default value can only use those declared before it.
 */
#include "gui/XmlDtd.h"

#include <utility>

namespace fenwix {
namespace {

/// Steps over an attribute's type, and gives the mode that its values are decoded in.
std::optional<XmlTextMode> takeAttributeType(XmlCursor& cursor) {
    // These lists may contain spaces, so they are read up to the bracket; other types are a single
    // word.
    if (cursor.startsWith("NOTATION") || cursor.startsWith("(")) {
        if (!cursor.takeThrough(")")) return std::nullopt;
        return XmlTextMode::TokenAttribute;
    }
    return cursor.takeWord(">") == "CDATA" ? XmlTextMode::CDataAttribute
                                           : XmlTextMode::TokenAttribute;
}

}  // namespace

void XmlDtd::readInternalSubset(std::string_view subset) {
    // A broken list is only noted: the scan goes on, an error thrown on the way comes first, and
    // the last broken list is reported at the end.
    const char* malformedList = nullptr;
    XmlCursor cursor(subset);
    for (cursor.takeUntil("<%"); !cursor.atEnd(); cursor.takeUntil("<%")) {
        const char* const start = cursor.place();
        if (cursor.skip("%")) {
            // An entity that is never fetched could override whatever is declared after it.
            if (!standalone) break;
        } else if (cursor.skip("<!ENTITY")) {
            readEntity(cursor);
        } else if (cursor.skip("<!ATTLIST")) {
            if (!readAttributeList(cursor)) malformedList = start;
        } else if (cursor.skip("<!--")) {
            // Skipped whole, or a declaration inside the comment would be taken in.
            cursor.takeThrough("-->");
        } else if (cursor.skip("<?")) {
            if (const auto instruction = cursor.takeThrough("?>")) readInstruction(*instruction);
        } else {
            cursor.takeThrough(">");
        }
    }
    if (malformedList) throw XmlError{malformedList, "malformed <!ATTLIST"};
}

void XmlDtd::readInstruction(std::string_view instruction) {
    XmlCursor cursor(instruction);
    // The whole word has to match, so `xml-stylesheet` is ignored.
    if (cursor.takeWord() != "xml" || !cursor.takeThrough("standalone")) return;
    cursor.takeAnyOf(" \t\r\n=\"'");
    if (cursor.startsWith("yes")) standalone = true;
}

const XmlAttributeDeclarations* XmlDtd::attributesOf(std::string_view element) const {
    const auto found = attributeDeclarations.find(element);
    return found == attributeDeclarations.end() ? nullptr : &found->second;
}

void XmlDtd::readEntity(XmlCursor& cursor) {
    cursor.skipSpace();
    const XmlEntityKind kind = cursor.skip("%") ? XmlEntityKind::Parameter : XmlEntityKind::General;
    cursor.skipSpace();
    const std::string_view name = cursor.takeWord();
    cursor.skipSpace();

    // An entity without a quoted value lives in another file, which is never opened.
    if (cursor.atQuote()) {
        // A `>` inside the quotes is part of the value. The rest of the declaration is left for
        // the caller's scan to pass over.
        if (const auto value = cursor.takeQuoted()) entities.declareEntity(kind, name, *value);
    } else {
        cursor.takeThrough(">");
    }
}

bool XmlDtd::readAttributeList(XmlCursor& cursor) {
    cursor.skipSpace();
    if (cursor.atEnd()) throw XmlError{cursor.place(), "unclosed <!ATTLIST"};

    // Later lists for the same element add to its entry.
    XmlAttributeDeclarations& declarations =
        attributeDeclarations[std::string(cursor.takeWord(">"))];
    for (cursor.skipSpace(); !cursor.skip(">"); cursor.skipSpace()) {
        // Text that runs out fails here too, having neither `#` nor a quote, so the loop ends.
        if (!readAttributeDeclaration(cursor, declarations)) return false;
    }
    return true;
}

bool XmlDtd::readAttributeDeclaration(XmlCursor& cursor, XmlAttributeDeclarations& declarations) {
    const std::string_view name = cursor.takeWord(">");
    cursor.skipSpace();
    const std::optional<XmlTextMode> mode = takeAttributeType(cursor);
    if (!mode) return false;
    cursor.skipSpace();
    // Taken off before the test for `#`, which would record no default and leave the value to pass
    // for the next attribute's name.
    if (cursor.skip("#FIXED")) cursor.skipSpace();

    XmlAttributeDeclaration declaration{std::nullopt, *mode};
    if (cursor.skip("#")) {
        cursor.takeWord(">");
    } else if (const auto raw = cursor.atQuote() ? cursor.takeQuoted() : std::nullopt) {
        declaration.defaultValue = entities.decode(*raw, *mode);
    } else {
        return false;
    }

    // Plain CDATA without a default is what the reader assumes for an undeclared attribute, so it
    // is not stored.
    if (declaration.defaultValue || *mode != XmlTextMode::CDataAttribute) {
        declarations.emplace(name, std::move(declaration));
    }
    return true;
}

}  // namespace fenwix
