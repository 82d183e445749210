/*
 * Plays a numbered ramp through a LoopReader until its source fails, and checks that the frames of
 * the passes come out in order, with no gap, repeat or swap of channels.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LoopReader.h"

namespace fenwix::app {
namespace {

constexpr int kLength = 1001;

/// Counts from 1 on the left and from -1 on the right, and gives out after some passes.
struct Ramp : AudioSource {
    AudioFormat format() const override { return {48000, 2}; }
    std::optional<std::int64_t> length() const override { return kLength; }

    int read(float* samples, int frames) override {
        const int count = std::min(frames, kLength - position);
        for (int i = 0; i < count; ++i) {
            samples[2 * i] = static_cast<float>(++position);
            samples[2 * i + 1] = -samples[2 * i];
        }
        return count;
    }

    void rewind() override {
        // The 400th call throws, after 399 have succeeded; with the first pass, which needs no
        // rewind, that makes 400 passes.
        if (--passesLeft == 0) throw std::runtime_error("the disk is gone");
        position = 0;
    }

    int position = 0;
    int passesLeft = 400;
};

TEST(LoopReaderThreads, DeliversEveryFrameInOrderThenSilenceAndTheFailure) {
    Ramp ramp;
    LoopReader loop(ramp);
    int heard = 0;
    for (bool isOver = false; !isOver;) {
        // Asked before the take, so that frames which arrived just ahead of the failure are still
        // counted.
        const bool hadFailed = loop.hasFailed();
        float block[2 * 300];
        loop.take(block, 300);
        isOver = hadFailed && block[0] == 0;
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(block[2 * i + 1], -block[2 * i]);
            // The ramp has no zero in it, so a zero is silence, not a frame.
            if (block[2 * i] == 0) continue;
            ASSERT_EQ(block[2 * i], static_cast<float>(heard++ % kLength + 1));
        }
    }
    EXPECT_EQ(heard, 400 * kLength);
    EXPECT_THROW(loop.throwIfFailed(), std::runtime_error);
}

}  // namespace
}  // namespace fenwix::app
