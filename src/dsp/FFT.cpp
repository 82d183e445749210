#include "dsp/FFT.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "dsp/Complex.h"
#include "dsp/Dispatch.h"

// The transform reads its points as the coefficients of a polynomial, whose values at the roots of
// unity are the spectrum. A block of 4q points that holds the remainder modulo z^4q - c^4 splits
// into four blocks that hold the remainders modulo z^q - c, z^q + c, z^q - ic and z^q + ic, until
// each block is one value. A whole block needs just one twiddle, c, and block number b has the same
// one at every depth and in every size of transform, so a short table is the start of a long one.

namespace fenwix {
namespace {

constexpr int kTwiddleCount = 0;
constexpr int kCosineCount = 1;
constexpr int kReorderTable = 2;

int floorLog2(int value) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(value))) - 1;
}

int reverseBits(int value, int bits) {
    int reversed = 0;
    for (int i = 0; i < bits; ++i) reversed |= (value >> i & 1) << (bits - 1 - i);
    return reversed;
}

/// The largest power of four that divides `points`.
int largestBlock(int points) {
    return floorLog2(points) % 2 == 0 ? points : points / 2;
}

/// One point of each quarter of a block.
template <typename Vector>
using Quarters = std::array<Vector, 4>;

/// The powers of a block's twiddle by which its last three quarters are multiplied.
template <typename Vector>
struct Twiddles {
    explicit Twiddles(Vector c) : first(c), second(first * c), third(second * c) {}
    Twiddles(ComplexFactor<Vector> first, ComplexFactor<Vector> second, ComplexFactor<Vector> third)
        : first(first), second(second), third(third) {}

    ComplexFactor<Vector> first, second, third;
};

// Ready-made twiddles lie as ComplexFactor<DoubleFrame> holds them, for two neighbouring blocks at
// a time: for each power, the real parts and then the imaginary parts, each block in its own lane.
constexpr int kFactorDoubles = 4;
constexpr int kBlockPairDoubles = 3 * 2 * kFactorDoubles;

/// Where a transform finds the twiddles of its blocks: worked out from the table of twiddles, or
/// read ready-made, which saves two complex products and their shuffles for every block.
struct TwiddleSource {
    const double* table;
    const double* factors;  ///< Null where there are none.

    /// The twiddles of one block, in every lane.
    template <typename Vector>
    Twiddles<Vector> ofBlock(int block) const {
        if (factors == nullptr) return Twiddles<Vector>(repeated<Vector>(loadPoints(table, block)));
        const double* const parts = factors + block / 2 * kBlockPairDoubles + 2 * (block % 2);
        const auto power = [&](int k) {
            const double* const real = parts + 2 * k * kFactorDoubles;
            return ComplexFactor<Vector>::fromParts(repeated<Vector>(loadPoints(real, 0)),
                                                    repeated<Vector>(loadPoints(real, 2)));
        };
        return {power(0), power(1), power(2)};
    }

    /// The twiddles of blocks `block` and `block` + 1, one in each lane.
    Twiddles<DoubleFrame> ofBlockPair(int block) const {
        if (factors == nullptr) return Twiddles(loadPoints<DoubleFrame>(table, block));
        const double* const parts = factors + block / 2 * kBlockPairDoubles;
        const auto power = [&](int k) {
            const double* const real = parts + 2 * k * kFactorDoubles;
            return ComplexFactor<DoubleFrame>::fromParts(loadPoints<DoubleFrame>(real, 0),
                                                         loadPoints<DoubleFrame>(real, 2));
        };
        return {power(0), power(1), power(2)};
    }
};

template <typename Vector>
struct Split {
    explicit Split(const Twiddles<Vector>& twiddles) : twiddles(twiddles) {}

    Quarters<Vector> operator()(const Quarters<Vector>& x) const {
        return untwiddled(
            {x[0], twiddles.first * x[1], twiddles.second * x[2], twiddles.third * x[3]});
    }

