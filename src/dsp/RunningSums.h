#pragma once

#include <array>
#include <cstddef>

#include "dsp/Dispatch.h"

namespace fenwix {

// Sums over many points that must come out the same in every build, and so take their terms one
// point after another, in order. Such a sum waits for each addition before the next. Four of them
// take their terms in one addition, within the loop that makes the terms: then the additions
// overlap the divisions and square roots of that loop rather than follow them, and no term goes
// to memory and back.

/// Four sums, as the lanes of one vector or two.
template <typename Points>
using RunningSums = std::array<Points, 4 / kLanes<Points>>;

/// Adds to each of the four sums its terms at the points of a vector, one point after another.
template <typename Points>
void addInOrder(RunningSums<Points>& sums, const std::array<Points, 4>& terms) {
    if constexpr (kLanes<Points> == 4) {
        // The terms turned, so that each vector holds the four sums' terms at one point.
        const Points evenOf01 = __builtin_shufflevector(terms[0], terms[1], 0, 4, 2, 6);
        const Points oddOf01 = __builtin_shufflevector(terms[0], terms[1], 1, 5, 3, 7);
        const Points evenOf23 = __builtin_shufflevector(terms[2], terms[3], 0, 4, 2, 6);
        const Points oddOf23 = __builtin_shufflevector(terms[2], terms[3], 1, 5, 3, 7);
        sums[0] += __builtin_shufflevector(evenOf01, evenOf23, 0, 1, 4, 5);
        sums[0] += __builtin_shufflevector(oddOf01, oddOf23, 0, 1, 4, 5);
        sums[0] += __builtin_shufflevector(evenOf01, evenOf23, 2, 3, 6, 7);
        sums[0] += __builtin_shufflevector(oddOf01, oddOf23, 2, 3, 6, 7);
    } else {
        for (std::size_t pair = 0; pair < sums.size(); ++pair) {
            const Points& first = terms[2 * pair];
            const Points& second = terms[2 * pair + 1];
            sums[pair] += __builtin_shufflevector(first, second, 0, 2);
            sums[pair] += __builtin_shufflevector(first, second, 1, 3);
        }
    }
}

/// The sum whose terms came as terms[which].
template <typename Points>
double sumOf(const RunningSums<Points>& sums, int which) {
    return sums[which / kLanes<Points>][which % kLanes<Points>];
}

}  // namespace fenwix
