/*
 * Tests the audio path from input to output: filter bank, gain, width, solo, bypass, meters and
 * analyser. A Rig owns one path and renders signals in place, stretch by stretch, so a test can
 * change the bank or the settings at a chosen sample. Many tests render the same noise in two ways
 * and limit the largest difference, in both the IIR and the linear-phase mode. The last two run a
 * second thread, one against a path being redesigned and one against the Handover that passes
 * values between threads.
 */
#include "dsp/AudioPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#include "dsp/Dispatch.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

constexpr int kLatency = 4096;
constexpr int kLength = 16384;
constexpr BankMode kModes[] = {kBankModeIIR, kBankModeLinearPhase};

/// An audio path with a linked bank, as the effect sets it up.
struct Rig {
    explicit Rig(BankMode mode = kBankModeIIR, std::initializer_list<Band> bands = {}) {
        int index = 0;
        for (const Band& band : bands) configure(bank, index++, band);
        bank.setLinked(true);
        bank.setMode(mode);
    }

    /// In place, from sample `from` to sample `to`.
    void run(Stereo& signal, int from, int to, int blockSize = 512) {
        // The last block of a stretch is shorter: 5000 samples in blocks of 512 make nine full
        // blocks and one of 392. A change made between two calls therefore falls on the same
        // sample at any block size.
        for (int done = from; done < to; done += blockSize) {
            double* const buffers[] = {signal[0].data() + done, signal[1].data() + done};
            path->processAudioDouble(buffers, buffers, std::min(blockSize, to - done));
        }
    }

    // Takes the signal by value, so the caller's input survives the processing in place.
    Stereo render(Stereo signal, int blockSize = 512) {
        run(signal, 0, static_cast<int>(signal[0].size()), blockSize);
        return signal;
    }

    Stereo snapshot(int count) const {
        Stereo samples{Signal(count), Signal(count)};
        path->getAnalyserSnapshot(samples[0].data(), samples[1].data(), count);
        return samples;
    }

    // Ends a group of configure() calls: the forced update follows once the bands and the link are
    // both set.
    void setLinked(bool linked) {
        bank.setLinked(linked);
        bank.update(true);
    }

    // Must be declared before `bank`, which refers to an object inside the path and is initialised
    // from it.
    std::unique_ptr<AudioPath> path = std::make_unique<AudioPath>();
    FFTEQBank2& bank = path->getBank();
};

Stereo constant(double left, double right, int length = 1) {
    return {Signal(length, left), Signal(length, right)};
}

// Each case renders a single sample and compares exactly, so new settings must apply at once,
// without a ramp. Width scales the side: at 2 it grows from 0.25 to 0.5, giving 0.5 + 0.5 = 1 on
// the left and 0 on the right. The later cases show which setting wins: a listened channel
// overrides the output mode, and bypass overrides everything.
TEST(AudioPath, GainWidthAndSoloMixTheChannels) {
    // The input has a mid of 0.5 and a side of 0.25.
    const struct {
        AudioSettings settings;
        double left, right;
    } cases[] = {
        {{.outputGain = 2}, 1.5, 0.5},
        {{.width = 0}, 0.5, 0.5},
        {{.width = 2}, 1.0, 0.0},
        {{.width = 2, .outputMode = kOutputMid}, 0.5, 0.5},
        {{.width = 2, .outputMode = kOutputSide}, 0.25, 0.25},
        {{.outputMode = 3}, 0.25, 0.25},
        {{.width = 2, .outputMode = kOutputMid, .soloMute = true}, 0.5, 0.5},
        {{.width = 2, .outputMode = kOutputSide, .soloMute = true}, 0.5, -0.5},
        {{.outputMode = 3, .soloMute = true}, 0.5, 0.5},
        {{.outputMode = kOutputSide, .listenedChannel = 0}, 0.5, 0.5},
        {{.listenedChannel = 1, .soloMute = true}, 0.25, -0.25},
        {{.bypass = true, .outputGain = 2, .width = 0, .listenedChannel = 1}, 0.75, 0.25},
    };
    Rig rig;
    for (const auto& c : cases) {
        rig.path->setSettings(c.settings);
        EXPECT_EQ(rig.render(constant(0.75, 0.25)), constant(c.left, c.right)) << &c - cases;
    }
}