    /// The same for the block whose twiddle is 1.
    static Quarters<Vector> untwiddled(const Quarters<Vector>& x) {
        const Vector turned = timesI(x[1] - x[3]);
        return {(x[0] + x[2]) + (x[1] + x[3]), (x[0] + x[2]) - (x[1] + x[3]),
                (x[0] - x[2]) + turned, (x[0] - x[2]) - turned};
    }

    /// The same for the block whose twiddle is 1 and whose upper half is zero.
    static Quarters<Vector> untwiddledLowerHalf(Vector x0, Vector x1) {
        const Vector turned = timesI(x1);
        return {x0 + x1, x0 - x1, x0 + turned, x0 - turned};
    }

    Twiddles<Vector> twiddles;
};

/// Undoes a Split, but for a factor of four.
template <typename Vector>
struct Merge {
    /// Merges what the Split with the same twiddles split, with the conjugate factors.
    explicit Merge(const Twiddles<Vector>& twiddles) : twiddles(twiddles) {}

    Quarters<Vector> operator()(const Quarters<Vector>& y) const {
        const Quarters<Vector> x = untwiddled(y);
        return {x[0], twiddles.first.timesConjugate(x[1]), twiddles.second.timesConjugate(x[2]),
                twiddles.third.timesConjugate(x[3])};
    }

    /// The same for the block whose twiddle is 1.
    static Quarters<Vector> untwiddled(const Quarters<Vector>& y) {
        const Vector turned = timesI(y[2] - y[3]);
        return {(y[0] + y[1]) + (y[2] + y[3]), (y[0] - y[1]) - turned,
                (y[0] + y[1]) - (y[2] + y[3]), (y[0] - y[1]) + turned};
    }

    Twiddles<Vector> twiddles;
};

/// Splits or merges one block of `size` points.
template <typename Vector, typename Butterfly>
void transformBlock(double* data, int size, const Butterfly& butterfly) {
    const std::ptrdiff_t q = size / 4;
    for (std::ptrdiff_t j = 0; j < q; j += kPointsIn<Vector>) {
        Quarters<Vector> x;
        for (int i = 0; i < 4; ++i) x[i] = loadPoints<Vector>(data, j + i * q);
        x = butterfly(x);
        for (int i = 0; i < 4; ++i) storePoints(data, j + i * q, x[i]);
    }
}

/// Splits or merges every block of `size` points. The first block's twiddle is 1, which saves its
/// products: all of them in the stage that takes the whole transform as one block.
template <template <typename> class Butterfly, typename Vector>
void transformBlocks(double* data, int points, int size, const TwiddleSource& twiddles) {
    transformBlock<Vector>(data, size, &Butterfly<Vector>::untwiddled);
    for (int block = 1; block < points / size; ++block) {
        const Butterfly<Vector> butterfly(twiddles.ofBlock<Vector>(block));
        transformBlock<Vector>(data + 2 * size * block, size, butterfly);
    }
}

/// The first split of a transform whose upper half is zero: half the reading and no adding of
/// zeros, and the zeros need not be there. The two quarters of the lower half are read from
/// `first` and `second`, which may be where they belong in `data`.
template <typename Vector>
void splitLowerHalf(double* data, int points, const double* first, const double* second) {
    const std::ptrdiff_t q = points / 4;
    if (largestBlock(points) < points) {
        // The extra split of an odd power of two makes both halves a copy of the lower one. Beyond
        // eight points, splitLowerHalfTwice does better.
        for (double* const half : {data, data + points}) {
            if (half != first) std::copy_n(first, 2 * q, half);
            if (half + 2 * q != second) std::copy_n(second, 2 * q, half + 2 * q);
        }
        return;
    }
    for (std::ptrdiff_t j = 0; j < q; j += kPointsIn<Vector>) {
        const Quarters<Vector> x = Split<Vector>::untwiddledLowerHalf(
            loadPoints<Vector>(first, j), loadPoints<Vector>(second, j));
        for (int i = 0; i < 4; ++i) storePoints(data, j + i * q, x[i]);
    }
}

