#include "dsp/BiquadFitter.h"

#include "dsp/Dispatch.h"
#include "dsp/RunningSums.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace fenwix {
namespace {

constexpr double kGridRate = 44100.0;
constexpr double kGridLowestHz = 20.0;

/// The search has converged when a step changes no parameter by more than this share.
constexpr double kTolerance = 1e-8;

/// What stands in for a divisor that is zero.
constexpr double kZeroSquaredDenominator = 0.001;
constexpr double kZeroMagnitude = 1e-5;
constexpr double kZeroProduct = 1e-4;

/// How a line search ends.
constexpr int kConverged = 0;
constexpr int kErrorHalved = -1;
constexpr int kPassedMinimum = 2;

using Vector = std::array<double, 4>;

double nonZero(double value, double substitute) {
    return value == 0.0 ? substitute : value;
}

/// The grid is worked through as many points at a time as a vector holds. Each lane gives exactly
/// what the same arithmetic on one point does; only the sums run one point after another, in order.
template <typename Points>
Points nonZero(Points value, double substitute) {
    return value == 0.0 ? Points{} + substitute : value;
}

template <typename Points>
Points pointsAt(const std::array<double, BiquadFitter::kGridPoints>& values, int k) {
    return loadLanes<Points>(&values[k]);
}

template <typename Points>
void storePoints(std::array<double, BiquadFitter::kGridPoints>& values, int k, Points points) {
    storeLanes(&values[k], points);
}

double dot(const Vector& a, const Vector& b) {
    return std::inner_product(a.begin(), a.end(), b.begin(), 0.0);
}

Vector scaled(const Vector& v, double factor) {
    return {v[0] * factor, v[1] * factor, v[2] * factor, v[3] * factor};
}

Vector sum(const Vector& a, const Vector& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2], a[3] + b[3]};
}

Vector product(const std::array<Vector, 4>& matrix, const Vector& v) {
    return {dot(matrix[0], v), dot(matrix[1], v), dot(matrix[2], v), dot(matrix[3], v)};
}

}  // namespace

struct BiquadFitter::Grid {
    Curve cos1, sin1, cos2, sin2;

    /// |z^2 + c1 z + c2|^2 at the grid points from k on.
    template <typename Points>
    Points squared(int k, double c1, double c2) const {
        const Points real = pointsAt<Points>(cos2, k) + c1 * pointsAt<Points>(cos1, k) + c2;
        const Points imag = pointsAt<Points>(sin2, k) + c1 * pointsAt<Points>(sin1, k);
        return real * real + imag * imag;
    }

    /// Half the derivatives of that square by c1 and by c2.
    template <typename Points>
    std::array<Points, 2> slopes(int k, double c1, double c2) const {
        const Points cosine = pointsAt<Points>(cos1, k);
        return {c2 * cosine +
                    (pointsAt<Points>(sin2, k) * pointsAt<Points>(sin1, k) +
                     pointsAt<Points>(cos2, k) * cosine) +
                    c1,
                c1 * cosine + pointsAt<Points>(cos2, k) + c2};
    }
};

double BiquadFitter::gridFrequency(int point) {
    static const Curve frequencies = [] {
        const double lowest = std::log(kGridLowestHz);
        const double range = std::log(kGridRate / 2.0) - lowest;
        Curve made;
        for (int k = 0; k < kGridPoints; ++k) {
            const double hz = std::exp(lowest + k * range / (kGridPoints - 1));
            made[k] = 2.0 * std::numbers::pi * hz / kGridRate;
        }
        return made;
    }();
    return frequencies[point];
}

BiquadFitter::Grid BiquadFitter::makeGrid() {
    Grid made;
    for (int k = 0; k < kGridPoints; ++k) {
        const double w = gridFrequency(k);
        made.cos1[k] = std::cos(w);
        made.sin1[k] = std::sin(w);
        made.cos2[k] = std::cos(2.0 * w);
        made.sin2[k] = std::sin(2.0 * w);
    }
    return made;
}

const BiquadFitter::Grid& BiquadFitter::grid() {
    static const Grid shared = makeGrid();
    return shared;
}

BiquadFitter::BiquadFitter() {
    begin();
}

void BiquadFitter::setTarget(const float* magnitudes) {
    std::copy_n(magnitudes, kGridPoints, target.begin());
    evaluatedCount = 0;
}

void BiquadFitter::start(double b1, double b2, double a1, double a2) {
    x = {b1, b2, a1, a2};
    begin();
}

void BiquadFitter::start(const Vector& biquad, const Curvature& curvature, double stepTolerance) {
    x = biquad;
    begin();
    inverseHessian = curvature;
    tolerance = stepTolerance;
}

