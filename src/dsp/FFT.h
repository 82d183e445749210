#pragma once

#include <array>
#include <vector>

#include "dsp/AlignedVector.h"

namespace fenwix {

// The transforms work in place, are unscaled and never allocate. Complex data is interleaved, real
// part first, and `n` always counts doubles: twice the number of points, and a power of two.
//
// The caller owns the two tables. fftTable holds nw twiddle entries, then nc cosine entries for the
// real transform; fftIndex holds nw, nc and then the reorder table. Tables made for nw serve every
// n up to 4 nw, and fftIndex[0] is 0 while nothing has been made.

/// A pair of tables, already made, for complex transforms of up to `n` doubles and for realFft8192
/// when `n` is at least 8192. Threads may share it for the complex transforms, which only read it.
struct FftTables {
    explicit FftTables(int n);

    std::vector<double> fftTable;
    std::vector<int> fftIndex;

    /// The powers of every twiddle that the transforms below multiply by, made once with the
    /// tables. The transforms that take FftTables read them rather than work them out, to the same
    /// bits.
    CacheAlignedVector<double> factors;
};

/// Makes the tables if they are too small, then transforms: forward when `sign` >= 0, else
/// backward.
void complexFft(int n, int sign, double* data, int* fftIndex, double* fftTable);

/// X[k] = sum of x[j] e^(+2 pi i jk / N). The tables must have been made, for `nw` >= n / 4.
void complexFftForward(int n, double* data, const int* fftIndex, int nw, const double* fftTable);
void complexFftForward(int n, double* data, const FftTables& tables);

/// X[k] = sum of x[j] e^(-2 pi i jk / N).
void complexFftBackward(int n, double* data, const int* fftIndex, int nw, const double* fftTable);
void complexFftBackward(int n, double* data, const FftTables& tables);

/// The forward transform with its result in bit-reversed order, and the backward transform of data
/// in that order. A convolution does not care about the order and so saves both reorderings.
void scrambledFftForward(int n, double* data, const FftTables& tables);
void scrambledFftBackward(int n, double* data, const FftTables& tables);

/// Where the transforms below, which serve a convolution, leave their result or find their input.
enum class SpectrumOrder {
    /// As scrambledFftForward leaves it.
    Scrambled,

    /// The same, but in each eight points the two blocks of four that they hold take turns: point
    /// j of the second block follows point j of the first. So the last stage of the transform and
    /// the first of the way back need not turn their vectors round. Products point by point do not
    /// care, and beyond the first eight points a point and its mirror are where they were.
    Paired,
};

/// scrambledFftForward of data whose upper half is zero, as a block padded for a linear
/// convolution is. Only the lower half is read.
void scrambledFftForwardOfHalf(int n, double* data, const FftTables& tables,
                               SpectrumOrder order = SpectrumOrder::Scrambled);

/// The same, with the two quarters of the lower half read from elsewhere, such as a ring of past
/// samples, which saves copying them in first. `n` is at least 4. Given `factors`, n doubles in
/// the order of the result, each point of the result is multiplied by the same point of them, as a
/// convolution with a spectrum does, on its way out of the last stage.
void scrambledFftForwardOfHalf(int n, double* data, const FftTables& tables,
                               const std::array<const double*, 2>& lowerQuarters,
                               SpectrumOrder order = SpectrumOrder::Scrambled,
                               const double* factors = nullptr);

/// scrambledFftBackward that adds quarter q of its result to `quarters[q]` rather than leaving it
/// in `data`, which it leaves in some other state. An overlap-add saves a pass that way. `n` is at
/// least 4. Its last pass reads eight places in `data` and adds to eight in the quarters, each a
/// power of two apart: unless `data` starts elsewhere in a page than the quarters, they all crowd
/// the same few sets of the cache.
void scrambledFftBackwardAdding(int n, double* data, const FftTables& tables,
                                const std::array<double*, 4>& quarters,
                                SpectrumOrder order = SpectrumOrder::Scrambled);

/// The forward transform of a spectrum of `points` points whose upper half is the conjugate of the
/// lower, given by its points 0 to points / 2 alone. Such a spectrum is that of a real signal, so
/// the result is real: its `points` values take the place of the first `points` doubles. The
/// imaginary parts of points 0 and points / 2 are ignored. It costs a complex transform of half
/// the points, with tables made for one of `points` points.
void mirroredFftForward(int points, double* data, const FftTables& tables);

inline constexpr int kRealFftSize = 8192;

/// The forward transform of 8192 real values, making missing tables first; fftTable needs room for
/// 4096 doubles and fftIndex for 66 ints. data[0] becomes the DC term, data[1] the Nyquist term,
/// and data[2k], data[2k + 1] the cosine and sine sums of bin k.
void realFft8192(double* fftTable, double* data, int* fftIndex);

/// Makes `nw` twiddle entries and the reorder table, and marks the cosine table as missing.
void fftMakeTwiddles(int nw, int* fftIndex, double* fftTable);

/// Fills at most sqrt(2 nw) entries of fftIndex, from entry 2 on.
void fftMakeReorderTable(int nw, int* fftIndex);

void fftMakeCosTable(int nc, double* cosTable);

/// Turns the complex transform of 8192 real values, taken as 4096 points, into their bins 1 to
/// 4095.
void realSplitForward8192(const double* cosTable, double* data, int nc);

}  // namespace fenwix
