#pragma once

namespace fenwix {

/// The shape of the window on every kernel and every analyser frame.
inline constexpr double kKaiserBeta = 12.0;

/// The modified Bessel function of the first kind and order zero, to about seven digits.
double besselI0(double x);

/// Value `i` of an `n`-point window. A window of one point is 1.
double kaiserWindowValue(int i, int n, double beta);

/// Multiplies `n` values by the window. The last window is kept for the next call, under a lock:
/// any thread but the audio thread.
void applyKaiserWindow(double* data, int n, double beta);

}  // namespace fenwix
