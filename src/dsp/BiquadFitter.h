#pragma once

#include <array>

#include "dsp/Biquad.h"

namespace fenwix {

/// Fits a biquad to a magnitude curve by least squares, with a quasi-Newton (BFGS) search.
/// The biquad is g (1 + x0 z^-1 + x1 z^-2) / (1 + x2 z^-1 + x3 z^-2); for any x the best g has a
/// closed form, so only x is searched.
class BiquadFitter {
public:
    static constexpr int kGridPoints = 128;

    using Vector = std::array<double, 4>;

    /// The search's estimate of the inverse of the error's curvature in the four parameters.
    using Curvature = std::array<Vector, 4>;

    /// In radians per sample: evenly spaced in log frequency, from 20 Hz at 44.1 kHz to Nyquist.
    static double gridFrequency(int point);

    BiquadFitter();

    /// Takes the wanted linear magnitude at each of the kGridPoints.
    void setTarget(const float* magnitudes);

    /// Begins a fit at a biquad whose numerator is divided by its b0.
    void start(double b1, double b2, double a1, double a2);

    /// The same with the curvature that a fit close by has found, so that the first steps go
    /// straight towards the minimum rather than down the slope. The search counts as converged
    /// once a step of `tolerance` times its full length finds nothing lower.
    void start(const Vector& biquad, const Curvature& curvature, double tolerance);

    /// The error at a biquad given as to start(), without beginning a fit there.
    double errorAt(const Vector& biquad);

    /// The same, with `next` evaluated alongside for a call that is likely to follow. Two
    /// evaluations together take little longer than one.
    double errorAt(const Vector& biquad, const Vector& next);

    /// What the search has learnt so far. Where it has converged, this holds for fits close by.
    const Curvature& curvature() const { return inverseHessian; }

    /// Begins a fit where the last one stands.
    void begin();

    /// The squared error, after poles outside the unit circle have been reflected into it. The
    /// search asks again for the error where it stands; that is answered from the last evaluation.
    double error();

    /// One iteration. Answers 0 when the search has converged.
    int step();

    void getBiquad(BiquadCoeffs* out) const;

private:
    using Curve = std::array<double, kGridPoints>;
    struct Grid;

    /// The response at one x, with the error there and what the gradient needs of it.
    struct Evaluation {
        Vector x;
        double g;
        double error;
        Curve response;
        Curve zeroSquares, poleSquares;  ///< |N|^2 and |D|^2.
    };

    static Grid makeGrid();
    static const Grid& grid();

    static Vector stabilised(Vector biquad);

    /// The evaluation kept for `at`, if there is one.
    const Evaluation* kept(const Vector& at) const;
    /// The slot for a new evaluation at `at`, in place of the oldest.
    Evaluation& keep(const Vector& at);

    void evaluate(Evaluation& at) const;
    void evaluate(Evaluation& first, Evaluation& second) const;
    void updateGradient();
    /// The same, as many grid points at a time as `Points` holds.
    template <typename Points, std::size_t N>
    void evaluateIn(const std::array<Evaluation*, N>& all) const;
    template <typename Points>
    void updateGradientIn();
    int searchLine(const Vector& direction, Vector& stepTaken);
    void updateInverseHessian(const Vector& stepTaken, const Vector& oldGradient);

    Vector x{};
    double g = 0.0;
    Vector gradient{};
    Curvature inverseHessian{};
    double stepMax = 0.0;
    double tolerance = 0.0;
    Curve target{};

    /// The last few evaluations. A line search that has passed the minimum steps back to the one
    /// before the last, and the gradient is wanted there; and one evaluated ahead may be wanted
    /// after another.
    static constexpr int kKeptEvaluations = 2;
    std::array<Evaluation, kKeptEvaluations> evaluations{};
    int latest = 0;          ///< The one where the search stands after error().
    int nextSlot = 0;        ///< Where the next evaluation goes.
    int evaluatedCount = 0;  ///< How many of them hold an evaluation for the present target.
};

}  // namespace fenwix
