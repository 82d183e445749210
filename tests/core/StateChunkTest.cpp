/*
 * Tests how the effect's state is saved as JSON text, plain or compressed, and loaded again. Most
 * cases take a chunk from one SilentEffect with chunkOf and hand it to another with loadChunk,
 * which returns the chunk's size on success and 0 on refusal. A bank carries the programs and A/B
 * slots; passing true as the last argument handles a single program instead. The rest feed
 * handwritten JSON to pin down limits, odd values, name cutting and independence from the locale.
 */
#include "core/StateChunk.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "DecimalCommaLocale.h"
#include "Effects.h"

namespace fenwix::test {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FloatNear;
using testing::HasSubstr;
using testing::Pointwise;
using testing::StartsWith;

/// Half of the sixth decimal, and the rounding to a float.
constexpr float kSavedPrecision = 0.00000056f;

// Gives each program and slot its own values, the same in every run because the generator has its
// default seed. The names hold quotes, a backslash, a tab and a two-byte character, so they
// survive only if escaping works both ways.
void fillAtRandom(SilentEffect& effect) {
    std::minstd_rand random;
    std::uniform_real_distribution<float> value;
    for (int program = 0; program < kNumPrograms; ++program) {
        effect.setProgramNameIndexed(("\"Caf\xC3\xA9\"\\\t" + std::to_string(program)).c_str(),
                                     program);
        for (float& stored : effect.programs[program].values) stored = value(random);
    }
    // The values above were written straight into the records, so the program is selected again to
    // make them the current ones. The slots are filled afterwards, so that nothing the switch does
    // to them remains.
    effect.setProgram(0);
    for (ProgramRecord& slot : effect.abSlots) {
        for (float& stored : slot.values) stored = value(random);
    }
}

// A count of one or less still gives one item.
std::string repeated(const std::string& item, int count) {
    std::string list = item;
    while (--count > 0) list += "," + item;
    return list;
}

/// A bank of as many zeros as fit in `size` bytes: one node for every two bytes.
std::string tinyValues(std::size_t size) {
    // The loop leaves room for the closing two bytes, so the text ends one or two bytes short of
    // `size`.
    std::string text = R"({"presets":[0)";
    while (text.size() + 4 < size) text += ",0";
    return text + "]}";
}

TEST(StateChunk, FullBankSurvivesPlainAndCompressed) {
    SilentEffect saved;
    fillAtRandom(saved);

    // Level 0 writes the plain form, so both forms go through the same checks.
    for (const int level : {9, 0}) {
        saved.setCompressionLevel(level);
        const std::string chunk = chunkOf(saved);
        SilentEffect loaded;
        ASSERT_EQ(loadChunk(loaded, chunk), static_cast<int>(chunk.size()));

        for (int i = 0; i < kNumPrograms; ++i) {
            EXPECT_EQ(programName(loaded, i), programName(saved, i));
            EXPECT_THAT(loaded.programs[i].values,
                        Pointwise(FloatNear(kSavedPrecision), saved.programs[i].values));
        }
        for (int i = 0; i < kNumABSlots; ++i) {
            EXPECT_THAT(loaded.abSlots[i].values,
                        Pointwise(FloatNear(kSavedPrecision), saved.abSlots[i].values));
        }
        EXPECT_EQ(loaded.currentValues(), loaded.programs[0].values);
        EXPECT_THAT(loaded.updates, ElementsAre(true));
    }
}

TEST(StateChunk, CompressedFormIsATagAndAZlibStreamOfThePlainForm) {
    SilentEffect effect;
    const std::string zipped = chunkOf(effect);
    effect.setCompressionLevel(0);
    const std::string plain = chunkOf(effect);

    EXPECT_THAT(plain, StartsWith("{\n\t\"presets\":\t[{\n\t\t\t\"parameters\":\t{\n"
                                  "\t\t\t\t\"kBypass\":\t0,\n\t\t\t\t\"kGain\":\t0.500000,\n"));
    EXPECT_THAT(plain, HasSubstr("\"name\":\t\"None\"\n\t\t}],\n\t\"ab\":\t[{"));
    // The terminating zero belongs to the chunk; without the s suffix the literal would lose it
    // and the match would not test for it.
    EXPECT_THAT(plain, EndsWith("\"kBand32Slope\":\t0.279070\n\t\t\t}\n\t\t}]\n}\0"s));

    ASSERT_THAT(zipped, StartsWith("ZIP "));
    std::string inflated(plain.size(), '?');
    // On entry this is the room in the buffer, on return the bytes written. With exactly the plain
    // size available, a longer stream would fail with Z_BUF_ERROR.
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<const Bytef*>(zipped.data() + 4), zipped.size() - 4),
              Z_OK);
    EXPECT_TRUE(inflated == plain);
}