double BiquadFitter::errorAt(const Vector& biquad) {
    x = biquad;
    return error();
}

void BiquadFitter::begin() {
    inverseHessian = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    tolerance = kTolerance;
    stepMax = 100.0 * std::max(std::sqrt(dot(x, x)), 4.0);
    updateGradient();
}

void BiquadFitter::getBiquad(BiquadCoeffs* out) const {
    *out = {g, g * x[0], g * x[1], x[2], x[3]};
}

// Reflecting a pole into the unit circle changes the magnitude by a constant, which g takes up.
Vector BiquadFitter::stabilised(Vector biquad) {
    double& a1 = biquad[2];
    double& a2 = biquad[3];
    if (const double discriminant = a1 * a1 - 4.0 * a2; discriminant > 0.0) {
        const auto inside = [](double pole) { return std::abs(pole) > 1.0 ? 1.0 / pole : pole; };
        const double lower = inside((-std::sqrt(discriminant) - a1) / 2.0);
        const double upper = inside((std::sqrt(discriminant) - a1) / 2.0);
        a1 = -(lower + upper);
        a2 = lower * upper;
    }
    if (std::abs(a2) > 1.0) {
        a1 /= a2;
        a2 = 1.0 / a2;
    }
    return biquad;
}

const BiquadFitter::Evaluation* BiquadFitter::kept(const Vector& at) const {
    for (int index = 0; index < evaluatedCount; ++index) {
        if (evaluations[index].x == at) return &evaluations[index];
    }
    return nullptr;
}

BiquadFitter::Evaluation& BiquadFitter::keep(const Vector& at) {
    Evaluation& slot = evaluations[nextSlot];
    nextSlot = (nextSlot + 1) % kKeptEvaluations;
    evaluatedCount = std::min(evaluatedCount + 1, kKeptEvaluations);
    slot.x = at;
    return slot;
}

double BiquadFitter::error() {
    x = stabilised(x);
    const Evaluation* at = kept(x);
    if (!at) {
        Evaluation& made = keep(x);
        evaluate(made);
        at = &made;
    }
    latest = static_cast<int>(at - evaluations.data());
    g = at->g;
    return at->error;
}

// Both are kept where error() will look for them. It stabilises again whatever it is given, which
// can move a biquad that is stable already by a rounding.
double BiquadFitter::errorAt(const Vector& biquad, const Vector& next) {
    const Vector here = stabilised(biquad);
    const Vector ahead = stabilised(next);
    if (!kept(here) && ahead != here && !kept(ahead)) {
        Evaluation& now = keep(here);
        Evaluation& later = keep(ahead);
        evaluate(now, later);
    }
    x = biquad;
    return error();
}

// Each loop takes and gives only what lies in memory, so that it runs right even where a compiler
// builds it apart from the caller that has AVX.
void BiquadFitter::evaluate(Evaluation& at) const {
    runFastest([&]<typename Points>(Instructions<Points>) { evaluateIn<Points>(std::array{&at}); });
}

void BiquadFitter::evaluate(Evaluation& first, Evaluation& second) const {
    runFastest([&]<typename Points>(Instructions<Points>) {
        evaluateIn<Points>(std::array{&first, &second});
    });
}

// The sums of one evaluation wait for one another, and those of a second run in between.
template <typename Points, std::size_t N>
void BiquadFitter::evaluateIn(const std::array<Evaluation*, N>& all) const {
    static_assert(N <= 2);
    const Grid& points = grid();
    // The match and the energy of each evaluation, and nothing where there is no second.
    RunningSums<Points> sums{};
    for (int k = 0; k < kGridPoints; k += kLanes<Points>) {
        std::array<Points, 4> terms{};
        for (std::size_t i = 0; i < N; ++i) {
            Evaluation& at = *all[i];
            const Points top = points.squared<Points>(k, at.x[0], at.x[1]);
            const Points bottom = points.squared<Points>(k, at.x[2], at.x[3]);
            const Points response = squareRoot(top / nonZero(bottom, kZeroSquaredDenominator));
            storePoints(at.zeroSquares, k, top);
            storePoints(at.poleSquares, k, bottom);
            storePoints(at.response, k, response);
            terms[2 * i] = response * pointsAt<Points>(target, k);
            terms[2 * i + 1] = response * response;
        }
        addInOrder(sums, terms);
    }
    for (std::size_t i = 0; i < N; ++i) {
        const int match = static_cast<int>(2 * i);
        all[i]->g = sumOf(sums, match) / nonZero(sumOf(sums, match + 1), kZeroProduct);
    }

    // The squared misses of each evaluation, and nothing in the other sums.
    RunningSums<Points> misses{};
    for (int k = 0; k < kGridPoints; k += kLanes<Points>) {
        std::array<Points, 4> terms{};
        for (std::size_t i = 0; i < N; ++i) {
            const Evaluation& at = *all[i];
            const Points miss =
                at.g * pointsAt<Points>(at.response, k) - pointsAt<Points>(target, k);
            terms[i] = miss * miss;
        }
        addInOrder(misses, terms);
    }
    for (std::size_t i = 0; i < N; ++i) {
        all[i]->error = sumOf(misses, static_cast<int>(i));
    }
}

