#pragma once

#include <array>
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

/// What operateOnFour() does to each of its lanes.
enum class LaneOperation {
    SquareRoot,
    PositivePart,  ///< The larger of the lane and 0.
};

#if defined(__x86_64__) || defined(__i386__)
/// Four doubles through `kOperation` in one instruction. They come and go through memory, so that a
/// function without AVX may call this as well as one with it: a wide vector passed by value would
/// not arrive where it was sent. Once inlined into the build with AVX, the memory goes away.
template <LaneOperation kOperation>
[[gnu::target("avx")]] inline void operateOnFour(const double* values, double* results) {
    DoubleFrame lanes;
    std::memcpy(&lanes, values, sizeof lanes);
    if constexpr (kOperation == LaneOperation::SquareRoot) {
        lanes = __builtin_ia32_sqrtpd256(lanes);
    } else {
        lanes = __builtin_ia32_maxpd256(lanes, DoubleFrame{});
    }
    std::memcpy(results, &lanes, sizeof lanes);
}

/// The same for a wide vector, which only the build with AVX has.
template <LaneOperation kOperation, typename Vector>
Vector operateOnWide(Vector value) {
    std::array<double, kLanes<Vector>> lanes;
    storeLanes(lanes.data(), value);
    operateOnFour<kOperation>(lanes.data(), lanes.data());
    return loadLanes<Vector>(lanes.data());
}
#endif

/// The square root of every lane.
template <typename Vector>
Vector squareRoot(Vector value) {
    if constexpr (kLanes<Vector> == kLanes<Frame>) {
#if defined(__SSE2__)
        return __builtin_ia32_sqrtpd(value);
#else
        return Frame{std::sqrt(value[0]), std::sqrt(value[1])};
#endif
    } else {
#if defined(__x86_64__) || defined(__i386__)
        return operateOnWide<LaneOperation::SquareRoot>(value);
#else
        const Frame low = squareRoot(Frame{value[0], value[1]});
        const Frame high = squareRoot(Frame{value[2], value[3]});
        return Vector{low[0], low[1], high[0], high[1]};
#endif
    }
}

/// Every lane where it is above 0, and 0 where it is not (also for -0 and NaN), which is what the
/// processor's maximum gives in one instruction. The compiler builds `value > 0 ? value : 0` from a
/// comparison and a mask.
template <typename Vector>
Vector positivePart(Vector value) {
#if defined(__SSE2__)
    if constexpr (kLanes<Vector> == kLanes<Frame>) {
        return __builtin_ia32_maxpd(value, Vector{});
    } else {
        return operateOnWide<LaneOperation::PositivePart>(value);
    }
#else
    return value > 0.0 ? value : Vector{};
#endif
}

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
