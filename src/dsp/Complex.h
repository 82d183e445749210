#pragma once

#include <cstring>

#include "dsp/Dispatch.h"
#include "dsp/Frame.h"

namespace fenwix {

/// A complex number in one vector register, real part first. It is the same type as a Frame, which
/// is how two channels go through one transform. What follows works alike on one of them and on
/// two in a DoubleFrame.
using Complex = Frame;

template <typename Vector>
inline constexpr int kPointsIn = sizeof(Vector) / sizeof(Complex);

/// Neighbouring points of an interleaved array, which need not be aligned for a vector.
template <typename Vector = Complex>
Vector loadPoints(const double* data, std::ptrdiff_t point) {
    Vector z;
    std::memcpy(&z, data + 2 * point, sizeof z);
    return z;
}

template <typename Vector>
void storePoints(double* data, std::ptrdiff_t point, Vector z) {
    std::memcpy(data + 2 * point, &z, sizeof z);
}

/// `z` in every point of a vector.
template <typename Vector>
Vector repeated(Complex z) {
    if constexpr (kPointsIn<Vector> == 1) {
        return z;
    } else {
        return __builtin_shufflevector(z, z, 0, 1, 0, 1);
    }
}

/// Builds every point from its own parts: 0 picks the real one and 1 the imaginary one.
template <int kReal, int kImag, typename Vector>
Vector pickParts(Vector z) {
    if constexpr (kPointsIn<Vector> == 1) {
        return __builtin_shufflevector(z, z, kReal, kImag);
    } else {
        return __builtin_shufflevector(z, z, kReal, kImag, 2 + kReal, 2 + kImag);
    }
}

template <typename Vector>
Vector conjugate(Vector z) {
    // Flipping the sign bit is exact, as the product by -1 would be, and needs no multiplier.
    constexpr long long kSign = static_cast<long long>(1ULL << 63);
    if constexpr (kPointsIn<Vector> == 1) {
        using Bits = long long __attribute__((vector_size(sizeof(Complex))));
        return reinterpret_cast<Vector>(reinterpret_cast<Bits>(z) ^ Bits{0, kSign});
    } else {
        using Bits = long long __attribute__((vector_size(sizeof(DoubleFrame))));
        return reinterpret_cast<Vector>(reinterpret_cast<Bits>(z) ^ Bits{0, kSign, 0, kSign});
    }
}

template <typename Vector>
Vector timesI(Vector z) {
    return pickParts<1, 0>(conjugate(z));
}

/// w times z, to the same bits as ComplexFactor(w) * z, for a factor that serves only once. Where
/// the factor would carry the sign of one part, the last step subtracts in one lane and adds in
/// the other, which is one instruction with AVX.
template <typename Vector>
Vector times(Vector w, Vector z) {
    const Vector a = z * pickParts<0, 0>(w);
    const Vector b = pickParts<1, 0>(z) * pickParts<1, 1>(w);
    if constexpr (kPointsIn<Vector> == 1) {
        return __builtin_shufflevector(a - b, a + b, 0, 3);
    } else {
        return __builtin_shufflevector(a - b, a + b, 0, 5, 2, 7);
    }
}

/// A complex factor, laid out so that multiplying by it takes two products and one difference.
template <typename Vector>
class ComplexFactor {
public:
    explicit ComplexFactor(Vector w)
        : real(pickParts<0, 0>(w)), imag(conjugate(pickParts<1, 1>(w))) {}

    Vector operator*(Vector z) const { return z * real - pickParts<1, 0>(z) * imag; }

    /// The factor made of the two vectors that realParts() and imagParts() gave, in its own lanes.
    static ComplexFactor fromParts(Vector real, Vector imag) { return ComplexFactor(real, imag); }
    Vector realParts() const { return real; }
    Vector imagParts() const { return imag; }

    /// The product by the conjugate of w: the same as ComplexFactor(conjugate(w)) * z, to the last
    /// bit, as the sign of a product can be turned without rounding.
    Vector timesConjugate(Vector z) const { return z * real + pickParts<1, 0>(z) * imag; }

private:
    ComplexFactor(Vector real, Vector imag) : real(real), imag(imag) {}

    Vector real;
    Vector imag;
};

}  // namespace fenwix
