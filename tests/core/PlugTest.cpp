/*
 * Tests the whole equaliser from parameters through filters to sound, mostly by rendering tones or
 * noise and measuring the output. The fixture holds one Plug that works against a recording host,
 * a settings store and a clock moved by hand. A parameter change does not reach the filters at
 * once: it waits for a time quantum, for enough rendered audio or for the end of a gesture. Tests
 * that measure sound therefore call resume() or run the clock first, and the throttle tests check
 * the waiting itself. Listening to a single band temporarily swaps its filter and gives it back
 * afterwards.
 */
#include <cmath>
#include <complex>
#include <limits>
#include <new>
#include <numbers>

#include "Effects.h"
#include "win32/Desktop.h"

namespace fenwix::test {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Key;
using testing::Pointwise;

// Counted from 0. Other tests touch bands 0 and 31 as well, to tell the effect of one band from
// that of another.
constexpr int kBand = 2;
constexpr int kFrequency = bandParameter(kBand, kFieldFrequency);
constexpr int kQ = bandParameter(kBand, kFieldQ);
constexpr int kBandGain = bandParameter(kBand, kFieldGain);

/// Long enough for the latency, and for every glide and filter to settle.
constexpr int kSettlingFrames = 22050;

/// The gain in dB for a tone in the mid, or in the side, of the signal.
double measuredGain(Plug& plug, double hertz, bool inSide = false) {
    // At 88200 Hz this window holds exactly 50 cycles of a 1000 Hz tone. With whole cycles the
    // unwanted products cancel in the sum below.
    constexpr int kMeasuredFrames = 4410;
    constexpr double kAmplitude = 0.1;

    const double step = 2.0 * std::numbers::pi * hertz / plug.getSampleRate();
    Stereo tone;
    for (int i = 0; i < kSettlingFrames; ++i) {
        tone.left.push_back(static_cast<float>(kAmplitude * std::sin(step * i)));
        // Opposite channels cancel in the mid and leave only side. The left output then carries
        // the result in either case, so it alone is measured.
        tone.right.push_back(inSide ? -tone.left.back() : tone.left.back());
    }
    const Stereo output = render(plug, tone);

    std::complex<double> sum;
    for (int i = kSettlingFrames - kMeasuredFrames; i < kSettlingFrames; ++i) {
        // Correlates the output with the tone. A sine of amplitude A adds up to A * N / 2 over N
        // frames, hence the factor 2 / N below; latency only turns the phase, which the absolute
        // value discards.
        sum += std::polar(1.0, step * i) * static_cast<double>(output.left[i]);
    }
    // The small addend keeps the logarithm finite for silence, at -240 dB.
    return 20.0 * std::log10(2.0 * std::abs(sum) / kMeasuredFrames / kAmplitude + 1e-12);
}

class Equaliser : public EqualiserTest {
protected:
    void prefer(const char* name, int value) {
        // Storing a preference is not enough: the effect reads it when told to apply its
        // preferences.
        settingsStore()->set(name, value);
        plug->applyPreferences();
    }

    /// Moves the clock to the start of a second, where every quantum starts, and rebuilds there.
    void startQuantum() {
        // At 1234 ms this advances 766 ms to 2000; exactly on a second it moves a whole one. The
        // quanta of 25, 50 and 100 ms all divide a second, so a full quantum lies ahead
        // afterwards.
        clock.advance(std::chrono::milliseconds(1000 - GetTickCount64() % 1000));
        plug->updateDSP(true);
    }

    const EQ& filter(int channel = 0) { return *plug->getBandFilter(kBand, channel); }
    // A filter reports changed parameters while new ones wait for a rebuild. This looks at the
    // first channel of kBand alone.
    bool isRebuilt() { return !filter().parametersChanged(); }
    int latency() const { return plug->getAeffect()->initialDelay; }