// The gain is optimal for x, so its own change adds nothing to the gradient.
void BiquadFitter::updateGradient() {
    error();
    runFastest([&]<typename Points>(Instructions<Points>) { updateGradientIn<Points>(); });
}

template <typename Points>
void BiquadFitter::updateGradientIn() {
    const Evaluation& at = evaluations[latest];
    const Grid& points = grid();
    RunningSums<Points> sums{};
    for (int k = 0; k < kGridPoints; k += kLanes<Points>) {
        const Points pull =
            2.0 * g * (g * pointsAt<Points>(at.response, k) - pointsAt<Points>(target, k));
        const Points top = nonZero(squareRoot(pointsAt<Points>(at.zeroSquares, k)), kZeroMagnitude);
        const Points bottom =
            nonZero(squareRoot(pointsAt<Points>(at.poleSquares, k)), kZeroMagnitude);
        const Points zeroWeight = pull / (top * bottom);
        const Points poleWeight = -pull * top / (bottom * bottom * bottom);
        const std::array zeros = points.slopes<Points>(k, x[0], x[1]);
        const std::array poles = points.slopes<Points>(k, x[2], x[3]);
        addInOrder(sums, {zeroWeight * zeros[0], zeroWeight * zeros[1], poleWeight * poles[0],
                          poleWeight * poles[1]});
    }
    gradient = {sumOf(sums, 0), sumOf(sums, 1), sumOf(sums, 2), sumOf(sums, 3)};
}

int BiquadFitter::step() {
    const Vector oldGradient = gradient;
    Vector direction = scaled(product(inverseHessian, gradient), -1.0);
    if (const double length = std::sqrt(dot(direction, direction)); length > stepMax) {
        direction = scaled(direction, stepMax / length);
    }

    Vector stepTaken{};
    const int result = searchLine(direction, stepTaken);
    updateGradient();
    updateInverseHessian(stepTaken, oldGradient);
    return result;
}

// Halves the step until the error is halved, starts to rise again, or the step is too small.
int BiquadFitter::searchLine(const Vector& direction, Vector& stepTaken) {
    const double startError = error();
    const Vector origin = x;
    const auto moveBy = [&](double lambda) {
        stepTaken = scaled(direction, lambda);
        x = sum(origin, stepTaken);
    };

    double reach = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        reach = std::max(reach, std::abs(direction[i]) / std::max(std::abs(origin[i]), 1.0));
    }

    double previousError = 0.0;
    for (double lambda = 1.0;; lambda /= 2.0) {
        moveBy(lambda);
        // Unless this trial ends the search, the next one is likely to go halfway, and the two are
        // evaluated together.
        const bool mayGoOn = lambda * reach >= tolerance;
        const double trialError =
            mayGoOn ? errorAt(x, sum(origin, scaled(direction, lambda / 2.0))) : error();

        // Written so that a search that has run into NaN ends here too.
        if (!(lambda * reach >= tolerance)) return kConverged;
        if (trialError > previousError && previousError < startError && previousError != 0.0) {
            moveBy(2.0 * lambda);
            return kPassedMinimum;
        }
        if (trialError <= startError / 2.0) return kErrorHalved;
        previousError = trialError;
    }
}

void BiquadFitter::updateInverseHessian(const Vector& stepTaken, const Vector& oldGradient) {
    const Vector change = sum(gradient, scaled(oldGradient, -1.0));
    const Vector predicted = product(inverseHessian, change);
    const double curvature = dot(change, predicted);
    const double stepWeight = 1.0 / nonZero(dot(change, stepTaken), kZeroProduct);
    const double predictedWeight = 1.0 / nonZero(curvature, kZeroProduct);
    const Vector u = sum(scaled(stepTaken, stepWeight), scaled(predicted, -predictedWeight));

    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = i; j < x.size(); ++j) {
            inverseHessian[i][j] += stepWeight * stepTaken[i] * stepTaken[j] -
                                    predictedWeight * predicted[i] * predicted[j] +
                                    curvature * u[i] * u[j];
            inverseHessian[j][i] = inverseHessian[i][j];
        }
    }
}

}  // namespace fenwix
