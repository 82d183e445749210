#pragma once

#include "dsp/Frame.h"

namespace fenwix {

/// A complex number in one vector register, real part first. It is the same type as a Frame, which
/// is how two channels go through one transform.
using Complex = Frame;

inline Complex timesI(Complex z) {
    return Complex{z[1], z[0]} * Complex{-1.0, 1.0};
}

inline Complex conjugate(Complex z) {
    return z * Complex{1.0, -1.0};
}

/// A complex factor, laid out so that multiplying by it takes two products and one sum.
class ComplexFactor {
public:
    explicit ComplexFactor(Complex w) : real{w[0], w[0]}, imag{-w[1], w[1]} {}

    Complex operator*(Complex z) const { return z * real + Complex{z[1], z[0]} * imag; }

private:
    Complex real;
    Complex imag;
};

}  // namespace fenwix