// Saves and loads each stepped parameter at its exact steps and at the two floats on either side
// of every boundary. Rounding alone would not be enough there: if a boundary lay at 0.5, the float
// just below it, about 0.49999997, would also print as 0.500000 and come back on the wrong side.
TEST(StateChunk, SixDecimalsNeverMoveAValueToAnotherStep) {
    SilentEffect saved;
    SilentEffect loaded;
    saved.setABParameterIndex(-1);
    saved.setCompressionLevel(0);

    const auto expectSameStep = [&](int index, float value) {
        saved.setParameter(index, value);
        loadChunk(loaded, chunkOf(saved, true), true);
        EXPECT_EQ(loaded.getParameterReal(index), saved.getParameterReal(index))
            << "parameter " << index << " at " << value;
    };

    for (int index = 0; index < bandParameter(1, 0); ++index) {
        // A step count of 0 marks a parameter without steps, which has no boundary to cross.
        if (saved.getParameterStepCount(index) == 0) continue;

        const ParameterRecord& parameter = gDefaultParameterTable[index];
        const auto size = static_cast<float>(saved.getParameterStepSize(index));
        // Starts one step above the minimum, because the lowest step has no boundary beneath it.
        for (float step = parameter.min + size; step <= parameter.max; step += size) {
            const float exact = parameter.toNormalised(step);
            expectSameStep(index, exact);
            EXPECT_EQ(loaded.getParameterReal(index), step);

            float below = 0.0f;
            float above = exact;
            // Bisects until the two are neighbouring floats. Throughout, `below` reads as less
            // than the step and `above` as at least the step, so they end as the last value of one
            // step and the first of the next. This needs toReal to rise with its argument.
            while (std::nextafter(below, 1.0f) < above) {
                const float middle = (below + above) / 2;
                (parameter.toReal(middle) < step ? below : above) = middle;
            }
            expectSameStep(index, below);
            expectSameStep(index, above);
        }
    }
}

TEST(StateChunk, UnreadableChunkIsRefusedAndChangesNothing) {
    SilentEffect effect;
    fillAtRandom(effect);
    const std::string good = chunkOf(effect);
    std::string damaged = good;
    // Flips bits in the middle of the compressed stream, while tag and length stay right.
    damaged[good.size() / 2] ^= 0x55;

    // The JSON `{"ab":[]}` is nine bytes long, so padding it with kMaxInflatedSize - 9 spaces
    // reaches the limit exactly and is refused, zipped or plain. One space less is accepted at the
    // end of the test.
    const std::string cases[] = {
        "Z",
        "ZIP",
        "ZIP ",
        "ZIP {}",
        damaged,
        good.substr(0, good.size() / 2),
        "1 is not a bank",
        "true",
        "[{}]",
        "{}",
        R"({"version": 2})",
        R"({"presets": 5, "AB": {}, "settings": 5})",
        R"({"presets":[{"name":"cut)",
        zipStateChunk(R"({"ab":[]})" + std::string(kMaxInflatedSize - 9, ' '), 1),
        R"({"ab":[]})" + std::string(kMaxInflatedSize - 9, ' '),
        zipStateChunk(tinyValues(kMaxInflatedSize), 9),
    };
    for (const std::string& chunk : cases) {
        effect.updates.clear();
        EXPECT_EQ(loadChunk(effect, chunk), 0) << chunk.substr(0, 20);
        // A refused chunk still raises exactly one update.
        EXPECT_THAT(effect.updates, ElementsAre(true));
    }
    EXPECT_EQ(effect.setChunk("{}", -1, false), 0);
    EXPECT_EQ(effect.setChunk("{}", 0, false), 0);
    EXPECT_EQ(effect.setChunk(nullptr, 10, false), 0);
    // Settings alone are accepted, yet the comparison below shows that they leave programs and
    // slots as they were.
    EXPECT_GT(loadChunk(effect, R"({"settings": {"currentPreset": 1}})"), 0)
        << "editor state alone";
    // One comparison covers all the loads above: had any of them changed a program or slot, the
    // new chunk would differ.
    EXPECT_TRUE(chunkOf(effect) == good);

    EXPECT_GT(loadChunk(effect,
                        zipStateChunk(R"({"ab":[]})" + std::string(kMaxInflatedSize - 10, ' '), 1)),
              0);
    EXPECT_GT(loadChunk(effect, R"({"ab":[]})" + std::string(kMaxInflatedSize - 10, ' ')), 0);
}

