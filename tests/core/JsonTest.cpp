/*
 * Feeds texts to the JSON reader and checks the trees, strings and numbers that come back. Most
 * tests loop over a table of inputs: a text goes through jsonParse, and its tree is then either
 * printed again or looked into. A null JsonPtr means that the text was refused. The later tests
 * turn to limits on number range, nesting depth and parsed size, and to trees built by hand that
 * go deeper than the parser accepts.
 */
#include "core/Json.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>
#include <utility>

namespace fenwix {
namespace {

std::string reprinted(std::string_view text) {
    // The temporary JsonPtr lives until the end of the full expression, so the tree still exists
    // while it is printed.
    return jsonPrintCompact(jsonParse(text).get());
}

TEST(Json, ReadsLenientlyAndPrintsCanonically) {
    // Parsing stops after the first complete value, which is why "nullx" and the text after the
    // closing brace do no harm. Members with the same key are both kept, in order. An unknown
    // escape such as \q loses only its backslash.
    const std::pair<const char*, const char*> cases[] = {
        {"1.0", "1"},
        {"0.25", "0.250000"},
        {"-.5", "-0.500000"},
        {"0123", "123"},
        {"1e", "1"},
        {"-", "0"},
        {"25E-1", "2.500000"},
        {"2147483647", "2147483647"},
        {"3e+9", "3000000000"},
        {"1e-007", "1.000000e-07"},
        {"1000000000.5", "1.000000e+09"},
        {"-1e61", "-1.000000e+61"},
        {"nullx", "null"},
        {" \r\n\x01{ \"a\" : [ true , false,[ ] ], \"a\":{ } } rest",
         R"({"a":[true,false,[]],"a":{}})"},
        {R"("\b\f\n\r\t\"\\\/\q\u0001")", R"("\b\f\n\r\t\"\\/q\u0001")"},
    };
    for (const auto& [text, printed] : cases) EXPECT_EQ(reprinted(text), printed) << text;
}

TEST(Json, RejectsWhatTheGrammarLacks) {
    // Text after a top-level value is ignored, so leftovers count as errors only inside a
    // container: "0123" reads as 123, but "[001]" fails.
    for (const char* text : {"", "[1 2]", "{\"a\" 1}", "{a:1}", "[1,]", "{\"a\":1,}", "+1", ".5",
                             "[1.]", "[001]", "[1", "{\"a\":\"b", "True", "\x80 1", "[1}"}) {
        EXPECT_EQ(jsonParse(text), nullptr) << text;
    }
    // The explicit length of 7 keeps the zero byte inside the text; a plain const char* would end
    // at "[1,".
    EXPECT_EQ(jsonParse(std::string_view("[1,\0 2]", 7)), nullptr);
}

TEST(Json, UnicodeEscapesBecomeUtf8OrNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
        {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {R"("a\u0000\udc00b")", "ab"},
        {R"("\ud83dx")", "x"},
        {R"("\ud83d\u0041x")", "x"},
        {R"("open)", "open"},
        {R"("cut\)", "cut"},
        {R"("cut\ud83d\u)", "cut"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(jsonParse(text)->stringValue, value) << text;
}

TEST(Json, FormattedTextIndentsObjectsButNotArrays) {
    const JsonPtr root = jsonParse(R"({"a":1,"b":{"c":[1,2],"e":{}},"d":[{"x":"\u00e9"}]})");
    EXPECT_EQ(jsonPrintFormatted(root.get()),
              "{\n\t\"a\":\t1,\n\t\"b\":\t{\n\t\t\"c\":\t[1, 2],\n\t\t\"e\":\t{\n\t}\n\t},\n"
              "\t\"d\":\t[{\n\t\t\t\"x\":\t\"\xC3\xA9\"\n\t\t}]\n}");

    // jsonMember returns a pointer into the tree itself, so this changes root. One node of unknown
    // type empties the whole output instead of leaving half a document.
    jsonMember(root.get(), "a")->type = static_cast<JsonType>(7);
    EXPECT_EQ(jsonPrintFormatted(root.get()), "");
}

TEST(Json, LookupIgnoresCaseAndFindsTheFirstMatch) {
    const JsonPtr root = jsonParse(R"({"A":0,"AB":[4,5],"ab":null})");
    // "AB" comes first and matches without regard to case, so it wins over the later exact "ab",
    // which holds null.
    const JsonNode* list = jsonMember(root.get(), "ab");

    ASSERT_EQ(jsonCount(list), 2);
    // A negative index gives the first item, whereas an index past the end gives null.
    EXPECT_EQ(jsonItemAt(list, -1)->intValue, 4);
    EXPECT_EQ(jsonItemAt(list, 1)->prev, jsonItemAt(list, 0));
    EXPECT_EQ(jsonItemAt(list, 2), nullptr);
    EXPECT_EQ(jsonMember(list, ""), nullptr);
    EXPECT_EQ(jsonMember(root.get(), nullptr), nullptr);
}

TEST(Json, HugeNumbersSaturateAndNeverSpoilTheText) {
    EXPECT_EQ(jsonParse("1e10")->intValue, INT_MAX);
    EXPECT_EQ(jsonParse("-1e99999999999999999999")->intValue, INT_MIN);
    // The exponent is minus 2 to the 32nd; cut to 32 bits it would be 0 and the result 1.
    EXPECT_EQ(jsonParse("1e-4294967296")->numberValue, 0.0);
    EXPECT_EQ(jsonParse("0e999")->intValue, 0);
    // JSON has no text for a value that is not finite, so null is printed and the output can still
    // be parsed.
    EXPECT_EQ(reprinted("[1e999,0e999]"), "[null,null]");
}

TEST(Json, NestingIsLimited) {
    // nested(2) gives "[[]]". Depth 256 is the last one accepted, and the case of a million would
    // exhaust the stack of a parser that recursed without counting.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_EQ(reprinted(nested(256)), nested(256));
    EXPECT_EQ(jsonParse(nested(257)), nullptr);
    EXPECT_EQ(jsonParse(nested(1'000'000)), nullptr);
}

TEST(Json, DocumentTooLargeToBuildIsRefused) {
    // A node for every two characters: a short text, but a great many nodes.
    const auto zeros = [](int count) {
        std::string list = "[0";
        for (int i = 1; i < count; ++i) list += ",0";
        return list + "]";
    };
    EXPECT_EQ(jsonCount(jsonParse(zeros(50'000)).get()), 50'000);
    EXPECT_EQ(jsonParse(zeros(1'000'000)), nullptr);

    const auto quoted = [](std::size_t length) {
        std::string text(length + 2, 'x');
        text.front() = text.back() = '"';
        return text;
    };
    // The length leaves out the two quotes. String contents count towards the size limit, and so
    // do keys, as the last case shows.
    EXPECT_EQ(jsonParse(quoted(kJsonMaxParsedBytes / 2))->stringValue.size(),
              kJsonMaxParsedBytes / 2);
    EXPECT_EQ(jsonParse(quoted(kJsonMaxParsedBytes)), nullptr);
    EXPECT_EQ(jsonParse(std::string("{").append(quoted(kJsonMaxParsedBytes)).append(":1}")),
              nullptr)
        << "a long key";
}

TEST(Json, VeryLongAndVeryDeepDocumentsAreBuiltAndReleased) {
    constexpr int kNodes = 500'000;
    const JsonPtr wide = jsonNewArray();
    const JsonPtr deep = jsonNewArray();
    JsonNode* innermost = deep.get();
    for (int i = 0; i < kNodes; ++i) {
        jsonAppend(wide.get(), jsonNewNumber(i));
        // jsonAppend returns the node it added, so each round goes one level deeper. Both trees
        // are released when the test ends, where one recursive call per level or per sibling could
        // overflow the stack.
        innermost = jsonAppend(innermost, jsonNewArray());
    }
    EXPECT_EQ(jsonItemAt(wide.get(), kNodes - 1)->intValue, kNodes - 1);
}

}  // namespace
}  // namespace fenwix