// Once unlinked, the bank's channel 1 is the side. The 20 dB shelf raises the constant side of
// 0.25 tenfold to 2.5, while the mid stays at 0.5. The last sample is read, when filter and
// latency have settled.
TEST(AudioPath, BandOnTheSecondChannelActsOnTheSide) {
    for (const BankMode mode : kModes) {
        Rig rig(mode);
        configure(rig.bank, 0, {kFilterLowShelf, 5000, 20}, 1);
        rig.setLinked(false);
        const Stereo output = rig.render(constant(0.75, 0.25, kLength));
        EXPECT_NEAR(output[0].back(), 0.5 + 2.5, 0.01);
        EXPECT_NEAR(output[1].back(), 0.5 - 2.5, 0.01);
    }
}

// A null second output makes the path mono: only gain acts on the left input, 0.25 * 2 = 0.5,
// while width and side solo have no effect. Meter and analyser show nothing on the second channel.
TEST(AudioPath, MonoIgnoresTheSecondInputAndMissingInputIsSilence) {
    Rig rig;
    rig.path->setSettings({.outputGain = 2, .width = 0, .outputMode = kOutputSide});
    const float left = 0.25f, right = 0.5f;
    float out = 0.0f;
    const float* inputs[] = {&left, &right};
    float* const outputs[] = {&out, nullptr};
    rig.path->processAudioFloat(inputs, outputs, 1);
    EXPECT_EQ(out, 0.5f);
    EXPECT_EQ(rig.path->getMeterLevel(1), 0.0f);
    EXPECT_EQ(rig.snapshot(1), constant(0.5, 0.0));

    inputs[0] = nullptr;
    rig.path->processAudioFloat(inputs, outputs, 1);
    EXPECT_EQ(out, 0.0f);
}

TEST(AudioPath, OutputDoesNotDependOnTheBlockSize) {
    for (const BankMode mode : kModes) {
        // Changes gains, filter orders and linking at samples 5000 and 6000. The second set
        // follows after only 1000 samples, and any work tied to block ends rather than to samples
        // would show up as a difference between sizes.
        const auto render = [mode](int blockSize) {
            Rig rig(mode, {{kFilterPeak, 300, 6}, {kFilterHighPass, 80, 0, 1, 5}});
            Stereo signal = stereoNoise(kLength);
            rig.run(signal, 0, 5000, blockSize);
            configure(rig.bank, 0, {kFilterPeak, 300, 0});
            configure(rig.bank, 1, {kFilterLowPass, 9000, 0, 1, 8}, 0);
            rig.setLinked(false);
            rig.run(signal, 5000, 6000, blockSize);
            configure(rig.bank, 0, {kFilterPeak, 500, -6});
            configure(rig.bank, 1, {kFilterLowPass, 9000, 0, 1, 3});
            rig.setLinked(true);
            rig.run(signal, 6000, kLength, blockSize);
            return signal;
        };
        const Stereo expected = render(512);
        for (const int blockSize : {1, 333, 5000}) {
            EXPECT_LT(largestDifference(render(blockSize), expected), 1e-11) << blockSize;
        }
    }
}

TEST(AudioPath, OutputDoesNotDependOnTheInstructionSet) {
    for (const BankMode mode : kModes) {
        const auto render = [mode](bool useAvx) {
            gUseAvx = useAvx;
            // Enough sections for several vector passes, which hand their last frames on to the
            // next one.
            Rig rig(mode, {{kFilterHighPass, 80, 0, 1, 8},
                           {kFilterLowPass, 9000, 0, 1, 5},
                           {kFilterPeak, 1000, 6},
                           {kFilterLowPass, 15000, 0, 1, 8}});
            return rig.render(stereoNoise(kLength));
        };
        // The portable run comes first, so that the process-wide flag is left true for later
        // tests. The difference must be exactly zero: the vector code may not even round
        // differently.
        const Stereo portable = render(false);
        EXPECT_EQ(largestDifference(render(true), portable), 0.0);
    }
}

