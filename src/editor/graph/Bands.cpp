#include "editor/graph/Bands.h"

#include <algorithm>
#include <cmath>

#include "core/Plug.h"
#include "dsp/EQ.h"

namespace fenwix {
namespace {

constexpr double kFirstHue = 270;
constexpr double kHuePerBand = 45;
constexpr double kFullCircle = 360;

/// The centre of a notch has no level in dB, so its handle stops here.
constexpr float kSmallestHandleMagnitude = 1e-6F;

Rgb colourByTurn(double degrees) {
    const auto hue = static_cast<float>(std::fmod(kFirstHue + degrees, kFullCircle));
    return Rgb::unpack(hsvToColour(hue, 1, 1));
}

/// The whole frequency range goes once round the colour circle.
Rgb colourByFrequency(double frequency, const ZoomWindow& zoom) {
    return colourByTurn(kFullCircle * zoom.shareOfFullRange(frequency));
}

}  // namespace

Band Band::read(const Plug& effect, int number) {
    const auto real = [&](BandField field) {
        return effect.getParameterReal(bandParameter(number, field));
    };
    const auto choice = [&]<typename Choice>(BandField field, Choice first, Choice last) {
        return static_cast<Choice>(std::clamp<int>(static_cast<int>(real(field)), first, last));
    };
    return {number,
            choice(kFieldState, kStateOff, kStateOn),
            choice(kFieldChannels, kChannelsFirst, kChannelsBoth),
            choice(kFieldType, kTypePeak, kTypeNotch),
            real(kFieldGain),
            real(kFieldFrequency)};
}

bool Band::isShownIn(ChannelView view) const {
    if (view == ChannelView::First && channels == kChannelsSecond) return false;
    if (view == ChannelView::Second && channels == kChannelsFirst) return false;
    return exists();
}

Rgb Band::bandColour(const ZoomWindow& zoom, bool byNumber) const {
    return byNumber ? colourByTurn(kHuePerBand * number) : colourByFrequency(frequency, zoom);
}

Rgb Band::paleIfBypassed(Rgb colour) const {
    if (!isBypassed()) return colour;
    // One part of the colour to three parts of middle grey.
    return colour.map([](int channel) { return (channel + 3 * 128) / 4; });
}

BandPosition Band::getBandPosition(Plug& effect, const Plot& plot) const {
    const auto rowOf = [&plot](double db) {
        return static_cast<float>(std::clamp<double>(plot.dbToY(db), 0, plot.plotHeight));
    };
    double x = std::max(plot.freqToX(frequency), 0.0);
    if (x >= plot.columnCount) x = plot.columnCount - 1;

    const int channel = channels == kChannelsSecond ? 1 : 0;
    const float magnitude =
        effect.copyBandFilter(number, channel).analogMagnitudeAt(frequency, true);
    const float curveY = rowOf(20 * std::log10(std::fmax(magnitude, kSmallestHandleMagnitude)));

    float y = curveY;
    if (isShelf()) y = rowOf(gain);
    if (isPassFilter()) y = static_cast<float>(plot.plotHeight / 2);

    // While a band is auditioned the curve is that of another filter, and nothing points to it.
    return {{static_cast<float>(x), y}, effect.isAutoListening() ? y : curveY};
}

Bands readBands(const Plug& effect) {
    Bands bands;
    for (int number = 0; number < kNumBands; ++number) bands[number] = Band::read(effect, number);
    return bands;
}

int displayRangeForGain(float gain) {
    constexpr int kStep = Plot::kDbPerGridLine;
    // A gain that overshoots a range by less than a tenth of a dB still fits it.
    const int needed = static_cast<int>(std::abs(gain) + 0.9);
    return needed <= kStep / 2 ? kStep / 2 : (needed + kStep - 1) / kStep * kStep;
}

int displayRangeFor(const Bands& bands, ChannelView view, int minRange) {
    int range = minRange;
    for (const Band& band : bands) {
        if (band.isShownIn(view) && band.hasGain()) {
            range = std::max(range, displayRangeForGain(band.gain));
        }
    }
    return range;
}

}  // namespace fenwix
