#include "dsp/Glide.h"

#include <algorithm>
#include <cmath>

#include "dsp/Frame.h"

namespace fenwix {
namespace {

/// How far a straight glide may rise above both its ends, as a ratio of powers: 6 dB.
constexpr double kAllowedRise = 4.0;

/// c0 + c1 z^-1 + c2 z^-2 as the analog polynomial whose bilinear transform it is, for one glide
/// (double) or for one in each lane of a vector.
template <typename Value>
struct Polynomial {
    Polynomial(Value c0, Value c1, Value c2)
        : atDC(c0 + c1 + c2), damping(2.0 * (c0 - c2)), atNyquist(c0 - c1 + c2) {}

    /// The squared magnitude where the analog frequency is the root of `u`.
    Value squaredAt(Value u) const {
        const Value real = atDC - atNyquist * u;
        return real * real + damping * damping * u;
    }

    Value atDC, damping, atNyquist;
};

template <typename Value>
Polynomial<Value> numerator(const BasicBiquad<Value>& biquad) {
    return {biquad.b0, biquad.b1, biquad.b2};
}

template <typename Value>
Polynomial<Value> denominator(const BasicBiquad<Value>& biquad) {
    return {Value{} + 1.0, biquad.a1, biquad.a2};
}

/// The larger of the two, as std::max() gives it, lane by lane.
inline Frame larger(Frame a, Frame b) {
    return a < b ? b : a;
}

/// The largest squared gain at DC, at Nyquist and at the poles' own frequency.
Frame squaredPeak(const BasicBiquad<Frame>& biquad) {
    const Polynomial<Frame> top = numerator(biquad);
    const Polynomial<Frame> bottom = denominator(biquad);
    const Frame atDC = top.atDC / bottom.atDC;
    const Frame atNyquist = top.atNyquist / bottom.atNyquist;
    const Frame poles = bottom.atDC / bottom.atNyquist;
    return larger(larger(atDC * atDC, atNyquist * atNyquist),
                  top.squaredAt(poles) / bottom.squaredAt(poles));
}

/// A polynomial's value at DC goes with the square of its frequency. This bend makes the root of
/// that value move in a straight line, as the damping does.
double bendBetween(const Polynomial<double>& from, const Polynomial<double>& to) {
    const double sum = from.atDC + to.atDC;
    const double geometricMean = std::copysign(std::sqrt(std::abs(from.atDC * to.atDC)), sum);
    return (2.0 * geometricMean - sum) / (kGlideSamples * kGlideSamples);
}

/// Samples to go at each place where rings() looks: the two ends, then pairs ever closer to both
/// ends, from half way in steps of a third.
constexpr int kRingTestPlaces = [] {
    int places = 2;
    for (int distance = kGlideSamples / 2; distance > 0; distance /= 3) places += 2;
    return places;
}();

constexpr std::array<double, kRingTestPlaces> kRingTestToGo = [] {
    std::array<double, kRingTestPlaces> toGo{kGlideSamples, 0};
    int place = 2;
    for (int distance = kGlideSamples / 2; distance > 0; distance /= 3) {
        toGo[place++] = distance;
        toGo[place++] = kGlideSamples - distance;
    }
    return toGo;
}();

}  // namespace

Glide::Glide(const BiquadSections& from, const BiquadSections& to) : targets(to) {
    for (int stage = 0; stage < kMaxSections; ++stage) {
        increments[stage] = (to[stage] - from[stage]) * (1.0 / kGlideSamples);
    }
    if (!rings()) return;

    for (int stage = 0; stage < kMaxSections; ++stage) {
        bends[stage] = {bendBetween(numerator(from[stage]), numerator(to[stage])),
                        bendBetween(denominator(from[stage]), denominator(to[stage]))};
    }
    isBent = true;
}

// The lower a corner, the closer to its end of the glide the resonance lies, so the glide is looked
// at ever closer to both ends. All the places are worked out at once, two in a vector.
bool Glide::rings() const {
    std::array<Frame, kRingTestPlaces / 2> peaks;
    peaks.fill(Frame{} + 1.0);
    for (int stage = 0; stage < kMaxSections; ++stage) {
        if (increments[stage] == BiquadCoeffs{}) continue;
        const BiquadCoeffs& target = targets[stage];
        const BiquadCoeffs& step = increments[stage];
        for (std::size_t pair = 0; pair < peaks.size(); ++pair) {
            const Frame toGo{kRingTestToGo[2 * pair], kRingTestToGo[2 * pair + 1]};
            const BasicBiquad<Frame> now{target.b0 - step.b0 * toGo, target.b1 - step.b1 * toGo,
                                         target.b2 - step.b2 * toGo, target.a1 - step.a1 * toGo,
                                         target.a2 - step.a2 * toGo};
            peaks[pair] *= squaredPeak(now);
        }
    }
    const double limit = kAllowedRise * std::max(peaks[0][0], peaks[0][1]);
    for (std::size_t pair = 1; pair < peaks.size(); ++pair) {
        if (peaks[pair][0] > limit || peaks[pair][1] > limit) return true;
    }
    return false;
}

}  // namespace fenwix