// Relinks and unlinks the bank without altering the band, so each switch between left/right and
// mid/side has to carry the filter state across. The switches come at odd positions such as 5001,
// not at a round block boundary.
TEST(AudioPath, ChangeOverToMidSideAndBackIsInaudible) {
    for (const BankMode mode : {kBankModeIIR, kBankModeIIRCorrected, kBankModeLinearPhase}) {
        const Band band{kFilterPeak, 200, 12, 4};
        Rig steady(mode, {band}), changing(mode, {band});
        Stereo signal = stereoNoise(kLength);
        changing.run(signal, 0, 5001);
        changing.setLinked(false);
        changing.run(signal, 5001, 7003);
        changing.setLinked(true);
        changing.run(signal, 7003, 9000);
        // Differs from 1 by far more than the spacing of doubles there, about 2e-16, yet alters
        // the side by too little to break the limit below.
        changing.path->setSettings({.width = 1.0 + 1e-14});
        changing.run(signal, 9000, kLength);
        EXPECT_LT(largestDifference(signal, steady.render(stereoNoise(kLength))), 1e-11) << mode;
    }
}

// When the bank is linked again, a band that was on the side alone must fade out there. A path
// that returned to left and right too early would fade it on the right channel instead and differ
// from the render that stays on mid and side.
TEST(AudioPath, SideBandGlidesOutOnTheSide) {
    const auto render = [](double width) {
        Rig rig;
        rig.path->setSettings({.width = width});
        Stereo signal = stereoNoise(kLength);
        configure(rig.bank, 0, {kFilterPeak, 2000, 12}, 1);
        rig.setLinked(false);
        rig.run(signal, 0, 5000);
        rig.bank.setBandBypassed(1, 0, 1);
        rig.setLinked(true);
        rig.run(signal, 5000, kLength);
        return signal;
    };
    // Any width but 1 keeps the path on mid and side throughout.
    EXPECT_LT(largestDifference(render(1.0), render(1.0 + 1e-14)), 1e-11);
}

// The expected signal is the output of a rig that is never bypassed, with samples 5000 to 11000
// replaced by the plain input. After the stretch the switched rig must match it again at once, so
// the bank has to keep running on the input during bypass.
TEST(AudioPath, BypassKeepsTheLatencyAndLeavesNoGap) {
    constexpr int kFrom = 5000, kTo = 11000;
    for (const BankMode mode : kModes) {
        const Band band{kFilterPeak, 200, 12};
        Rig steady(mode, {band}), switched(mode, {band});
        for (Rig* rig : {&steady, &switched}) {
            rig->path->setSettings({.outputGain = 2, .width = 0.5});
        }
        const Stereo input = stereoNoise(kLength);
        Stereo expected = steady.render(input), signal = input;
        for (int c = 0; c < kChannelCount; ++c) {
            // The dry signal is delayed as much as the filtered one, 4096 samples in linear phase
            // and none in IIR, so bypass does not shift the sound in time.
            const Signal dry = delayed(input[c], mode == kBankModeIIR ? 0 : kLatency);
            std::copy(dry.begin() + kFrom, dry.begin() + kTo, expected[c].begin() + kFrom);
        }

        switched.run(signal, 0, kFrom, 700);
        switched.path->setSettings({.bypass = true});
        switched.run(signal, kFrom, kTo);
        switched.path->setSettings({.outputGain = 2, .width = 0.5});
        switched.run(signal, kTo, kLength);
        EXPECT_LT(largestDifference(signal, expected), 1e-11);
    }
}

