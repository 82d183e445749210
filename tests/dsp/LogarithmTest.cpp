#include "dsp/Logarithm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "dsp/Frame.h"

namespace fenwix::test {
namespace {

// The estimate of a design's error counts on each logarithm lying within this share of the
// library's; the arithmetic keeps it within a few ulps.
constexpr double kAllowedShare = 1e-13;

TEST(Logarithm, Log10OfEveryLaneLiesCloseToTheLibrary) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worst = 0.0;
    for (int trial = 0; trial < 100000; ++trial) {
        // Across the whole range of exponents, subnormals among them, and close around 1, where the
        // logarithm is smallest.
        const double wide = std::exp((unit(random) - 0.5) * 1480.0);
        const double nearOne = 1.0 + (unit(random) - 0.5) * std::exp(-40.0 * unit(random));
        const Frame logs = log10Of(Frame{wide, nearOne});
        for (const int lane : {0, 1}) {
            const double expected = std::log10(lane == 0 ? wide : nearOne);
            if (expected == 0.0) {
                EXPECT_EQ(logs[lane], 0.0);
            } else {
                worst = std::max(worst, std::abs(logs[lane] / expected - 1.0));
            }
        }
    }
    EXPECT_LT(worst, kAllowedShare);
}

TEST(Logarithm, Log10OfSpecialValuesIsTheLibrarys) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    constexpr double kDenormal = std::numeric_limits<double>::denorm_min();
    const Frame specials = log10Of(Frame{0.0, kInfinity});
    EXPECT_EQ(specials[0], -kInfinity);
    EXPECT_EQ(specials[1], kInfinity);
    const Frame invalid = log10Of(Frame{std::numeric_limits<double>::quiet_NaN(), -1.0});
    EXPECT_TRUE(std::isnan(invalid[0]));
    EXPECT_TRUE(std::isnan(invalid[1]));
    const Frame exact = log10Of(Frame{1.0, 1000.0});
    EXPECT_EQ(exact[0], 0.0);
    EXPECT_NEAR(exact[1], 3.0, 1e-15);
    EXPECT_NEAR(log10Of(Frame{kDenormal, 1.0})[0], std::log10(kDenormal), 1e-12);
}

}  // namespace
}  // namespace fenwix::test
