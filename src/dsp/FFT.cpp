#include "dsp/FFT.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

#include "dsp/Complex.h"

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

/// Blocks up to this many points fit the first-level cache and are finished depth by depth.
constexpr int kLeafPoints = 1024;

// The caller's arrays need not be aligned for a vector.
Complex load(const double* data, int point) {
    Complex z;
    std::memcpy(&z, data + 2 * point, sizeof z);
    return z;
}

void store(double* data, int point, Complex z) {
    std::memcpy(data + 2 * point, &z, sizeof z);
}

int floorLog2(int value) {
    return static_cast<int>(std::bit_width(static_cast<unsigned>(value))) - 1;
}

int reverseBits(int value, int bits) {
    int reversed = 0;
    for (int i = 0; i < bits; ++i) reversed |= (value >> i & 1) << (bits - 1 - i);
    return reversed;
}

/// The powers of a block's twiddle by which its last three quarters are multiplied.
struct Twiddles {
    explicit Twiddles(Complex c) : first(c), second(first * c), third(second * c) {}

    ComplexFactor first, second, third;
};

/// Splits `count` neighbouring blocks of `points` points, the first of which is number `block`.
void splitBlocks(double* data, int points, int block, int count, const double* table) {
    const int q = points / 4;
    for (int end = block + count; block < end; ++block, data += 2 * points) {
        const Twiddles twiddles(load(table, block));
        for (int j = 0; j < q; ++j) {
            const Complex x0 = load(data, j);
            const Complex x1 = twiddles.first * load(data, j + q);
            const Complex x2 = twiddles.second * load(data, j + 2 * q);
            const Complex x3 = twiddles.third * load(data, j + 3 * q);
            const Complex turned = timesI(x1 - x3);
            store(data, j, (x0 + x2) + (x1 + x3));
            store(data, j + q, (x0 + x2) - (x1 + x3));
            store(data, j + 2 * q, (x0 - x2) + turned);
            store(data, j + 3 * q, (x0 - x2) - turned);
        }
    }
}

/// Undoes splitBlocks, but for a factor of four.
void mergeBlocks(double* data, int points, int block, int count, const double* table) {
    const int q = points / 4;
    for (int end = block + count; block < end; ++block, data += 2 * points) {
        const Twiddles twiddles(conjugate(load(table, block)));
        for (int j = 0; j < q; ++j) {
            const Complex y0 = load(data, j);
            const Complex y1 = load(data, j + q);
            const Complex y2 = load(data, j + 2 * q);
            const Complex y3 = load(data, j + 3 * q);
            const Complex turned = timesI(y2 - y3);
            store(data, j, (y0 + y1) + (y2 + y3));
            store(data, j + q, twiddles.first * ((y0 - y1) - turned));
            store(data, j + 2 * q, twiddles.second * ((y0 + y1) - (y2 + y3)));
            store(data, j + 3 * q, twiddles.third * ((y0 - y1) + turned));
        }
    }
}

/// Splits a block of a power of four points all the way down.
void splitFully(double* data, int points, int block, const double* table) {
    if (points <= kLeafPoints) {
        for (int size = points, count = 1; size >= 4; size /= 4, count *= 4) {
            splitBlocks(data, size, block * count, count, table);
        }
        return;
    }
    splitBlocks(data, points, block, 1, table);
    for (int i = 0; i < 4; ++i) splitFully(data + i * points / 2, points / 4, 4 * block + i, table);
}

void mergeFully(double* data, int points, int block, const double* table) {
    if (points <= kLeafPoints) {
        for (int size = 4, count = points / 4; size <= points; size *= 4, count /= 4) {
            mergeBlocks(data, size, block * count, count, table);
        }
        return;
    }
    for (int i = 0; i < 4; ++i) mergeFully(data + i * points / 2, points / 4, 4 * block + i, table);
    mergeBlocks(data, points, block, 1, table);
}

/// The sum and the difference of the two halves: the one extra split that an odd power of two
/// needs. Applied again it is undone, but for a factor of two.
void mixHalves(double* data, int points) {
    for (int j = 0; j < points / 2; ++j) {
        const Complex low = load(data, j);
        const Complex high = load(data, j + points / 2);
        store(data, j, low + high);
        store(data, j + points / 2, low - high);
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
        const Complex moved = load(data, i);
        store(data, i, load(data, j));
        store(data, j, moved);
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
}

void fftMakeTwiddles(int nw, int* fftIndex, double* fftTable) {
    fftIndex[kTwiddleCount] = nw;
    fftIndex[kCosineCount] = 1;
    const int count = nw / 2;
    if (count == 0) return;

    // A quarter of the unit circle, in bit-reversed order.
    for (int block = 0; block < count; ++block) {
        const double angle = std::numbers::pi / 2.0 * reverseBits(block, floorLog2(count)) / count;
        store(fftTable, block, Complex{std::cos(angle), std::sin(angle)});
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

void scrambledFftForward(int n, double* data, const double* fftTable) {
    const int points = n / 2;
    if (points < 2) return;
    if (floorLog2(points) % 2 == 0) {
        splitFully(data, points, 0, fftTable);
        return;
    }
    mixHalves(data, points);
    for (int i = 0; i < 2; ++i) splitFully(data + i * points, points / 2, i, fftTable);
}

void scrambledFftBackward(int n, double* data, const double* fftTable) {
    const int points = n / 2;
    if (points < 2) return;
    if (floorLog2(points) % 2 == 0) {
        mergeFully(data, points, 0, fftTable);
        return;
    }
    for (int i = 0; i < 2; ++i) mergeFully(data + i * points, points / 2, i, fftTable);
    mixHalves(data, points);
}

void complexFftForward(int n, double* data, const int* fftIndex, int nw, const double* fftTable) {
    scrambledFftForward(n, data, fftTable);
    reorder(data, n / 2, fftIndex, nw);
}

void complexFftBackward(int n, double* data, const int* fftIndex, int nw, const double* fftTable) {
    reorder(data, n / 2, fftIndex, nw);
    scrambledFftBackward(n, data, fftTable);
}

void complexFftForward(int n, double* data, const FftTables& tables) {
    complexFftForward(n, data, tables.fftIndex.data(), tables.fftIndex[kTwiddleCount],
                      tables.fftTable.data());
}

void complexFftBackward(int n, double* data, const FftTables& tables) {
    complexFftBackward(n, data, tables.fftIndex.data(), tables.fftIndex[kTwiddleCount],
                       tables.fftTable.data());
}

void complexFft(int n, int sign, double* data, int* fftIndex, double* fftTable) {
    ensureTwiddles(n, fftIndex, fftTable);
    if (sign >= 0) {
        complexFftForward(n, data, fftIndex, fftIndex[kTwiddleCount], fftTable);
    } else {
        complexFftBackward(n, data, fftIndex, fftIndex[kTwiddleCount], fftTable);
    }
}

void realSplitForward8192(const double* cosTable, double* data, int nc) {
    constexpr int kPoints = kRealFftSize / 2;
    const int stride = 2 * nc / kPoints;
    for (int k = 1; k < kPoints / 2; ++k) {
        const Complex low = load(data, k);
        const Complex high = load(data, kPoints - k);
        const ComplexFactor weight(Complex{0.5 - cosTable[nc - k * stride], cosTable[k * stride]});
        const Complex correction = weight * (low - conjugate(high));
        store(data, k, low - correction);
        store(data, kPoints - k, high + conjugate(correction));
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
    store(data, 0, sumAndDifference(load(data, 0)));
}

}  // namespace fenwix
