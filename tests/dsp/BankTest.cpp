/*
 * Runs impulses, silence and noise through an equaliser bank and checks its gain, phase, latency
 * and history in each of its modes. Most tests set bands with configure(), bring them into force
 * with update() or setMode(), and read the impulse response that measure() returns; others compare
 * the bank with a second one that is set up afresh. The fixture gives each test a new bank at
 * kRate, so state is carried only within a test. There it matters, because measure() plays through
 * the bank and moves its history on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dsp/FFTEQBank2.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

constexpr float kRate = 48000;
constexpr int kLatency = 4096;
constexpr int kResponseLength = 8192;
constexpr float kProbes[] = {200, 700, 1000, 3000, 9000, 14000};

class Bank : public testing::Test {
protected:
    Bank() { bank.setSampleRate(kRate); }

    // Leaves the bands set but not in force: the caller has to call update() or setMode() before
    // measuring. 31 is the last valid band index.
    void addTwoBands() {
        configure(bank, 3, {kFilterPeak, 1000, 9, 1.5f});
        configure(bank, 31, {kFilterHighShelf, 8000, -6});
    }

    /// The impulse responses, once glides and older sound are over.
    Stereo measure() { return measure(bank); }

    // Twice 8192 samples of silence go first, long enough for glides to end and for old input to
    // leave the kernels; without them the impulse would be filtered while the coefficients still
    // moved. The output overwrites the input.
    static Stereo measure(FFTEQBank2& which) {
        Stereo silence{Signal(2 * kResponseLength), Signal(2 * kResponseLength)};
        run(which, silence, 0, 2 * kResponseLength);
        Stereo response{impulse(kResponseLength), impulse(kResponseLength)};
        run(which, response, 0, kResponseLength);
        return response;
    }

    // Divides by kRate, so the frequencies are right only for responses measured while the bank
    // runs at 48000 Hz.
    static double gainAt(const Signal& response, float hz) {
        return decibels(std::abs(spectrumAt(response, hz / kRate)));
    }

    FFTEQBank2 bank;
};

TEST_F(Bank, SettersReachTheirChannelsAndNothingSoundsBeforeTheUpdate) {
    EXPECT_EQ(bank.getFilter(32, 0), nullptr);
    EXPECT_EQ(bank.getFilter(-1, 0), nullptr);
    EXPECT_EQ(bank.getFilter(0, 2), nullptr);
    // Only channel 1 is set, so the gain of channel 0 must stay at 0, and channel 1 must pass the
    // impulse bit for bit until update() is called.
    configure(bank, 5, {kFilterPeak, 1000, 6}, 1);
    EXPECT_EQ(bank.getFilter(5, 0)->getGain(), 0.0f);
    EXPECT_EQ(measure()[1], impulse(kResponseLength));

    bank.update(true);
    const Stereo response = measure();
    EXPECT_EQ(response[0], impulse(kResponseLength));
    EXPECT_NEAR(gainAt(response[1], 1000), 6.0, 0.01);
    EXPECT_NEAR(decibels(bank.magnitudeAt(1000, 1)), gainAt(response[1], 1000), 1e-4);
    EXPECT_NEAR(bank.matchRatioAt(1000, 1), 1.0, 0.001);
}

TEST_F(Bank, EffectiveQChangesOnlyForBells) {
    configure(bank, 0, {kFilterPeak, 1000, 12});
    configure(bank, 1, {kFilterNotch, 1000, 12});
    // Both bands get the same reference and gain, so only the filter type can explain the
    // different answers to a Q of 2.
    for (const int band : {0, 1}) bank.setBandQReference(3, band, EQBank::kBothChannels);
    EXPECT_GT(bank.effectiveQ(2.0, 0), 2.5);
    EXPECT_EQ(bank.effectiveQ(2.0, 1), 2.0);
}

TEST_F(Bank, EachModeHasItsMagnitudePhaseAndLatency) {
    // Bells and shelves are minimum-phase, so every mode but the last has about the analog phase.
    const struct {
        BankMode mode;
        int latency;
        double decibels, radians;
    } modes[] = {{kBankModeIIR, 0, 0.2, 0.15},
                 {kBankModeIIRCorrected, 0, 0.02, 0.15},
                 {kBankModeMinimumPhase, 0, 0.01, 0.15},
                 {kBankModeAnalogPhase, kLatency, 0.01, 0.001},
                 {kBankModeLinearPhase, kLatency, 0.01, 0.0001}};
    addTwoBands();
    for (const auto& m : modes) {
        bank.setMode(m.mode);
        EXPECT_EQ(bank.getLatency(), m.latency);
        for (const Signal& response : measure()) {
            for (const float hz : kProbes) {
                SCOPED_TRACE(testing::Message() << "mode " << m.mode << " at " << hz);
                EXPECT_NEAR(gainAt(response, hz), decibels(bank.analogMagnitudeAt(hz, 0)),
                            m.decibels);
                const double cycles = static_cast<double>(hz) / kRate;
                // The factor turns the phase forward by what the latency took away, so that only
                // the filter's own phase remains. At 1000 Hz the delay of 4096 samples is 85.33
                // turns, and a third of a turn would otherwise be left in the result.
                const double phase =
                    std::arg(spectrumAt(response, cycles) *
                             std::polar(1.0, 2 * std::numbers::pi * cycles * m.latency));
                EXPECT_NEAR(phase, m.mode == kBankModeLinearPhase ? 0.0 : bank.analogPhaseAt(hz, 0),
                            m.radians);
            }
        }
    }
}

TEST_F(Bank, WithoutBandsEveryModeIsAPureDelay) {
    for (int mode = kBankModeIIR; mode <= kBankModeLinearPhase; ++mode) {
        bank.setMode(mode);
        const Signal expected = delayed(impulse(kResponseLength), bank.getLatency());
        EXPECT_LT(largestDifference(measure()[1], expected), 1e-5) << mode;
    }
}

TEST_F(Bank, KernelsFollowTheBandsTheLinkAndTheSize) {
    addTwoBands();
    bank.setLinked(true);
    bank.setMode(kBankModeLinearPhase);
    bank.setBandGain(-9, 3, EQBank::kBothChannels);
    bank.setMode(kBankModeLinearPhase);
    EXPECT_NEAR(gainAt(measure()[1], 1000), -9.0, 0.02);

    bank.setLinked(false);
    bank.setMode(kBankModeLinearPhase);
    EXPECT_NEAR(gainAt(measure()[1], 1000), -9.0, 0.02);

    // Here no setMode() follows: the size change itself has to give the new latency, half of 4096,
    // and a kernel that still holds the bands. The shorter kernel is allowed a larger error.
    bank.setFftSize(4096);
    EXPECT_EQ(bank.getLatency(), 2048);
    EXPECT_NEAR(gainAt(measure()[1], 1000), -9.0, 0.1);
}

// A band that moves is redesigned, and so is every kernel that it is part of: the bank then sounds
// as one that had the new setting from the start.
TEST_F(Bank, EveryModeFollowsABandThatMoves) {
    const Band moved{kFilterHighShelf, 15000, 12, 3};
    for (int mode = kBankModeIIR; mode <= kBankModeLinearPhase; ++mode) {
        FFTEQBank2 fresh;
        fresh.setSampleRate(kRate);
        configure(fresh, 3, moved);
        fresh.setMode(mode);

        configure(bank, 3, {kFilterHighShelf, 8000, -6});
        bank.setMode(mode);
        measure();
        configure(bank, 3, moved);
        bank.setMode(mode);
        EXPECT_LT(largestDifference(measure(), measure(fresh)), 1e-12) << mode;
    }
}

// Kernels are rebuilt from what is kept of the bands that did not move, and must not tell.
TEST_F(Bank, RebuiltKernelsMatchFreshDesignsAfterMovesBypassesAndNewRates) {
    // Each step comes on top of the earlier ones. Step 1 sets band 5 on channel 1 only and step 4
    // gives both channels that same setting, so there only channel 0 changes.
    const struct {
        int band;
        Band setting;
        int channel;
        float rate;
    } steps[] = {{3, {kFilterPeak, 1000, 9, 1.5f}, EQBank::kBothChannels, kRate},
                 {5, {kFilterLowShelf, 200, -4}, 1, kRate},
                 {3, {kFilterPeak, 1100, 9, 1.5f}, EQBank::kBothChannels, kRate},
                 {9, {kFilterHighPass, 40, 0, 0.7f, 4}, 0, 44100},
                 {5, {kFilterLowShelf, 200, -4}, EQBank::kBothChannels, 44100}};
    configure(bank, 31, {kFilterHighShelf, 8000, -6});
    bank.setMode(kBankModeLinearPhase);
    for (std::size_t last = 0; last < std::size(steps); ++last) {
        FFTEQBank2 fresh;
        configure(fresh, 31, {kFilterHighShelf, 8000, -6});
        for (std::size_t i = 0; i <= last; ++i) {
            configure(fresh, steps[i].band, steps[i].setting, steps[i].channel);
        }
        // The fresh bank replays all steps so far but builds its kernels once, at the final rate,
        // so nothing in it can be left over from an earlier step.
        fresh.setSampleRate(steps[last].rate);
        fresh.setMode(kBankModeLinearPhase);

        configure(bank, steps[last].band, steps[last].setting, steps[last].channel);
        // Setting a rate clears the history even when the value is the same, so it is done only at
        // the step where the rate really changes, and the other steps rebuild in a running bank.
        if (steps[last].rate != bank.getSampleRate()) bank.setSampleRate(steps[last].rate);
        bank.setMode(kBankModeLinearPhase);
        EXPECT_LT(largestDifference(measure(), measure(fresh)), 1e-12) << last;
    }
}

TEST_F(Bank, OnlyANewRateClearsTheHistory) {
    for (const bool newRate : {false, true}) {
        Stereo signal{impulse(kResponseLength), impulse(kResponseLength)};
        bank.setMode(kBankModeLinearPhase);
        // The impulse is taken in during the first 100 samples and is due at sample 4096. If the
        // trip through the other mode keeps the history, it comes out there as 1; if the rate is
        // set in between, the sample is 0.
        run(bank, signal, 0, 100);
        bank.setMode(kBankModeIIR);
        if (newRate) bank.setSampleRate(kRate);
        bank.setMode(kBankModeLinearPhase);
        run(bank, signal, 100, kResponseLength);
        EXPECT_NEAR(signal[1][kLatency], newRate ? 0.0 : 1.0, 1e-6);
    }
}

TEST_F(Bank, NewRateSilencesTheFastModeAtOnce) {
    addTwoBands();
    bank.setMode(kBankModeIIR);
    Stereo signal = stereoNoise(kResponseLength);
    run(bank, signal, 0, kResponseLength);

    bank.setSampleRate(96000);
    bank.update(true);
    Stereo silence{Signal(kResponseLength), Signal(kResponseLength)};
    run(bank, silence, 0, kResponseLength);
    for (const Signal& channel : silence) {
        EXPECT_TRUE(std::ranges::all_of(channel, [](double x) { return x == 0; }));
    }
}

TEST_F(Bank, FloatBuffersAndSingleChannelsGetTheSameResponse) {
    addTwoBands();
    bank.setLinked(true);
    for (const BankMode mode : {kBankModeIIRCorrected, kBankModeLinearPhase}) {
        bank.setMode(mode);
        const Signal expected = measure()[0];
        // Empties the history that measure() left, so that the float impulse starts from silence.
        // Mode and bands must survive this.
        bank.setSampleRate(kRate);
        std::vector<float> first(kResponseLength), second(kResponseLength, 0.25f);
        first[0] = 1.0f;
        float* buffers[] = {first.data(), second.data()};
        bank.processFloat(buffers, kResponseLength, 1);
        EXPECT_LT(largestDifference(Signal(first.begin(), first.end()), expected), 1e-6);
        EXPECT_EQ(std::ranges::count(second, 0.25f), kResponseLength);
    }
}

// A host may switch between double and single precision from one block to the next; the bands
// must carry on from where the other kind of block left them.
TEST_F(Bank, FloatAndDoubleBlocksTakeTurnsWithoutLosingTheHistory) {
    addTwoBands();
    FFTEQBank2 reference;
    reference.setSampleRate(kRate);
    configure(reference, 3, {kFilterPeak, 1000, 9, 1.5f});
    configure(reference, 31, {kFilterHighShelf, 8000, -6});
    bank.update(true);
    reference.update(true);
    constexpr int kBlock = 300;
    constexpr int kLength = 20 * kBlock;
    const Stereo input = stereoNoise(kLength);
    Stereo expected = input, actual = input;
    run(reference, expected, 0, kLength);
    for (int done = 0; done < kLength; done += kBlock) {
        // Even blocks go through as doubles and odd ones as floats. The glide begun by update()
        // lasts 1000 samples, so it crosses the first three changes of precision, at 300, 600 and
        // 900.
        if (done / kBlock % 2 == 0) {
            run(bank, actual, done, done + kBlock);
            continue;
        }
        std::array<std::vector<float>, kChannelCount> samples;
        for (int c = 0; c < kChannelCount; ++c) {
            samples[c].assign(actual[c].begin() + done, actual[c].begin() + done + kBlock);
        }
        float* buffers[] = {samples[0].data(), samples[1].data()};
        bank.processFloat(buffers, kBlock, kChannelCount);
        for (int c = 0; c < kChannelCount; ++c) {
            std::ranges::copy(samples[c], actual[c].begin() + done);
        }
    }
    EXPECT_LT(largestDifference(actual, expected), 1e-6);
}

}  // namespace
}  // namespace fenwix::test