// Puts a NaN on the left and an infinity on the right, early in the noise. Meters and analyser
// must already be usable after 2048 samples, and later the output and both meters must match those
// of a rig that never saw them. A NaN kept in any recursive state would never leave it.
TEST(AudioPath, OutputAndMetersRecoverFromNonFiniteInput) {
    for (const BankMode mode : kModes) {
        const Band band{kFilterPeak, 1000, 6};
        Rig clean(mode, {band}), poisoned(mode, {band});
        const AudioSettings settings{.attackCoefficient = 0.1, .releaseCoefficient = 0.01};
        for (Rig* rig : {&clean, &poisoned}) rig->path->setSettings(settings);
        Stereo signal = stereoNoise(kLength);
        const Stereo expected = clean.render(signal);
        signal[0][100] = std::nan("");
        signal[1][1500] = std::numeric_limits<double>::infinity();

        poisoned.run(signal, 0, 2048);
        EXPECT_TRUE(std::isfinite(poisoned.path->getMeterLevel(1)));
        EXPECT_LT(largestDifference(poisoned.snapshot(2048), constant(0, 0, 2048)), 2.0);
        poisoned.run(signal, 2048, kLength);
        EXPECT_LT(largestDifference(signal, expected, 12000), 1e-11);
        for (const int c : {0, 1}) {
            EXPECT_FLOAT_EQ(poisoned.path->getMeterLevel(c), clean.path->getMeterLevel(c));
        }
    }
}

TEST(AudioPath, NonFiniteSampleIsSilenceOnItsOwnChannelInEitherMode) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const BankMode mode : kModes) {
        // A band on the side alone puts the bank in mid and side, where each input reaches both.
        const std::initializer_list<Band> bands{{kFilterPeak, 1000, 6},
                                                {kFilterHighShelf, 5000, 9}};
        Rig clean(mode, bands), poisoned(mode, bands);
        for (Rig* rig : {&clean, &poisoned}) {
            configure(rig->bank, 1, {kFilterHighShelf, 5000, 9}, 1);
            rig->bank.update(true);
        }
        Stereo signal = stereoNoise(kLength), silenced = signal;
        signal[0][100] = kNaN;
        signal[1][1500] = -kInfinity;
        // The reference has zeros exactly where the other signal is damaged. To match it, a bad
        // sample must be replaced before mid and side are formed, since afterwards it would be in
        // both and spoil the other channel as well.
        silenced[0][100] = silenced[1][1500] = 0;
        EXPECT_LT(largestDifference(poisoned.render(signal), clean.render(silenced)), 1e-12)
            << mode;
    }
}

// A boost of 36 dB is a factor of about 63. The doubles inside can hold the result, but a plain
// conversion to float could not, so the output has to be limited to the float range.
TEST(AudioPath, OutputIsAlwaysASampleThatTheFormatHolds) {
    // A loud band takes the largest float beyond what a float can hold.
    Rig rig(kBankModeIIR, {{kFilterPeak, 1000, 36, 0.3f}});
    std::vector<float> left(kLength, std::numeric_limits<float>::max());
    std::vector<float> right(kLength, -std::numeric_limits<float>::max());
    float* const buffers[] = {left.data(), right.data()};
    rig.path->processAudioFloat(buffers, buffers, kLength);
    for (const auto* channel : {&left, &right}) {
        EXPECT_TRUE(std::ranges::all_of(*channel, [](float x) { return std::isfinite(x); }));
    }
}

// The bad samples enter in linear phase, and the mode then changes to IIR for a whole signal. On
// the way back, nothing left over in the linear-phase history may come out.
TEST(AudioPath, NonFiniteInputDoesNotReturnWithTheLinearPhaseMode) {
    Rig rig(kBankModeLinearPhase, {{kFilterPeak, 1000, 6}});
    rig.render(constant(std::nan(""), std::numeric_limits<double>::infinity(), 100));
    rig.bank.setMode(kBankModeIIR);
    rig.render(stereoNoise(kLength));

    rig.bank.setMode(kBankModeLinearPhase);
    for (const Signal& channel : rig.render(stereoNoise(kLength))) {
        EXPECT_TRUE(std::ranges::all_of(channel, [](double x) { return std::isfinite(x); }));
    }
}

