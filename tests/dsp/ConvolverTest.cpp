#include <gtest/gtest.h>

#include "dsp/PartitionedConvolver.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

/// The convolution sum, for a kernel that changes from `before` to `after` at step `change`. Each
/// product takes the kernel of the step at which its partition works on that sample.
double directSum(const Signal& x, int t, const Signal& before, const Signal& after, int change) {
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
            if (t % (1 + 2 * (size / 512)) != 0) continue;
            const double expected = directSum(input[0], t, before, after, change);
            ASSERT_NEAR(single, expected, 1e-12) << size << " " << t;
            ASSERT_NEAR(left, expected, 1e-12) << size << " " << t;
            ASSERT_NEAR(right, directSum(input[1], t, before, after, change), 1e-12);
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
    for (double& sample : response) engine.processMono(&sample, sample);
    EXPECT_LT(largestDifference(response, kernel), 1e-14);
}

TEST(Convolver, MonoStepKeepsTheLeftHistoryAndDropsTheRight) {
    const Signal kernel = noise(64, 1);
    PartitionedConvolver engine(64);
    engine.loadKernel(kernel.data());
    double left = 0.0, right = 0.0;
    engine.processStereo(&left, &right, 1.0, 1.0);
    engine.processMono(&left, 0.0);
    for (int t = 2; t < 64; ++t) {
        engine.processStereo(&left, &right, 0.0, 0.0);
        ASSERT_NEAR(left, kernel[t], 1e-14);
        ASSERT_NEAR(right, 0.0, 1e-14);
    }
}

}  // namespace
}  // namespace fenwix::test
