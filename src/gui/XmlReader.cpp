/*
 * Builds a tree of nodes from XML text in one forward pass, alternating between a piece of markup
 * and the character data after it. A start tag creates and links its node at once, and the element
 * stays on a stack until its end tag; text goes to the element on top. The document itself serves
 * as the root node. A parse error is thrown from where it is found and caught in xmlParse, which
 * returns the document with the nodes read so far and the error's description.
 */
#include "gui/XmlReader.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "gui/XmlCursor.h"

namespace fenwix {
namespace {

bool startsName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

/// An element whose end tag is still to come, with the ends of its chains of children.
class OpenElement {
public:
    explicit OpenElement(XmlNode& element) : node(&element) {}

    const std::string& name() const { return node->name; }
    void appendText(const std::string& text) { node->text += text; }

    // Extends three chains. For children a, b, a: nextInOrder runs through all three, nextSameName
    // leads from the first a to the second, and nextOtherName from the first a to b.
    void appendChild(XmlNode& child) {
        child.parent = node;
        // The parent's text so far ends where the child stands: with `ab` read before it, the
        // offset is 2.
        child.textOffset = node->text.size();
        (lastChild ? lastChild->nextInOrder : node->firstChild) = &child;
        lastChild = &child;

        // Null when the name is new. The key is a view of the child's own name, so the child must
        // be named before it is added, and neither renamed nor moved while its parent is open.
        XmlNode*& lastNamesake = lastByName[child.name];
        if (lastNamesake) {
            lastNamesake->nextSameName = &child;
        } else {
            if (lastNewName) lastNewName->nextOtherName = &child;
            lastNewName = &child;
        }
        lastNamesake = &child;
    }

private:
    XmlNode* node;
    XmlNode* lastChild = nullptr;
    XmlNode* lastNewName = nullptr;
    std::map<std::string_view, XmlNode*> lastByName;
};

/// Fills a document from its text, one piece of markup at a time. Throws XmlError.
class Parser {
public:
    Parser(XmlDocument& target, std::string_view text) : document(target), cursor(text) {}

    void readDocument() {
        // Whatever precedes the first `<`, such as a UTF-8 byte order mark, is ignored.
        for (cursor.takeUntil("<"); !cursor.atEnd(); readCharacterData()) readMarkup();

        // The errors below are placed at the end of the text.
        markupStart = cursor.place();
        if (!hasRoot()) fail("root tag missing");
        if (!openElements.empty()) fail("unclosed tag <" + openElements.back().name() + ">");
    }

private:
    // Relies on readMarkup checking a name's first character before readStartTag, so that the
    // root's name is not empty.
    bool hasRoot() const { return !document.name.empty(); }

    // The place is where the current markup starts, not where reading stopped.
    [[noreturn]] void fail(std::string message) const {
        throw XmlError{markupStart, std::move(message)};
    }

    std::string_view takeThrough(std::string_view closer, const char* messageIfMissing) {
        const auto body = cursor.takeThrough(closer);
        if (!body) fail(messageIfMissing);
        return *body;
    }

    void readMarkup() {
        markupStart = cursor.place();
        cursor.skip("<");
        if (startsName(cursor.peek())) {
            readStartTag();
        } else if (cursor.skip("/")) {
            readEndTag();
        } else if (cursor.skip("!--")) {
            skipComment();
        } else if (cursor.skip("![CDATA[")) {
            appendText(takeThrough("]]>", "unclosed <![CDATA["), XmlTextMode::CDataSection);
        } else if (cursor.skip("!DOCTYPE")) {
            readDocumentType();
        } else if (cursor.skip("?")) {
            document.dtd.readInstruction(takeThrough("?>", "unclosed <?"));
        } else {
            fail("unexpected <");
        }
    }

    void readCharacterData() {
        const std::string_view raw = cursor.takeUntil("<");
        // Data that runs to the end is dropped; an element still open there is reported by
        // readDocument.
        if (!cursor.atEnd()) appendText(raw, XmlTextMode::Content);
    }

    void appendText(std::string_view raw, XmlTextMode mode) {
        if (openElements.empty() || raw.empty()) return;
        openElements.back().appendText(document.dtd.decoder().decode(raw, mode));
    }

