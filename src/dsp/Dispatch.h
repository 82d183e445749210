#pragma once

#include "dsp/Frame.h"

namespace fenwix {

/// Two frames, or two complex numbers, in one register of a processor that has AVX.
using DoubleFrame = double __attribute__((vector_size(2 * sizeof(Frame))));

/// Tells a loop which vector type suits the instructions that it is compiled for.
template <typename Widest>
struct Instructions {};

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
