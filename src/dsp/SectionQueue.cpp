#include "dsp/SectionQueue.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "dsp/Dispatch.h"

namespace fenwix {
namespace {

/// Sections that run side by side in one pass, so that each fills the time in which the other waits
/// for its last output.
constexpr int kSectionsPerPass = 2;

/// A 32-bit processor has eight vector registers, where a 64-bit one has sixteen.
#if defined(__i386__)
constexpr bool kFewRegisters = true;
#else
constexpr bool kFewRegisters = false;
#endif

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

/// A section in each lane, with what its glide needs.
template <typename Vector>
struct Stage {
    const BasicBiquad<Vector>* steady;  ///< The coefficients, where no lane glides.
    BasicBiquad<Vector> target, increment;
    Vector b1Bend, a1Bend;
    Vector toGo;  ///< Samples of the glide still to go, and 0 once it is over.
    BiquadState<Vector> state;
};

bool isFinite(Frame frame) {
    const Frame size = absolute(frame);
    return size[0] <= std::numeric_limits<double>::max() &&
           size[1] <= std::numeric_limits<double>::max();
}

void setLane(Frame& frame, int lane, double value) {
    frame[lane] = value;
}

void setLane(BasicBiquad<Frame>& biquad, int lane, const BiquadCoeffs& value) {
    biquad.b0[lane] = value.b0;
    biquad.b1[lane] = value.b1;
    biquad.b2[lane] = value.b2;
    biquad.a1[lane] = value.a1;
    biquad.a2[lane] = value.a2;
}

void setLane(BiquadState<Frame>& state, int lane, const BiquadState<double>& value) {
    state.x1[lane] = value.x1;
    state.x2[lane] = value.x2;
    state.y1[lane] = value.y1;
    state.y2[lane] = value.y2;
}

BiquadState<double> laneOf(const BiquadState<Frame>& state, int lane) {
    return {state.x1[lane], state.x2[lane], state.y1[lane], state.y2[lane]};
}

}  // namespace

void SectionQueue::run(std::span<BiquadChain* const> chains, std::span<Frame> frames,
                       Channels channels) {
    if (stale || channels.first != gatheredChannels.first ||
        channels.second != gatheredChannels.second) {
        collect(chains, channels);
    }
    if (sinceFlush + frames.size() > kFlushInterval) flush();
    sinceFlush += frames.size();
    for (int slot = padding.from; slot < count; ++slot) {
        setLane(slots[slot].state, padding.channel, {});
    }

    runFastest([this, frames]<typename Vector>(Instructions<Vector>) {
        const int size = static_cast<int>(frames.size());
        int next = 0;
        if (kIsWide<Vector> && size >= 4 * kStagger) {
            Tail tail;
            for (; next + 2 * kSectionsPerPass <= count; next += 2 * kSectionsPerPass) {
                runStaggered(next, frames, tail);
            }
            finishTail(frames, tail);
        }
        for (; next + kSectionsPerPass <= count; next += kSectionsPerPass) {
            runPass<Frame, kSectionsPerPass>(next, frames, {0, 0, size});
        }
        for (; next < count; ++next) runPass<Frame, 1>(next, frames, {0, 0, size});
    });
    moveGlidesOn(static_cast<int>(frames.size()));

    // Whatever is not finite in a state shows in every later output, so one look at the last frame
    // is enough to clear it before the next block.
    if (!frames.empty() && !isFinite(frames.back())) flush();
}

void SectionQueue::invalidate() {
    handBack();
    stale = true;
}

void SectionQueue::collect(std::span<BiquadChain* const> chains, Channels channels) {
    handBack();
    stale = false;
    holding = true;
    gatheredChannels = channels;
    gliderCount = 0;
    for (Slot& slot : slots) slot.gliding = slot.bent = false;
    std::array<int, kChannelCount> filled{};
    const auto fill = [&](int channel, BiquadChain* chain, int stage) {
        Slot& slot = slots[filled[channel]++];
        if (!chain) {
            setLane(slot.target, channel, kUnityBiquad);
            setLane(slot.increment, channel, BiquadCoeffs{});
            setLane(slot.b1Bend, channel, 0.0);
            setLane(slot.a1Bend, channel, 0.0);
            setLane(slot.state, channel, {});
            slot.homes[channel] = nullptr;
            slot.chains[channel] = nullptr;
            return;
        }
        const Glide& path = chain->path();
        setLane(slot.target, channel, path.end()[stage]);
        // Negated, so that the pass adds a product to a coefficient that it reads from memory,
        // which takes one instruction fewer than taking it away, and gives the same sum.
        const BiquadCoeffs& step = path.increment(stage);
        setLane(slot.increment, channel, {-step.b0, -step.b1, -step.b2, -step.a1, -step.a2});
        setLane(slot.b1Bend, channel, path.bend(stage).b1);
        setLane(slot.a1Bend, channel, path.bend(stage).a1);
        setLane(slot.state, channel, chain->state(stage));
        slot.homes[channel] = &chain->state(stage);
        slot.chains[channel] = chain;
        slot.gliding = slot.gliding || chain->isGliding();
        slot.bent = slot.bent || (chain->isGliding() && path.bent());
    };

    count = 0;
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const int channel = static_cast<int>(i % kChannelCount);
        BiquadChain* chain = chains[i];
        if (!channels.has(channel) || chain->runningStages() == 0) continue;
        if (chain->isGliding()) gliders[gliderCount++] = chain;
        for (int stage = 0; stage < chain->runningStages(); ++stage) {
            fill(channel, chain, stage);
            count = std::max(count, filled[channel]);
        }
    }
    // The channel with fewer sections is padded with ones that change nothing.
    padding = {0, count};
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (filled[channel] < count) padding = {channel, filled[channel]};
        while (filled[channel] < count) fill(channel, nullptr, 0);
    }

    const auto join = [](Frame lower, Frame upper) {
        return __builtin_shufflevector(lower, upper, 0, 1, 2, 3);
    };
    for (int j = 0; j + kSectionsPerPass < count; ++j) {
        const Slot& lower = slots[j];
        const Slot& upper = slots[j + kSectionsPerPass];
        if (lower.gliding || upper.gliding) continue;
        steadyPairs[j] = {
            join(lower.target.b0, upper.target.b0), join(lower.target.b1, upper.target.b1),
            join(lower.target.b2, upper.target.b2), join(lower.target.a1, upper.target.a1),
            join(lower.target.a2, upper.target.a2)};
    }
}

