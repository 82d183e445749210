#include "dsp/UnitCircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "dsp/Frame.h"

namespace fenwix::test {
namespace {

// The estimate of a design's error counts on each place on the circle lying within this distance
// of the library's; the arithmetic keeps it within a few ulps.
constexpr double kAllowedDistance = 1e-14;

TEST(UnitCircle, CosineAndSineLieCloseToTheLibrary) {
    constexpr double kPi = std::numbers::pi;
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double worst = 0.0;
    const auto check = [&](double w) {
        const auto [cosine, sine] = cosineAndSine(Frame{w, kPi - w});
        for (const int lane : {0, 1}) {
            const double angle = lane == 0 ? w : kPi - w;
            worst = std::max({worst, std::abs(cosine[lane] - std::cos(angle)),
                              std::abs(sine[lane] - std::sin(angle))});
        }
    };
    // The ends, where the quadrants meet, and angles between, down to those of the lowest band.
    for (const double w : {0.0, 1e-300, kPi / 4, kPi / 2, 3 * kPi / 4, kPi}) {
        check(w);
        check(std::nextafter(w, 0.0));
    }
    for (int trial = 0; trial < 100000; ++trial) {
        check(unit(random) * kPi);
        check(std::exp(-12.0 * unit(random)));
    }
    EXPECT_LT(worst, kAllowedDistance);
}

}  // namespace
}  // namespace fenwix::test
