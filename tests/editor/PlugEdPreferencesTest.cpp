/*
 * Stores preferences by name with `prefer` and looks for their effect where it shows: in the
 * graph's packed bits, in pixels, in the pace of idle work and in parameter values. Most tests
 * loop over the choices of one preference on the same open editor, so each round has to leave it
 * ready for the next. The audio for the meter and the analyser comes from `play`, and the drawing
 * catches up with it on `tick`.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "editor/EQGraph.h"
#include "editor/SetupFixture.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;

class Preferences : public SetupFixture {
protected:
    /// The first word in the low half, the second in the high half.
    std::uint64_t graphWords() {
        const GraphPreferences& words = control<EQGraph>(kGUIEQGraph).getPreferences();
        return words.prefs | std::uint64_t{words.prefs2} << 32;
    }

    /// Enough of a low tone to fill the analyser, and to move the meter all the way.
    void play(float amplitude, int frames = 8192) {
        std::vector<float> left(frames);
        for (int frame = 0; frame < frames; ++frame)
            left[frame] = amplitude * std::cos(frame * 0.004f);
        std::vector<float> right = left;
        float* buffers[] = {left.data(), right.data()};
        plug.processReplacing(buffers, buffers, frames);
    }

    const std::string& readout() { return control<CEQText>(kGUIMeterReadout).getText(); }
};

TEST_F(Preferences, ThoseOfTheGraphLandInTheirOwnBits) {
    // The defaults, readable with the table below: bit 7 is Analyser Opacity at 1, and bit 23 is
    // Graph Crosshairs at 1.
    EXPECT_EQ(graphWords(), 0x0000'0440'04C8'0080u);

    const std::pair<const char*, int> firstBits[] = {
        {"Analyser Hides EQ", 0},      {"Graph Display", 1},
        {"Graph Filled Bands", 3},     {"Graph Readout", 5},
        {"Analyser Opacity", 7},       {"Analyser Range", 9},
        {"Frequency Labels", 11},      {"Inverted Q", 12},
        {"Analyser Tilt", 13},         {"Analyser Smoothing", 15},
        {"Analyser Colour", 17},       {"Graph Background", 18},
        {"Graph Tooltips", 21},        {"Graph Crosshairs", 23},
        {"Swap Alt/Right", 24},        {"Analyser Display", 25},
        {"Graph Filter Drags", 27},    {"Analyser Top", 28},
        {"Graph Band Numbers", 30},    {"New Band Types", 32},
        {"Analyser Curves", 34},       {"Graph Band Colours", 36},
        {"Graph Mousewheel Zoom", 37}, {"New Band Q Follows Zoom", 38},
        {"Graph Right-Click", 39},     {"Graph Sticky Selection", 41},
        {"Graph MouseWheel Ctrl", 42}, {"Graph Larger Dots", 43},
    };
    for (const auto& [name, bit] : firstBits) {
        prefer(name, 0);
        const std::uint64_t without = graphWords();
        prefer(name, 1);
        // The difference between choices 1 and 0 must be exactly the field's lowest bit, so a
        // change to any other field would show too. Graph Tooltips, for example, gives 1 << 21.
        EXPECT_EQ(graphWords() - without, std::uint64_t{1} << bit) << name;
    }

    const std::uint64_t chosen = graphWords();
    // Opening again reads the stored preferences, which now all stand at 1.
    open();
    EXPECT_EQ(graphWords(), chosen);
}

TEST_F(Preferences, AnalyserDecaySetsHowLongASpectrumLingers) {
    click(kGUIAnalyser);
    // `silent` is captured here, with the analyser on and nothing played yet. Rows that differ
    // from it in the column for 28 Hz, the tone of `play`, are the height of the spectrum.
    const auto litRows = [&, silent = window.picture()] {
        const win32::Picture now = window.picture();
        const auto x = static_cast<int>(control<EQGraph>(kGUIEQGraph).getPlot().freqToX(28));
        int rows = 0;
        for (int y = 0; y < now.height; ++y) {
            rows += now.pixels[y * now.width + x] != silent.pixels[y * now.width + x];
        }
        return rows;
    };

    const double decays[] = {0.0, 0.9, 0.99, 0.999};
    for (int choice = 0; choice < 4; ++choice) {
        prefer("Analyser Decay", choice);
        play(0.5f);
        tick();
        const int height = litRows();
        // The last two decays need this height to be told apart: at 200 rows they leave about 181
        // and 198, well beyond the tolerance of 3.
        ASSERT_GT(height, 200);
        play(0.0f);
        tick(10);
        // The height shrinks by the decay factor at each tick. From 300 rows, ten ticks at 0.9
        // leave about 105.
        EXPECT_NEAR(litRows(), height * std::pow(decays[choice], 10), 3) << choice;
    }
}

TEST_F(Preferences, RefreshRatePacesTheIdleWork) {
    const int rates[] = {10, 20, 30, 50};
    for (int choice = 0; choice < 4; ++choice) {
        prefer("Refresh Rate", choice);
        int ticks = 0;
        // 500 calls of 2 ms make one second, so the ticks counted equal the rate.
        for (int call = 0; call < 500; ++call) {
            // A tick rewrites the readout and an idle call that does no work leaves the marker,
            // which tells the two apart.
            control<CEQText>(kGUIMeterReadout).setText("stale");
            window.wait(2ms);
            editor.idle();
            ticks += readout() != "stale";
        }
        EXPECT_EQ(ticks, rates[choice]);
    }
}

TEST_F(Preferences, WheelSensitivityReachesTextsAndSliders) {
    const float steps[] = {0.04f, 0.01f, 0.001f};
    for (int choice = 0; choice < 3; ++choice) {
        prefer("MouseWheel Sensitivity", choice);
        for (const int tag : {kWidth, kGain}) {
            plug.setParameter(tag, 0.5f);
            window.wheel(centreOf(tag), WHEEL_DELTA);
            EXPECT_NEAR(plug.getParameter(tag), 0.5f + steps[choice], 1e-6) << tag;
        }
    }
}

TEST_F(Preferences, HideMouseDecidesWhetherADragHidesTheCursor) {
    for (const int hide : {1, 0}) {
        prefer("Hide Mouse", hide);
        window.press(centreOf(kWidth));
        EXPECT_EQ(win32::isCursorVisible(), hide == 0);
        window.release();
    }
}

TEST_F(Preferences, SliderLabelShowsNeverOnHoverOrAlways) {
    const auto labelShows = [&] {
        tick();
        const CRect label = control(kGain, 1).getFrameRect();
        // The label is the second control with the slider's tag, and its top left pixel has this
        // colour while it shows.
        return window.pixel({label.left, label.top}) == 0x5C88A1;
    };
    for (int choice = 0; choice < 3; ++choice) {
        prefer("Slider Labels", choice);
        EXPECT_EQ(labelShows(), choice == 2);
        window.moveTo(centreOf(kGain));
        EXPECT_EQ(labelShows(), choice != 0);
    }
}

TEST_F(Preferences, MeterHoldsItsPeaksForFiveSecondsOrUntilClicked) {
    for (const int untilClicked : {0, 1}) {
        prefer("Meter Peak/Hold", untilClicked);
        play(0.5f);
        tick();
        const std::string peak = readout();
        // Enough silence for the level itself to fall, so after 7 seconds a readout that still
        // equals the peak is a held one.
        play(0.0f, 100'000);
        window.wait(7s);
        tick(2);
        EXPECT_EQ(readout() == peak, untilClicked == 1);
    }
}

TEST_F(Preferences, NewBandTakesItsTypeAndQFromWhereItIsMade) {
    // The plot spans 10 Hz to 22050 Hz across 800 columns and +18 dB to -18 dB down 406 rows.
    const auto pointOf = [](double frequency, double db) {
        return POINT{
            static_cast<LONG>(std::lround(800 * std::log(frequency / 10) / std::log(2205))),
            25 + static_cast<LONG>(std::lround(406 * (0.5 - db / 36)))};
    };
    struct Case {
        int choice;
        double frequency, db;
        BandType type;
        float q;
    };
    // At 50 Hz and +10 dB choice 1 changes the type, choice 2 changes the Q, and choice 3 does
    // both.
    const Case cases[] = {
        {0, 50, 10, kTypePeak, 0.707f},      {1, 50, 10, kTypeLowShelf, 0.707f},
        {1, 15000, 0, kTypeLowPass, 0.707f}, {2, 50, 10, kTypePeak, 1.2f},
        {2, 1000, -17, kTypeNotch, 0.707f},  {3, 50, 10, kTypeLowShelf, 1.2f},
    };
    const int state = bandParameter(0, kFieldState);
    for (const auto& [choice, frequency, db, type, q] : cases) {
        SCOPED_TRACE(testing::Message() << choice << " at " << frequency << " Hz, " << db << " dB");
        prefer("New Band Types", choice);
        // Leaves the setup page so that the double click reaches the graph. The click at the end
        // of the round brings the page back for the next `prefer`.
        click(kGUISetup);
        window.doubleClick(pointOf(frequency, db));
        EXPECT_EQ(real(state), kStateOn);
        EXPECT_EQ(real(bandParameter(0, kFieldType)), type);
        EXPECT_NEAR(real(bandParameter(0, kFieldQ)), q, 0.01);

        // Frees band 0, which the next round expects to get again.
        setReal(state, kStateOff);
        click(kGUISetup);
    }
}

TEST_F(Preferences, ThoseOfTheEffectApplyAtOnce) {
    EXPECT_EQ(control<CEQText>(kGain, 1).getText(), "0.00 dB");
    prefer("Number format", 1);
    EXPECT_EQ(control<CEQText>(kGain, 1).getText(), "0.0 dB");

    prefer("A/B Automation", 0);
    // The count below is then of the slot change alone.
    host.calls.clear();
    choose(kGUIABMenu, 1);
    EXPECT_EQ(host.count(kHostAutomate), 1);
}

TEST_F(Preferences, AnyStoredNumberLeavesAWorkingEditor) {
    click(kGUIAnalyser);
    setReal(bandParameter(0, kFieldState), kStateOn);
    for (const int stored : {-1, 4, 7, INT_MAX, INT_MIN}) {
        for (int entry = 0; entry < store.count(); ++entry) store.set(store.nameAt(entry), stored);
        open();
        const EditorPreferences read = EditorPreferences::read(store);
        // A factor of 1 or more would keep a spectrum from ever falling.
        EXPECT_TRUE(read.analyserDecay >= 0 && read.analyserDecay < 1) << stored;

        play(0.5f);
        tick();
        // A readout with a level in it shows that the idle work still runs through to the meter.
        EXPECT_NE(readout(), "-inf  -inf") << stored;
    }
}

}  // namespace
}  // namespace fenwix::test
