/*
 * Checks the transforms and the Kaiser window against plain sums, against known values and against
 * one another. Complex data are interleaved real and imaginary parts, so a transform of length n
 * holds n / 2 points. The faster forms, which read half the input, take ready-made twiddles, use
 * the paired order or add to buffers elsewhere, are compared with simpler ones, often bit for bit.
 * The gUseAvx switch is global, so the tests that change it end by setting it back to true.
 */
#include "dsp/FFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>

#include "dsp/Dispatch.h"
#include "dsp/KaiserWindow.h"
#include "dsp/Signals.h"

namespace fenwix::test {
namespace {

std::complex<double> plainDft(const Signal& data, int bin, int sign) {
    const int points = static_cast<int>(data.size()) / 2;
    std::complex<double> sum;
    for (int j = 0; j < points; ++j) {
        const double angle =
            (sign < 0 ? -2.0 : 2.0) * std::numbers::pi * (j * bin % points) / points;
        sum += std::complex(data[2 * j], data[2 * j + 1]) * std::polar(1.0, angle);
    }
    return sum;
}

TEST(FFT, AgreesWithThePlainDftAsTheTablesGrowAndAfterwards) {
    constexpr int kLargest = 32768;
    Signal table(kLargest / 4);
    // Both tables start as zeros and are filled by complexFft() itself. index[0] holds the size of
    // the present table, n / 4, by which the test sees it grow.
    std::vector<int> index(2 + 128);
    const auto check = [&](int n, int sign) {
        const Signal input = noise(n, n);
        Signal data = input;
        complexFft(n, sign, data.data(), index.data(), table.data());
        for (int bin = 0; bin < n / 2; bin += 1 + 2 * (n / 256)) {
            const std::complex actual(data[2 * bin], data[2 * bin + 1]);
            ASSERT_LT(std::abs(actual - plainDft(input, bin, sign)), 1e-11) << n << " " << bin;
        }
    };
    for (int n = 2; n <= kLargest; n *= 2) {
        check(n, 1);
        check(n, -1);
        EXPECT_EQ(index[0], n / 4);
    }
    // Smaller transforms afterwards must work with the largest table and leave its size alone. The
    // sign 0 has to act here as 1 did above.
    for (int n = 2; n < kLargest; n *= 2) {
        check(n, 0);
        check(n, -1);
    }
    EXPECT_EQ(index[0], kLargest / 4);
}

TEST(FFT, TransformOfALowerHalfReadsNothingAbove) {
    const FftTables tables(32768);
    for (int n = 2; n <= 32768; n *= 2) {
        Signal padded = noise(n, n);
        std::fill(padded.begin() + n / 2, padded.end(), 0.0);
        Signal half = padded;
        std::fill(half.begin() + n / 2, half.end(), 1e6);
        scrambledFftForward(n, padded.data(), tables);
        scrambledFftForwardOfHalf(n, half.data(), tables);
        ASSERT_LT(largestDifference(half, padded), 1e-12) << n;
    }
}

// The transforms that take FftTables read each block's twiddles ready-made, and those that take the
// bare tables work them out. Both ways must give the same bits, in either instruction set.
TEST(FFT, ReadyMadeTwiddlesGiveTheSameBitsAsWorkedOutOnes) {
    const FftTables tables(32768);
    const int* const index = tables.fftIndex.data();
    const double* const table = tables.fftTable.data();
    for (const bool useAvx : {false, true}) {
        gUseAvx = useAvx;
        for (int n = 2; n <= 32768; n *= 2) {
            const Signal input = noise(n, n);
            Signal forward = input, backward = input;
            complexFftForward(n, forward.data(), tables);
            complexFftBackward(n, backward.data(), tables);
            Signal workedOut = input;
            complexFftForward(n, workedOut.data(), index, index[0], table);
            ASSERT_EQ(forward, workedOut) << n << " " << useAvx;
            workedOut = input;
            complexFftBackward(n, workedOut.data(), index, index[0], table);
            ASSERT_EQ(backward, workedOut) << n << " " << useAvx;
        }
    }
    gUseAvx = true;
}

// The forms that read their input from elsewhere and add their output to elsewhere, as the
// convolution engine uses them on its rings, against the forms that work in place.
TEST(FFT, TransformsOnQuartersElsewhereMatchThoseInPlace) {
    const FftTables tables(32768);
    for (int n = 4; n <= 32768; n *= 2) {
        const Signal input = noise(n, n);
        Signal inPlace = input;
        std::fill(inPlace.begin() + n / 2, inPlace.end(), 0.0);
        scrambledFftForward(n, inPlace.data(), tables);
        const Signal first(input.begin(), input.begin() + n / 4);
        const Signal second(input.begin() + n / 4, input.begin() + n / 2);
        // The filling of 1e6 shows that the destination is only written to: if any of it were read
        // or left over, the results would differ.
        Signal gathered(n, 1e6);
        scrambledFftForwardOfHalf(n, gathered.data(), tables, {first.data(), second.data()});
        ASSERT_EQ(gathered, inPlace) << n;

        std::array<Signal, 4> quarters;
        std::array<double*, 4> into{};
        for (int i = 0; i < 4; ++i) {
            // Noise, not zeros, is put where the output goes, so that adding can be told from
            // overwriting. `before` keeps a copy, as the call changes the quarters.
            quarters[i] = noise(n / 4, i);
            into[i] = quarters[i].data();
        }
        const std::array<Signal, 4> before = quarters;
        Signal backward = input;
        scrambledFftBackward(n, backward.data(), tables);
        Signal scratch = input;
        scrambledFftBackwardAdding(n, scratch.data(), tables, into);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < n / 4; ++j) {
                ASSERT_EQ(quarters[i][j], before[i][j] + backward[i * n / 4 + j]) << n << " " << i;
            }
        }
    }
}

