#pragma once

#include <array>
#include <bitset>

#include "core/ParameterIds.h"
#include "editor/graph/Plot.h"
#include "gui/Colour.h"

namespace fenwix {

class Plug;

constexpr int kNoBand = -1;

/// Some of the bands, by number.
using BandSet = std::bitset<kNumBands>;

constexpr bool isBand(int number) {
    return number >= 0 && number < kNumBands;
}

/// Calls `action` with the number of each band in the set, in order.
void forEachBand(BandSet bands, auto action) {
    for (int band = 0; band < kNumBands; ++band) {
        if (bands[band]) action(band);
    }
}

/// Which bands the graph shows, and which channels a new band gets.
enum class ChannelView { Both, First, Second };

/// Where a band is grabbed, and the point of its curve at the same frequency.
struct BandPosition {
    PlotPoint handle;
    float curveY = 0;
};

/// A band's settings as they are at this moment. The graph reads them anew whenever it needs them.
struct Band {
    /// `number` counts from 0.
    static Band read(const Plug& effect, int number);

    int number = 0;
    BandState state = kStateOff;
    BandChannels channels = kChannelsBoth;
    BandType type = kTypePeak;
    float gain = 0;       ///< dB.
    float frequency = 0;  ///< Hz.

    int parameter(BandField field) const { return bandParameter(number, field); }

    bool exists() const { return state != kStateOff; }
    bool isBypassed() const { return state == kStateBypassed; }
    bool isPassFilter() const { return type == kTypeHighPass || type == kTypeLowPass; }
    bool isShelf() const { return type == kTypeLowShelf || type == kTypeHighShelf; }
    bool hasGain() const { return type == kTypePeak || isShelf(); }

    /// Whether it exists and acts on a channel in view.
    bool isShownIn(ChannelView view) const;

    /// The colour of its curve: a hue for its frequency or for its number.
    Rgb bandColour(const ZoomWindow& zoom, bool byNumber) const;

    /// `colour`, paler while the band is bypassed.
    Rgb paleIfBypassed(Rgb colour) const;

    /// Both points are kept on the plot.
    BandPosition getBandPosition(Plug& effect, const Plot& plot) const;
};

using Bands = std::array<Band, kNumBands>;

Bands readBands(const Plug& effect);

/// The smallest of 3, 6, 12, 18... dB that has room for a gain.
int displayRangeForGain(float gain);

/// The range in dB, at least `minRange`, that has room for every band in view.
int displayRangeFor(const Bands& bands, ChannelView view, int minRange);

}  // namespace fenwix
