#include "dsp/ConvolverPair.h"

namespace fenwix {

ConvolverPair::ConvolverPair(int size)
    : engines{PartitionedConvolver(size), PartitionedConvolver(size)} {}

void ConvolverPair::reset() {
    for (PartitionedConvolver& engine : engines) engine.reset();
}

void ConvolverPair::process(std::span<Frame> frames, Channels channels, bool linked) {
    setJoined(linked && channels.both());
    if (joined) {
        engines[0].processStereo(frames);
        return;
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (channels.has(channel)) engines[channel].processMono(frames, channel);
    }
}

void ConvolverPair::mixHistory(double scale) {
    setJoined(true);
    engines[0].mixHistory(scale);
}

void ConvolverPair::setJoined(bool join) {
    if (join && !joined) engines[0].takeSecondChannel(engines[1]);
    if (!join && joined) engines[0].giveSecondChannel(engines[1]);
    joined = join;
}

}  // namespace fenwix
