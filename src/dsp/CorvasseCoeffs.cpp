#include "dsp/CorvasseCoeffs.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>
#include <numbers>
#include <span>
#include <utility>

#include "dsp/BiquadMapping.h"
#include "dsp/Dispatch.h"
#include "dsp/LinearSystem.h"
#include "dsp/Logarithm.h"
#include "dsp/UnitCircle.h"

namespace fenwix {
namespace {

/// The highest frequency that a closed form is designed for, as a share of the sample rate. A band
/// above it starts there, and the fit takes it on to its own curve.
constexpr double kHighestFrequency = 0.499;

/// A shelf or bell with less gain than this, in dB, is not worth running.
constexpr double kSmallestGain = 0.01;

/// How far a band may rise above the largest gain of its curve below Nyquist, or above unity, in
/// dB.
constexpr double kAllowedOvershoot = 6.0;

/// Between these frequencies, at 44.1 kHz, the Q of a high-pass or low-pass fades to kNeutralQ.
/// At other rates they move with Nyquist.
constexpr float kQPullStartHz = 17000.0f;
constexpr float kQPullEndHz = 22050.0f;
constexpr float kQPullRate = 44100.0f;
constexpr double kNeutralQ = 0.707;

/// Where a candidate section is compared with its curve: either side of the band by a few of its
/// bandwidths, on this many points, and at the band itself as at so many points. Levels below the
/// floor count as the floor.
constexpr double kJudgedBandwidths = 4.0;
constexpr double kJudgedOctavesLeast = 0.25;
constexpr double kJudgedOctavesMost = 3.0;
constexpr int kJudgedPoints = 97;
constexpr double kCentreWeight = 32.0;

/// The whole range counts as much as the points around the band; there levels below the floor count
/// as the floor.
constexpr double kHeardFloorDb = -60.0;
constexpr double kJudgedFloorDb = -120.0;
/// The same as ratios of squared magnitudes, 10^(floor / 10).
constexpr double kHeardFloorRatio = 1e-6;
constexpr double kJudgedFloorRatio = 1e-12;

/// How a section is polished: at most so many Levenberg-Marquardt steps, each damped by a share of
/// the curvature that shrinks after a step that lowers the error and grows after one that does not.
constexpr int kPolishSteps = 20;
constexpr double kFirstDamping = 1e-3;
constexpr double kDampingChange = 4.0;

/// How far an estimate of the judged error may lie from the full judgement: its logarithms lie a
/// few ulps from the library's, and its sums round in their own order. Both allow far more.
constexpr double kLogarithmShare = 1e-13;
constexpr double kEstimateRoundingShare = 1e-12;
constexpr double kLevelSlackDb = 1e-12;

/// A cut that misses its curve at its own frequency by more than this, in dB, is polished, and the
/// polished cut may miss by up to kPolishedCentreMissDb there.
constexpr double kCentreMissDb = 0.5;
constexpr double kPolishedCentreMissDb = 1.0;

/// A fit that stays this close to the curve, in root mean square dB, is kept as it is.
constexpr double kCloseEnoughDb = 0.1;

/// A band that has moved by no more than these since its last design fits on from that design's
/// fit. Automation moves a band far less than this between two rebuilds; a band that jumps further,
/// as a new preset may make it, is designed as a new band would be.
constexpr float kNearbyOctaves = 0.5f;
constexpr float kNearbyDb = 6.0f;
constexpr float kNearbyShift = 10.0f;

/// A fit that goes on from the last one ends once a step lowers its error by no more than this
/// share, or once a step of this share of the way that it looks finds nothing lower.
constexpr double kSettledShare = 1e-6;
constexpr double kSettledTolerance = 1e-6;

/// A fit that goes on from the last one is made afresh when its error, as judged, ends more than
/// this many times that of the last fit made afresh.
constexpr double kWanderedShare = 2.0;

/// A band whose last fit made afresh ended with more error than this, in mean squared dB, is fitted
/// afresh as well as on from there.
constexpr double kPoorFitError = 1.0;

/// 10^(level / 10): a level in dB as a ratio of squared magnitudes.
double ratioOf(double levelDb) {
    if (levelDb == kHeardFloorDb) return kHeardFloorRatio;
    if (levelDb == kJudgedFloorDb) return kJudgedFloorRatio;
    return std::pow(10.0, levelDb / 10.0);
}

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

float angularFrequency(float hz) {
    return static_cast<float>(hz * 2.0 * std::numbers::pi);
}

double toDecibels(double gain) {
    return 20.0 * std::log10(gain);
}

// A biquad cannot hold a sharp resonance right below Nyquist. A band at or above Nyquist has no
// resonance below it to hold, and is fitted to its own curve.
float pulledQ(float q, float hz, float sampleRate) {
    const float scale = sampleRate / kQPullRate;
    const float start = kQPullStartHz * scale;
    const float end = kQPullEndHz * scale;
    if (hz <= start || hz >= end) return q;
    const float x = (end - hz) / (end - start);
    return static_cast<float>(x * x * x * (q - kNeutralQ) + kNeutralQ);
}

/// The most that a band may reach: a little above the largest gain of the curve that the graph
/// draws for it below Nyquist, or above unity for a band that only cuts there.
double allowedPeakDb(std::span<const AnalogSection> analog, double nyquist) {
    double peak = 0.0;
    for (const AnalogSection& section : analog) peak += toDecibels(analogPeak(section, nyquist));
    return std::max(peak, 0.0) + kAllowedOvershoot;
}

/// The polynomial 1 + c1 z^-1 + c2 z^-2.
struct Quadratic {
    double c1, c2;
};

/// The same poles with unity gain at DC and no zeros. A low-pass above Nyquist still passes some of
/// Nyquist itself, which the double zero there of a closed form would hold the fit away from.
BiquadCoeffs withoutZeros(const BiquadCoeffs& section) {
    return {1.0 + section.a1 + section.a2, 0.0, 0.0, section.a1, section.a2};
}

/// The section that undoes `section`: its zeros become poles, and its poles zeros.
BiquadCoeffs reciprocal(const BiquadCoeffs& section) {
    return {1.0 / section.b0, section.a1 / section.b0, section.a2 / section.b0,
            section.b1 / section.b0, section.b2 / section.b0};
}

/// The same magnitude with every zero outside the unit circle reflected into it, so that the
/// reciprocal is stable.
BiquadCoeffs withZerosInside(const BiquadCoeffs& section) {
    const double c1 = section.b1 / section.b0, c2 = section.b2 / section.b0;
    const double discriminant = c1 * c1 - 4.0 * c2;
    double gain = section.b0;
    Quadratic zeros{c1, c2};
    if (discriminant < 0.0) {
        // A complex pair, at radius sqrt(c2): reversing the polynomial reflects both.
        if (c2 > 1.0) {
            zeros = {c1 / c2, 1.0 / c2};
            gain *= c2;
        }
    } else {
        const double root = std::sqrt(discriminant);
        const auto inside = [&gain](double zero) {
            if (std::abs(zero) <= 1.0) return zero;
            gain *= std::abs(zero);
            return std::copysign(1.0 / std::abs(zero), zero);
        };
        const double first = inside((-c1 - root) / 2.0), second = inside((-c1 + root) / 2.0);
        zeros = {-(first + second), first * second};
    }
    return {gain, gain * zeros.c1, gain * zeros.c2, section.a1, section.a2};
}

/// Chooses among candidate sections, given best first. The first is taken when it stays within
/// reach of the curve, which it does for nearly every band, so that such a band costs one fit.
/// Otherwise every candidate is made, and the one closest to the curve of those that stay within
/// reach wins; failing any, the one that overshoots least.
template <typename Judge>
class Choice {
public:
    /// A candidate is repeated `repeated` times and followed by sections that reach `restDb`;
    /// `judge` tells how far one lies from the curve, or only whether it lies within a limit.
    Choice(double allowedDb, int repeated, double restDb, const Judge& judge)
        : allowedDb(allowedDb), repeated(repeated), restDb(restDb), judge(judge) {}

