#pragma once

#include "dsp/AnalogPrototype.h"

namespace fenwix {

/// One band on one channel: its parameters, their design and the filtering. Designing and
/// filtering are left to derived classes; here they do nothing.
///
/// processDouble and processFloat belong to the audio thread, all else to the control thread.
class EQ {
public:
    virtual ~EQ() = default;

    /// Designs the filter from its parameters. The setters call it with `force` false.
    virtual void recalc(bool /*force*/) {}

    /// Whether the parameters differ from those of the last snapshot.
    virtual bool parametersChanged() const { return false; }
    virtual void snapshotParameters() {}

    /// Makes parametersChanged answer true until the next snapshot.
    virtual void invalidateSnapshot() {}

    /// Stores the rate and clears the filter's state, without a new design.
    void setSampleRate(float hz);

    void setBypassed(int value) { store(parameters.bypassed, value); }
    void setType(int type) { store(parameters.type, type); }
    void setFrequency(float hz) { store(parameters.frequency, hz); }
    void setOrder(int order) { store(parameters.order, order); }
    void setGain(float decibels) { store(parameters.gain, decibels); }
    void setQ(float q) { store(parameters.q, q); }
    void setShift(float percent) { store(parameters.shift, percent); }
    void setQReference(float decibels) { store(parameters.qReference, decibels); }
    void setSpare(float value) { store(spare, value); }

    float getSampleRate() const { return parameters.sampleRate; }
    int isBypassed() const { return parameters.bypassed; }
    int getType() const { return parameters.type; }
    float getFrequency() const { return parameters.frequency; }
    int getOrder() const { return parameters.order; }
    float getGain() const { return parameters.gain; }
    float getQ() const { return parameters.q; }
    float getShift() const { return parameters.shift; }
    float getQReference() const { return parameters.qReference; }
    float getSpare() const { return spare; }

    /// Whether the last design was unity. The flag reaches the audio thread with the next
    /// coefficients.
    int isFlat() const { return flat; }
    void setFlat(int value) { flat = value; }

    /// Forgets the past samples.
    virtual void resetState() {}

    /// Goes to a unity response, at once or by a glide.
    virtual void setUnity(bool /*immediate*/) {}

    /// Filters one channel in place.
    virtual void processDouble(double* /*samples*/, int /*frames*/) {}
    virtual void processFloat(float* /*samples*/, int /*frames*/) {}

    /// The designed biquads: five doubles (b0, b1, b2, a1, a2) for each section of the order.
    virtual void getCoefficients(double* /*out*/) const {}
    virtual void setCoefficients(const double* /*sections*/) {}

    /// The linear magnitude of the designed biquads.
    virtual float magnitudeAt(float /*hz*/) const { return 1.0f; }

    /// Fills `out`, which has room for kMaxSections, with the prototype of the current parameters,
    /// scaled for queries in hertz. A bypassed band is flat.
    void designAnalog(AnalogSection* out) const;

    /// The linear magnitude of the prototype.
    float analogMagnitudeAt(float hz, bool ignoreBypass) const;

    /// The phase of the prototype, in radians.
    float analogPhaseAt(float hz) const;

    /// The prototype's magnitude over that of the designed biquads.
    float matchRatioAt(float hz) const;

protected:
    /// Everything that a design depends on.
    struct Parameters {
        int type = kFilterFlat;
        int order = 2;
        int bypassed = 1;
        float frequency = 1000.0f;  ///< Hz
        float gain = 0.0f;          ///< dB
        float q = 0.707f;
        float shift = 0.5f;           ///< Percent; skews the two Qs of a shelf.
        float qReference = 0.0f;      ///< dB; the level at which a bell's Q is measured.
        float sampleRate = 44100.0f;  ///< Hz

        bool operator==(const Parameters&) const = default;

        /// The analog prototype, with its frequency at `w0`.
        AnalogSections prototype(float w0) const;
    };

    Parameters parameters;

private:
    template <typename Value>
    void store(Value& field, Value value) {
        field = value;
        recalc(false);
    }

    int flat = 0;
    float spare = 1.0f;
};

}  // namespace fenwix