void SectionQueue::handBack() {
    if (!holding) return;
    holding = false;
    for (const Slot& slot : std::span(slots).first(count)) {
        for (int channel = 0; channel < kChannelCount; ++channel) {
            if (slot.homes[channel]) *slot.homes[channel] = laneOf(slot.state, channel);
        }
    }
}

void SectionQueue::flush() {
    for (Slot& slot : std::span(slots).first(count)) flushState(slot.state);
    sinceFlush = 0;
}

void SectionQueue::moveGlidesOn(int frames) {
    // A chain whose glide ends clears the stages that have gone, so it needs its states back first.
    // A glide only starts with a new design, which gathers the chains again.
    for (const BiquadChain* chain : std::span(gliders).first(gliderCount)) {
        if (chain->samplesToGo() < frames) {
            handBack();
            break;
        }
    }
    for (BiquadChain* chain : std::span(gliders).first(gliderCount)) {
        if (chain->advance(frames)) stale = true;
    }
}

void SectionQueue::runStaggered(int first, std::span<Frame> frames, Tail& tail) {
    const int size = static_cast<int>(frames.size());
    if (tail.first >= 0) {
        // The last frames of the pass before, through its upper sections, and the first frames of
        // this one, through its lower sections, side by side in one vector.
        runPass<DoubleFrame, kSectionsPerPass>(tail.first + kSectionsPerPass, frames,
                                               {size - kStagger, 0, kStagger});
    } else {
        runPass<Frame, kSectionsPerPass>(first, frames, {0, 0, kStagger});
    }
    runPass<DoubleFrame, kSectionsPerPass>(first, frames, {kStagger, 0, size - kStagger});
    tail.first = first;
}

void SectionQueue::finishTail(std::span<Frame> frames, Tail& tail) {
    if (tail.first < 0) return;
    const int size = static_cast<int>(frames.size());
    runPass<Frame, kSectionsPerPass>(tail.first + kSectionsPerPass, frames,
                                     {size - kStagger, 0, kStagger});
    tail.first = -1;
}