TEST(StateChunk, ValuesLandByNameAndOddOnesAreSkipped) {
    SilentEffect effect;
    effect.setProgramIndex(4);
    ParameterValues expected = effect.currentValues();
    expected[kGain] = 1.7f;
    expected[kWidth] = 0.0f;
    expected[bandParameter(2, kFieldQ)] = -0.25f;

    // The outer keys match in any case, but parameter names must match exactly, so kbypass is
    // ignored. Finite numbers outside 0 to 1 are kept unclamped, as 1.7 and -0.25 show. 1e999
    // overflows a double, and -1e39 fits a double but not a float; both leave their parameters
    // alone, as do names that are no parameter.
    ASSERT_GT(loadChunk(effect, R"({"NAME": "Odd", "Parameters": {
        "kBand3Q": -0.25, "kGain": 1.7, "kWidth": "text", "kbypass": 1, "kNumPrograms": 1,
        "kBand32Slope": 1e999, "kNumParams": 1, "kGUIEQGraph": 1,
        "kBand1Gain": 0e999, "kBand1Q": -1e39}})",
                        true),
              0);
    // Wrong types for both members still count as a readable chunk, but must not undo what the
    // first load set.
    ASSERT_GT(loadChunk(effect, R"({"name": 5, "parameters": [1, 1]})", true), 0);

    EXPECT_EQ(effect.currentValues(), expected);
    EXPECT_EQ(effect.programs[4].values, expected) << "this is what the next save writes";
    EXPECT_EQ(programName(effect, 4), "Odd");
    EXPECT_EQ(programName(effect, 0), "None");
}

TEST(StateChunk, BankFillsAsManyProgramsAndSlotsAsItHas) {
    const std::string item =
        R"({"name": "1234567890123456789012345", "parameters": {"kGain": 0.25}})";

    SilentEffect few;
    loadChunk(few, R"({"presets": [)" + repeated(item, 3) + "]}");
    // The name has 25 bytes, of which 23 are kept.
    EXPECT_EQ(programName(few, 2), "12345678901234567890123");
    EXPECT_EQ(programName(few, 3), "None");
    EXPECT_EQ(few.abSlots[7].values[kGain], 0.25f) << "without slots, all take the current sound";

    SilentEffect many;
    loadChunk(many, R"({"Ab": [)" + repeated(item, 25) + "]}");
    EXPECT_EQ(many.abSlots[7].values[kGain], 0.25f);
    // Loading slots alone leaves the current sound as it was.
    EXPECT_EQ(many.getParameter(kGain), 0.5f);
    loadChunk(many, R"({"presets": [)" + repeated(item, 25) + R"(], "AB": []})");
    EXPECT_EQ(many.programs[19].values[kGain], 0.25f);
}

// Names hold at most 23 bytes and never end within a character. In the first case 18 bytes of text
// and three two-byte characters make 24, so the third character goes and 22 remain. In the fourth,
// 21 + 2 is exactly 23, so only the exclamation mark is lost. The last has no lead byte to cut
// back to and is simply cut at 23.
TEST(StateChunk, LongNameIsCutAtTheLastWholeCharacter) {
    const std::pair<std::string, std::string> cases[] = {
        {"Verse lead vocal: \xC3\xA9\xC3\xA9\xC3\xA9", "Verse lead vocal: \xC3\xA9\xC3\xA9"},
        {std::string(21, 'a') + "\xE2\x82\xAC", std::string(21, 'a')},
        {std::string(20, 'a') + "\xF0\x9F\x98\x80", std::string(20, 'a')},
        {std::string(21, 'a') + "\xC3\xA9!", std::string(21, 'a') + "\xC3\xA9"},
        {std::string(30, '\xA9'), std::string(23, '\xA9')},
    };
    std::string bank = R"({"presets": [)";
    for (const auto& [name, cut] : cases) bank.append(R"({"name": ")").append(name).append("\"},");
    // Each item ended in a comma; the last comma becomes the closing bracket.
    bank.back() = ']';
    bank += '}';

    SilentEffect effect;
    ASSERT_GT(loadChunk(effect, bank), 0);
    effect.setCompressionLevel(0);
    const std::string saved = chunkOf(effect);
    for (int program = 0; const auto& [name, cut] : cases) {
        EXPECT_EQ(programName(effect, program++), cut);
        EXPECT_THAT(saved, HasSubstr("\"" + cut + "\"\n"));
    }
}

TEST(StateChunk, HostsDecimalCommaReachesNeitherChunkNorDisplay) {
    SilentEffect effect;
    effect.setParameter(kWidth, 1e-7f);
    const std::string expected = chunkOf(effect);

    const DecimalCommaLocale locale;
    char text[kVstTextCapacity];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    // Shows that the comma locale is really in force; otherwise the checks below would prove
    // nothing.
    ASSERT_STREQ(text, "0,5");

    SilentEffect loaded;
    loadChunk(loaded, expected);
    EXPECT_TRUE(chunkOf(loaded) == expected);
    loaded.getParameterDisplay(kGain, text);
    EXPECT_STREQ(text, "0.00 dB");
}

}  // namespace
}  // namespace fenwix::test
