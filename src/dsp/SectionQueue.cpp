#include "dsp/SectionQueue.h"

#include <algorithm>
#include <type_traits>

#include "dsp/Dispatch.h"

namespace fenwix {
namespace {

constexpr int kSectionsPerPass = 2;

/// In a wide vector the upper half runs the next sections this many frames behind the lower half,
/// which is far enough for it never to wait.
constexpr int kStagger = 8;

template <typename Vector>
constexpr bool kIsWide = std::is_same_v<Vector, DoubleFrame>;

/// A vector whose lanes are `valueOf(0)`, `valueOf(1)` and so on.
template <typename Vector, typename ValueOf>
Vector gather(ValueOf valueOf) {
    if constexpr (kIsWide<Vector>) {
        return Vector{valueOf(0), valueOf(1), valueOf(2), valueOf(3)};
    } else {
        return Vector{valueOf(0), valueOf(1)};
    }
}

/// Sections side by side, one in each lane.
template <typename Vector>
struct Stage {
    using State = BiquadState<double>;

    /// `sectionOf(lane)` answers the lane's coefficients and state.
    template <typename SectionOf>
    void load(SectionOf sectionOf) {
        const auto c = [&](double BiquadCoeffs::*member) {
            return gather<Vector>([&](int lane) { return sectionOf(lane).coefficients->*member; });
        };
        const auto s = [&](double State::*member) {
            return gather<Vector>([&](int lane) { return sectionOf(lane).state->*member; });
        };
        coefficients = {c(&BiquadCoeffs::b0), c(&BiquadCoeffs::b1), c(&BiquadCoeffs::b2),
                        c(&BiquadCoeffs::a1), c(&BiquadCoeffs::a2)};
        state = {s(&State::x1), s(&State::x2), s(&State::y1), s(&State::y2)};
    }

    template <typename SectionOf>
    void save(SectionOf sectionOf) const {
        for (int lane = 0; lane < static_cast<int>(sizeof(Vector) / sizeof(double)); ++lane) {
            *sectionOf(lane).state = {state.x1[lane], state.x2[lane], state.y1[lane],
                                      state.y2[lane]};
        }
    }

    BasicBiquad<Vector> coefficients;
    BiquadState<Vector> state;
};

}  // namespace

void SectionQueue::add(BiquadChain& chain, int channel) {
    if (counts[channel] + chain.runningStages() > kCapacity) run();
    chain.flushStates();
    for (int stage = 0; stage < chain.runningStages(); ++stage) {
        sections[channel][counts[channel]++] = {&chain.target(stage), &chain.state(stage)};
    }
}

void SectionQueue::run() {
    // The channel with fewer sections is padded with ones that change nothing.
    const int count = std::max(counts[0], counts[1]);
    BiquadState<double> unused;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        std::fill_n(sections[channel].begin() + counts[channel], count - counts[channel],
                    Section{&kUnityBiquad, &unused});
    }
    counts = {};

    runFastest([this, count]<typename Vector>(Instructions<Vector>) {
        int next = 0;
        if (kIsWide<Vector> && frames.size() >= 4 * kStagger) {
            for (; next + 2 * kSectionsPerPass <= count; next += 2 * kSectionsPerPass) {
                runStaggered(next);
            }
        }
        for (; next + kSectionsPerPass <= count; next += kSectionsPerPass) {
            runPass<Frame, kSectionsPerPass>(next, frames);
        }
        for (; next < count; ++next) runPass<Frame, 1>(next, frames);
    });
}

void SectionQueue::runStaggered(int first) {
    runPass<Frame, kSectionsPerPass>(first, frames.first(kStagger));
    runPass<DoubleFrame, kSectionsPerPass>(first, frames);
    runPass<Frame, kSectionsPerPass>(first + kSectionsPerPass, frames.last(kStagger));
}

template <typename Vector, int kSections>
void SectionQueue::runPass(int first, std::span<Frame> part) {
    const auto sectionsOf = [this, first](int stage) {
        return [this, index = first + stage](int lane) {
            return sections[lane % kChannelCount][index + lane / kChannelCount * kSections];
        };
    };
    std::array<Stage<Vector>, kSections> stages;
    for (int i = 0; i < kSections; ++i) stages[i].load(sectionsOf(i));
    const auto filter = [&stages](Vector sample) {
        for (Stage<Vector>& stage : stages) sample = stage.state.filter(stage.coefficients, sample);
        return sample;
    };

    if constexpr (kIsWide<Vector>) {
        for (std::size_t i = kStagger; i < part.size(); ++i) {
            const Vector both =
                filter(__builtin_shufflevector(part[i], part[i - kStagger], 0, 1, 2, 3));
            part[i] = __builtin_shufflevector(both, both, 0, 1);
            part[i - kStagger] = __builtin_shufflevector(both, both, 2, 3);
        }
    } else {
        for (Frame& frame : part) frame = filter(frame);
    }

    for (int i = 0; i < kSections; ++i) stages[i].save(sectionsOf(i));
}

}  // namespace fenwix
