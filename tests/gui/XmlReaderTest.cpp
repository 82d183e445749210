/*
 * Feeds short documents to xmlParse and checks the tree, the decoded text and the error message
 * that come back. The result owns the root node, which also carries the error, the parsed DTD and
 * the descendants, so node pointers taken from it are good while it lives. An error does not
 * discard the tree: tests read both from one result. kEveryConstruct serves two tests, one for
 * what it parses to and one for its cut-off prefixes, so a change to it has to suit both.
 */
#include "gui/XmlReader.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

namespace fenwix {
namespace {

using testing::ElementsAre;
using testing::EndsWith;

/// The tree on one line: name(attribute=value,...)'text'{children}.
std::string outline(const XmlNode& node) {
    // The walk goes down by firstChild and along by nextInOrder, so siblings come out in document
    // order whatever their names. A node's text is printed in one piece before its children:
    // "<r>1<a/>2</r>" gives "r()'12'{a()''{}}". Each level of nesting costs a level of recursion.
    std::string line = node.name + "(";
    for (const XmlAttribute& attribute : node.attributes) {
        line += attribute.name + "=" + attribute.value + ",";
    }
    line += ")'" + node.text + "'{";
    for (const XmlNode* child = node.firstChild; child; child = child->nextInOrder) {
        line += outline(*child);
    }
    return line + "}";
}

std::string repeated(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

// Because the document is standalone, the declarations after %unfetched; still count. The
// declarations of "who" inside the comment and the processing instruction must be ignored, and of
// the two real ones the first wins. The "]" in its quoted value must not end the subset.
const std::string kEveryConstruct = R"(<?xml version="1.0" standalone='yes'?>
<!-- a comment --><!DOCTYPE ui SYSTEM "ui.dtd" [
  <!ELEMENT ui ANY> <!-- <!ENTITY who "nobody"> --> <?note <!ENTITY who "nobody"?>
  <!ENTITY % first "Ada"> %unfetched; <!ENTITY far SYSTEM "far.xml">
  <!ENTITY who '%first; &amp; co [1]'> <!ENTITY who "second declaration">
  <!ATTLIST item id ID #REQUIRED kind (a|b) " a " text CDATA #FIXED " x " n NOTATION (p) #IMPLIED>
] >skipped<ui>&who;&far;<item id="  a   b " text="  a  b"/><![CDATA[<&lt;>]]></ui >)";

TEST(XmlReader, ReadsQuotedAndUnquotedAttributes) {
    // A value without quotes is not joined to its name: x=0 gives two attributes, "x" and "0",
    // both empty. Inside quotes white space becomes spaces: the tab leaves one, and the line break
    // and &#9; together leave two.
    const auto document = xmlParse("<a x=0 y=\"5\" z = '\"1\t2\r\n&#9;' last=9/>");
    EXPECT_EQ(document->error, "");
    EXPECT_THAT(
        document->attributes,
        ElementsAre(XmlAttribute{"x", ""}, XmlAttribute{"0", ""}, XmlAttribute{"y", "5"},
                    XmlAttribute{"z", "\"1 2  "}, XmlAttribute{"last", ""}, XmlAttribute{"9", ""}));
}

TEST(XmlReader, DecodesCharacterData) {
    // Decoding is a single pass, so "&amp;lt;" stops at "&lt;" and does not go on to "<".
    // References that are incomplete, unknown or out of range stay in the text as written, with no
    // character lost. Both CR LF and a lone CR become one LF, also within CDATA, where "&amp;" is
    // left alone.
    const std::pair<std::string, std::string> cases[] = {
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&amp;lt;&#38;gt;", "&lt;&gt;"},
        {"&#65;&#x41;&#xe9;&#x20AC;&#x1F3B5;", "AA\u00e9\u20ac\U0001F3B5"},
        {"&#0; &#65 &#x; &#99999999999; &other; & &;",
         "&#0; &#65 &#x; &#99999999999; &other; & &;"},
        {"a\r\nb\rc\n\td", "a\nb\nc\n\td"},
        {"a<!-- b -->c<?pi d?>e<![CDATA[&amp;\r\n]]>", "ace&amp;\n"},
    };
    // The words around the root element must not leak into its text.
    for (const auto& [raw, decoded] : cases) {
        EXPECT_EQ(xmlParse("before<a>" + raw + "</a>after")->text, decoded);
    }
}

TEST(XmlReader, LinksSiblingsByOrderAndByName) {
    const auto document = xmlParse("<r>12<a/>3<b><a/></b><a/><c/></r>\n");
    const XmlNode* a = document->firstChild;
    const XmlNode* b = a->nextInOrder;
    const XmlNode* secondA = b->nextInOrder;
    const XmlNode* c = secondA->nextInOrder;

    // nextSameName joins the two outer "a" nodes and passes over the one inside "b", which has
    // another parent. nextOtherName runs through the first child of each name, here a, b, c. The
    // second "a" is not the first of its name, so its link is null although "c" follows it.
    EXPECT_EQ(a->nextSameName, secondA);
    EXPECT_EQ(secondA->nextSameName, nullptr);
    EXPECT_EQ(a->nextOtherName, b);
    EXPECT_EQ(b->nextOtherName, c);
    EXPECT_EQ(secondA->nextOtherName, nullptr);
    EXPECT_EQ(b->firstChild->parent, b);
    EXPECT_EQ(c->parent, document.get());
    // The text of "r" is joined to "123", and textOffset keeps where a child stood in it: the
    // first "a" after "12", hence 2, and "c" after "123", hence 3.
    EXPECT_EQ(a->textOffset, 2u);
    EXPECT_EQ(c->textOffset, 3u);
}

TEST(XmlReader, AppliesTheInternalDtd) {
    const auto document = xmlParse(kEveryConstruct);
    EXPECT_EQ(document->error, "");
    // The external entity is not fetched, so &far; stays as written. The attribute "id" is
    // declared as ID, so its white space is trimmed and collapsed to "a b", while "text" is CDATA
    // and keeps its spaces.
    EXPECT_EQ(outline(*document), "ui()'Ada & co [1]&far;<&lt;>'{item(id=a b,text=  a  b,)''{}}");
    // The default " a " is kept normalised in the DTD but is not added to the element: the outline
    // above shows no "kind".
    EXPECT_EQ(document->dtd.attributesOf("item")->at("kind").defaultValue, "a");

    // Unless the document stands alone, nothing after an unfetched entity can be trusted.
    EXPECT_EQ(xmlParse("<!DOCTYPE a [<!ENTITY b 'B'> %x; <!ENTITY c 'C'>]><a>&b;&c;</a>")->text,
              "B&c;");
}

TEST(XmlReader, ReadsUtf16InBothByteOrders) {
    std::string big;
    std::string little;
    for (const char16_t unit : std::u16string(u"\uFEFF<a b='\u00e9\u20ac'>\U0001F3B5</a>")) {
        // Each unit is split into two bytes: "<" is 0x003C and becomes 00 3C in big and 3C 00 in
        // little. The character U+1F3B5 takes two units, so the reader has to join a surrogate
        // pair.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit);
        big += {high, low};
        little += {low, high};
    }
    // The third text has an odd number of bytes. The half unit at its end is dropped without an
    // error.
    for (const std::string& text : {big, little, little + "x"}) {
        const auto document = xmlParse(text);
        EXPECT_EQ(outline(*document) + document->error, "a(b=\u00e9\u20ac,)'\U0001F3B5'{}");
    }
}

TEST(XmlReader, NamesEachError) {
    // The entity loop closes only because &#38; is decoded when "c" is declared, which turns its
    // value into "&b;". Neither document with a loop has a root element, so the loop must be
    // reported before the missing root tag.
    const std::pair<std::string, std::string> cases[] = {
        {"", "root tag missing"},
        {"no markup", "root tag missing"},
        {"<!-- alone -->", "root tag missing"},
        {"<a/><b/>", "markup outside of root element"},
        {"<a b='1/>", "missing '"},
        {"<a b=\"1/>", "missing \""},
        {"<a b=1 ", "missing >"},
        {"<a/ >", "missing >"},
        {"<a></a ", "missing >"},
        {"<a></A>", "unexpected closing tag </A>"},
        {"<a/></a>", "unexpected closing tag </a>"},
        {"<a><b>text", "unclosed tag <b>"},
        {"<a><!-- x -- y --></a>", "unclosed <!--"},
        {"<a><![CDATA[x]></a>", "unclosed <![CDATA["},
        {"<!DOCTYPE a [<!ELEMENT a ANY>]<a/>", "unclosed <!DOCTYPE"},
        {"<?xml ><a/>", "unclosed <?"},
        {"<a>1 < 2</a>", "unexpected <"},
        {"<!DOCTYPE a [<!ENTITY b '&c;'><!ENTITY c '&#38;b;'>]>", "circular entity declaration &c"},
        {"<!DOCTYPE a [<!ENTITY % p '%p;'>]>", "circular entity declaration &p"},
        {"<!DOCTYPE a [<!ATTLIST ]>", "unclosed <!ATTLIST"},
        {"<!DOCTYPE a [<!ATTLIST a b (x|y 'x'>]>", "malformed <!ATTLIST"},
        {"<!DOCTYPE a [<!ATTLIST a b CDATA x>]><a/>", "malformed <!ATTLIST"},
        {"<!DOCTYPE a [<!ATTLIST a b CDATA 'x']>", "malformed <!ATTLIST"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(xmlParse(text)->error, "[error near line 1]: " + message) << text;
    }
    // The tag name would make the message longer than the limit, so it must be cut to exactly that
    // length.
    EXPECT_EQ(xmlParse("<" + std::string(500, 'a') + ">")->error.size(), kMaxXmlErrorLength);
}

TEST(XmlReader, KeepsWhatItReadBeforeAnError) {
    const auto document = xmlParse("<a>\n<b/>\n<c></d><e/></a>");
    EXPECT_EQ(document->error, "[error near line 3]: unexpected closing tag </d>");
    EXPECT_EQ(outline(*document), "a()'\n\n'{b()''{}c()''{}}");
}

TEST(XmlReader, ReportsEveryCutOffText) {
    // The loop ends one short of the full size, so the longest prefix lacks just the final ">".
    // The shortest is empty, and its data pointer may then be null.
    for (std::size_t length = 0; length < kEveryConstruct.size(); ++length) {
        // A buffer without a terminator lets the sanitizer see a read past the end.
        const std::vector<char> cut(kEveryConstruct.data(), kEveryConstruct.data() + length);
        EXPECT_NE(xmlParse({cut.data(), cut.size()})->error, "") << length;
    }
}

TEST(XmlReader, CopesWithDeepNesting) {
    // The closing tags match, so this must succeed and not merely fail cleanly. The check counts
    // descendants, which leave out the root, instead of calling outline(), whose recursion would
    // be 100,000 deep.
    constexpr int kDepth = 100'000;
    const auto document = xmlParse(repeated("<a>", kDepth) + repeated("</a>", kDepth));
    EXPECT_EQ(document->error, "");
    EXPECT_EQ(document->descendants.size(), kDepth - 1u);
}

TEST(XmlReader, StopsExpandingAnEntityBomb) {
    // The level e0 holds 100 characters and each further level ten times the one before, so e12
    // would reach 100 * 10^12. With "%" the names are parameter entities and &e12; in the content
    // refers to none of them, so the error has to come from the subset.
    for (const std::string sigil : {"&", "%"}) {
        const std::string declare = sigil == "%" ? "<!ENTITY % e" : "<!ENTITY e";
        std::string subset = declare + "0 '" + std::string(100, 'x') + "'>";
        for (int level = 1; level <= 12; ++level) {
            subset += declare + std::to_string(level) + " '" +
                      repeated(sigil + "e" + std::to_string(level - 1) + ";", 10) + "'>";
        }
        EXPECT_THAT(xmlParse("<!DOCTYPE a [" + subset + "]><a>&e12;</a>")->error,
                    EndsWith("entities expand too far"));
    }
}

}  // namespace
}  // namespace fenwix