    /// Makes every candidate and takes the closest of those within reach, even when the first is.
    Choice& comparingAll() {
        comparesAll = true;
        return *this;
    }

    template <typename Make>
    Choice& orElse(Make make) {
        if (isSettled) return *this;
        const BiquadCoeffs candidate = make();
        const double candidateExcess = excessOf(candidate);
        if (isFirst && candidateExcess <= 0.0 && !comparesAll) {
            best = candidate;
            isSettled = true;
            return *this;
        }
        consider(candidate, candidateExcess);

        // A first candidate that overshoots a little is usually still the closest to the curve, and
        // only a little lower it stays within reach.
        if (isFirst) {
            const double lowering = decibelsToGain(-candidateExcess / repeated);
            const BiquadCoeffs lowered{candidate.b0 * lowering, candidate.b1 * lowering,
                                       candidate.b2 * lowering, candidate.a1, candidate.a2};
            consider(lowered, excessOf(lowered));
        }
        isFirst = false;
        return *this;
    }

    /// Offers `refined` of the chosen section in its place, where the chosen one stays within
    /// reach but not close to the curve. It is taken if it too stays within reach and is closer;
    /// `refined` is told what stays within reach.
    template <typename Refine>
    Choice& refinedBy(Refine refined) {
        if (!isSettled && !hasSound) return *this;
        constexpr double kClose = kCloseEnoughDb * kCloseEnoughDb;
        if (hasSound ? error <= kClose : judge.isWithin(best, kClose)) return *this;
        const double chosenError = hasSound ? error : judge.errorOf(best);
        const BiquadCoeffs candidate =
            refined(best, [this](const BiquadCoeffs& trial) { return excessOf(trial) <= 0.0; });
        if (excessOf(candidate) <= 0.0 && judge.errorOf(candidate) < chosenError) best = candidate;
        return *this;
    }

    const BiquadCoeffs& chosen() const { return best; }

private:
    void consider(const BiquadCoeffs& candidate, double candidateExcess) {
        if (candidateExcess <= 0.0) {
            const double candidateError = judge.errorOf(candidate);
            if (!hasSound || candidateError < error) {
                best = candidate;
                error = candidateError;
            }
            hasSound = true;
        } else if (!hasSound && candidateExcess < excess) {
            best = candidate;
            excess = candidateExcess;
        }
    }

    // The fit sees only its grid, and can leave a pole almost on the unit circle between two of its
    // points or below the first. Its true largest gain shows it.
    double excessOf(const BiquadCoeffs& candidate) const {
        if (!isStable(candidate)) return std::numeric_limits<double>::infinity();
        return repeated * toDecibels(biquadPeak(candidate)) + restDb - allowedDb;
    }

    double allowedDb;
    int repeated;
    double restDb;
    const Judge& judge;
    BiquadCoeffs best = kUnityBiquad;
    double excess = std::numeric_limits<double>::infinity();
    double error = 0.0;
    bool isFirst = true;
    bool isSettled = false;
    bool hasSound = false;
    bool comparesAll = false;
};

}  // namespace

struct CorvasseCoeffs::FitRule {
    double goodEnough;  ///< A start with no more error than this is not fitted.
    int maxSteps;
};

/// The points where candidate sections are held to the band's curve, each with its place on the
/// unit circle and the level that the curve has there, worked out once for all the candidates.
class CorvasseCoeffs::JudgedCurve {
public:
    /// Levels below `floorDb` around the band count as that level.
    explicit JudgedCurve(double floorDb) : nearFloorDb(floorDb), nearFloorRatio(ratioOf(floorDb)) {}

    /// Around the band, the first point counting as kCentreWeight points.
    void addNearBand(double w, double wanted) { nearBand[nearCount++] = point(w, wanted); }

    /// At a point already placed on the unit circle.
    void addWholeRange(std::complex<double> z, std::complex<double> zSquared, double wanted) {
        wholeRange[wholeCount++] = {0.0,    z.real(), z.imag(), zSquared.real(), zSquared.imag(),
                                    wanted, 0.0};
    }

    /// The mean squared error in dB around the band, and as much again over the whole range.
    double errorOf(const BiquadCoeffs& section) const {
        // The fit judges what it found, and its caller often judges the same section again.
        if (!last || last->section != section) last = Judgement{section, judgedError(section)};
        return last->error;
    }