TEST(AudioPath, TailEndsInSilenceWithoutDenormals) {
    for (const BankMode mode : kModes) {
        Rig rig(mode, {{kFilterLowPass, 12000, 0, 0.707f, 8}, {kFilterPeak, 900, 12, 2}});
        rig.path->setSettings({.releaseCoefficient = 0.05});
        rig.render(stereoNoise(2000));

        // The analyser is fed the silent input, since narrowing the tail to floats would underflow.
        rig.path->setSettings({.analyserPre = true, .releaseCoefficient = 0.05});
        // The flag stays set until cleared, so it is cleared after the noise and the new settings;
        // only the processing of the tail is tested.
        std::feclearexcept(FE_UNDERFLOW);
        const Stereo tail = rig.render(constant(0, 0, 2 * kLength), 1024);
        EXPECT_FALSE(std::fetestexcept(FE_UNDERFLOW));
        // The second half of the tail must be exactly zero, not just small, so the decaying states
        // have to be cut off before they become denormal.
        EXPECT_EQ(largestDifference(tail, constant(0, 0, 2 * kLength), kLength), 0.0);
        EXPECT_EQ(rig.path->getMeterLevel(0), 0.0f);
    }
}

TEST(AudioPath, MetersRiseAndFallByTheirLaws) {
    constexpr double kRate = 8000;
    const struct {
        MeterType type;
        double riseTime, risenTo, fallTime, fallenTo;
    } laws[] = {{kMeterDigital, 1 / kRate, 1.0, 0.3, 0.1},
                {kMeterPPM, 0.005, 0.8, 1.5, 0.1},
                {kMeterVU, 0.3, 0.9, 0.3, 0.9},
                {kMeterBBC, 0.01, 0.8, 2.8, 0.0631}};
    // Feeds a constant for the rise time, then silence for the fall time. For kMeterPPM at 8000 Hz
    // that is 40 samples up to 0.8 and 12000 down to a tenth of that, so the right channel, fed
    // with 0.5, ends at 0.5 * 0.8 * 0.1 = 0.04. The left input is -1, so the meter must follow the
    // magnitude.
    for (const auto& law : laws) {
        Rig rig;
        rig.path->setSettings({.attackCoefficient = meterCoefficient(law.type, true, kRate),
                               .releaseCoefficient = meterCoefficient(law.type, false, kRate)});
        rig.render(constant(-1.0, 0.5, std::lround(law.riseTime * kRate)));
        EXPECT_NEAR(rig.path->getMeterLevel(0), law.risenTo, 1e-6);
        rig.render(constant(0, 0, std::lround(law.fallTime * kRate)));
        EXPECT_NEAR(rig.path->getMeterLevel(1), 0.5 * law.risenTo * law.fallenTo, 1e-6);
    }
}

// The two taps are always set opposite ways. After the gain, both channels carry the mid, 0.5 * 4
// = 2, as the width is 0. Before it, the expected values are the sum and difference of the inputs,
// 0.75 + 0.25 = 1 and 0.75 - 0.25 = 0.5.
TEST(AudioPath, MeterAndAnalyserEachHaveTheirOwnTap) {
    Rig rig;
    for (const bool meterPre : {false, true}) {
        rig.path->setSettings(
            {.outputGain = 4, .width = 0, .meterPre = meterPre, .analyserPre = !meterPre});
        rig.render(constant(0.75, 0.25));
        EXPECT_EQ(rig.path->getMeterLevel(1), meterPre ? 0.5f : 2.0f);
        EXPECT_EQ(rig.snapshot(1), meterPre ? constant(2, 2) : constant(1, 0.5));
    }
}

TEST(AudioPath, SnapshotHoldsTheLatestSamplesUntilAReset) {
    constexpr int kRing = AnalyserRings::kLength;
    Rig rig;
    // Writes more than the ring holds, in blocks of 300, so the snapshot must join the samples
    // across the wrap in the right order.
    Stereo output = rig.render(stereoNoise(kRing + 777), 300);
    for (Signal& channel : output) channel.erase(channel.begin(), channel.end() - kRing);
    EXPECT_LT(largestDifference(rig.snapshot(kRing), output), 1e-7);

    rig.path->reset();
    EXPECT_EQ(rig.path->getMeterLevel(0), 0.0f);
    EXPECT_EQ(rig.snapshot(kRing), constant(0, 0, kRing));
    rig.bank.setMode(kBankModeLinearPhase);
    rig.path->setSettings({.bypass = true});
    // A reset must also empty the latency delay: in bypass the first 4096 samples out are silence,
    // not the noise rendered earlier.
    EXPECT_EQ(rig.render(constant(1, 1, kLatency)), constant(0, 0, kLatency));
    EXPECT_EQ(rig.snapshot(kRing), constant(0, 0, kRing));
}

