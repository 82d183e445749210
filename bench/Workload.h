#pragma once

#include <array>
#include <vector>

#include "core/Plug.h"

namespace fenwix::bench {

inline constexpr int kSampleRate = 48000;
inline constexpr int kBlockFrames = 512;

/// The shipped plug-in is a 32-bit x86 build, which has half the vector registers.
inline constexpr bool kThirtyTwoBit = sizeof(void*) == 4;

using StereoSecond = std::array<std::vector<float>, 2>;

const StereoSecond& noise();
const StereoSecond& silence();

/// Sets a parameter to a value in its own unit.
void setReal(Plug& plug, int index, float value);

/// Switches on `count` peaks, spread over the audible range, that boost and cut in turn.
void addPeaks(Plug& plug, int count);

/// Renders `frames` frames of `input`, from `first` on, in blocks of kBlockFrames.
void render(Plug& plug, const StereoSecond& input, int first = 0, int frames = kSampleRate);

}  // namespace fenwix::bench
