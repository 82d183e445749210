/*
 * Checks how the effect's parameters appear to the host as numbered controls with 32-bit values,
 * and how changes travel between the two. The first tests cover the list of controls, their steps,
 * texts and start values. The Automation tests read host.reports, where a change from inside the
 * plug-in appears as Touch, Change and Release. Values set by the host must not come back as
 * reports, and values the host echoes must not alter the state.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <utility>

#include "support/HostedPlugIn.h"
#include "win32/Paths.h"

namespace fenwix::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::FieldsAre;

constexpr std::int32_t kBottom = INT32_MIN;
constexpr std::int32_t kTop = INT32_MAX;

std::string textOf(const HostedPlugIn& plugIn, std::string_view name, int maxLength = 31) {
    const int index = plugIn.control(name);
    // There is one byte more than maxLength, for the terminator. The filler is not zero, so the
    // call has to write the terminator itself, even when maxLength is 0.
    std::vector<char> text(maxLength + 1, '?');
    EXPECT_EQ(plugIn.instance.call(&PlugInRoutines::getValueText, index,
                                   plugIn.instance.value(index), text.data(), maxLength),
              kHostOk);
    return text.data();
}

TEST(Controls, ThereIsOneForEachParameter) {
    const HostedPlugIn plugIn;
    EXPECT_THAT(plugIn.instance.info(), FieldsAre(262, 1, 2, 2));

    const struct {
        int index;
        const char* name;
        FourCharCode id;
        bool isDiscrete;
        int steps;
        double minimum, maximum, standard;
    } expected[] = {
        {1, "Bypass", 0x20646420, true, 2, 0, 1, 0},
        {2, "Gain", 0x206C6421, false, 1000, -36, 36, 0},
        {5, "Output", 0x20646424, true, 5, 0, 4, 0},
        {8, "Band1 Channels", 0x20646427, true, 3, 1, 3, 3},
        {11, "Band1 Frequency", 0x206C642A, false, 1000, 10, 22000, 80},
        {262, "Band32 Slope", 0x20646420 + 261, true, 8, 6, 48, 18},
    };
    for (const auto& row : expected) {
        const ControlInfo control = plugIn.instance.control(row.index);
        // The last field is the default. It is compared with the current value, so a new instance
        // must stand at its defaults.
        EXPECT_THAT(control, FieldsAre(row.id, testing::StrEq(row.name), row.isDiscrete, true,
                                       row.steps, row.minimum, DoubleNear(row.maximum, 0.02),
                                       plugIn.instance.value(row.index)));
        EXPECT_NEAR(plugIn.get(row.name), row.standard, 1e-4) << row.name;
    }
    for (const int index : {0, 263}) {
        EXPECT_EQ(plugIn.instance.call(&PlugInRoutines::setControlValue, index, 0),
                  kHostErrorUnknownControl);
    }
}

TEST(Controls, EveryStepSurvivesTheWayToTheEffectAndBack) {
    HostedPlugIn plugIn;
    HostedPlugIn copy;
    for (const char* name :
         {"Mode", "Output", "A/B", "Band1 State", "Band1 Channels", "Band1 Type", "Band1 Slope"}) {
        const ControlInfo control = plugIn.instance.control(plugIn.control(name));
        // The distance between neighbouring steps in real units. A slope from 6 to 48 in 8 steps
        // gives 42 / 7 = 6.
        const int stride =
            static_cast<int>(control.maximum - control.minimum) / (control.stepCount - 1);
        for (int real = static_cast<int>(control.maximum); real >= control.minimum;
             real -= stride) {
            plugIn.set(name, real);
            // Going through the bank proves that the effect itself took the value, not just the
            // control in front of it.
            copy.loadBank(plugIn.bank());
            EXPECT_EQ(copy.get(name), real) << name;
            // std::stoi reads the number at the start of the text and ignores a unit after it.
            EXPECT_EQ(std::stoi(textOf(copy, name)), real) << name;
        }
    }
}

TEST(Controls, OutputSpreadsItsFivePositionsOverTheWholeRange) {
    HostedPlugIn plugIn;
    const int output = plugIn.control("Output");
    // The bank stores position n of the five as n / 5. So 0.8 is position 4, the last, and 0.4 is
    // position 2, the middle, which is 0 on a scale from INT32_MIN to INT32_MAX.
    plugIn.loadBank(R"({"presets": [{"parameters": {"kOpMode": 0.8}}]})");
    EXPECT_EQ(plugIn.instance.value(output), kTop);
    plugIn.loadBank(R"({"presets": [{"parameters": {"kOpMode": 0.4}}]})");
    EXPECT_EQ(plugIn.instance.value(output), 0);

    // Without the way back, the middle would come out of a saved bank as 0.625 of the range.
    plugIn.instance.setValue(output, 0);
    plugIn.loadBank(plugIn.bank());
    EXPECT_EQ(plugIn.instance.value(output), 0);
}

TEST(Controls, TextsAreTheEffectsAndFitTheHostsBuffer) {
    HostedPlugIn plugIn;
    plugIn.addPeak(1, 440, -3.5);
    EXPECT_EQ(textOf(plugIn, "Band1 Frequency"), "440 Hz");
    EXPECT_EQ(textOf(plugIn, "Band1 Gain"), "-3.50 dB");
    // The limit counts characters without the terminator, so "-3.50 dB" is cut after four of them.
    EXPECT_EQ(textOf(plugIn, "Band1 Gain", 4), "-3.5");
    EXPECT_EQ(textOf(plugIn, "Bypass", 0), "");
}

TEST(Controls, OnlyASwitchTellsItsState) {
    const HostedPlugIn plugIn;
    const auto ask = [&](int control, std::int32_t value, int selector) {
        std::int32_t answer = 0;
        const HostResult result =
            plugIn.instance.call(&PlugInRoutines::getValueInfo, control, value, selector, &answer);
        // Answer and error can share one number because the answers are 0 or 1 and the error is
        // negative.
        return result == kHostOk ? answer : result;
    };
    // The switch turns on at the middle of the range: 0 is on and -1 is off.
    EXPECT_EQ(ask(1, 0, 1), 1);
    EXPECT_EQ(ask(1, -1, 1), 0);
    EXPECT_EQ(ask(1, 0, 2), -7304);
    EXPECT_EQ(ask(plugIn.control("Mode"), 0, 1), -7304);
}

TEST(Controls, StartWhereTheDefaultBankPutTheEffect) {
    // The bank must be on disk before the instance is made. The stream below is a temporary, so
    // the file is closed by the end of its statement.
    std::filesystem::create_directories(win32::installFolder());
    std::ofstream(win32::installFolder() / "Default Bank.fnx")
        << R"({"presets": [{"parameters": {"kGain": 0.625, "kOpMode": 0.2}}]})";

    HostedPlugIn plugIn;
    EXPECT_THAT(plugIn.host.reports, testing::IsEmpty());
    // On the scale from -36 to 36, 0.625 is -36 + 0.625 * 72 = 9. The stored 0.2 is position 1 of
    // Output.
    EXPECT_EQ(plugIn.get("Gain"), 9);
    EXPECT_EQ(plugIn.get("Output"), 1);
    EXPECT_NEAR(plugIn.gainAt(1000), 9, 0.001);
}

TEST(Automation, HostHearsOfALoadedValueButNotOfItsOwn) {
    HostedPlugIn plugIn;
    plugIn.set("Width", 50);
    EXPECT_THAT(plugIn.host.reports, testing::IsEmpty());

    plugIn.loadBank(R"({"presets": [{"parameters": {"kWidth": 0}}]})");
    const int width = plugIn.control("Width");
    EXPECT_THAT(
        plugIn.host.reportsOf(width),
        ElementsAre(FieldsAre(HostLog::Touch, width, 0), FieldsAre(HostLog::Change, width, kBottom),
                    FieldsAre(HostLog::Release, width, 0)));
    EXPECT_EQ(plugIn.host.openGestures(), 0);
}

TEST(Automation, SlotStaysSwitchedWhenTheHostPlaysBackWhatItHeard) {
    HostedPlugIn plugIn;
    // This gain belongs to slot 0. Switching to slot 3 brings up that slot's own gain of 0, which
    // the host hears as a change.
    plugIn.set("Gain", -6);
    plugIn.set("A/B", 3);
    EXPECT_EQ(plugIn.get("A/B"), 3);
    EXPECT_EQ(plugIn.get("Gain"), 0);

    // The reports are moved out first, because setValue could add to the list while the loop runs
    // over it.
    for (const HostLog::Report& report : std::exchange(plugIn.host.reports, {})) {
        if (report.kind == HostLog::Change) plugIn.instance.setValue(report.control, report.value);
    }
    EXPECT_NEAR(plugIn.gainAt(1000), 0, 0.001);
    // Had the echoed gain of 0 been written to slot 0, its -6 would be lost here.
    plugIn.set("A/B", 0);
    EXPECT_NEAR(plugIn.gainAt(1000), -6, 0.001);
}

TEST(Automation, AnEchoChangesNothing) {
    // A value beyond the range is stored as it is, but would come back from the host clamped.
    const char* bank = R"({"presets": [{"parameters": {"kGain": 1.5, "kBand1Q": 0.123456}}],
                           "settings": {"currentAB": 5}})";
    HostedPlugIn silent;
    HostedPlugIn echoing;
    // This host sends each reported change back to the plug-in, as one might that plays automation
    // while it records. A gain of 1.5 would return as 1 if the echo were taken for a new value,
    // and the banks would differ.
    echoing.host.onChange = [&](int control, std::int32_t value) {
        echoing.instance.setValue(control, value);
    };
    silent.loadBank(bank);
    echoing.loadBank(bank);
    EXPECT_EQ(echoing.bank(), silent.bank());
    EXPECT_EQ(echoing.get("A/B"), 5);
}

}  // namespace
}  // namespace fenwix::test