// Each eight points of the paired order hold those of two blocks of four in turn, and the way back
// from it must give what the way back from the scrambled order gives, in either instruction set.
// The products with a spectrum are those of the complex numbers, to the last bit.
TEST(FFT, PairedOrderInterleavesEachTwoBlocksOfFourPointsAndTakesTheProducts) {
    const FftTables tables(32768);
    for (const bool useAvx : {false, true}) {
        gUseAvx = useAvx;
        for (int n = 4; n <= 32768; n *= 2) {
            const int points = n / 2;
            const Signal input = noise(n, n);
            Signal scrambled = input, paired = input;
            scrambledFftForwardOfHalf(n, scrambled.data(), tables);
            scrambledFftForwardOfHalf(n, paired.data(), tables, SpectrumOrder::Paired);
            Signal expected = scrambled;
            // Point i of a group of eight moves to 2 * (i % 4) + i / 4, so the group then holds
            // the points 0, 4, 1, 5, 2, 6, 3, 7. With fewer than eight points the loop does
            // nothing and both orders are the same.
            for (int point = 0; point < points / 8 * 8; ++point) {
                const int group = point / 8 * 8, i = point % 8;
                const int at = group + 2 * (i % 4) + i / 4;
                expected[2 * at] = scrambled[2 * point];
                expected[2 * at + 1] = scrambled[2 * point + 1];
            }
            ASSERT_EQ(paired, expected) << n << " " << useAvx;

            // Given a spectrum to multiply by, the last stage leaves the products.
            const Signal factors = noise(n, n + 1);
            Signal product = input;
            const std::array<const double*, 2> lower{product.data(), product.data() + n / 4};
            scrambledFftForwardOfHalf(n, product.data(), tables, lower, SpectrumOrder::Paired,
                                      factors.data());
            for (int point = 0; point < points; ++point) {
                const double a = paired[2 * point], b = paired[2 * point + 1];
                const double c = factors[2 * point], d = factors[2 * point + 1];
                ASSERT_EQ(product[2 * point], a * c - b * d) << n << " " << point;
                ASSERT_EQ(product[2 * point + 1], b * c + a * d) << n << " " << point;
            }

            std::array<Signal, 2> quarters{Signal(n), Signal(n)};
            // The spectrum is taken by value, so each way back starts from its own copy; the sums
            // start at zero and receive four neighbouring quarters.
            const auto back = [&](Signal spectrum, SpectrumOrder order, Signal& sums) {
                scrambledFftBackwardAdding(
                    n, spectrum.data(), tables,
                    {&sums[0], &sums[n / 4], &sums[2 * (n / 4)], &sums[3 * (n / 4)]}, order);
            };
            back(scrambled, SpectrumOrder::Scrambled, quarters[0]);
            back(paired, SpectrumOrder::Paired, quarters[1]);
            ASSERT_EQ(quarters[1], quarters[0]) << n << " " << useAvx;
        }
    }
    gUseAvx = true;
}

