#pragma once

namespace fenwix {

/// Four numbers that arithmetic treats all at once, in one register where the processor has them.
using FourFloats = float __attribute__((vector_size(16)));

inline FourFloats fourOf(float value) {
    return FourFloats{value, value, value, value};
}

inline FourFloats least(FourFloats a, FourFloats b) {
    return a < b ? a : b;
}

inline FourFloats greatest(FourFloats a, FourFloats b) {
    return a > b ? a : b;
}

inline FourFloats limit(FourFloats value, FourFloats low, FourFloats high) {
    return least(greatest(value, low), high);
}

}  // namespace fenwix