/// The first two splits of a transform whose upper half is zero and whose length is an odd power of
/// two, from 32 points on. The first would make both halves a copy of the lower one, so the second
/// reads that once and makes both of its blocks from it.
template <typename Vector>
void splitLowerHalfTwice(double* data, int points, const double* first, const double* second,
                         const TwiddleSource& twiddles) {
    const std::ptrdiff_t q = points / 8;
    const Split<Vector> upper(twiddles.ofBlock<Vector>(1));
    for (std::ptrdiff_t j = 0; j < q; j += kPointsIn<Vector>) {
        const Quarters<Vector> x{loadPoints<Vector>(first, j), loadPoints<Vector>(first, j + q),
                                 loadPoints<Vector>(second, j), loadPoints<Vector>(second, j + q)};
        const Quarters<Vector> low = Split<Vector>::untwiddled(x);
        const Quarters<Vector> high = upper(x);
        for (int i = 0; i < 4; ++i) {
            storePoints(data, j + i * q, low[i]);
            storePoints(data, 4 * q + j + i * q, high[i]);
        }
    }
}

/// The last merge of a transform whose whole length is a power of four, added to the quarters.
template <typename Vector>
void mergeWholeAdding(const double* data, int points, const std::array<double*, 4>& quarters) {
    const std::ptrdiff_t q = points / 4;
    for (std::ptrdiff_t j = 0; j < q; j += kPointsIn<Vector>) {
        Quarters<Vector> x;
        for (int i = 0; i < 4; ++i) x[i] = loadPoints<Vector>(data, j + i * q);
        x = Merge<Vector>::untwiddled(x);
        for (int i = 0; i < 4; ++i) {
            storePoints(quarters[i], j, loadPoints<Vector>(quarters[i], j) + x[i]);
        }
    }
}

/// Turns each eight points from the order of two blocks of four to SpectrumOrder::Paired, or back.
void pairBlocks(double* data, int points, bool toPaired) {
    const auto paired = [](int i) { return 2 * (i % 4) + i / 4; };
    for (int group = 0; group + 8 <= points; group += 8) {
        std::array<Complex, 8> blocks;
        for (int i = 0; i < 8; ++i)
            blocks[i] = loadPoints(data, group + (toPaired ? i : paired(i)));
        for (int i = 0; i < 8; ++i)
            storePoints(data, group + (toPaired ? paired(i) : i), blocks[i]);
    }
}

/// The same for blocks of four points. Their quarters are too short for a wide vector, so it takes
/// one point from each of two blocks. `paired` says that a split leaves its result, or a merge
/// finds its input, in SpectrumOrder::Paired, in which the vectors need not be turned round.
template <template <typename> class Butterfly, typename Vector>
void transformSmallestBlocks(double* data, int points, const TwiddleSource& twiddles,
                             bool paired = false, const double* factors = nullptr) {
    constexpr bool kSplit = std::is_same_v<Butterfly<Vector>, Split<Vector>>;
    if (kPointsIn<Vector> == 1 || points < 8) {
        if (paired && !kSplit) pairBlocks(data, points, false);
        transformBlocks<Butterfly, Complex>(data, points, 4, twiddles);
        if (paired && kSplit) pairBlocks(data, points, true);
        if (factors != nullptr) {
            for (int i = 0; i < points; ++i) {
                storePoints(data, i, times(loadPoints(factors, i), loadPoints(data, i)));
            }
        }
        return;
    }
    for (int block = 0; block < points / 4; block += 2, data += 16) {
        // Whole vectors, each two points of one block, turned into one quarter of each block.
        Quarters<DoubleFrame> x;
        if (paired && !kSplit) {
            for (int i = 0; i < 4; ++i) x[i] = loadPoints<DoubleFrame>(data, 2 * i);
        } else {
            std::array<DoubleFrame, 4> y;
            for (int i = 0; i < 4; ++i) y[i] = loadPoints<DoubleFrame>(data, 2 * i);
            x = {__builtin_shufflevector(y[0], y[2], 0, 1, 4, 5),
                 __builtin_shufflevector(y[0], y[2], 2, 3, 6, 7),
                 __builtin_shufflevector(y[1], y[3], 0, 1, 4, 5),
                 __builtin_shufflevector(y[1], y[3], 2, 3, 6, 7)};
        }
        x = Butterfly<DoubleFrame>(twiddles.ofBlockPair(block))(x);
        if (paired && kSplit && factors != nullptr) {
            for (int i = 0; i < 4; ++i) {
                storePoints(data, 2 * i,
                            times(loadPoints<DoubleFrame>(factors, 4 * block + 2 * i), x[i]));
            }
        } else if (paired && kSplit) {
            for (int i = 0; i < 4; ++i) storePoints(data, 2 * i, x[i]);
        } else {
            storePoints(data, 0, __builtin_shufflevector(x[0], x[1], 0, 1, 4, 5));
            storePoints(data, 2, __builtin_shufflevector(x[2], x[3], 0, 1, 4, 5));
            storePoints(data, 4, __builtin_shufflevector(x[0], x[1], 2, 3, 6, 7));
            storePoints(data, 6, __builtin_shufflevector(x[2], x[3], 2, 3, 6, 7));
        }
    }
}

