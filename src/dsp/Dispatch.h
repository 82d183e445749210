#pragma once

#include <cmath>
#include <cstring>

#include "dsp/Frame.h"

namespace fenwix {

/// Two frames, or two complex numbers, in one register of a processor that has AVX.
using DoubleFrame = double __attribute__((vector_size(2 * sizeof(Frame))));

/// Tells a loop which vector type suits the instructions that it is compiled for.
template <typename Widest>
struct Instructions {};

/// How many doubles a vector of either type holds.
template <typename Vector>
constexpr int kLanes = sizeof(Vector) / sizeof(double);

/// As many as the widest holds: a loop that may run in either is padded to a multiple of it.
inline constexpr int kMostLanes = kLanes<DoubleFrame>;

/// The vector of `values[0]` and those after it, wherever they lie in memory.
template <typename Vector>
Vector loadLanes(const double* values) {
    Vector lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    return lanes;
}

template <typename Vector>
void storeLanes(double* values, Vector lanes) {
    std::memcpy(values, &lanes, sizeof lanes);
}

inline Frame squareRoot(Frame value) {
#if defined(__SSE2__)
    return __builtin_ia32_sqrtpd(value);
#else
    return Frame{std::sqrt(value[0]), std::sqrt(value[1])};
#endif
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx")]] inline DoubleFrame squareRoot(DoubleFrame value) {
    return __builtin_ia32_sqrtpd256(value);
}
#endif

/// Cleared by the test that holds the two builds of every loop against each other.
inline bool gUseAvx = true;

#if defined(__x86_64__) || defined(__i386__)

template <typename Work>
[[gnu::target("avx"), gnu::flatten]] void runWithAvx(const Work& work) {
    work(Instructions<DoubleFrame>());
}

#endif

/// Runs `work(Instructions)` in the best instructions that this processor has: it is compiled
/// twice, with all that it calls in its file. Fused multiply-add is left out on purpose. It rounds
/// differently, and both builds must give the same samples.
template <typename Work>
void runFastest(const Work& work) {
#if defined(__x86_64__) || defined(__i386__)
    if (gUseAvx && __builtin_cpu_supports("avx")) return runWithAvx(work);
#endif
    work(Instructions<Frame>());
}

}  // namespace fenwix