    /// Whether errorOf(section) is `limit` or less. Most sections lie far to one side of the limits
    /// that they are held to, and an estimate with a cheaper logarithm tells which; only one close
    /// to the limit is judged in full.
    bool isWithin(const BiquadCoeffs& section, double limit) const {
        if (!last || last->section != section) {
            // The same section is often held to several limits in turn.
            if (!lastEstimate || lastEstimate->section != section) {
                lastEstimate = Estimated{section, estimatedError(section)};
            }
            // Written so that an estimate that is no number decides nothing.
            const Estimate& estimate = lastEstimate->estimate;
            if (estimate.error + estimate.bound <= limit) return true;
            if (estimate.error - estimate.bound > limit) return false;
        }
        return errorOf(section) <= limit;
    }

    /// `section` moved by Levenberg-Marquardt steps on the judged error itself, as long as they
    /// lower it and the section stays stable and, by `staysWithinReach`, within reach.
    template <typename Predicate>
    BiquadCoeffs polished(const BiquadCoeffs& section, const Predicate& staysWithinReach) const {
        BiquadCoeffs best = section;
        double bestError = judgedError(best);
        double damping = kFirstDamping;
        for (int step = 0; step < kPolishSteps; ++step) {
            const std::optional<Vector> move = dampedStep(best, damping);
            if (!move) break;
            const Vector& m = *move;
            const BiquadCoeffs trial{best.b0 + m[0], best.b1 + m[1], best.b2 + m[2], best.a1 + m[3],
                                     best.a2 + m[4]};
            const double trialError = isStable(trial) && staysWithinReach(trial)
                                          ? judgedError(trial)
                                          : std::numeric_limits<double>::infinity();
            if (trialError < bestError) {
                best = trial;
                bestError = trialError;
                damping /= kDampingChange;
            } else {
                damping *= kDampingChange;
            }
        }
        return best;
    }

private:
    // Plain doubles, so that the many points of a curve cost nothing until they are placed.
    struct Point {
        double w;             ///< Radians per sample, around the band.
        double zReal, zImag;  ///< Around the band, once knownExactly.
        double zSquaredReal, zSquaredImag;
        double wanted;    ///< The curve's linear magnitude.
        double wantedDb;  ///< The same as a level, once knownExactly.

        std::complex<double> z() const { return {zReal, zImag}; }
        std::complex<double> zSquared() const { return {zSquaredReal, zSquaredImag}; }
    };

    /// The places around the band and the wanted levels as the library has them, which only a
    /// full judgement needs: most designs are settled by estimates.
    void knowExactly() const {
        if (knownExactly) return;
        for (int k = 0; k < nearCount; ++k) {
            Point& p = nearBand[k];
            const std::complex<double> z = std::polar(1.0, p.w);
            const std::complex<double> zSquared = z * z;
            p.zReal = z.real();
            p.zImag = z.imag();
            p.zSquaredReal = zSquared.real();
            p.zSquaredImag = zSquared.imag();
            p.wantedDb = std::max(toDecibels(p.wanted), nearFloorDb);
        }
        for (int k = 0; k < wholeCount; ++k) {
            wholeRange[k].wantedDb = std::max(toDecibels(wholeRange[k].wanted), kHeardFloorDb);
        }
        knownExactly = true;
    }

    /// The section's five coefficients, b0, b1, b2, a1 and a2.
    using Vector = std::array<double, 5>;

    /// The Levenberg-Marquardt step from `section`: each point's miss in dB, weighted as
    /// judgedError() counts it, with its derivatives by the coefficients.
    std::optional<Vector> dampedStep(const BiquadCoeffs& b, double damping) const {
        knowExactly();
        std::array<Vector, 5> normal{};
        Vector gradient{};
        const auto add = [&](const Point& p, double floorDb, double weight) {
            const std::complex<double> z = p.z(), zSquared = p.zSquared();
            const std::complex<double> top = b.b0 * zSquared + b.b1 * z + b.b2;
            const std::complex<double> bottom = zSquared + b.a1 * z + b.a2;
            const double topSquare = std::norm(top), bottomSquare = std::norm(bottom);
            const double level = 10.0 * std::log10(topSquare / bottomSquare);
            // Below the floor a miss no longer changes with the coefficients.
            if (!(level > floorDb) || !(bottomSquare > 0.0)) return;
            constexpr double kPerLog = 20.0 / std::numbers::ln10;
            const auto slope = [](std::complex<double> of, std::complex<double> by, double square) {
                return kPerLog * std::real(std::conj(of) * by) / square;
            };
            const Vector row{slope(top, zSquared, topSquare), slope(top, z, topSquare),
                             slope(top, 1.0, topSquare), -slope(bottom, z, bottomSquare),
                             -slope(bottom, 1.0, bottomSquare)};
            const double miss = level - p.wantedDb;
            for (std::size_t i = 0; i < row.size(); ++i) {
                for (std::size_t j = 0; j < row.size(); ++j) {
                    normal[i][j] += weight * row[i] * row[j];
                }
                gradient[i] -= weight * row[i] * miss;
            }
        };
        const double nearShare = 1.0 / (nearCount - 1 + kCentreWeight);
        add(nearBand[0], nearFloorDb, kCentreWeight * nearShare);
        for (int k = 1; k < nearCount; ++k) add(nearBand[k], nearFloorDb, nearShare);
        for (int k = 0; k < wholeCount; ++k) add(wholeRange[k], kHeardFloorDb, 1.0 / wholeCount);
        for (std::size_t i = 0; i < normal.size(); ++i) normal[i][i] *= 1.0 + damping;
        return solvedSystem(normal, gradient);
    }

    struct Judgement {
        BiquadCoeffs section;
        double error;
    };

    double judgedError(const BiquadCoeffs& section) const {
        knowExactly();
        double near = kCentreWeight * squaredError(section, nearBand[0], nearFloorDb);
        for (int k = 1; k < nearCount; ++k) {
            near += squaredError(section, nearBand[k], nearFloorDb);
        }
        double whole = 0.0;
        for (int k = 0; k < wholeCount; ++k) {
            whole += squaredError(section, wholeRange[k], kHeardFloorDb);
        }
        return near / (nearCount - 1 + kCentreWeight) + whole / wholeCount;
    }