/// The sum and the difference of the two halves: the one extra split that an odd power of two
/// needs. Applied again it is undone, but for a factor of two.
template <typename Vector>
void mixHalves(double* data, int points) {
    for (int j = 0; j < points / 2; j += kPointsIn<Vector>) {
        const auto low = loadPoints<Vector>(data, j);
        const auto high = loadPoints<Vector>(data, j + points / 2);
        storePoints(data, j, low + high);
        storePoints(data, j + points / 2, low - high);
    }
}

/// The last two merges of a transform whose length is an odd power of two, added to the quarters:
/// the two blocks of half the length are merged side by side, and their sum and difference go
/// straight to the quarters.
template <typename Vector>
void mergeHalvesAdding(const double* data, int points, const TwiddleSource& twiddles,
                       const std::array<double*, 4>& quarters) {
    const std::ptrdiff_t q = points / 8;
    const Merge<Vector> upper(twiddles.ofBlock<Vector>(1));
    for (std::ptrdiff_t j = 0; j < q; j += kPointsIn<Vector>) {
        Quarters<Vector> low, high;
        for (int i = 0; i < 4; ++i) {
            low[i] = loadPoints<Vector>(data, j + i * q);
            high[i] = loadPoints<Vector>(data, 4 * q + j + i * q);
        }
        low = Merge<Vector>::untwiddled(low);
        high = upper(high);
        for (int i = 0; i < 4; ++i) {
            double* const sum = quarters[i / 2] + 2 * (i % 2) * q;
            double* const difference = quarters[2 + i / 2] + 2 * (i % 2) * q;
            storePoints(sum, j, loadPoints<Vector>(sum, j) + (low[i] + high[i]));
            storePoints(difference, j, loadPoints<Vector>(difference, j) + (low[i] - high[i]));
        }
    }
}

/// The number of bits that the entries of the reorder table for `nw` reverse.
int reorderBits(int nw) {
    return nw > 0 ? floorLog2(2 * nw) / 2 : 0;
}

/// Exchanges every point with the one whose index has the same bits in reverse. The table reverses
/// half an index at a time.
void reorder(double* data, int points, const int* fftIndex, int nw) {
    if (points < 4) return;
    const int bits = floorLog2(points);
    const int half = bits / 2;
    const int halfMask = (1 << half) - 1;
    const int middleMask = bits % 2 << half;
    const auto reversed = [table = fftIndex + kReorderTable, excess = reorderBits(nw) - half](
                              int value) { return table[value] >> excess; };
    for (int i = 0; i < points; ++i) {
        const int j = reversed(i & halfMask) << (bits - half) | (i & middleMask) |
                      reversed(i >> (bits - half));
        if (i >= j) continue;
        const Complex moved = loadPoints(data, i);
        storePoints(data, i, loadPoints(data, j));
        storePoints(data, j, moved);
    }
}

