#pragma once

#include <array>

#include "dsp/Biquad.h"

namespace fenwix {

/// The length of the glide from the running coefficients to a new design.
inline constexpr int kGlideSamples = 1000;

/// The way from one set of coefficients to another, sample by sample.
///
/// It is a straight line, unless that would ring. Between a low corner and a far higher one, or
/// unity, the straight line raises the poles' frequency much sooner than their damping, and a steep
/// low-pass that is switched on would sweep a resonance of some 50 dB across the signal. Such a
/// glide is bent so that frequency and damping move in step.
class Glide {
public:
    /// What b1 and a1 gain over the straight line, per unit of the parabola that at() lays over it.
    struct Bend {
        double b1, a1;
    };

    /// A glide that stays at unity.
    Glide() = default;
    Glide(const BiquadSections& from, const BiquadSections& to);

    const BiquadSections& end() const { return targets; }

    /// A stage's coefficients from kGlideSamples before the end down to 0, the end itself.
    BiquadCoeffs at(int stage, int samplesToGo) const {
        const double toGo = samplesToGo;
        BiquadCoeffs now = targets[stage] - increments[stage] * toGo;
        if (isBent) {
            const double bulge = toGo * (kGlideSamples - toGo);
            now.b1 += bends[stage].b1 * bulge;
            now.a1 += bends[stage].a1 * bulge;
        }
        return now;
    }

    /// What at() takes away per sample still to go, and adds along its parabola (zero when the
    /// glide is straight), for a loop that works the glide out itself.
    const BiquadCoeffs& increment(int stage) const { return increments[stage]; }
    const Bend& bend(int stage) const { return bends[stage]; }
    bool bent() const { return isBent; }

private:
    bool rings() const;

    BiquadSections targets = kUnitySections;
    BiquadSections increments{};
    std::array<Bend, kMaxSections> bends{};
    bool isBent = false;
};

}  // namespace fenwix
