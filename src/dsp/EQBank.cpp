/*
 * Runs all band filters of both channels and moves their designs between threads as one block.
 * Setters reach the filters at once, but the audio thread hears of it only through publish(),
 * which also plans each glide from the design published before. Each process call adopts the
 * newest block first, then filters doubles as two-channel frames through the queue, or floats
 * chain by chain. Whatever touches the chains outside the queue must invalidate it first.
 */
#include "dsp/EQBank.h"

#include <algorithm>
#include <cstring>

#include "dsp/SectionQueue.h"

namespace fenwix {
namespace {

// Compares bits, not values, so 0 and -0 count as different and a shared glide starts and ends on
// exactly the same numbers.
bool sameBits(const BiquadSections& a, const BiquadSections& b) {
    return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// With a scale of 0.5, 3 and 1 become 2 and 1; a second call with a scale of 1 brings back 3 and
// 1.
void mix(double& first, double& second, double scale) {
    const Frame mixed = sumAndDifference(Frame{first, second}) * scale;
    first = mixed[0];
    second = mixed[1];
}

}  // namespace

EQBank::EQBank() : filters(kBandCount * kChannelCount) {
    static_assert(kBandCount * kChannelCount <= SectionQueue::kMaxChains);
    // These pointers stay good because the vector gets its full size above and never grows.
    std::ranges::transform(filters, chains.begin(),
                           [](CorvasseEQ& each) { return &each.getChain(); });
}

EQ* EQBank::getFilter(int band, int channel) {
    if (band < 0 || band >= kBandCount || channel < 0 || channel >= kChannelCount) return nullptr;
    return &filter(band, channel);
}

void EQBank::setSampleRate(float hz) {
    sampleRate = hz;
    for (CorvasseEQ& each : filters) each.setSampleRate(hz);
    // The filters' resets went to their own handovers, which the bank doesn't read, so they have
    // to be published here too. The routing stays as it was.
    publish(publishedRouting);
}

template <typename Value>
void EQBank::setBand(void (EQ::*setter)(Value), Value value, int band, int channel) {
    for (int each = 0; each < kChannelCount; ++each) {
        if (channel == each || channel == kBothChannels) (filter(band, each).*setter)(value);
    }
    // Does nothing in this class, but tells a derived one that a setting has changed.
    update(false);
}

void EQBank::setBandBypassed(int value, int band, int channel) {
    setBand(&EQ::setBypassed, value, band, channel);
}

void EQBank::setBandType(int type, int band, int channel) {
    setBand(&EQ::setType, type, band, channel);
}

void EQBank::setBandFrequency(float hz, int band, int channel) {
    setBand(&EQ::setFrequency, hz, band, channel);
}

void EQBank::setBandOrder(int order, int band, int channel) {
    setBand(&EQ::setOrder, order, band, channel);
}

void EQBank::setBandGain(float decibels, int band, int channel) {
    setBand(&EQ::setGain, decibels, band, channel);
}

void EQBank::setBandQ(float q, int band, int channel) {
    setBand(&EQ::setQ, q, band, channel);
}

void EQBank::setBandShift(float percent, int band, int channel) {
    setBand(&EQ::setShift, percent, band, channel);
}

void EQBank::setBandQReference(float decibels, int band, int channel) {
    setBand(&EQ::setQReference, decibels, band, channel);
}

void EQBank::setBandSpare(float value, int band, int channel) {
    setBand(&EQ::setSpare, value, band, channel);
}

void EQBank::forgetFits() {
    for (CorvasseEQ& each : filters) each.forgetFits();
}

void EQBank::update(bool force) {
    // An empty routing means mode 0, unlinked and without latency, and it replaces the one
    // remembered for setSampleRate().
    if (force) publish({});
}

double EQBank::effectiveQ(double q, int band) const {
    // The first channel speaks for the band, even where the second is set differently.
    const EQ& first = filter(band, 0);
    if (first.getType() != kFilterPeak && first.getType() != kFilterBandPass) return q;
    return bellQ(first.getGain(), q, first.getQReference());
}

void EQBank::publish(const Routing& routing) {
    publishedRouting = routing;
    Design& design = handover.draft();
    const Design& before = handover.published();
    bool plannedAnew = false;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        // Made straight in the slot that is handed over: a design is large with its glide, which
        // is planned here.
        ChainDesign& next = design.chains[i];
        // This leaves the slot's old glide in place, so both branches below have to replace it.
        filters[i].writeDesign(next);
        const ChainDesign& previous = before.chains[i];
        const bool moves = !(previous.wanted() == next.wanted());

        // The second channel of a band mostly goes where the first has just gone, from where the
        // first was, and then takes the same glide, which is costly to plan.
        const ChainDesign& first = design.chains[i - i % kChannelCount];
        // For i = 5 the first channel is at 4. `plannedAnew` then still tells whether that one
        // moved in this pass; at an even i, `first` is `next` itself and nothing can be shared.
        if (moves && &first != &next && plannedAnew &&
            sameBits(first.glideFrom, previous.wanted()) &&
            sameBits(first.wanted(), next.wanted())) {
            next.plannedGlide = first.plannedGlide;
            next.glideFrom = first.glideFrom;
        } else {
            next.planGlideFrom(previous);
        }
        plannedAnew = moves;
    }
    design.routing = routing;
    handover.publish();
}

void EQBank::adoptDesigns() {
    if (!handover.fetch()) return;
    // Comes before the chains change, as the queue must not carry on from what it held for the old
    // designs.
    queue.invalidate();
    GlideMemo memo;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        filters[i].getChain().adopt(handover.current().chains[i], &memo);
    }
}

