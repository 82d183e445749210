/*
 * Computes a Kaiser window from a two-part polynomial approximation of the Bessel function I0.
 * Single values are worked out afresh, while whole windows come from one shared table that holds a
 * single length and beta at a time. Calls that alternate between two sizes therefore rebuild it
 * each time.
 */
#include "dsp/KaiserWindow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <span>
#include <vector>

namespace fenwix {
namespace {

// Abramowitz and Stegun 9.8.1 and 9.8.2, highest power first, and the argument where they meet.
constexpr std::array kNearSeries{0.0045813, 0.0360768, 0.2659732, 1.2067492,
                                 3.0899424, 3.5156229, 1.0};
constexpr std::array kFarSeries{0.00392377,  -0.01647633, 0.02635537, -0.02057706, 0.00916281,
                                -0.00157565, 0.00225319,  0.01328592, 0.39894228};
constexpr double kSeriesBorder = 3.75;

std::mutex gKaiserWindowMutex;
std::vector<double> gKaiserWindow;
int gKaiserWindowLength = 0;
double gKaiserWindowBeta = 0.0;

double evaluate(std::span<const double> series, double t) {
    // Horner's rule from the highest power down; at t = 0 only the last coefficient remains.
    long double sum = 0.0L;
    for (const double coefficient : series) sum = sum * t + coefficient;
    return static_cast<double>(sum);
}

double unscaledWindowValue(int i, int n, double beta) {
    const double halfWidth = (n - 1) * 0.5;
    // For i from 0 to n - 1, r runs from exactly -1 to 1, so the root takes no negative number.
    // With n = 4 it is -1, -1/3, 1/3, 1: an even window has no point at its peak.
    const double r = n > 1 ? (i - halfWidth) / halfWidth : 0.0;
    return besselI0(beta * std::sqrt(1.0 - r * r));
}

}  // namespace

double besselI0(double x) {
    const double size = std::abs(x);
    if (size < kSeriesBorder) return evaluate(kNearSeries, std::pow(x / kSeriesBorder, 2));
    return std::exp(size) / std::sqrt(size) * evaluate(kFarSeries, kSeriesBorder / size);
}

double kaiserWindowValue(int i, int n, double beta) {
    return unscaledWindowValue(i, n, beta) / besselI0(beta);
}

void applyKaiserWindow(double* data, int n, double beta) {
    // Held through the multiplication too, since another thread could refill the table meanwhile.
    const std::scoped_lock lock(gKaiserWindowMutex);
    if (n != gKaiserWindowLength || beta != gKaiserWindowBeta) {
        gKaiserWindow.resize(std::max(n, 0));
        const double centre = besselI0(beta);
        for (int i = 0; i < n; ++i) gKaiserWindow[i] = unscaledWindowValue(i, n, beta) / centre;
        gKaiserWindowLength = n;
        gKaiserWindowBeta = beta;
    }
    for (int i = 0; i < n; ++i) data[i] *= gKaiserWindow[i];
}

}  // namespace fenwix