void ensureTwiddles(int n, int* fftIndex, double* fftTable) {
    if (4 * fftIndex[kTwiddleCount] < n) fftMakeTwiddles(n / 4, fftIndex, fftTable);
}

}  // namespace

FftTables::FftTables(int n)
    : fftTable(n / 4 + (n >= kRealFftSize ? kRealFftSize / 4 : 0)),
      fftIndex(kReorderTable + (1 << reorderBits(n / 4))) {
    fftMakeTwiddles(n / 4, fftIndex.data(), fftTable.data());

    // Each block's three factors, worked out once as the transforms would work them out.
    const int blocks = n / 8;
    factors.resize((blocks + 1) / 2 * kBlockPairDoubles);
    for (int block = 0; block < blocks; ++block) {
        const Twiddles<Complex> twiddles(loadPoints(fftTable.data(), block));
        double* const parts = factors.data() + block / 2 * kBlockPairDoubles + 2 * (block % 2);
        const std::array powers{twiddles.first, twiddles.second, twiddles.third};
        for (int k = 0; k < 3; ++k) {
            storePoints(parts + 2 * k * kFactorDoubles, 0, powers[k].realParts());
            storePoints(parts + 2 * k * kFactorDoubles, 2, powers[k].imagParts());
        }
    }
}

void fftMakeTwiddles(int nw, int* fftIndex, double* fftTable) {
    fftIndex[kTwiddleCount] = nw;
    fftIndex[kCosineCount] = 1;
    const int count = nw / 2;
    if (count == 0) return;

    // A quarter of the unit circle, in bit-reversed order.
    for (int block = 0; block < count; ++block) {
        const double angle = std::numbers::pi / 2.0 * reverseBits(block, floorLog2(count)) / count;
        storePoints(fftTable, block, Complex{std::cos(angle), std::sin(angle)});
    }
    fftMakeReorderTable(nw, fftIndex);
}

void fftMakeReorderTable(int nw, int* fftIndex) {
    const int bits = reorderBits(nw);
    for (int i = 0; i < 1 << bits; ++i) fftIndex[kReorderTable + i] = reverseBits(i, bits);
}

void fftMakeCosTable(int nc, double* cosTable) {
    // Half the cosine over a quarter of the circle, which read from its end is half the sine.
    for (int j = 1; j < nc; ++j) cosTable[j] = 0.5 * std::cos(std::numbers::pi / 2.0 * j / nc);
    if (nc > 0) cosTable[0] = std::cos(std::numbers::pi / 4.0);
}