    void readStartTag() {
        if (hasRoot() && openElements.empty()) fail("markup outside of root element");

        const std::string_view name = cursor.takeWord("/>");
        XmlAttributes attributes = readAttributes(document.dtd.attributesOf(name));
        const bool isEmptyElement = cursor.skip("/");
        if (!cursor.skip(">")) fail("missing >");

        // The tree and the stack keep pointers to nodes, so `descendants` must not move them as it
        // grows.
        XmlNode& node = hasRoot() ? document.descendants.emplace_back() : document;
        node.name = name;
        node.attributes = std::move(attributes);
        if (!openElements.empty()) openElements.back().appendChild(node);
        // An empty element has no end tag to take it off the stack again.
        if (!isEmptyElement) openElements.emplace_back(node);
    }

    XmlAttributes readAttributes(const XmlAttributeDeclarations* declarations) {
        XmlAttributes attributes;
        // Every turn moves the cursor: even a stray `=`, which gives an empty name, is stepped
        // over below.
        for (cursor.skipSpace(); !atEndOfAttributes(); cursor.skipSpace()) {
            XmlAttribute& attribute = attributes.emplace_back();
            attribute.name = cursor.takeWord("=/>");
            cursor.takeAnyOf(" \t\r\n=");
            if (cursor.atQuote()) attribute.value = readValue(modeOf(attribute.name, declarations));
        }
        return attributes;
    }

    bool atEndOfAttributes() const {
        return cursor.atEnd() || cursor.peek() == '/' || cursor.peek() == '>';
    }

    static XmlTextMode modeOf(std::string_view name, const XmlAttributeDeclarations* declarations) {
        if (!declarations) return XmlTextMode::CDataAttribute;
        const auto declared = declarations->find(name);
        return declared == declarations->end() ? XmlTextMode::CDataAttribute
                                               : declared->second.mode;
    }

    std::string readValue(XmlTextMode mode) {
        const char quote = cursor.peek();
        const auto raw = cursor.takeQuoted();
        if (!raw) fail(std::string("missing ") + quote);
        return document.dtd.decoder().decode(*raw, mode);
    }

    void readEndTag() {
        const std::string_view name = cursor.takeWord(">");
        cursor.skipSpace();
        if (cursor.atEnd()) fail("missing >");
        // Only the innermost open element may be closed.
        if (openElements.empty() || openElements.back().name() != name) {
            fail("unexpected closing tag </" + std::string(name) + ">");
        }
        cursor.skip(">");
        openElements.pop_back();
    }

    void skipComment() {
        // A `--` inside the comment is an error, as the first one found has to be followed by `>`.
        if (!cursor.takeThrough("--") || !cursor.skip(">")) fail("unclosed <!--");
    }

    void readDocumentType() {
        cursor.takeUntil("[>");
        if (cursor.skip(">")) return;

        // A bracket inside a declaration is told from the closing one by what follows it.
        cursor.skip("[");
        const char* const subsetStart = cursor.place();
        const char* subsetEnd = nullptr;
        do {
            // With a default value of `[]` in the subset, the first `]` is followed by a quote, so
            // the search goes on to the one that has `>` after it.
            takeThrough("]", "unclosed <!DOCTYPE");
            // Taken before the space is skipped, when the cursor is just past the bracket; the
            // bracket itself stays out of the subset.
            subsetEnd = cursor.place() - 1;
            cursor.skipSpace();
        } while (!cursor.skip(">"));
        document.dtd.readInternalSubset({subsetStart, subsetEnd});
    }

    XmlDocument& document;
    XmlCursor cursor;
    const char* markupStart = nullptr;
    std::vector<OpenElement> openElements;
};

std::string describe(const XmlError& error, std::string_view text) {
    const auto line = 1 + std::count(text.data(), error.place, '\n');
    const std::string description =
        "[error near line " + std::to_string(line) + "]: " + error.message;
    return description.substr(0, kMaxXmlErrorLength);
}

}  // namespace

std::unique_ptr<XmlDocument> xmlParse(std::string_view text) {
    std::string converted;
    // Neither byte occurs in UTF-8, so either one is taken as the start of a UTF-16 byte order
    // mark. `converted` lives outside this block because `text` goes on viewing it.
    if (text.starts_with('\xFE') || text.starts_with('\xFF')) {
        converted = utf16ToUtf8(text);
        text = converted;
    }

    // The last byte can only close a tag; anything else there, a terminator say, is not read.
    if (!text.empty() && !text.ends_with('>')) text.remove_suffix(1);

    auto document = std::make_unique<XmlDocument>();
    try {
        Parser(*document, text).readDocument();
    } catch (const XmlError& error) {
        document->error = describe(error, text);
    }
    return document;
}

}  // namespace fenwix
