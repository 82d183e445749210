/*
 * Checks how normalised parameter values turn into real values and texts, and how parameter names
 * and numbers are matched. The curve functions are called directly, while names, defaults and
 * texts are asked of a SilentEffect, partly through the dispatcher as a host does it. Parameter
 * numbers follow one layout: six globals, then eight fields for each of 32 bands. The name table
 * holds those numbers and further constants beyond them.
 */
#include <cmath>
#include <string>

#include "Effects.h"
#include "core/ParamNameTable.h"

namespace fenwix::test {
namespace {

constexpr int kFrequency = bandParameter(0, kFieldFrequency);
// Bands count from 0 here but from 1 in the displayed names, so this is "Band32 Slope": 6 + 31 * 8
// + 7 = 261, the last parameter.
constexpr int kSlope = bandParameter(31, kFieldSlope);

TEST(ValueCurve, EachCurveMapsBothWays) {
    // Worked through: log gives 10 * 100^0.5 = 100, square 2 + 16 * 0.25 = 6, cube 2 + 16 * 0.125
    // = 4. The stepped curves divide the range into one part more than its width: 12/43 of the
    // range 6 to 48 is 12 units up, so 18.
    const struct {
        ValueCurve curve;
        float min, max, normalised, real;
    } cases[] = {
        {kCurveLinear, -36, 36, 0.75f, 18}, {kCurveLog, 10, 1000, 0.5f, 100},
        {kCurveSquare, 2, 18, 0.5f, 6},     {kCurveCube, 2, 18, 0.5f, 4},
        {kCurveStepped, 1, 6, 2.0f / 6, 3}, {kCurveStepped6, 6, 48, 12.0f / 43, 18},
        {kCurveSwitch, 0, 1, 1, 1},         {kCurveStepped12, -24, 39, 36.0f / 64, 12},
        {kCurveSCurve, -8, 8, 0.25f, -1},   {kCurveOctave, 32, 8192, 2.5f / 8, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.curve);
        EXPECT_FLOAT_EQ(curveToReal(c.curve, c.normalised, c.min, c.max), c.real);
        EXPECT_FLOAT_EQ(curveToNormalised(c.curve, c.real, c.min, c.max), c.normalised);

        // The top may lie below max: with values 12 apart from -24, the highest one within 39 is
        // 36.
        const float top = curveToReal(c.curve, 1.0f, c.min, c.max);
        EXPECT_LE(top, c.max);
        EXPECT_EQ(curveToReal(c.curve, 1.5f, c.min, c.max), top);
        EXPECT_EQ(curveToReal(c.curve, -0.2f, c.min, c.max), c.min);
        // Compared with the position of min and not with 0, because a curve may place a value
        // inside its step: 128 is two octaves above 32 yet sits at 2.5/8.
        EXPECT_EQ(curveToNormalised(c.curve, c.min - 5, c.min, c.max),
                  curveToNormalised(c.curve, c.min, c.min, c.max));
    }
}

TEST(ValueCurve, EveryOctaveMapsBackToItself) {
    // 8192 is a whole eight octaves above 32 and 10000 is not, so the second pass covers a span
    // with a partial octave. Doubling a float is exact, which allows EXPECT_EQ.
    for (const float max : {8192.0f, 10000.0f}) {
        for (float real = 32; real <= max; real *= 2) {
            const float x = curveToNormalised(kCurveOctave, real, 32, max);
            EXPECT_EQ(curveToReal(kCurveOctave, x, 32, max), real);
        }
    }
}

TEST(Parameters, TableDescribesGlobalsAndEveryBand) {
    // The texts are those of the default values. For the slope, 0.279070 is 12/43 and gives 18 dB;
    // for the frequency, 10 * 2200^0.270190 gives 80 Hz. Where a parameter has no unit, the space
    // after the number remains.
    const struct {
        int index;
        const char* name;
        const char* symbol;
        int steps;
        float defaultValue;
        const char* text;
    } cases[] = {
        {0, "Bypass", "kBypass", 1, 0, "Off"},
        {1, "Gain", "kGain", 0, 0.5f, "0.00 dB"},
        {2, "Mode", "kMode", 2, 0, "0 Fast/LinPhase"},
        {3, "Width", "kWidth", 0, 0.5f, "100 %"},
        {4, "Output", "kOpMode", 5, 0, "0 Stereo,Mid,Side"},
        {5, "A/B", "kABBank", 8, 0, "0 "},
        {6, "Band1 State", "kBand1State", 3, 0, "0 Off/Byp/On"},
        {15, "Band2 Channels", "kBand2Channels", 3, 0.666667f, "3 1/2/1&2"},
        {24, "Band3 Type", "kBand3Type", 6, 0, "1 Peak/HPF/LSh/HSh/LPF/Notch"},
        {81, "Band10 Gain", "kBand10Gain", 0, 0.5f, "0.00 dB"},
        {258, "Band32 Frequency", "kBand32Frequency", 0, 0.270190f, "80 Hz"},
        {259, "Band32 Q", "kBand32Q", 0, 0.314720f, "0.71 Q"},
        {20, "Band2 Shift", "kBand2Shift", 0, 0.5f, "0 %"},
        {261, "Band32 Slope", "kBand32Slope", 8, 0.279070f, "18 dB"},
    };
    SilentEffect effect;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char text[kVstTextCapacity];
        effect.dispatcher(kEffectGetParameterName, c.index, 0, text, 0);
        EXPECT_STREQ(text, c.name);
        effect.getParameterDisplay(c.index, text);
        EXPECT_STREQ(text, c.text);
        EXPECT_STREQ(paramNameOf(c.index), c.symbol);
        EXPECT_EQ(paramIdOf(c.symbol), c.index);
        EXPECT_EQ(effect.getParameterStepCount(c.index), c.steps);
        // The table holds defaults rounded to six decimals, hence the tolerance; the next check
        // compares the effect with itself and can be exact.
        EXPECT_NEAR(effect.getParameterDefault(c.index), c.defaultValue, 1e-6);
        EXPECT_EQ(effect.getParameter(c.index), effect.getParameterDefault(c.index));
    }
}

TEST(Parameters, TextsAtTheEdgesOfSteps) {
    // A step is reached only at its full value, so 0.999 is still "Off". Slope 0.5 gives 6 + 21 =
    // 27, which drops to 24 dB. NaN is shown as the minimum.
    const struct {
        int index;
        float normalised;
        const char* text;
    } cases[] = {
        {kBypass, 0.999f, "Off"},     {kBypass, 1, "On"},           {kSlope, 0, "6 dB"},
        {kSlope, 0.5f, "24 dB"},      {kSlope, 1, "48 dB"},         {kABBank, 1, "7 "},
        {kFrequency, 0.5f, "469 Hz"}, {kFrequency, 1, "22.0 kHz"},  {kFrequency, NAN, "10 Hz"},
        {-1, 0.5f, "untouched"},      {kNumParams, 0, "untouched"},
    };
    const SilentEffect effect;
    for (const auto& c : cases) {
        // The preset text shows that an index outside the parameters leaves the buffer alone.
        char text[kVstTextCapacity] = "untouched";
        effect.formatParameterValue(c.index, c.normalised, text, false);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(ParamNameTable, NamesAgreeWithTheConstantsHoweverManyEffectsExist) {
    const SilentEffect first;
    const int size = paramNameTable().size();
    const SilentEffect second;
    // The table is shared between effects, so creating another must not append the names again.
    EXPECT_EQ(paramNameTable().size(), size);

    // Names must match exactly: a different case, a trailing space or a missing letter gives -1,
    // as does null.
    const std::pair<const char*, int> cases[] = {
        {"kNumParams", kNumParams},
        {"kGUIEQGraph", kGUIEQGraph},
        {"kGUISave", kGUISave},
        {"kGUIMeterReadout", kGUIMeterReadout},
        {"kGUIBox1", kGUIBox1},
        {"kGUIAbout", 534},
        {"kNumPrograms", kNumPrograms},
        {"kbypass", -1},
        {"kBypass ", -1},
        {"kBypas", -1},
        {nullptr, -1},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(paramIdOf(name), number);
    EXPECT_EQ(paramNameOf(528), nullptr);
    // paramIdAt takes a position and not a number. The two agree up to kNumParams, and the entry
    // after it is already kGUIEQGraph.
    EXPECT_EQ(paramIdAt(kNumParams + 1), kGUIEQGraph);
}

TEST(ParamNameTable, NumbersRunOnAndTheFirstMatchWins) {
    ParamNameTable table;
    // An entry without a readable number continues from the one before: c follows 7 and becomes 8,
    // d follows -2 and becomes -1. The second a is stored as well, which makes five entries, but a
    // lookup finds the first. The trailing comma adds nothing.
    table.parse("a, \tb = 7, c=x, a=-2, d junk,");

    EXPECT_EQ(table.size(), 5);
    EXPECT_EQ(table.idOf("a"), 0);
    EXPECT_EQ(table.idOf("b"), 7);
    EXPECT_EQ(table.idOf("c"), 8);
    EXPECT_STREQ(table.nameOf(-1), "d");
}

}  // namespace
}  // namespace fenwix::test
