#include "editor/graph/Curves.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/Plug.h"
#include "dsp/EQ.h"

namespace fenwix {
namespace {

constexpr float kFillOpacity = 0.25F;
constexpr float kOutlineOpacity = 0.5F;

/// By channel: white for the first, blue for the second.
constexpr std::array kTotalPens = {Pen{Rgb::grey(255), 1, 2}, Pen{{0, 0, 255}, 1, 2}};

}  // namespace

float Curves::Trace::dbAt(float frequency) const {
    constexpr float kDbPerNeper = 20 / std::numbers::ln10_v<float>;
    // The centre of a notch and the far side of a steep cut come out as 0, which has no logarithm.
    constexpr float kSmallestMagnitude = std::numeric_limits<float>::min();
    const float magnitude = analogMagnitude(order, sections.data(), frequency);
    return kDbPerNeper * std::log(magnitude > kSmallestMagnitude ? magnitude : kSmallestMagnitude);
}

Curves::Curves(Plug& effect, const Plot& plot, ChannelView view,
               const GraphPreferences& preferences)
    : plot(plot), view(view), preferences(preferences) {
    for (const Band& band : readBands(effect)) {
        if (band.exists()) addTraces(effect, band);
    }
}

bool Curves::showsChannel(int channel) const {
    return view != (channel == 0 ? ChannelView::Second : ChannelView::First);
}

void Curves::addTraces(Plug& effect, const Band& band) {
    const Rgb colour = band.bandColour(plot.zoom, preferences.coloursByNumber());
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!showsChannel(channel)) continue;
        const EQ filter = effect.copyBandFilter(band.number, channel);
        Trace& trace = traces.emplace_back();
        trace.band = band.number;
        trace.channel = channel;
        trace.order = filter.getOrder();
        filter.designAnalog(trace.sections.data());
        trace.repeatsPrevious =
            channel == 1 && view == ChannelView::Both && band.channels == kChannelsBoth;
        trace.colour = colour;
        trace.fillOpacity = kFillOpacity;
    }
}

void Curves::emphasise(int band, float amount) {
    for (Trace& trace : traces) {
        if (trace.band == band) trace.fillOpacity = (1 + amount) * kFillOpacity;
    }
}

void Curves::drawCurves(ColumnCanvas& canvas) {
    std::array<float, kChannelCount> previousTotalY{};
    for (int column = 0; column < plot.columnCount; ++column) {
        const auto frequency = static_cast<float>(plot.xToFreq(column));
        std::array<double, kChannelCount> totalDb{};
        float db = 0;
        for (Trace& trace : traces) {
            if (!trace.repeatsPrevious) {
                db = trace.dbAt(frequency);
                if (preferences.showsBandCurves()) drawTrace(canvas, trace, column, db);
            }
            totalDb[trace.channel] += db;
        }

        // The first channel's total goes on top.
        for (const int channel : {1, 0}) {
            const auto x = static_cast<float>(column);
            const auto y = static_cast<float>(plot.dbToY(totalDb[channel]));
            if (column > 0 && showsChannel(channel) && preferences.showsTotalCurves()) {
                canvas.drawLineAA(x - 1, previousTotalY[channel], x, y, kTotalPens[channel]);
            }
            previousTotalY[channel] = y;
        }
    }
}

void Curves::drawTrace(ColumnCanvas& canvas, Trace& trace, int column, float db) const {
    const auto y = static_cast<float>(plot.dbToY(db));
    if (preferences.fillsBands()) {
        const bool isOffPlot = std::abs(db) >= static_cast<float>(plot.displayRange);
        const float end = isOffPlot ? y + std::copysign(0.5F, db) : y;
        canvas.fillColumn(column, static_cast<float>(plot.plotHeight) / 2, end, trace.colour,
                          trace.fillOpacity);
    }
    if (column > 0) canvas.joinColumns(column, trace.previousY, y, trace.colour, kOutlineOpacity);
    trace.previousY = y;
}

double Curves::totalDbAt(int column) const {
    const auto frequency = static_cast<float>(plot.xToFreq(column));
    const int topChannel = showsChannel(0) ? 0 : 1;
    double total = 0;
    for (const Trace& trace : traces) {
        if (trace.channel == topChannel) total += trace.dbAt(frequency);
    }
    return total;
}

}  // namespace fenwix
