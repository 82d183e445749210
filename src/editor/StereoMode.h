#pragma once

#include <algorithm>

namespace fenwix {

/// What the stereo menu shows: the channels whose bands are in view, and whether they are heard
/// alone.
struct StereoMode {
    /// The menu's entries. The three views are also the real values of the Output parameter.
    enum Entry : int { kStereo, kMid, kSide, kSeparator, kSolo };

    void choose(int entry) {
        if (entry >= kStereo && entry <= kSide) channelView = entry;
        if (entry == kSolo) soloOn = !soloOn;
    }

    /// The real value that Output must have for this.
    int output() const { return soloOn ? channelView : kStereo; }

    /// Catches up with an Output that the host, a program or an A/B slot has set, so that the menu
    /// never hides a solo. Every value above Side sounds as Side.
    void follow(int newOutput) {
        const int heard = std::clamp<int>(newOutput, kStereo, kSide);
        if (heard == output()) return;
        soloOn = heard != kStereo;
        if (soloOn) channelView = heard;
    }

    int channelView = kStereo;
    bool soloOn = false;
};

}  // namespace fenwix