void EQBank::processDouble(double** buffers, int frames, int channelCount) {
    adoptDesigns();
    processAsFrames(
        buffers, frames, channelCount,
        [this](std::span<Frame> piece, Channels channels) { runCascades(piece, channels); });
}

void EQBank::processFloat(float** buffers, int frames, int channelCount) {
    adoptDesigns();
    runCascades(buffers, frames, channelCount);
}

void EQBank::runCascades(std::span<Frame> frames, Channels channels) {
    constexpr std::size_t kPiece = SectionQueue::kFlushInterval;
    // Two and a half intervals of frames run as three pieces, the last of them half as long.
    for (std::size_t done = 0; done < frames.size(); done += kPiece) {
        queue.run(chains, frames.subspan(done, std::min(frames.size() - done, kPiece)), channels);
    }
}

void EQBank::runCascades(float** buffers, int frames, int channelCount) {
    // Each chain filters on its own here, from its own states.
    queue.invalidate();
    // Within a channel the bands run in order, each on the output of the one before. Buffers past
    // the second are left alone.
    for (int channel = 0; channel < std::min(channelCount, kChannelCount); ++channel) {
        if (!buffers[channel]) continue;
        for (int band = 0; band < kBandCount; ++band) {
            filter(band, channel).getChain().process(std::span(buffers[channel], frames));
        }
    }
}

bool EQBank::cascadesAreGliding() {
    return std::ranges::any_of(filters,
                               [](CorvasseEQ& each) { return each.getChain().isGliding(); });
}

void EQBank::mixCascadeHistory(double scale) {
    queue.invalidate();
    for (int band = 0; band < kBandCount; ++band) {
        BiquadChain& first = filter(band, 0).getChain();
        BiquadChain& second = filter(band, 1).getChain();
        // Only stages that run in both channels have a partner: with four against two, the last
        // two of the longer chain keep their history.
        const int stages = std::min(first.runningStages(), second.runningStages());
        for (int stage = 0; stage < stages; ++stage) {
            BiquadState<double>& a = first.state(stage);
            BiquadState<double>& b = second.state(stage);
            mix(a.x1, b.x1, scale);
            mix(a.x2, b.x2, scale);
            mix(a.y1, b.y1, scale);
            mix(a.y2, b.y2, scale);
        }
    }
}

}  // namespace fenwix