namespace {

void forward(int n, double* data, const TwiddleSource& twiddles) {
    const int points = n / 2;
    if (points == 2) mixHalves<Complex>(data, points);
    if (points <= 2) return;
    runFastest([=]<typename Vector>(Instructions<Vector>) {
        if (largestBlock(points) < points) mixHalves<Vector>(data, points);
        for (int size = largestBlock(points); size > 4; size /= 4) {
            transformBlocks<Split, Vector>(data, points, size, twiddles);
        }
        transformSmallestBlocks<Split, Vector>(data, points, twiddles);
    });
}

void forwardOfHalf(int n, double* data, const TwiddleSource& twiddles,
                   const std::array<const double*, 2>& lowerQuarters, SpectrumOrder order,
                   const double* factors) {
    const int points = n / 2;
    const double* const first = lowerQuarters[0];
    const double* const second = lowerQuarters[1];
    if (points <= 4) {
        if (data != first) std::copy_n(first, n / 4, data);
        if (data + n / 4 != second) std::copy_n(second, n / 4, data + n / 4);
        std::fill_n(data + points, points, 0.0);
        forward(n, data, twiddles);
        for (int i = 0; factors != nullptr && i < points; ++i) {
            storePoints(data, i, times(loadPoints(factors, i), loadPoints(data, i)));
        }
        return;
    }
    runFastest([=]<typename Vector>(Instructions<Vector>) {
        const int largest = largestBlock(points);
        const bool twice = largest < points && points >= 32;
        if (twice) {
            splitLowerHalfTwice<Vector>(data, points, first, second, twiddles);
        } else {
            splitLowerHalf<Vector>(data, points, first, second);
        }
        for (int size = largest < points && !twice ? largest : largest / 4; size > 4; size /= 4) {
            transformBlocks<Split, Vector>(data, points, size, twiddles);
        }
        transformSmallestBlocks<Split, Vector>(data, points, twiddles,
                                               order == SpectrumOrder::Paired, factors);
    });
}

void backward(int n, double* data, const TwiddleSource& twiddles) {
    const int points = n / 2;
    if (points == 2) mixHalves<Complex>(data, points);
    if (points <= 2) return;
    runFastest([=]<typename Vector>(Instructions<Vector>) {
        transformSmallestBlocks<Merge, Vector>(data, points, twiddles);
        for (int size = 16; size <= points; size *= 4) {
            transformBlocks<Merge, Vector>(data, points, size, twiddles);
        }
        if (largestBlock(points) < points) mixHalves<Vector>(data, points);
    });
}

void backwardAdding(int n, double* data, const TwiddleSource& twiddles,
                    const std::array<double*, 4>& quarters, SpectrumOrder order) {
    const int points = n / 2;
    if (points < 16) {
        if (order == SpectrumOrder::Paired) pairBlocks(data, points, false);
        backward(n, data, twiddles);
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < n / 4; ++j) quarters[i][j] += data[i * n / 4 + j];
        }
        return;
    }
    runFastest([=]<typename Vector>(Instructions<Vector>) {
        transformSmallestBlocks<Merge, Vector>(data, points, twiddles,
                                               order == SpectrumOrder::Paired);
        const bool wholeBlock = largestBlock(points) == points;
        const int last = wholeBlock ? points : points / 2;
        for (int size = 16; size < last; size *= 4) {
            transformBlocks<Merge, Vector>(data, points, size, twiddles);
        }
        if (wholeBlock) {
            mergeWholeAdding<Vector>(data, points, quarters);
        } else {
            mergeHalvesAdding<Vector>(data, points, twiddles, quarters);
        }
    });
}

TwiddleSource readyMade(const FftTables& tables) {
    return {tables.fftTable.data(), tables.factors.empty() ? nullptr : tables.factors.data()};
}

}  // namespace

void scrambledFftForward(int n, double* data, const FftTables& tables) {
    forward(n, data, readyMade(tables));
}

void scrambledFftBackward(int n, double* data, const FftTables& tables) {
    backward(n, data, readyMade(tables));
}

void scrambledFftForwardOfHalf(int n, double* data, const FftTables& tables, SpectrumOrder order) {
    forwardOfHalf(n, data, readyMade(tables), {data, data + n / 4}, order, nullptr);
}

void scrambledFftForwardOfHalf(int n, double* data, const FftTables& tables,
                               const std::array<const double*, 2>& lowerQuarters,
                               SpectrumOrder order, const double* factors) {
    forwardOfHalf(n, data, readyMade(tables), lowerQuarters, order, factors);
}

void scrambledFftBackwardAdding(int n, double* data, const FftTables& tables,
                                const std::array<double*, 4>& quarters, SpectrumOrder order) {
    backwardAdding(n, data, readyMade(tables), quarters, order);
}

void complexFftForward(int n, double* data, const int* fftIndex, int nw, const double* fftTable) {
    forward(n, data, {fftTable, nullptr});
    reorder(data, n / 2, fftIndex, nw);
}

void complexFftBackward(int n, double* data, const int* fftIndex, int nw, const double* fftTable) {
    reorder(data, n / 2, fftIndex, nw);
    backward(n, data, {fftTable, nullptr});
}

