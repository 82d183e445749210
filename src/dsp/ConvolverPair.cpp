#include "dsp/ConvolverPair.h"

namespace fenwix {

ConvolverPair::ConvolverPair(int size)
    : engines{PartitionedConvolver(size), PartitionedConvolver(size)} {}

void ConvolverPair::reset() {
    for (PartitionedConvolver& engine : engines) engine.reset();
}

void ConvolverPair::process(std::span<Frame> frames, Channels channels, bool linked) {
    // Channels that have a kernel each and have drifted apart, when one of them was missing for a
    // while, keep their own histories and run apart.
    setJoined(channels.both(), linked);
    if (joined && linked) {
        engines[0].processStereo(frames);
        return;
    }
    if (joined) {
        engines[0].processPair(frames, engines[1]);
        return;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (channels.has(channel)) engines[channel].processMono(frames, channel);
    }
}

void ConvolverPair::mixHistory(double scale) {
    setJoined(true, true);
    engines[0].mixHistory(scale);
}

void ConvolverPair::setJoined(bool join, bool evenIfApart) {
    if (join && !joined) joined = engines[0].takeSecondChannel(engines[1]) || evenIfApart;
    if (!join && joined) {
        engines[0].giveSecondChannel(engines[1]);
        joined = false;
    }
}

}  // namespace fenwix