    // A member of this fixture is destroyed before anything its base class holds, so the effect
    // goes first.
    std::unique_ptr<Plug> plug = makePlug();
};

using AutoListen = Equaliser;
using Throttle = Equaliser;
using IdleTimer = Equaliser;

TEST_F(Equaliser, EachBandTypeBecomesItsFilterOrItsListeningFilter) {
    // The listening filter lets through the region the band works on: a low shelf is heard through
    // a low pass, a high pass through the part it removes. The slope of 30 dB at 6 dB per order
    // gives order 5 for the pass filters; the other types stay at 2.
    const struct {
        BandType type;
        FilterType filter, listened;
        float gain;
        int order;
    } cases[] = {
        {kTypePeak, kFilterPeak, kFilterBandPass, 9, 2},
        {kTypeHighPass, kFilterHighPass, kFilterLowPass, 0, 5},
        {kTypeLowShelf, kFilterLowShelf, kFilterLowPass, 9, 2},
        {kTypeHighShelf, kFilterHighShelf, kFilterHighPass, 9, 2},
        {kTypeLowPass, kFilterLowPass, kFilterHighPass, 0, 5},
        {kTypeNotch, kFilterNotch, kFilterBandPass, 9, 2},
    };
    plug->setAutoListenEnabled(true);
    setReal(*plug, bandParameter(kBand, kFieldSlope), 30);
    setReal(*plug, bandParameter(kBand, kFieldShift), 50);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        switchOnBand(*plug, kBand, c.type, 1000, 9);
        EXPECT_EQ(filter(1).getType(), c.filter);
        EXPECT_EQ(filter(1).getShift(), 50);

        // Opening the gesture is enough to swap the filter; no value has to move. It is closed
        // within the loop so that the next type starts with its normal filter.
        plug->beginEdit(kFrequency);
        EXPECT_EQ(filter(1).getType(), c.listened);
        EXPECT_EQ(filter(1).getGain(), c.gain);
        EXPECT_EQ(filter(1).getOrder(), c.order);
        plug->endEdit(kFrequency);
    }
}

TEST_F(Equaliser, BandActsOnItsChannelsInBothModesAndAtANewRate) {
    // The first channel of a band is the mid and the second the side. The global gain of -9 dB
    // applies to both, so a band on the mid alone gives -3 and -9 dB.
    const struct {
        BandChannels channels;
        double mid, side;
    } cases[] = {{kChannelsBoth, 6, 6}, {kChannelsFirst, 6, 0}, {kChannelsSecond, 0, 6}};

    plug->setSampleRate(88200);
    setReal(*plug, kGain, -9);
    for (const float mode : {0.0f, 1.0f}) {
        setReal(*plug, kMode, mode);
        for (const auto& c : cases) {
            switchOnBand(*plug, kBand, kTypePeak, 1000, 6, c.channels);
            // Makes the new settings effective at once, without waiting for the throttle.
            plug->resume();
            EXPECT_NEAR(measuredGain(*plug, 1000), c.mid - 9, 0.1);
            EXPECT_NEAR(measuredGain(*plug, 1000, true), c.side - 9, 0.1);
        }
    }
}

