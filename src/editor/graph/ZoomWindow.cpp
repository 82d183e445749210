/*
 * Keeps the visible stretch of a logarithmic frequency axis. Positions are geometric: centre() is
 * the geometric mean and a half-width is a factor, so 100 to 400 Hz is centred on 200 with a
 * half-width of 2. Moving an edge, the centre or the width ends in clampZoom, which restores the
 * limits.
 */
#include "editor/graph/ZoomWindow.h"

#include <algorithm>
#include <cmath>

namespace fenwix {
namespace {

constexpr double kNarrowestRatio = 2;
constexpr double kSharePerNotch = 0.1;

/// Whatever rate the host reports, the axis must have room for a window, and an end.
constexpr double kLowestNyquist = 100;
constexpr double kHighestNyquist = 1e7;

}  // namespace

double ZoomWindow::shareOfFullRange(double frequency) const {
    return std::log(frequency / kLowestFrequency) / std::log(nyquistFrequency / kLowestFrequency);
}

double ZoomWindow::frequencyAtShare(double share) const {
    return kLowestFrequency * std::pow(nyquistFrequency / kLowestFrequency, share);
}

bool ZoomWindow::followSampleRate(float sampleRate) {
    // fmax passes over a NaN, which clamp would let through, so such a rate ends at 100.
    const double newNyquist = std::fmin(std::fmax(sampleRate / 2, kLowestNyquist), kHighestNyquist);
    if (newNyquist == nyquistFrequency) return false;
    zoomMax = nyquistFrequency = newNyquist;
    clampZoom();
    return true;
}

void ZoomWindow::showAll() {
    zoomMin = kLowestFrequency;
    zoomMax = nyquistFrequency;
}

void ZoomWindow::setLow(double frequency) {
    zoomMin = frequency;
    clampZoom();
}

void ZoomWindow::setHigh(double frequency) {
    // Limited here because clampZoom would lower zoomMin instead: with a low edge of 1000, a
    // request for 1500 becomes 2000.
    zoomMax = std::max(frequency, zoomMin * kNarrowestRatio);
    clampZoom();
}

void ZoomWindow::centreOn(double frequency) {
    place(frequency, std::sqrt(ratio()));
}

void ZoomWindow::pan(double wheelDistance) {
    centreOn(centre() * (1 + kSharePerNotch * wheelDistance));
}

void ZoomWindow::zoomTowards(double frequency, double wheelDistance) {
    const double pull = kSharePerNotch * std::abs(wheelDistance);
    // One notch towards 800 from a centre of 200 gives 200 * 4^0.1, about 230.
    const double newCentre = centre() * std::pow(frequency / centre(), pull);
    const double halfWidth = std::pow(std::sqrt(ratio()), 1 - kSharePerNotch * wheelDistance);
    // Many notches in one event would otherwise turn the window inside out, or overflow.
    place(std::clamp(newCentre, kLowestFrequency, nyquistFrequency),
          std::clamp(halfWidth, 1.0, nyquistFrequency));
}

double ZoomWindow::centre() const {
    return std::sqrt(zoomMin * zoomMax);
}

void ZoomWindow::place(double newCentre, double halfWidth) {
    newCentre = std::min(newCentre, nyquistFrequency / halfWidth);
    // Comes last, so the lower limit wins when the window is too wide to meet both.
    newCentre = std::max(newCentre, kLowestFrequency * halfWidth);
    zoomMin = newCentre / halfWidth;
    zoomMax = newCentre * halfWidth;
    clampZoom();
}

void ZoomWindow::clampZoom() {
    // The upper edge goes first, since it sets the limit for the lower one; being at least 20, it
    // leaves that clamp a valid range.
    zoomMax = std::clamp(zoomMax, kLowestFrequency * kNarrowestRatio, nyquistFrequency);
    zoomMin = std::clamp(zoomMin, kLowestFrequency, zoomMax / kNarrowestRatio);
}

}  // namespace fenwix