    /// What judgedError() would answer, and how far from it that may lie at most.
    struct Estimate {
        double error, bound;
    };

    struct Estimated {
        BiquadCoeffs section;
        Estimate estimate;
    };

    Estimate estimatedError(const BiquadCoeffs& section) const {
        const double nearShare = nearCount - 1 + kCentreWeight;
        Estimate near, whole;
        runFastest([&]<typename Points>(Instructions<Points>) {
            near = estimatedSum<Points>(section, std::span(nearBand).first(nearCount), nearFloorDb,
                                        nearFloorRatio, kCentreWeight, true);
            whole = estimatedSum<Points>(section, std::span(wholeRange).first(wholeCount),
                                         kHeardFloorDb, kHeardFloorRatio, 1.0, false);
        });
        const double error = near.error / nearShare + whole.error / wholeCount;
        // The sums and shares round in their own way, which a small share of the total covers.
        return {error, near.bound / nearShare + whole.bound / wholeCount +
                           kEstimateRoundingShare * std::abs(error)};
    }

    /// The squared misses of judgedError() summed, the first counting `firstWeight` times, as many
    /// points at a time as `Points` holds. Points around the band are placed on the circle here,
    /// with the estimate's own sines and cosines. The bound takes in how far each level may lie
    /// from the library's. `floorRatio` is the floor as a ratio of squared magnitudes. Each point's
    /// terms are worked out lane by lane and summed in the order of the points, so that the
    /// estimate is the same in every build.
    template <typename Points>
    static Estimate estimatedSum(const BiquadCoeffs& b, std::span<const Point> points,
                                 double floorDb, double floorRatio, double firstWeight,
                                 bool aroundBand) {
        // How far a place on the circle may lie from the library's. A response whose numerator or
        // denominator may move by more than a share of itself has no bound worth the name.
        constexpr double kPlaceSlack = 1e-14;
        constexpr double kLargestMove = 0.25;
        constexpr double kLevelPerMove = 2.0 * 20.0 / std::numbers::ln10;
        constexpr double kInfinity = std::numeric_limits<double>::infinity();
        // 20 log10(2), rounded up: a magnitude of 2^e lies within (|e| + 1) of these of 0 dB.
        constexpr double kLevelPerOctave = 6.0206;
        // What the ratio's roundings and the floor's place may move the miss by, with room to
        // spare: each moves it by less than 1e-15 dB.
        constexpr double kRatioSlackDb = 1e-13;
        // The power of two of every lane of a double, as a double: what its exponent bits hold.
        const auto octaveOf = [](Points x) {
            constexpr std::int64_t kExponentMagic = 0x4330000000000000;
            constexpr double kExponentBias = 0x1p52 + 1023.0;
            const LaneBits<Points> bits = std::bit_cast<LaneBits<Points>>(x);
            return std::bit_cast<Points>(((bits >> 52) & 0x7ff) | kExponentMagic) - kExponentBias;
        };
        // The size of every lane, with its sign bit cleared.
        const auto magnitude = [](Points x) {
            constexpr std::int64_t kAllButSign = std::numeric_limits<std::int64_t>::max();
            return std::bit_cast<Points>(std::bit_cast<LaneBits<Points>>(x) & kAllButSign);
        };

        const double zeroWeight = 2.0 * std::abs(b.b0) + std::abs(b.b1);
        const double zeroSize = std::abs(b.b0) + std::abs(b.b1) + std::abs(b.b2);
        const double poleWeight = 2.0 + std::abs(b.a1);
        const double poleSize = 1.0 + std::abs(b.a1) + std::abs(b.a2);
        const double placeSlack = aroundBand ? kPlaceSlack : 0.0;
        const double zeroMove = zeroWeight * placeSlack + kPlaceSlack * zeroSize;
        const double poleMove = poleWeight * placeSlack + kPlaceSlack * poleSize;

        // Each point's terms go to memory, and the sums read them back one by one: that costs far
        // less than taking every lane out of its vector.
        static_assert(kWholeRangePoints <= kJudgedPoints + 1);
        std::array<double, kJudgedPoints + 1 + kMostLanes> squares, spreads, slacks;
        const int count = static_cast<int>(points.size());
        constexpr int kPoints = kLanes<Points>;
        for (int k = 0; k < count; k += kPoints) {
            // The last points fill the lanes past the end, and count for nothing.
            const auto lanes = [&](const auto& field) {
                Points values;
                for (int lane = 0; lane < kPoints; ++lane) {
                    values[lane] = field(points[std::min(k + lane, count - 1)]);
                }
                return values;
            };
            Points c = lanes([](const Point& p) { return p.zReal; });
            Points s = lanes([](const Point& p) { return p.zImag; });
            Points c2 = lanes([](const Point& p) { return p.zSquaredReal; });
            Points s2 = lanes([](const Point& p) { return p.zSquaredImag; });
            if (aroundBand) {
                const auto [cosine, sine] =
                    cosineAndSine(lanes([](const Point& p) { return p.w; }));
                c = cosine;
                s = sine;
                c2 = c * c - s * s;
                s2 = c * s + s * c;
            }
            const Points topReal = (b.b0 * c2 + b.b1 * c) + b.b2, topImag = b.b0 * s2 + b.b1 * s;
            const Points bottomReal = (c2 + b.a1 * c) + b.a2, bottomImag = s2 + b.a1 * s;
            const Points top = topReal * topReal + topImag * topImag;
            const Points bottom = bottomReal * bottomReal + bottomImag * bottomImag;
            // One logarithm gives the miss: that of the ratio of the two levels where neither lies
            // below the floor, and otherwise that of the one that does not. A wanted magnitude is a
            // float, whose square a double holds exactly.
            const Points wanted = lanes([](const Point& p) { return p.wanted; });
            const Points wantedSquare = wanted * wanted;
            const auto levelBelow = top < floorRatio * bottom;
            const auto wantedBelow = wantedSquare < floorRatio;
            const Points one = Points{} + 1.0;
            const Points numerator = levelBelow ? (wantedBelow ? one : wantedSquare) : top;
            const Points denominator =
                levelBelow ? one : (wantedBelow ? bottom : bottom * wantedSquare);
            const Points logarithm = 10.0 * log10Of(numerator / denominator);
            const Points miss = levelBelow ? (wantedBelow ? logarithm : floorDb - logarithm)
                                           : (wantedBelow ? logarithm - floorDb : logarithm);
            const Points zeroShare = zeroMove / squareRoot(top);
            const Points poleShare = poleMove / squareRoot(bottom);
            // Written so that a share that is no number has no bound.
            const auto bounded = (zeroShare <= kLargestMove) & (poleShare <= kLargestMove);
            const Points placed = bounded ? kLevelPerMove * (zeroShare + poleShare) + kLevelSlackDb
                                          : Points{} + kInfinity;
            const Points missSize = magnitude(miss);
            // The library's two levels lie a few ulps from their own sizes, which together come to
            // no more than the miss and twice the wanted level, or where either lies at the floor,
            // no more than the miss, the floor and the other level.
            const Points wantedSize = kLevelPerOctave * (magnitude(octaveOf(wanted)) + 1.0);
            const Points slack = placed + kLogarithmShare * (missSize + 2.0 * wantedSize) +
                                 kEstimateRoundingShare * missSize + kRatioSlackDb;
            storeLanes(&squares[k], miss * miss);
            storeLanes(&spreads[k], 2.0 * missSize + slack);
            storeLanes(&slacks[k], slack);
        }
        Estimate sum{0.0, 0.0};
        for (int k = 0; k < count; ++k) {
            const double weight = k == 0 ? firstWeight : 1.0;
            sum.error += weight * squares[k];
            sum.bound += weight * spreads[k] * slacks[k];
        }
        return sum;
    }

