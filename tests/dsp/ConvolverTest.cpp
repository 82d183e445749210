/*
 * Compares the partitioned convolution engines with a plain convolution sum, for single samples,
 * for blocks and for a pair of engines that serves two channels, linked or not. The sum in
 * directSum() also knows at which step an engine works on each part of the kernel, which lets the
 * tests load a new kernel while sound is running. A kernel is loaded before the step or block that
 * should use it, and the block forms replace the frames they are given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dsp/ConvolverPair.h"
#include "dsp/PartitionedConvolver.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

/// The convolution sum, for a kernel that changes from `before` to `after` at step `change`. Each
/// product takes the kernel of the step at which its partition works on that sample.
double directSum(const Signal& x, int t, const Signal& before, const Signal& after, int change) {
    // Partitions start at lag 1 and double in length: lag 1, then 2 to 3, 4 to 7 and so on, m
    // being both start and length. A partition works at steps that leave m / 2 when divided by m,
    // and workedAt is the first such step from `next` on. For t = 20 and k = 5, m is 4, next is 16
    // and workedAt is 18, so a kernel loaded at step 19 is too late for that product. Lag 0 is
    // worked at t itself.
    double sum = 0.0;
    for (int k = 0, m = 1; k <= t && k < std::ssize(before); ++k) {
        if (k == 2 * m) m = k;
        const int next = t - k + 1;
        const int workedAt = k == 0 ? t : next + ((m / 2 - next) & (m - 1));
        sum += x[t - k] * (workedAt < change ? before : after)[k];
    }
    return sum;
}

TEST(Convolver, GivesTheDirectSumAlsoAcrossAKernelChange) {
    for (const int size : {1, 2, 16, 64, 512, 8192}) {
        const int length = 3 * size + 100, change = size + 37;
        const Signal before = noise(size, 3), after = noise(size, 4);
        const Stereo input = stereoNoise(length);
        PartitionedConvolver mono(size), stereo(size);
        for (int t = 0; t < length; ++t) {
            if (t == 0 || t == change) {
                mono.loadKernel((t == 0 ? before : after).data());
                stereo.loadKernel((t == 0 ? before : after).data());
            }
            double single, left, right;
            mono.processMono(&single, input[0][t]);
            stereo.processStereo(&left, &right, input[0][t], input[1][t]);
            // Every step is processed but, from size 512 on, only some are compared, as each sum
            // costs up to `size` products. The stride is odd, 3 for 512 and 33 for 8192, so it
            // meets steps at every phase of the power-of-two schedule.
            if (t % (1 + 2 * (size / 512)) != 0) continue;
            const double expected = directSum(input[0], t, before, after, change);
            ASSERT_NEAR(single, expected, 1e-12) << size << " " << t;
            ASSERT_NEAR(left, expected, 1e-12) << size << " " << t;
            ASSERT_NEAR(right, directSum(input[1], t, before, after, change), 1e-12);
        }
    }
}

// Blocks of many lengths meet the schedule at every phase, and run past the engine's own pieces.
TEST(Convolver, BlocksOfEveryKindGiveTheDirectSumsOfTheirKernels) {
    constexpr int kBlocks[] = {1, 7, 300, 64, 2, 513};
    for (const int size : {1, 2, 16, 64, 512, 8192}) {
        const int length = 3 * size + 1000;
        const Signal before = noise(size, 3), after = noise(size, 4);
        const Signal secondBefore = noise(size, 5), secondAfter = noise(size, 6);
        const Stereo input = stereoNoise(length);
        std::vector<Frame> mono(length), stereo(length), pair(length);
        for (int t = 0; t < length; ++t)
            mono[t] = stereo[t] = pair[t] = Frame{input[0][t], input[1][t]};

        PartitionedConvolver monoEngine(size), stereoEngine(size), first(size), second(size);
        int change = 0;
        // Kernels change only between blocks, so `change` is taken from the first block start
        // beyond size + 37. For size 1 the starts are 0, 1, 8 and 308, which makes it 308.
        for (int t = 0, block = 0; t < length; t += kBlocks[block++ % std::size(kBlocks)]) {
            if (t == 0 || (change == 0 && t > size + 37)) {
                if (t > 0) change = t;
                for (PartitionedConvolver* engine : {&monoEngine, &stereoEngine, &first}) {
                    engine->loadKernel((t == 0 ? before : after).data());
                }
                second.loadKernel((t == 0 ? secondBefore : secondAfter).data());
            }
            const int count = std::min<int>(kBlocks[block % std::size(kBlocks)], length - t);
            // The 1 picks the channel to filter; the other must come back bit for bit as it went
            // in.
            monoEngine.processMono(std::span(mono).subspan(t, count), 1);
            stereoEngine.processStereo(std::span(stereo).subspan(t, count));
            first.processPair(std::span(pair).subspan(t, count), second);
        }
        for (int t = 0; t < length; t += 1 + 2 * (size / 512)) {
            const double left = directSum(input[0], t, before, after, change);
            const double right = directSum(input[1], t, before, after, change);
            ASSERT_EQ(mono[t][0], input[0][t]) << size << " " << t;
            ASSERT_NEAR(mono[t][1], right, 1e-12) << size << " " << t;
            ASSERT_NEAR(stereo[t][0], left, 1e-12) << size << " " << t;
            ASSERT_NEAR(stereo[t][1], right, 1e-12) << size << " " << t;
            ASSERT_NEAR(pair[t][0], left, 1e-12) << size << " " << t;
            ASSERT_NEAR(pair[t][1], directSum(input[1], t, secondBefore, secondAfter, change),
                        1e-12)
                << size << " " << t;
        }
    }
}

// The second channel moves between the engines as the link is made and broken and as the channel
// goes missing for a while, and each channel must sound as one engine that heard only it.
TEST(Convolver, PairPlaysEachChannelOnAcrossLinksAndGaps) {
    constexpr int kSize = 512;
    const Signal kernel = noise(kSize, 7);
    const struct {
        int frames;
        bool both, linked;
    } blocks[] = {{700, true, true}, {300, true, false}, {90, true, true},   {77, false, true},
                  {64, true, false}, {800, true, false}, {33, false, false}, {500, true, false}};
    ConvolverPair engines(kSize);
    engines[0].loadKernel(kernel.data());
    engines[1].loadKernel(kernel.data());
    Stereo heard;
    Stereo expected;
    int done = 0;
    for (const auto& block : blocks) {
        const Stereo input = stereoNoise(done + block.frames);
        std::vector<Frame> frames(block.frames);
        for (int i = 0; i < block.frames; ++i) {
            // Where the second channel is missing it gets a zero that is not entered in heard[1].
            // Its time stands still over such a gap: after the 77 frames its next sample follows
            // directly on the last one before them.
            frames[i] = Frame{input[0][done + i], block.both ? input[1][done + i] : 0.0};
            heard[0].push_back(frames[i][0]);
            if (block.both) heard[1].push_back(frames[i][1]);
        }
        engines.process(frames, {true, block.both}, block.linked);
        for (int i = 0; i < block.frames; ++i) {
            // Filled with what the engines put out, after process() has replaced the frames; the
            // sums to compare it with are made from `heard` below.
            expected[0].push_back(frames[i][0]);
            if (block.both) expected[1].push_back(frames[i][1]);
        }
        done += block.frames;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        for (int t = 0; t < std::ssize(heard[channel]); ++t) {
            ASSERT_NEAR(expected[channel][t], directSum(heard[channel], t, kernel, kernel, 0),
                        1e-12)
                << channel << " " << t;
        }
    }
}

TEST(Convolver, IsSilentWithoutAKernelAndStartsAfreshAfterAReset) {
    const Signal kernel = noise(64, 1);
    PartitionedConvolver engine(64);
    double out = 0.0;
    for (const double in : noise(77, 2)) {
        engine.processMono(&out, in);
        ASSERT_EQ(out, 0.0);
    }
    engine.loadKernel(kernel.data());
    for (const double in : noise(77, 2)) engine.processMono(&out, in);

    engine.reset();
    Signal response = impulse(64);
    // reset() has to drop the input but keep the kernel, which is not loaded again.
    for (double& sample : response) engine.processMono(&sample, sample);
    EXPECT_LT(largestDifference(response, kernel), 1e-14);
}

TEST(Convolver, MonoStepKeepsTheLeftHistoryAndDropsTheRight) {
    const Signal kernel = noise(64, 1);
    PartitionedConvolver engine(64);
    engine.loadKernel(kernel.data());
    double left = 0.0, right = 0.0;
    engine.processStereo(&left, &right, 1.0, 1.0);
    // This one mono step must carry the left channel on and wipe the right one's past, so that the
    // rest of the right impulse response never comes out.
    engine.processMono(&left, 0.0);
    for (int t = 2; t < 64; ++t) {
        engine.processStereo(&left, &right, 0.0, 0.0);
        ASSERT_NEAR(left, kernel[t], 1e-14);
        ASSERT_NEAR(right, 0.0, 1e-14);
    }
}

}  // namespace
}  // namespace fenwix::test
