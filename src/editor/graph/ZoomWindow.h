#pragma once

namespace fenwix {

/// The stretch of the frequency axis that the graph shows, in Hz. It always lies between
/// kLowestFrequency and the Nyquist frequency and is at least an octave wide.
class ZoomWindow {
public:
    static constexpr double kLowestFrequency = 10;

    double low() const { return zoomMin; }
    double high() const { return zoomMax; }
    double ratio() const { return zoomMax / zoomMin; }
    double nyquist() const { return nyquistFrequency; }

    /// Where a frequency lies between the lowest (0) and the Nyquist frequency (1), and back.
    double shareOfFullRange(double frequency) const;
    double frequencyAtShare(double share) const;

    /// A new rate moves the upper edge to its Nyquist frequency. True when that happened.
    bool followSampleRate(float sampleRate);

    void showAll();

    /// Moves one edge, no closer than an octave to the other.
    void setLow(double frequency);
    void setHigh(double frequency);

    /// Moves the window without changing its width.
    void centreOn(double frequency);
    void pan(double wheelDistance);

    /// Narrows the window for a positive distance, widens it for a negative one, and draws its
    /// centre towards `frequency`.
    void zoomTowards(double frequency, double wheelDistance);

    bool operator==(const ZoomWindow&) const = default;

private:
    double centre() const;
    void place(double newCentre, double halfWidth);
    void clampZoom();

    double zoomMin = kLowestFrequency;
    double zoomMax = 22050;
    double nyquistFrequency = 22050;
};

}  // namespace fenwix
