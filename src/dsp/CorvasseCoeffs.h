#pragma once

#include <array>
#include <complex>
#include <optional>
#include <span>

#include "dsp/BiquadFitter.h"
#include "dsp/RBJCoeffs.h"

namespace fenwix {

/// The design half in use: biquads fitted to the analog prototype, which keep its shape up to
/// Nyquist where a bilinear design is cramped.
class CorvasseCoeffs : public RBJCoeffs {
public:
    /// Designs only when forced, and only when the parameters have changed.
    void recalc(bool force) override;

    bool parametersChanged() const override { return parameters != snapshot; }
    void snapshotParameters() override { snapshot = parameters; }
    void invalidateSnapshot() override;

    /// The next design fits every section from its closed form, as a new filter would, and not from
    /// the last design. Control thread.
    void forgetFits();

private:
    struct FitRule;

    /// What a fit found: how far it moved from its closed-form start, in the fitter's parameters,
    /// and the curvature there. While the band keeps its type, order and rate, a small move, such
    /// as automation makes between two rebuilds, changes both little. The new start with the old
    /// correction then lies close to the new fit, and with the old curvature the fit converges from
    /// there in a step or two.
    struct LastFit {
        BiquadFitter::Vector correction;
        BiquadFitter::Curvature curvature;
        /// How far from the curve, as judged, the last fit made afresh for the band ended.
        double freshError;
    };
    struct LastFits {
        Parameters band;                    ///< What they were fitted for.
        std::optional<LastFit> section;     ///< A single section, or the repeated one of a cut.
        std::optional<LastFit> boost;       ///< The boost that a deep cut is fitted as.
        std::optional<LastFit> firstOrder;  ///< The odd section of a cut.
    };

    /// Forgets the last fits unless they were made for a band of the same type, order and rate,
    /// and not far from this one.
    void keepFitsOnlyFor(const Parameters& band);

    /// Where a closed form can still be designed: the band's own frequency, or just below Nyquist.
    static float startFrequency(const Parameters& band);

    class JudgedCurve;

    /// The fitted section of a shelf or bell, or its start where that is closer; a deep cut is
    /// fitted as its boost.
    BiquadCoeffs fitSingleSection(const Parameters& band, const BiquadCoeffs& start,
                                  const AnalogSection& analog, const JudgedCurve& judged);

    /// For a band above Nyquist, the section that follows by least squares what is left of it
    /// below.
    static std::optional<BiquadCoeffs> leastSquaresAbove(const Parameters& band, float startHz,
                                                         const AnalogSection& analog);

    /// A bilinear start without the resonance, which cannot fold any into the band.
    static BiquadCoeffs tameStart(Parameters band, float startHz);

    bool designsFlat() const;
    BiquadSections designSingleSection(const Parameters& band);
    BiquadSections designCut(Parameters band);

    /// The fitted section, or its start where that is closer to the curve where the band is. With
    /// `last`, the fit sets out from the start corrected as the last fit was, where that fits
    /// better than the start alone, and leaves its own correction there.
    BiquadCoeffs fit(const BiquadCoeffs& start, const AnalogSection& analog, const FitRule& rule,
                     const JudgedCurve& judged, std::optional<LastFit>* last = nullptr);

    /// `origin` as `before` corrected its own start.
    static BiquadFitter::Vector corrected(const BiquadFitter::Vector& origin,
                                          const LastFit& before);

    /// The fit that goes on from `before`, if it ends anywhere.
    std::optional<BiquadCoeffs> fitOn(const BiquadFitter::Vector& origin, double startError,
                                      const LastFit& before, const FitRule& rule);

    /// The fit as a new band has it, from where the fitter was started.
    std::optional<BiquadCoeffs> fitAfresh(const FitRule& rule);

    /// Where the fitter has got to, unless it has run into numbers that are none.
    std::optional<BiquadCoeffs> fitterResult();

    /// Where candidates are judged: close around the band, and over the whole range.
    JudgedCurve judgedCurve(const AnalogSection& analog);

    /// Points on the whole range, from the lowest that the fit sees to Nyquist, where a candidate
    /// is also compared. They lie where they do for every band at the rate, so they are placed on
    /// the unit circle once for each rate.
    static constexpr int kWholeRangePoints = 33;
    struct WholeRange {
        float rate = 0.0f;
        std::array<double, kWholeRangePoints> hz;
        std::array<std::complex<double>, kWholeRangePoints> z, zSquared;
    };
    const WholeRange& wholeRange();

    /// The fitter's grid as angular frequencies at the band's rate, where the fit reads its target
    /// from the analog curve. It moves only with the rate.
    struct TargetGrid {
        float rate = 0.0f;
        std::array<double, BiquadFitter::kGridPoints> w{};
    };
    const TargetGrid& targetGrid();

    /// How far around the band it is judged, as factors of its frequency below and above it. They
    /// move only with its Q, which automation of its frequency leaves where it is. Here and below,
    /// a setting counts as the same only to the bit, so that a zero of either sign or a setting
    /// that is no number gives what it gave before.
    struct JudgedSpan {
        bool known = false;
        float q = 0.0f;
        double below = 0.0, above = 0.0;
    };
    const JudgedSpan& judgedSpan();

    /// The prototype of `band`, one section, at `w0`. Its shape moves only with the band's
    /// type and settings, and is made again only when they move.
    struct Normalised {
        bool known = false;
        int type = 0, bypassed = 0;
        float gain = 0.0f, q = 0.0f, shift = 0.0f, qReference = 0.0f;
        AnalogSection section{};
    };
    AnalogSection singleSectionAt(const Parameters& band, float w0);

    /// The linear gain and the Q with which a bell is designed, which move only with its gain, Q
    /// and Q reference.
    struct Bell {
        bool known = false;
        float gainDb = 0.0f, q = 0.0f, qReference = 0.0f;
        double gain = 0.0, effectiveQ = 0.0;
    };
    const Bell& bandBell();

    /// The band's Nyquist frequency, in radians per second.
    float nyquist() const;

    Parameters snapshot;
    BiquadFitter fitter;
    LastFits lastFits;
    WholeRange placedWholeRange;
    TargetGrid placedTargetGrid;
    JudgedSpan placedJudgedSpan;
    Bell workedOutBell;
    Normalised normalisedShape;
};

}  // namespace fenwix