// Only points 0 to n / 2 are given; the transform must act as if the rest mirrored them, and leave
// out the imaginary parts of the two points that are their own mirrors.
TEST(FFT, MirroredSpectrumGivesTheRealSignalOfTheWholeOne) {
    const FftTables tables(2 * 8192);
    for (int points = 1; points <= 8192; points *= 2) {
        // points / 2 + 1 complex points take points + 2 doubles. For 8 points, point 6 mirrors
        // point 2 and takes given[4] and minus given[5].
        const Signal given = noise(points + 2, points);
        Signal whole(2 * points);
        for (int k = 0; k < points; ++k) {
            const int mirror = std::min(k, points - k);
            whole[2 * k] = given[2 * mirror];
            whole[2 * k + 1] = mirror == 0 || 2 * mirror == points
                                   ? 0.0
                                   : (k == mirror ? 1.0 : -1.0) * given[2 * mirror + 1];
        }
        Signal data = given;
        mirroredFftForward(points, data.data(), tables);
        for (int j = 0; j < points; j += 1 + points / 512) {
            const std::complex expected = plainDft(whole, j, 1);
            ASSERT_NEAR(data[j], expected.real(), 1e-11) << points << " " << j;
            ASSERT_NEAR(expected.imag(), 0.0, 1e-11);
        }
    }
}

TEST(FFT, RealTransformIsPackedAndSurvivesNewTwiddles) {
    const Signal input = noise(kRealFftSize, 1);
    Signal table(2 * kRealFftSize);
    std::vector<int> index(2 + 128);
    for (int pass = 0; pass < 2; ++pass) {
        Signal data = input;
        realFft8192(table.data(), data.data(), index.data());
        // The spectrum of a real signal is real at 0 and at half the sample rate, so the second of
        // these values can take the place of the first one's imaginary part.
        EXPECT_NEAR(data[0], spectrumAt(input, 0.0).real(), 1e-9);
        EXPECT_NEAR(data[1], spectrumAt(input, 0.5).real(), 1e-9);
        for (const int bin : {1, 2, 777, 1024, 2047, 2048, 2049, 3072, 4095}) {
            const std::complex actual(data[2 * bin], data[2 * bin + 1]);
            // The minus sign is there because this transform turns the other way from
            // spectrumAt(); writing it as -1.0 also makes the division one of doubles, as whole
            // numbers would give 0.
            EXPECT_LT(std::abs(actual - spectrumAt(input, -1.0 * bin / kRealFftSize)), 1e-9) << bin;
        }
        // Overwrites the twiddles between the passes, and the second pass must still give the
        // right spectrum.
        fftMakeTwiddles(kRealFftSize, index.data(), table.data());
    }
}

TEST(KaiserWindow, BesselFunctionHasSevenDigits) {
    for (const double x : {0.0, 1.0, 3.74, 3.75, 8.0, 12.0}) {
        EXPECT_NEAR(besselI0(x) / std::cyl_bessel_i(0.0, x), 1.0, 1e-6);
        EXPECT_EQ(besselI0(-x), besselI0(x));
    }
}

TEST(KaiserWindow, RisesFromItsEndsToOne) {
    EXPECT_DOUBLE_EQ(kaiserWindowValue(0, 9, 12), 1 / besselI0(12));
    // Index 6 of 9 lies halfway from the centre, 4, to the end, 8. Half squared is 0.25, which
    // leaves the square root of 0.75; at the ends the root is 0 and the window 1 / besselI0(12).
    EXPECT_DOUBLE_EQ(kaiserWindowValue(6, 9, 12), besselI0(12 * std::sqrt(0.75)) / besselI0(12));
    EXPECT_EQ(kaiserWindowValue(4, 9, 12), 1.0);
    // A window of one point has no distance from centre to end to divide by, so its value has to
    // be a case of its own.
    EXPECT_EQ(kaiserWindowValue(0, 1, 12), 1.0);
}

TEST(KaiserWindowThreads, EveryCallerGetsItsOwnLengthAndShape) {
    const auto caller = [](int n) {
        for (int round = 0; round < 200; ++round) {
            // The shape changes every round while the other thread uses another length, so a
            // window kept from an earlier call or by the other thread would show. The point n / 4
            // is off the centre, where the value depends on beta.
            const double beta = round % 2 ? 12.0 : 4.0;
            Signal window(n, 1.0);
            applyKaiserWindow(window.data(), n, beta);
            ASSERT_DOUBLE_EQ(window[n / 4], kaiserWindowValue(n / 4, n, beta));
        }
    };
    // std::jthread joins when it goes out of scope, so the test ends only after both callers are
    // done.
    const std::jthread other(caller, 64);
    caller(512);
}

}  // namespace
}  // namespace fenwix::test
