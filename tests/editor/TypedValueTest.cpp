#include "editor/TypedValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace fenwix::test {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

struct Reading {
    std::string text;
    float value;
};

TEST(TypedValue, NotesGiveTheirEqualTemperedPitch) {
    const Reading notes[] = {
        {"A4", 440.0f},        {"a5", 880.0f},    {"C4", 261.626f},     {"B4", 493.883f},
        {"c5", 523.251f},      {"G#2", 103.826f}, {"A#4+50", 479.823f}, {"A4-100", 415.305f},
        {"A4-+100", 415.305f}, {"C-1", 8.176f},   {"  (E2)", 82.407f},  {"A+1200", 55.0f},
    };
    for (const auto& [text, hertz] : notes) {
        EXPECT_NEAR(parseNote(text).value_or(-1.0f), hertz, 0.001f) << text;
    }
}

TEST(TypedValue, IncompleteNotesAreRejected) {
    for (const char* text : {"", "H4", "4", "a", "A#", "A-", "c#-", "1000 Hz", "\xC3\xA4"}) {
        EXPECT_FALSE(parseNote(text)) << text;
    }
}

TEST(TypedValue, NumbersMayUseKForThousands) {
    const Reading numbers[] = {
        {"1k5", 1500.0f},
        {"2k", 2000.0f},
        {"k5", 500.0f},
        {"1.5k", 1500.0f},
        {"-3.5", -3.5f},
        {" +6 dB", 6.0f},
        {"12.0 kHz", 12000.0f},
        {"0.71 Q", 0.71f},
        {"2e3", 2000.0f},
        {"1,5", 1.0f},
        {"0", 0.0f},
        {"-0.00 dB", 0.0f},
        {"0x10", 0.0f},
        {std::string(30, ' ') + "123", 1.0f},
    };
    for (const auto& [text, value] : numbers) {
        EXPECT_FLOAT_EQ(parseNumber(text).value_or(-999.0f), value) << text;
    }
}

TEST(TypedValue, TextWithoutANumberAsksForTheDefault) {
    for (const char* text : {"", "abc", "k", ".", "-", "--1", "+-1", "inf", "-inf", "nan"}) {
        EXPECT_FALSE(parseNumber(text)) << text;
    }
}

TEST(TypedValue, ExtremeTextsStayFinite) {
    EXPECT_EQ(parseNumber("1e999"), kLargest);
    EXPECT_EQ(parseNumber("-1e38k"), -kLargest);
    EXPECT_EQ(parseDecimal("1e-999"), 0.0f);
    EXPECT_EQ(parseNote("A99999999999999999999"), kLargest);
    EXPECT_EQ(parseNote("A-99999999999999999999+99999999999999999999"), 0.0f);
}

}  // namespace
}  // namespace fenwix::test