TEST_F(Equaliser, RateThatNoFilterCanHaveIsIgnored) {
    plug->setSampleRate(96000);
    switchOnBand(*plug, kBand, kTypePeak, 1000, 6);
    // A test for values above zero would still let infinity through, and NaN fails any comparison,
    // so each kind of bad rate needs its own case. The previous rate stays in force.
    for (const float rate :
         {0.0f, -44100.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        plug->setSampleRate(rate);
        plug->resume();
        EXPECT_EQ(plug->getSampleRate(), 96000) << rate;
        EXPECT_EQ(filter().getSampleRate(), 96000) << rate;
        EXPECT_NEAR(measuredGain(*plug, 1000), 6, 0.1) << rate;
    }
}

TEST_F(Equaliser, RestoredStateSoundsTheSameAndTheHostKnowsIt) {
    host.echoes = true;
    for (const int abAutomation : {1, 0}) {
        prefer("A/B Automation", abAutomation);
        plug->setProgram(7);
        // 2/7 * 8 is about 2.29, which selects slot 2. The slot is chosen before the bands are
        // set, so the settings land in it.
        plug->setParameterAutomated(kABBank, 2.0f / 7);
        switchOnBand(*plug, 0, kTypeLowShelf, 300, 4.5f, kChannelsSecond);
        switchOnBand(*plug, 31, kTypeLowPass, 7000, 0, kChannelsBoth);
        setReal(*plug, kWidth, 130);

        const auto restored = makePlug();
        // Drops the calls from the construction, so that what remains comes from loading the
        // chunk.
        host.calls.clear();
        ASSERT_GT(loadChunk(*restored, chunkOf(*plug)), 0);
        EXPECT_EQ(restored->getProgram(), 7);
        EXPECT_EQ(restored->getABSlot(), 2);
        EXPECT_EQ(host.openGestures(), 0);

        // Plays back what the host heard, the latest value for each index replacing earlier ones.
        // The host's controls must end up equal to the effect's values, whatever was sent on the
        // way.
        ParameterValues controls{};
        for (const HostCall& call : host.callsOf(kHostAutomate)) controls[call.index] = call.value;
        for (int i = 0; i < kNumParams; ++i) EXPECT_EQ(controls[i], restored->getParameter(i)) << i;

        plug->resume();
        restored->resume();
        // noise() gives the same samples for the same length, so both effects receive identical
        // input. This first stretch lets glides and filters settle before the outputs are
        // compared.
        render(*plug, noise(kSettlingFrames));
        render(*restored, noise(kSettlingFrames));
        EXPECT_THAT(render(*restored, noise(256)).left,
                    Pointwise(FloatNear(1e-5f), render(*plug, noise(256)).left));
    }
}

/// Renders a little whenever the effect calls its host, as an audio thread might.
std::intptr_t renderingHost(AEffect* effect, int opcode, int, std::intptr_t, void*, float) {
    // The user pointer stays null until the test sets it, so calls made during construction render
    // nothing.
    if (opcode == kHostAutomate && effect->user) {
        auto& heard = *static_cast<std::vector<float>*>(effect->user);
        heard.push_back(render(*effect->object, {{0.5f}, {0.5f}}).left[0]);
    }
    return 0;
}

TEST_F(Equaliser, ProgramThatALoadOnlyPassesThroughIsNeverHeard) {
    // Leaves program 0 at +36 dB while program 1, at its default of 0 dB, is the one to be
    // selected. If loading let program 0 sound even briefly, 0.5 would come out at about 31.5.
    setReal(*plug, kGain, 36);
    plug->setProgram(1);

    Plug listener(renderingHost, FakeEditor::make);
    std::vector<float> heard;
    listener.getAeffect()->user = &heard;
    loadChunk(listener, chunkOf(*plug));

    // Needed because Each also accepts an empty vector, which would hide a load that made no host
    // calls.
    ASSERT_FALSE(heard.empty());
    EXPECT_THAT(heard, Each(0.5f));
}

TEST_F(Equaliser, BypassOverridesOutputAndWidthEvenWhileTheRebuildWaits) {
    // Starting on a fresh quantum keeps the following changes waiting, so bypass has to work
    // before any rebuild.
    startQuantum();
    setReal(*plug, kOpMode, 2);
    setReal(*plug, kWidth, 20);
    setReal(*plug, kGain, 12);
    EXPECT_EQ(plug->getMeterChannelCount(), 1);

    plug->setBypass(true);
    EXPECT_EQ(plug->getMeterChannelCount(), 2);
    // Compared exactly, so bypass may not apply any gain, delay or rounding.
    EXPECT_TRUE(render(*plug, noise(64)) == noise(64));
}

TEST_F(Equaliser, PreferencesSteerTheTapsTheMeterAndTheClipFlag) {
    setReal(*plug, kGain, -18);
    plug->setMeterPrePost(true);
    const auto analysed = [&] {
        // A constant 0.5 at -18 dB becomes 0.5 * 0.126 = 0.063, so the level shows whether a tap
        // lies before or after the gain.
        render(*plug, {std::vector(4096, 0.5f), std::vector(4096, 0.5f)});
        double left = 0;
        double right = 0;
        plug->getAnalyserSnapshot(&left, &right, 1);
        return left;
    };
    EXPECT_NEAR(analysed(), 0.063, 0.001);
    EXPECT_EQ(plug->getMeterLevel(0), 0.5f);
    // With this choice the analyser follows the meter's tap: 0.5 while that is before the gain,
    // 0.063 once it is after.
    prefer("Analyser Signal", 2);
    EXPECT_EQ(analysed(), 0.5);
    plug->setMeterPrePost(false);
    EXPECT_NEAR(analysed(), 0.063, 0.001);

    plug->setBypass(true);
    render(*plug, {{0.99f}, {0.0f}});
    EXPECT_TRUE(plug->getClipFlag());

    settingsStore()->set("Clip threshold", 0);
    settingsStore()->set("Meter Type", kMeterVU);
    // These two settings were stored without applyPreferences; resume() picks them up.
    plug->resume();
    // Clears the flag raised by the render above, since otherwise the check below could see the
    // old clip.
    plug->setClipFlag(false);
    render(*plug, {{0.99f}, {0.0f}});
    EXPECT_FALSE(plug->getClipFlag());
    // The VU meter rises slowly, so one loud frame hardly moves it.
    EXPECT_LT(plug->getMeterLevel(0), 0.01f);
}

TEST_F(Equaliser, TextsFollowTheNumberFormat) {
    // Notes carry the distance in cents with the fraction cut off: 260 Hz lies 10.8 cents below C4
    // and reads "-10". The simple format switches to kHz by the value and not by the rounded text,
    // so 999.9 stays "1000 Hz".
    const struct {
        int index;
        float real;
        const char *precise, *simple, *note;
    } cases[] = {
        {kBandGain, 3.5f, "3.50 dB", "3.5 dB", "3.5 dB"},
        {kGain, -12, "-12.00 dB", "-12.0 dB", "-12.0 dB"},
        {kWidth, 100, "100 %", "100 %", "100 %"},
        {kQ, 0.707f, "0.71 Q", "0.71 Q", "0.71 Q"},
        {bandParameter(0, kFieldSlope), 24, "24 dB", "24 dB", "24 dB"},
        {kFrequency, 10, "10 Hz", "10 Hz", "D#-1+48"},
        {kFrequency, 80, "80 Hz", "80 Hz", "D#2+48"},
        {kFrequency, 260, "260 Hz", "260 Hz", "C4-10"},
        {kFrequency, 440, "440 Hz", "440 Hz", "A4+0"},
        {kFrequency, 999.9f, "1000 Hz", "1000 Hz", "B5+21"},
        {kFrequency, 12000, "12000 Hz", "12.0 kHz", "F#9+23"},
    };
    for (const auto& c : cases) {
        const auto text = [&](bool asNote) {
            char buffer[kVstTextCapacity];
            plug->getParameterText(c.index, buffer, asNote);
            return std::string(buffer);
        };
        setReal(*plug, c.index, c.real);
        prefer("Number format", 0);
        EXPECT_EQ(text(false), c.precise);
        prefer("Number format", 1);
        EXPECT_EQ(text(false), c.simple);
        // A note is written for frequencies only; other parameters return their simple text.
        EXPECT_EQ(text(true), c.note);
    }
}

TEST_F(Equaliser, EditorHearsOfProgramsAndPreferencesAndMayUseTheEffectAsItGoes) {
    FakeEditor& editor = editorOf(*plug);
    editor.preferenceChanges = 0;
    plug->applyPreferences();
    // There is no program 25, so the editor hears of the second change alone.
    plug->setProgram(25);
    plug->setProgram(4);
    EXPECT_EQ(editor.preferenceChanges, 1);
    EXPECT_THAT(editor.programs, ElementsAre(4));

    plug->setAutoListenEnabled(true);
    plug->beginEdit(kFrequency);
    // Captures the raw pointer because reset() empties the unique_ptr before it deletes the
    // effect; using plug in here would dereference null.
    editor.onDestruction = [effect = plug.get()] {
        EXPECT_TRUE(effect->canDo("bypass"));
        effect->endEdit(kFrequency);
    };
    plug.reset();
    // The gesture opened above is closed by the editor's destruction, which works only if the
    // effect can still reach its host at that point.
    EXPECT_EQ(host.openGestures(), 0);
}

TEST_F(Equaliser, PlaysOnWhenItsEditorCannotBeMade) {
    struct BrokenEditor : FakeEditor {
        // The base part is complete when this throws, so it is destroyed again and new releases
        // the memory before the exception reaches the effect.
        explicit BrokenEditor(Plug& effect) : FakeEditor(effect) { throw std::bad_alloc(); }
    };
    Plug alone(nullptr, [](Plug& effect) -> EffectEditor* { return new BrokenEditor(effect); });

    EXPECT_EQ(alone.getEditor(), nullptr);
    EXPECT_GT(loadChunk(alone, chunkOf(*plug)), 0);
    EXPECT_NEAR(measuredGain(alone, 1000), 0, 0.001);
}

TEST_F(AutoListen, FollowsOneBandsFrequencyOrQ) {
    // Opens and closes a gesture without moving the value, and reports whether the band was heard
    // in between. Listening must have ended by the time it returns.
    const auto listensDuring = [&](int index) {
        plug->beginEdit(index);
        const bool listens = plug->isAutoListening();
        plug->endEdit(index);
        EXPECT_FALSE(plug->isAutoListening());
        return listens;
    };
    EXPECT_FALSE(listensDuring(kFrequency));
    plug->setAutoListenEnabled(true);
    EXPECT_FALSE(listensDuring(kBandGain));
    EXPECT_TRUE(listensDuring(kQ));
    // The value of Q did not change, yet the editor was sent it in the course of the gesture.
    EXPECT_THAT(editorOf(*plug).values, Contains(Key(kQ)));
    prefer("AutoListen Ignores Q", 1);
    EXPECT_FALSE(listensDuring(kQ));

    plug->beginEdit(kFrequency);
    plug->beginEdit(bandParameter(0, kFieldFrequency));
    // Ending the gesture of another band must not stop listening, since the first gesture is still
    // open.
    plug->endEdit(bandParameter(0, kFieldFrequency));
    EXPECT_TRUE(plug->isAutoListening());
    // Ends the listening although the frequency gesture was not closed.
    plug->resume();
    EXPECT_FALSE(plug->isAutoListening());
}

TEST_F(AutoListen, PreferencesReplaceTheBandsGainAndQ) {
    switchOnBand(*plug, kBand, kTypePeak, 1000, -9);
    plug->setAutoListenEnabled(true);
    prefer("AutoListen Q", 1);
    // Choice 0 keeps the band's own gain, 1 sets 12 dB even for a band that cuts, and 2 sets 0 dB.
    // The parameters are not touched, so the old gain is back when the gesture ends.
    for (const auto& [choice, gain] : {std::pair{0, -9.0f}, {1, 12.0f}, {2, 0.0f}}) {
        prefer("AutoListen Gain", choice);
        plug->beginEdit(kFrequency);
        EXPECT_EQ(filter().getGain(), gain);
        EXPECT_EQ(filter().getQ(), 12);
        plug->endEdit(kFrequency);
        EXPECT_EQ(filter().getGain(), -9);
    }
}

TEST_F(AutoListen, PreferenceChangedWhileListeningReachesTheBandWithAMoveOfAnother) {
    switchOnBand(*plug, kBand, kTypePeak, 1000, -9);
    plug->setAutoListenEnabled(true);
    plug->beginEdit(kFrequency);
    prefer("AutoListen Gain", 1);
    // Applying a preference does not rebuild the filter being listened to. The change to band 0
    // below does, and with it the new gain arrives.
    EXPECT_EQ(filter().getGain(), -9);

    setReal(*plug, bandParameter(0, kFieldFrequency), 200);
    EXPECT_EQ(filter().getGain(), 12);
    plug->endEdit(kFrequency);
    EXPECT_EQ(filter().getGain(), -9);
}

TEST_F(AutoListen, SideBandThatIsOffIsHeardAloneAndOnTheSide) {
    // A cut at 100 Hz that must not show: the 0 dB measured there below proves that the other band
    // is left out.
    switchOnBand(*plug, 0, kTypePeak, 100, -20);
    switchOnBand(*plug, kBand, kTypeLowShelf, 1000, 0, kChannelsSecond);
    setReal(*plug, bandParameter(kBand, kFieldState), kStateOff);
    plug->setAutoListenEnabled(true);
    plug->beginEdit(kFrequency);
    // Gives the timer time to carry out the waiting rebuild before the sound is measured.
    clock.run(50ms);

    // The low shelf is heard through a low pass on the side: 100 Hz passes, 10000 Hz is damped,
    // and the mid is silent.
    EXPECT_NEAR(measuredGain(*plug, 100, true), 0, 0.1);
    EXPECT_LT(measuredGain(*plug, 10000, true), -30);
    EXPECT_LT(measuredGain(*plug, 100), -100);
}

TEST_F(Throttle, RebuildWaitsForTheNextQuantumHoweverLongTheHostHasRun) {
    // In mode 0 the quantum is 25 ms; in mode 1 the preference selects 100, 50 or 25 ms.
    const struct {
        float mode;
        int choice;
        std::chrono::milliseconds quantum;
    } cases[] = {{0, 0, 25ms}, {1, 0, 100ms}, {1, 1, 50ms}, {1, 2, 25ms}};

    float gain = 1;
    for (const auto& c : cases) {
        switchOnBand(*plug, kBand, kTypePeak, 1000, gain);
        setReal(*plug, kMode, c.mode);
        prefer("FFT Update throttle", c.choice);
        // Thirty days are 2,592,000,000 ms, more than a signed 32-bit count can hold, and the four
        // rounds together pass the unsigned range as well.
        clock.advance(30 * 24h);
        startQuantum();

        setReal(*plug, kBandGain, ++gain);
        // For 25 ms the filter still waits at 24 ms and must be rebuilt by 35, which leaves the
        // timer up to 10 ms after the quantum ends.
        clock.run(c.quantum - 1ms);
        EXPECT_FALSE(isRebuilt());
        clock.run(11ms);
        EXPECT_TRUE(isRebuilt());
    }
}

TEST_F(Throttle, RenderedAudioOrTheEndOfAGestureEarnsARebuildAtOnce) {
    switchOnBand(*plug, kBand, kTypePeak, 1000, 1);
    startQuantum();

    // The clock stands still in this test, so time cannot trigger a rebuild. 4095 frames are one
    // too few; the single frame below completes 4096.
    render(*plug, noise(4095));
    setReal(*plug, kBandGain, 2);
    EXPECT_FALSE(isRebuilt());
    render(*plug, noise(1));
    // Rendering only earns the rebuild, and it is the next change that uses it. Counting then
    // starts again, so the change to 4 has to wait.
    setReal(*plug, kBandGain, 3);
    EXPECT_TRUE(isRebuilt());

    setReal(*plug, kBandGain, 4);
    EXPECT_FALSE(isRebuilt());
    plug->endEdit(kBandGain);
    EXPECT_TRUE(isRebuilt());
}

TEST_F(IdleTimer, OneTimerReportsEveryEffectsLatencyAndGoesWithTheLast) {
    // makePlug() runs before the old effect is moved out, so two effects are alive here and share
    // one timer.
    auto first = std::exchange(plug, makePlug());
    EXPECT_EQ(win32::liveObjects().timers, 1);
    first.reset();

    setReal(*plug, kMode, 1);
    // The new latency is reported from the timer, and over several ticks the host is told just
    // once.
    clock.run(100ms);
    EXPECT_EQ(latency(), 4096);
    EXPECT_EQ(host.count(kHostIOChanged), 1);

    plug.reset();
    EXPECT_EQ(win32::liveObjects().timers, 0);
    // The timer went with the last effect, so the next one has to start another.
    plug = makePlug();
    EXPECT_EQ(win32::liveObjects().timers, 1);
}

}  // namespace
}  // namespace fenwix::test