template <typename Vector, int kSections>
void SectionQueue::runPass(int first, std::span<Frame> frames, Stretch stretch) {
    const int used = kSections * kLanes<Vector> / kChannelCount;
    const auto any = [&](bool Slot::*flag) {
        return std::any_of(slots.begin() + first, slots.begin() + first + used,
                           [flag](const Slot& slot) { return slot.*flag; });
    };
    if (any(&Slot::bent)) {
        return runPassWith<Vector, kSections, Motion::Bent>(first, frames, stretch);
    }
    if (any(&Slot::gliding)) {
        return runPassWith<Vector, kSections, Motion::Straight>(first, frames, stretch);
    }
    runPassWith<Vector, kSections, Motion::Steady>(first, frames, stretch);
}

template <typename Vector, int kSections, SectionQueue::Motion kMotion>
void SectionQueue::runPassWith(int first, std::span<Frame> frames, Stretch stretch) {
    // Lane l of stage i is slot first + i + l / 2 * kSections, on channel l % 2.
    const auto slotOf = [&](int stage, int lane) -> const Slot& {
        return slots[first + stage + lane / kChannelCount * kSections];
    };
    const auto lanes = [&](int stage, auto frameOf) {
        if constexpr (kIsWide<Vector>) {
            return __builtin_shufflevector(frameOf(slotOf(stage, 0)),
                                           frameOf(slotOf(stage, kChannelCount)), 0, 1, 2, 3);
        } else {
            return frameOf(slotOf(stage, 0));
        }
    };
    const auto biquad = [&](int stage, BasicBiquad<Frame> Slot::*member) {
        return BasicBiquad<Vector>{lanes(stage, [&](const Slot& s) { return (s.*member).b0; }),
                                   lanes(stage, [&](const Slot& s) { return (s.*member).b1; }),
                                   lanes(stage, [&](const Slot& s) { return (s.*member).b2; }),
                                   lanes(stage, [&](const Slot& s) { return (s.*member).a1; }),
                                   lanes(stage, [&](const Slot& s) { return (s.*member).a2; })};
    };

    std::array<Stage<Vector>, kSections> stages;
    for (int i = 0; i < kSections; ++i) {
        Stage<Vector>& stage = stages[i];
        if constexpr (kMotion == Motion::Steady) {
            if constexpr (kIsWide<Vector>) {
                stage.steady = &steadyPairs[first + i];
            } else {
                stage.steady = &slots[first + i].target;
            }
        } else {
            stage.target = biquad(i, &Slot::target);
            stage.increment = biquad(i, &Slot::increment);
            stage.b1Bend = lanes(i, [](const Slot& s) { return s.b1Bend; });
            stage.a1Bend = lanes(i, [](const Slot& s) { return s.a1Bend; });
            stage.toGo = gather<Vector>([&](int lane) {
                const BiquadChain* chain = slotOf(i, lane).chains[lane % kChannelCount];
                const int start = lane < kChannelCount ? stretch.lower : stretch.upper;
                return chain ? static_cast<double>(std::max(chain->samplesToGo() - start, 0)) : 0.0;
            });
        }
        stage.state = {lanes(i, [](const Slot& s) { return s.state.x1; }),
                       lanes(i, [](const Slot& s) { return s.state.x2; }),
                       lanes(i, [](const Slot& s) { return s.state.y1; }),
                       lanes(i, [](const Slot& s) { return s.state.y2; })};
    }

    // A stage's output for `sample` after `in1` and `in2`, which moves its glide on by one. The
    // arithmetic is that of BiquadState::filter(), term by term. Steady coefficients are read where
    // they lie: a copy each sample can cost a 32-bit processor more than the filter. A gliding one
    // is worked out just before its term, with the same sums as Glide::at() lane by lane (the
    // increment is negated), so that it takes up a register only for a moment.
    const auto output = [](Stage<Vector>& stage, Vector sample, Vector in1, Vector in2) {
        const BiquadState<Vector>& s = stage.state;
        if constexpr (kMotion == Motion::Steady) {
            const BasicBiquad<Vector>& c = *stage.steady;
            return c.b0 * sample + c.b1 * in1 + c.b2 * in2 - c.a2 * s.y2 - c.a1 * s.y1;
        } else {
            // One sample nearer the end, and no further than 0.
            const Vector toGo = stage.toGo;
            const Vector nearer = toGo - 1.0;
            stage.toGo = positivePart(nearer);
            const BasicBiquad<Vector>& to = stage.target;
            const BasicBiquad<Vector>& by = stage.increment;
            const auto at = [toGo](Vector target, Vector increment) {
                return target + increment * toGo;
            };
            const auto bentAt = [&](Vector target, Vector increment, Vector bend) {
                if constexpr (kMotion == Motion::Bent) {
                    return at(target, increment) +
                           bend * (toGo * (static_cast<double>(kGlideSamples) - toGo));
                } else {
                    return at(target, increment);
                }
            };
            return at(to.b0, by.b0) * sample + bentAt(to.b1, by.b1, stage.b1Bend) * in1 +
                   at(to.b2, by.b2) * in2 - at(to.a2, by.a2) * s.y2 -
                   bentAt(to.a1, by.a1, stage.a1Bend) * s.y1;
        }
    };

    // Every stage with all four of its states. With sixteen registers they all stay in registers;
    // with eight, only until each stage has seen two samples.
    const auto filterFully = [&](Vector sample) {
        for (Stage<Vector>& stage : stages) {
            BiquadState<Vector>& s = stage.state;
            const Vector y = output(stage, sample, s.x1, s.x2);
            s = {sample, s.x1, y, s.y1};
            sample = y;
        }
        return sample;
    };

    // From then on a stage's last two inputs are the last two outputs of the stage before it, so
    // only the first stage keeps its inputs, and it keeps them in memory, off the path of the
    // feedback: two stages then fit eight registers without spilling a state that the next sample
    // waits for. The arithmetic is that of BiquadState::filter(), term by term.
    std::array<Vector, 2> inputs{};  // Sample i - 1 at [(i + 1) % 2], sample i - 2 at [i % 2].
    const auto filterShared = [&](Vector sample, int i) {
        Vector in1 = inputs[(i + 1) % 2], in2 = inputs[i % 2];
        inputs[i % 2] = sample;
        for (Stage<Vector>& stage : stages) {
            BiquadState<Vector>& s = stage.state;
            const Vector y = output(stage, sample, in1, in2);
            in1 = s.y1;
            in2 = s.y2;
            s.y2 = s.y1;
            s.y1 = y;
            sample = y;
        }
        return sample;
    };

    // The frames of step i through `filter`.
    const auto step = [frames, stretch](int i, auto filter) {
        Frame& lower = frames[stretch.lower + i];
        if constexpr (kIsWide<Vector>) {
            Frame& upper = frames[stretch.upper + i];
            const Vector both = filter(__builtin_shufflevector(lower, upper, 0, 1, 2, 3), i);
            lower = __builtin_shufflevector(both, both, 0, 1);
            upper = __builtin_shufflevector(both, both, 2, 3);
        } else {
            lower = filter(lower, i);
        }
    };
    const int fully = kFewRegisters ? std::min(2, stretch.count) : stretch.count;
    // Two samples a turn, so that the states take turns in registers rather than move along them.
    const auto full = [&](Vector sample, int) { return filterFully(sample); };
    int done = 0;
    for (; done + 1 < fully; done += 2) {
        step(done, full);
        step(done + 1, full);
    }
    if (done < fully) step(done, full);
    if (fully < stretch.count) {
        inputs[(fully + 1) % 2] = stages[0].state.x1;
        inputs[fully % 2] = stages[0].state.x2;
        for (int i = fully; i < stretch.count; ++i) step(i, filterShared);
        stages[0].state.x1 = inputs[(stretch.count + 1) % 2];
        stages[0].state.x2 = inputs[stretch.count % 2];
        for (int i = 1; i < kSections; ++i) {
            stages[i].state.x1 = stages[i - 1].state.y1;
            stages[i].state.x2 = stages[i - 1].state.y2;
        }
    }

    // Lanes 0 and 1 of each state are the stage's own slot, and lanes 2 and 3 of a wide vector the
    // slot kSections on.
    const auto halves = [](const BiquadState<Vector>& state, auto half) {
        return BiquadState<Frame>{half(state.x1), half(state.x2), half(state.y1), half(state.y2)};
    };
    for (int i = 0; i < kSections; ++i) {
        const BiquadState<Vector>& state = stages[i].state;
        if constexpr (kIsWide<Vector>) {
            slots[first + i].state =
                halves(state, [](Vector v) { return __builtin_shufflevector(v, v, 0, 1); });
            slots[first + i + kSections].state =
                halves(state, [](Vector v) { return __builtin_shufflevector(v, v, 2, 3); });
        } else {
            slots[first + i].state = state;
        }
    }
}

}  // namespace fenwix