// A sample of exactly 0.5 does not raise the flag, while -0.5001 does, so the magnitude must
// exceed the threshold. The quiet block after it must not lower the flag; setClipFlag(false) does,
// and it then stays down.
TEST(AudioPath, ClipFlagNeedsMoreThanTheThresholdAndStays) {
    Rig rig;
    rig.path->setSettings({.clipThreshold = 0.5});
    rig.render(constant(0.5, -0.5));
    EXPECT_FALSE(rig.path->getClipFlag());
    rig.render(constant(0, -0.5001));
    rig.render(constant(0, 0));
    EXPECT_TRUE(rig.path->getClipFlag());
    rig.path->setClipFlag(false);
    rig.render(constant(0, 0));
    EXPECT_FALSE(rig.path->getClipFlag());
}

// Equal inputs have no side, so the outputs differ only if a design reaches one channel before the
// other, or a block is encoded and not decoded.
TEST(AudioPathThreads, ChannelsStayTogetherWhileAnotherThreadRedesigns) {
    Rig rig;
    std::atomic<int> blocks = 0;
    const std::jthread audio([&](const std::stop_token& stop) {
        // The count goes up only after a block is rendered and compared. `rig` and `blocks` are
        // declared before the thread, so it is joined before either goes away.
        for (const Signal block = noise(64, 1); !stop.stop_requested(); ++blocks) {
            const Stereo output = rig.render({block, block});
            EXPECT_LT(largestDifference(output[0], output[1]), 1e-9);
        }
    });
    // The changes repeat at different intervals, 3, 7, 8, 11, 13 and 30 rounds among them, so they
    // keep meeting in new combinations. The wait at the end of each round keeps this thread from
    // running ahead of the audio.
    for (int round = 0; round < 120; ++round) {
        configure(rig.bank, round % 3, {kFilterLowPass, 500.0f + 90 * round, 0, 1, 1 + round % 8});
        rig.bank.setLinked(round % 7 != 0);
        rig.bank.setMode(round / 6 % 5);
        rig.path->setSettings({.bypass = round % 11 == 0, .width = round % 3 ? 1.0 : 0.5});
        if (round % 13 == 0) rig.path->reset();
        if (round % 30 == 0) rig.bank.setSampleRate(48000);
        rig.snapshot(AnalyserRings::kLength);
        EXPECT_TRUE(std::isfinite(rig.path->getMeterLevel(0)));
        while (blocks < round) std::this_thread::yield();
    }
}

// Fills all 32 numbers of an array with one value, so a read that mixes two writes shows up as
// unequal elements. The reader may miss values but must see them rise.
TEST(HandoverThreads, ReaderSeesWholeValuesInOrderAndGetsTheLastWhileTheWriterKeepsItsOwn) {
    constexpr int kLast = 20000;
    Handover<std::array<int, 32>> handover;
    // A plain int is enough: only the writer changes it, and it is read after the inner scope has
    // joined that thread.
    int lostByWriter = 0;
    {
        const std::jthread writer([&] {
            for (int value = 1; value <= kLast; ++value) {
                // Before each new value the writer must still find its previous one whole, even
                // while the reader takes it. In the first round that is 0, so a new Handover has
                // to start out zeroed.
                if (std::ranges::count(handover.published(), value - 1) != 32) ++lostByWriter;
                handover.draft().fill(value);
                handover.publish();
            }
        });
        // Ends only when the final value is seen, so a Handover that lost the last publish would
        // hang here.
        for (int seen = 0; seen < kLast;) {
            if (!handover.fetch()) continue;
            ASSERT_GT(handover.current().front(), seen);
            seen = handover.current().front();
            ASSERT_EQ(std::ranges::count(handover.current(), seen), 32);
        }
    }
    EXPECT_EQ(lostByWriter, 0);
}

}  // namespace
}  // namespace fenwix::test