void complexFftForward(int n, double* data, const FftTables& tables) {
    scrambledFftForward(n, data, tables);
    reorder(data, n / 2, tables.fftIndex.data(), tables.fftIndex[kTwiddleCount]);
}

void complexFftBackward(int n, double* data, const FftTables& tables) {
    reorder(data, n / 2, tables.fftIndex.data(), tables.fftIndex[kTwiddleCount]);
    scrambledFftBackward(n, data, tables);
}

void complexFft(int n, int sign, double* data, int* fftIndex, double* fftTable) {
    ensureTwiddles(n, fftIndex, fftTable);
    if (sign >= 0) {
        complexFftForward(n, data, fftIndex, fftIndex[kTwiddleCount], fftTable);
    } else {
        complexFftBackward(n, data, fftIndex, fftIndex[kTwiddleCount], fftTable);
    }
}

// With X the spectrum and M = points / 2, the transform's even outputs are those of X[k] + X[k + M]
// over M points, and its odd outputs those of (X[k] - X[k + M]) e^(2 pi i k / points). Made the
// real and imaginary parts of one signal, they cost one transform of M points. X[k + M] is the
// conjugate of X[M - k], so points k and M - k are worked out together.
void mirroredFftForward(int points, double* data, const FftTables& tables) {
    const int half = points / 2;
    const double first = data[0];
    const double middle = half > 0 ? data[2 * half] : 0.0;
    storePoints(data, 0, Complex{first + middle, first - middle});
    if (half < 2) {
        if (half == 0) data[1] = 0.0;
        return;
    }

    // The twiddles for k below a quarter of the points lie in the table in bit-reversed order,
    // `stride` entries apart; at a quarter the twiddle is i.
    const double* const table = tables.fftTable.data();
    const int count = tables.fftIndex[kTwiddleCount] / 2;
    const int stride = 4 * count / points;
    const auto pair = [&](int k, Complex twiddle) {
        const Complex a = loadPoints(data, k);
        const Complex b = conjugate(loadPoints(data, half - k));
        const Complex sum = a + b;
        const Complex turned = ComplexFactor(twiddle) * (a - b);
        storePoints(data, half - k, conjugate(sum) + timesI(conjugate(turned)));
        storePoints(data, k, sum + timesI(turned));
    };
    for (int block = 0, reversed = 0; block < count; ++block) {
        if (reversed % stride == 0 && reversed > 0) {
            pair(reversed / stride, loadPoints(table, block));
        }
        int bit = count / 2;
        for (; bit > 0 && (reversed & bit) != 0; bit /= 2) reversed ^= bit;
        reversed |= bit;
    }
    pair(half / 2, Complex{0.0, 1.0});
    complexFftForward(points, data, tables);
}

void realSplitForward8192(const double* cosTable, double* data, int nc) {
    constexpr int kPoints = kRealFftSize / 2;
    const int stride = 2 * nc / kPoints;
    for (int k = 1; k < kPoints / 2; ++k) {
        const Complex low = loadPoints(data, k);
        const Complex high = loadPoints(data, kPoints - k);
        const ComplexFactor weight(Complex{0.5 - cosTable[nc - k * stride], cosTable[k * stride]});
        const Complex correction = weight * (low - conjugate(high));
        storePoints(data, k, low - correction);
        storePoints(data, kPoints - k, high + conjugate(correction));
    }
}

void realFft8192(double* fftTable, double* data, int* fftIndex) {
    ensureTwiddles(kRealFftSize, fftIndex, fftTable);
    const int nw = fftIndex[kTwiddleCount];
    if (4 * fftIndex[kCosineCount] < kRealFftSize) {
        fftIndex[kCosineCount] = kRealFftSize / 4;
        fftMakeCosTable(fftIndex[kCosineCount], fftTable + nw);
    }
    complexFftForward(kRealFftSize, data, fftIndex, nw, fftTable);
    realSplitForward8192(fftTable + nw, data, fftIndex[kCosineCount]);
    storePoints(data, 0, sumAndDifference(loadPoints(data, 0)));
}

}  // namespace fenwix