    static Point point(double w, double wanted) { return {w, 0.0, 0.0, 0.0, 0.0, wanted, 0.0}; }

    // The magnitude as biquadMagnitude() has it, on the same points of the circle.
    static double squaredError(const BiquadCoeffs& b, const Point& p, double floorDb) {
        const std::complex<double> z = p.z(), zSquared = p.zSquared();
        const double top = std::norm(b.b0 * zSquared + b.b1 * z + b.b2);
        const double bottom = std::norm(zSquared + b.a1 * z + b.a2);
        const double difference = std::max(10.0 * std::log10(top / bottom), floorDb) - p.wantedDb;
        return difference * difference;
    }

    // What only a full judgement needs is filled in when first needed.
    mutable std::array<Point, kJudgedPoints + 1> nearBand;
    mutable std::array<Point, CorvasseCoeffs::kWholeRangePoints> wholeRange;
    mutable bool knownExactly = false;
    double nearFloorDb;
    double nearFloorRatio;  ///< The same as a ratio of squared magnitudes.
    int nearCount = 0;
    int wholeCount = 0;
    mutable std::optional<Judgement> last;
    mutable std::optional<Estimated> lastEstimate;
};

CorvasseCoeffs::JudgedCurve CorvasseCoeffs::judgedCurve(const AnalogSection& analog) {
    const double rate = parameters.sampleRate;
    const double nyquist = 0.5 * rate;
    const double lowest = rate * BiquadFitter::gridFrequency(0) / (2.0 * std::numbers::pi);
    const auto onCircle = [&](double hz) { return 2.0 * std::numbers::pi * hz / rate; };

    // The fit's grid points lie 5 % apart, wider than a narrow bell, so a fit can miss the depth of
    // a cut or put a null beside it and still look good there. Here the band is seen close up, and
    // a band above Nyquist, which shows only its lower flank, is all where it is.
    const double centre = std::min<double>(parameters.frequency, nyquist);
    const JudgedSpan& span = judgedSpan();
    const double low = parameters.frequency > nyquist ? lowest : std::max(centre * span.below, 1.0);
    const double high = std::min(centre * span.above, nyquist);

    // Where the curve is read, and at what angular frequency the graph would read it there.
    constexpr int kNearCount = kJudgedPoints + 1;
    const WholeRange& whole = wholeRange();
    std::array<double, kNearCount + kWholeRangePoints> places, angular;
    const auto place = [&](int k, double hz) {
        places[k] = hz;
        angular[k] = angularFrequency(static_cast<float>(hz));
    };
    place(0, centre);
    const double nearStep = std::pow(high / low, 1.0 / (kJudgedPoints - 1));
    double hz = low;
    for (int k = 1; k < kNearCount; ++k, hz *= nearStep) place(k, hz);
    for (int k = 0; k < kWholeRangePoints; ++k) place(kNearCount + k, whole.hz[k]);
    std::array<float, places.size()> wanted;
    MagnitudeCurve(2, &analog).at(angular, wanted);

    // Around a band above Nyquist lies the whole range, where no more than can be heard counts.
    JudgedCurve judged(parameters.frequency > nyquist ? kHeardFloorDb : kJudgedFloorDb);
    for (int k = 0; k < kNearCount; ++k) judged.addNearBand(onCircle(places[k]), wanted[k]);
    for (int k = 0; k < kWholeRangePoints; ++k) {
        judged.addWholeRange(whole.z[k], whole.zSquared[k], wanted[kNearCount + k]);
    }
    return judged;
}

const CorvasseCoeffs::WholeRange& CorvasseCoeffs::wholeRange() {
    WholeRange& whole = placedWholeRange;
    if (whole.rate == parameters.sampleRate) return whole;

    // A section that is right around the band can still be wrong far from it, where only what can
    // be heard counts.
    const double rate = parameters.sampleRate;
    const double nyquist = 0.5 * rate;
    const double lowest = rate * BiquadFitter::gridFrequency(0) / (2.0 * std::numbers::pi);
    const double step = std::pow(nyquist / lowest, 1.0 / (kWholeRangePoints - 1));
    double hz = lowest;
    for (int k = 0; k < kWholeRangePoints; ++k, hz *= step) {
        whole.hz[k] = hz;
        whole.z[k] = std::polar(1.0, 2.0 * std::numbers::pi * hz / rate);
        whole.zSquared[k] = whole.z[k] * whole.z[k];
    }
    whole.rate = parameters.sampleRate;
    return whole;
}

const CorvasseCoeffs::JudgedSpan& CorvasseCoeffs::judgedSpan() {
    JudgedSpan& span = placedJudgedSpan;
    if (span.known && sameBits(span.q, parameters.q)) return span;
    const double octaves =
        std::clamp(kJudgedBandwidths / parameters.q, kJudgedOctavesLeast, kJudgedOctavesMost);
    span = {true, parameters.q, std::exp2(-octaves), std::exp2(octaves)};
    return span;
}

AnalogSection CorvasseCoeffs::singleSectionAt(const Parameters& band, float w0) {
    if (sectionCount(band.order) == 0) return {};
    Normalised& shape = normalisedShape;
    const bool same = shape.known && shape.type == band.type && shape.bypassed == band.bypassed &&
                      sameBits(shape.gain, band.gain) && sameBits(shape.q, band.q) &&
                      sameBits(shape.shift, band.shift) &&
                      sameBits(shape.qReference, band.qReference);
    if (!same) {
        const int type = band.bypassed ? kFilterFlat : band.type;
        shape.known = true;
        shape.type = band.type;
        shape.bypassed = band.bypassed;
        shape.gain = band.gain;
        shape.q = band.q;
        shape.shift = band.shift;
        shape.qReference = band.qReference;
        shape.section = normalisedSection(type, band.gain, band.q, band.shift, band.qReference);
    }
    return sectionAt(shape.section, w0);
}

const CorvasseCoeffs::Bell& CorvasseCoeffs::bandBell() {
    Bell& bell = workedOutBell;
    const Parameters& band = parameters;
    if (bell.known && sameBits(bell.gainDb, band.gain) && sameBits(bell.q, band.q) &&
        sameBits(bell.qReference, band.qReference)) {
        return bell;
    }
    bell = {true,
            band.gain,
            band.q,
            band.qReference,
            decibelsToGain(band.gain),
            bellQ(band.gain, band.q, band.qReference)};
    return bell;
}

const CorvasseCoeffs::TargetGrid& CorvasseCoeffs::targetGrid() {
    TargetGrid& grid = placedTargetGrid;
    if (grid.rate == parameters.sampleRate) return grid;
    for (int k = 0; k < BiquadFitter::kGridPoints; ++k) {
        grid.w[k] = static_cast<float>(parameters.sampleRate * BiquadFitter::gridFrequency(k));
    }
    grid.rate = parameters.sampleRate;
    return grid;
}

void CorvasseCoeffs::recalc(bool force) {
    if (!force || !parametersChanged()) return;
    snapshotParameters();

    keepFitsOnlyFor(parameters);
    setFlat(designsFlat());
    if (isFlat()) {
        forgetFits();
        setUnity(false);
        return;
    }
    const bool isCut = parameters.type == kFilterHighPass || parameters.type == kFilterLowPass;
    setSections(isCut ? designCut(parameters) : designSingleSection(parameters));
}

void CorvasseCoeffs::invalidateSnapshot() {
    snapshot.frequency = -1.0f;
    forgetFits();
}

void CorvasseCoeffs::forgetFits() {
    lastFits.section.reset();
    lastFits.boost.reset();
    lastFits.firstOrder.reset();
}

void CorvasseCoeffs::keepFitsOnlyFor(const Parameters& band) {
    const Parameters& last = lastFits.band;
    const auto octavesApart = [](float a, float b) { return std::abs(std::log2(a / b)); };
    const bool near =
        band.type == last.type && band.order == last.order && band.sampleRate == last.sampleRate &&
        octavesApart(band.frequency, last.frequency) <= kNearbyOctaves &&
        octavesApart(band.q, last.q) <= kNearbyOctaves &&
        std::abs(band.gain - last.gain) <= kNearbyDb &&
        std::abs(band.shift - last.shift) <= kNearbyShift && band.qReference == last.qReference;
    // Written so that a band whose setting is no number fits afresh.
    if (!near) forgetFits();
    lastFits.band = band;
}

bool CorvasseCoeffs::designsFlat() const {
    const int type = parameters.type;
    const bool needsGain =
        type == kFilterLowShelf || type == kFilterPeak || type == kFilterHighShelf;
    return type == kFilterFlat || parameters.bypassed ||
           (needsGain && std::abs(parameters.gain) < kSmallestGain);
}

float CorvasseCoeffs::startFrequency(const Parameters& band) {
    return std::min(band.frequency, static_cast<float>(kHighestFrequency * band.sampleRate));
}

BiquadSections CorvasseCoeffs::designSingleSection(const Parameters& band) {
    constexpr FitRule kRule{1e-18, 50};
    const AnalogSection analog = singleSectionAt(band, angularFrequency(band.frequency));
    const float startHz = startFrequency(band);
    // Below Nyquist, as nearly every band is, the start is designed where the band is.
    const AnalogSection startAnalog =
        startHz == band.frequency ? analog : singleSectionAt(band, angularFrequency(startHz));
    BiquadCoeffs start;
    if (band.type == kFilterPeak) {
        const Bell& bell = bandBell();
        designLinearPeakingBiquad(bell.gain, startHz, bell.effectiveQ, band.sampleRate, &start);
    } else {
        matchedSection(band.sampleRate, startHz, &start, &startAnalog);
    }

    // Near Nyquist the matched zeros of a resonant shelf can alias. The bilinear transform is
    // cramped there, but never rises above the prototype. A resonance above Nyquist folds into the
    // band with either, and then only a tamer start leads the fit to the curve below Nyquist.
    const JudgedCurve judged = judgedCurve(analog);
    Choice choice(allowedPeakDb(std::span(&analog, 1), nyquist()), 1, 0.0, judged);
    // Above Nyquist the fit from the closed form often stays far from the curve, and the others
    // are worth their cost.
    const std::optional<BiquadCoeffs> squares = leastSquaresAbove(band, startHz, analog);
    if (band.frequency > startHz) choice.comparingAll();
    choice.orElse([&] { return fitSingleSection(band, start, analog, judged); })
        .orElse([&] { return start; })
        .orElse([&] { return bilinearSection(band.sampleRate, startHz, startAnalog); })
        .orElse([&] { return fit(tameStart(band, startHz), analog, kRule, judged); })
        .orElse([&] { return tameStart(band, startHz); })
        .orElse([&] { return squares ? fit(*squares, analog, kRule, judged) : start; })
        .orElse([&] { return squares.value_or(start); })
        .orElse([&] { return squares ? judged.polished(*squares, isStable) : start; })
        .refinedBy([&](const BiquadCoeffs& chosen, const auto& withinReach) {
            return judged.polished(chosen, withinReach);
        });
    return {choice.chosen(), kUnityBiquad, kUnityBiquad, kUnityBiquad};
}

BiquadCoeffs CorvasseCoeffs::fitSingleSection(const Parameters& band, const BiquadCoeffs& start,
                                              const AnalogSection& analog,
                                              const JudgedCurve& judged) {
    constexpr FitRule kRule{1e-18, 50};
    const BiquadCoeffs direct = fit(start, analog, kRule, judged, &lastFits.section);
    if (band.gain >= 0.0f || judged.isWithin(direct, kCloseEnoughDb * kCloseEnoughDb)) {
        return direct;
    }
    const double directError = judged.errorOf(direct);

    // The fit counts its error in linear gain, so it hardly sees the floor of a deep cut. The
    // same boost it sees whole, and a cut is the exact reciprocal of its boost.
    Parameters boost = band;
    boost.gain = -band.gain;
    const AnalogSection boostAnalog = boost.prototype(angularFrequency(band.frequency)).front();
    const BiquadCoeffs boosted =
        fit(reciprocal(start), boostAnalog, kRule, judgedCurve(boostAnalog), &lastFits.boost);
    const BiquadCoeffs turned = reciprocal(withZerosInside(boosted));
    return isStable(turned) && judged.errorOf(turned) < directError ? turned : direct;
}

std::optional<BiquadCoeffs> CorvasseCoeffs::leastSquaresAbove(const Parameters& band, float startHz,
                                                              const AnalogSection& analog) {
    if (band.frequency <= startHz) return std::nullopt;
    const double lowestHz =
        band.sampleRate * BiquadFitter::gridFrequency(0) / (2.0 * std::numbers::pi);
    return leastSquaresSection(band.sampleRate, lowestHz, analog);
}

BiquadCoeffs CorvasseCoeffs::tameStart(Parameters band, float startHz) {
    // A bell or high shelf above Nyquist shows only its lower flank below it. Designed at Nyquist,
    // it would reach its whole gain there, so it is given only what the flank reaches.
    const bool flankOnly =
        band.type == kFilterPeak || band.type == kFilterBandPass || band.type == kFilterHighShelf;
    if (flankOnly && band.frequency > startHz) {
        const AnalogSection analog = band.prototype(angularFrequency(band.frequency)).front();
        const float nyquist = angularFrequency(0.5f * band.sampleRate);
        band.gain = static_cast<float>(toDecibels(analogMagnitude(2, &analog, nyquist)));
    }
    band.q = std::min<float>(band.q, kNeutralQ);
    return bilinearSection(band.sampleRate, startHz,
                           band.prototype(angularFrequency(startHz)).front());
}

BiquadSections CorvasseCoeffs::designCut(Parameters band) {
    constexpr FitRule kSecondOrderRule{0.0, 100};
    constexpr FitRule kFirstOrderRule{0.0, 10};
    const AnalogSections drawn = band.prototype(angularFrequency(band.frequency));
    band.q = pulledQ(band.q, band.frequency, band.sampleRate);
    const float startHz = startFrequency(band);
    const AnalogSections analog = band.prototype(angularFrequency(band.frequency));
    const AnalogSections startAnalog = band.prototype(angularFrequency(startHz));
    const int stages = sectionCount(band.order);
    const int repeated = band.order / 2;

    BiquadSections sections = kUnitySections;
    if (band.order % 2 == 1) {
        const BiquadCoeffs start = firstOrderSection(band.type, band.sampleRate, startHz);
        const AnalogSection& odd = analog[stages - 1];
        const JudgedCurve judged = judgedCurve(odd);
        const BiquadCoeffs fitted = fit(start, odd, kFirstOrderRule, judged, &lastFits.firstOrder);
        sections[stages - 1] = fitted;

        // Above Nyquist the one-pole start lies far from the flank that is left of the band, and
        // the fit from it stays far too.
        if (const std::optional<BiquadCoeffs> squares = leastSquaresAbove(band, startHz, odd)) {
            Choice choice(allowedPeakDb(std::span(&odd, 1), nyquist()), 1, 0.0, judged);
            choice.comparingAll()
                .orElse([&] { return fitted; })
                .orElse([&] { return fit(*squares, odd, kFirstOrderRule, judged); })
                .orElse([&] { return *squares; });
            sections[stages - 1] = choice.chosen();
        }
    }
    if (repeated > 0) {
        BiquadCoeffs start;
        matchedSection(band.sampleRate, startHz, &start, &startAnalog.front());
        if (band.type == kFilterLowPass && band.frequency > startHz) start = withoutZeros(start);
        const AnalogSection& section = analog.front();
        const double restDb =
            band.order % 2 == 1 ? toDecibels(biquadPeak(sections[stages - 1])) : 0.0;
        const JudgedCurve judged = judgedCurve(section);
        Choice choice(allowedPeakDb(std::span(drawn).first(stages), nyquist()), repeated, restDb,
                      judged);
        const std::optional<BiquadCoeffs> squares = leastSquaresAbove(band, startHz, section);
        if (band.frequency > startHz) choice.comparingAll();
        choice
            .orElse(
                [&] { return fit(start, section, kSecondOrderRule, judged, &lastFits.section); })
            .orElse([&] { return start; })
            .orElse([&] { return bilinearSection(band.sampleRate, startHz, startAnalog.front()); })
            .orElse(
                [&] { return fit(tameStart(band, startHz), section, kSecondOrderRule, judged); })
            .orElse([&] { return tameStart(band, startHz); })
            .orElse(
                [&] { return squares ? fit(*squares, section, kSecondOrderRule, judged) : start; })
            .orElse([&] { return squares.value_or(start); });

        // A cut of high order whose sections each miss a little at the band misses by all of it
        // together there, and a resonant one may miss far above it: either is taken the rest of
        // the way as a shelf or bell is, as long as it then misses little at the band.
        const double w = 2.0 * std::numbers::pi * band.frequency / band.sampleRate;
        const float atBand = analogMagnitude(2, &section, angularFrequency(band.frequency));
        const auto centreMissDb = [&](const BiquadCoeffs& candidate) {
            return repeated * std::abs(toDecibels(biquadMagnitude(candidate, w) / atBand));
        };
        const double missed = centreMissDb(choice.chosen());
        if (band.frequency <= startHz &&
            (missed > kCentreMissDb || !judged.isWithin(choice.chosen(), kPoorFitError))) {
            choice.refinedBy([&](const BiquadCoeffs& chosen, const auto& withinReach) {
                const BiquadCoeffs polished = judged.polished(chosen, withinReach);
                return centreMissDb(polished) <= std::max(missed, kPolishedCentreMissDb) ? polished
                                                                                         : chosen;
            });
        }
        std::fill_n(sections.begin(), repeated, choice.chosen());
    }
    return sections;
}

float CorvasseCoeffs::nyquist() const {
    return angularFrequency(0.5f * parameters.sampleRate);
}

BiquadCoeffs CorvasseCoeffs::fit(const BiquadCoeffs& start, const AnalogSection& analog,
                                 const FitRule& rule, const JudgedCurve& judged,
                                 std::optional<LastFit>* last) {
    std::optional<LastFit> unkept;
    std::optional<LastFit>& kept = last ? *last : unkept;
    const std::optional<LastFit> before = std::exchange(kept, std::nullopt);

    // The grid rises with the sample rate. A fit would be blind to a band below it, and so far from
    // Nyquist the closed forms need no help.
    const double lowestSeen = parameters.sampleRate * BiquadFitter::gridFrequency(0);
    if (angularFrequency(parameters.frequency) < lowestSeen) return start;

    std::array<float, BiquadFitter::kGridPoints> target;
    MagnitudeCurve(2, &analog).at(targetGrid().w, target);
    fitter.setTarget(target.data());
    const BiquadFitter::Vector origin{start.b1 / start.b0, start.b2 / start.b0, start.a1, start.a2};
    if (!before) fitter.start(origin[0], origin[1], origin[2], origin[3]);
    // Fitting on looks at the start as the last fit corrected it right after.
    const double startError =
        before ? fitter.errorAt(origin, corrected(origin, *before)) : fitter.error();
    if (startError <= rule.goodEnough) return start;

    std::optional<BiquadCoeffs> fitted;
    double freshError = 0.0;
    if (before) {
        fitted = fitOn(origin, startError, *before, rule);
        freshError = before->freshError;

        // Fitting on can wander off along a path where the error on the grid hardly changes, as
        // when a pole and a zero move together, and end far from where a new band would. And a
        // band whose last fit made afresh ended far from its curve may find a better minimum where
        // it is now. Either is fitted afresh as well.
        const double allowed =
            std::max(kWanderedShare * before->freshError, kCloseEnoughDb * kCloseEnoughDb);
        const bool wandered = !fitted || !judged.isWithin(*fitted, allowed);
        if (wandered || before->freshError > kPoorFitError) {
            fitter.start(origin[0], origin[1], origin[2], origin[3]);
            if (const std::optional<BiquadCoeffs> fresh = fitAfresh(rule)) {
                freshError = judged.errorOf(*fresh);
                if (wandered || freshError < judged.errorOf(*fitted)) fitted = fresh;
            }
        }
    } else {
        fitted = fitAfresh(rule);
        if (fitted) freshError = judged.errorOf(*fitted);
    }
    if (!fitted) return start;

    const BiquadFitter::Vector moved{fitted->b1 / fitted->b0 - origin[0],
                                     fitted->b2 / fitted->b0 - origin[1], fitted->a1 - origin[2],
                                     fitted->a2 - origin[3]};
    if (std::ranges::all_of(moved, [](double c) { return std::isfinite(c); })) {
        kept = LastFit{moved, fitter.curvature(), freshError};
    }

    // However large its error, a fit that is closer to the curve than its start is kept: the error
    // is counted in linear gain, so a band that rises 40 dB counts a small miss as a large one.
    return judged.isWithin(*fitted, kCloseEnoughDb * kCloseEnoughDb) ||
                   judged.errorOf(*fitted) <= judged.errorOf(start)
               ? *fitted
               : start;
}

BiquadFitter::Vector CorvasseCoeffs::corrected(const BiquadFitter::Vector& origin,
                                               const LastFit& before) {
    const BiquadFitter::Vector& c = before.correction;
    return {origin[0] + c[0], origin[1] + c[1], origin[2] + c[2], origin[3] + c[3]};
}

std::optional<BiquadCoeffs> CorvasseCoeffs::fitOn(const BiquadFitter::Vector& origin,
                                                  double startError, const LastFit& before,
                                                  const FitRule& rule) {
    // A band that has moved a little needs about the correction that it needed before, and the
    // search starts close to its minimum.
    const BiquadFitter::Vector near = corrected(origin, before);
    fitter.start(fitter.errorAt(near) < startError ? near : origin, before.curvature,
                 kSettledTolerance);
    for (int steps = 0; steps < rule.maxSteps; ++steps) {
        // It stops once a step no longer tells in the sound.
        const double errorBefore = fitter.error();
        if (fitter.step() == 0 || errorBefore - fitter.error() <= kSettledShare * errorBefore)
            break;
    }
    return fitterResult();
}

std::optional<BiquadCoeffs> CorvasseCoeffs::fitAfresh(const FitRule& rule) {
    for (int steps = 0; steps < rule.maxSteps; ++steps) {
        if (fitter.step() == 0) break;
    }
    return fitterResult();
}

std::optional<BiquadCoeffs> CorvasseCoeffs::fitterResult() {
    if (!std::isfinite(fitter.error())) return std::nullopt;
    BiquadCoeffs fitted;
    fitter.getBiquad(&fitted);
    return fitted;
}

}  // namespace fenwix
