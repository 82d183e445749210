#include "editor/graph/Curves.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "core/Plug.h"
#include "dsp/Dispatch.h"
#include "dsp/EQ.h"

namespace fenwix {
namespace {

constexpr float kFillOpacity = 0.25F;
constexpr float kOutlineOpacity = 0.5F;

/// By channel: white for the first, blue for the second.
constexpr std::array kTotalPens = {Pen{Rgb::grey(255), 1, 2}, Pen{{0, 0, 255}, 1, 2}};
/// The order in which they are drawn: the first channel's total goes on top.
constexpr std::array kTotalChannels = {1, 0};
constexpr std::array kTotalPensInOrder = {kTotalPens[kTotalChannels[0]],
                                          kTotalPens[kTotalChannels[1]]};

/// How far a line may reach past its end points, across and along: half its width, and a little
/// more that no rounding can overstep.
constexpr float kOutlineReach = 1;
constexpr float kTotalReach = 2;

}  // namespace

float Curves::Trace::dbAt(float frequency) const {
    constexpr float kDbPerNeper = 20 / std::numbers::ln10_v<float>;
    // The centre of a notch and the far side of a steep cut come out as 0, which has no logarithm.
    constexpr float kSmallestMagnitude = std::numeric_limits<float>::min();
    const float magnitude = analogMagnitude(order, sections.data(), frequency);
    return kDbPerNeper * std::log(magnitude > kSmallestMagnitude ? magnitude : kSmallestMagnitude);
}

bool Curves::Trace::isSameCurveAs(const Trace& other) const {
    // Bit for bit: a design that comes out the same gives the same levels.
    return band == other.band && channel == other.channel && order == other.order &&
           repeatsPrevious == other.repeatsPrevious &&
           std::memcmp(sections.data(), other.sections.data(), sizeof(sections)) == 0;
}

Curves::Curves(Plug& effect, const Plot& plot, ChannelView view,
               const GraphPreferences& preferences) {
    update(effect, plot, view, preferences);
}

void Curves::update(Plug& effect, const Plot& newPlot, ChannelView newView,
                    const GraphPreferences& newPreferences) {
    // Levels belong to the columns' frequencies; the dB range only scales them onto the plot.
    const bool keepsLevels = plot.zoom == newPlot.zoom && plot.columnCount == newPlot.columnCount;
    std::vector<Trace> previous = std::move(traces);
    if (!keepsLevels) previous.clear();
    plot = newPlot;
    view = newView;
    preferences = newPreferences;
    if (!keepsLevels || std::ssize(columnFrequencies) != plot.columnCount) {
        columnFrequencies.resize(plot.columnCount);
        for (int column = 0; column < plot.columnCount; ++column) {
            columnFrequencies[column] = static_cast<float>(plot.xToFreq(column));
        }
    }

    traces.clear();
    for (const Band& band : readBands(effect)) {
        if (band.exists()) addTraces(effect, band, previous);
    }
    sumTotals();
}

bool Curves::showsChannel(int channel) const {
    return view != (channel == 0 ? ChannelView::Second : ChannelView::First);
}

void Curves::addTraces(Plug& effect, const Band& band, const std::vector<Trace>& previous) {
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
        if (trace.repeatsPrevious) continue;

        const auto same = std::ranges::find_if(
            previous, [&trace](const Trace& other) { return trace.isSameCurveAs(other); });
        trace.course = courseOf(trace, same == previous.end() ? nullptr : same->course);
    }
}

/// A course that is known already, or one worked out anew; the levels may be known already.
std::shared_ptr<const Curves::Course> Curves::courseOf(
    const Trace& trace, const std::shared_ptr<const Course>& known) const {
    if (known && known->displayRange == plot.displayRange && known->plotHeight == plot.plotHeight) {
        return known;
    }
    auto course = std::make_shared<Course>();
    if (known) {
        course->levels = known->levels;
    } else {
        course->levels.resize(plot.columnCount);
        for (int column = 0; column < plot.columnCount; ++column) {
            course->levels[column] = trace.dbAt(columnFrequencies[column]);
        }
    }
    course->displayRange = plot.displayRange;
    course->plotHeight = plot.plotHeight;
    for (const float db : course->levels) {
        course->heights.push_back(yOf(db));
        course->fillEnds.push_back(fillEndOf(db));
    }
    return course;
}

void Curves::sumTotals() {
    for (int channel = 0; channel < kChannelCount; ++channel) {
        totalDb[channel].assign(plot.columnCount, 0);
    }
    const std::vector<float>* levels = nullptr;
    for (const Trace& trace : traces) {
        if (!trace.repeatsPrevious) levels = &trace.course->levels;
        std::vector<double>& total = totalDb[trace.channel];
        for (int column = 0; column < plot.columnCount; ++column)
            total[column] += (*levels)[column];
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        totalY[channel].resize(plot.columnCount);
        std::ranges::transform(totalDb[channel], totalY[channel].begin(),
                               [this](double db) { return static_cast<float>(plot.dbToY(db)); });
    }
}

void Curves::emphasise(int band, float amount) {
    for (Trace& trace : traces) {
        if (trace.band == band) trace.fillOpacity = (1 + amount) * kFillOpacity;
    }
}

float Curves::fillEndOf(float db) const {
    const float y = yOf(db);
    const bool isOffPlot = std::abs(db) >= static_cast<float>(plot.displayRange);
    return isOffPlot ? y + std::copysign(0.5F, db) : y;
}

/// What a trace draws in a column: its fill, and the outline that joins it to the column before.
void Curves::addTrace(CanvasRegion& region, const Trace& trace, int column) const {
    if (preferences.fillsBands()) {
        region.add(column, column + 1, static_cast<float>(plot.plotHeight) / 2,
                   trace.course->fillEnds[column]);
    }
    if (column == 0) return;
    const float from = trace.course->heights[column - 1];
    const float to = trace.course->heights[column];
    region.add(column - 1, column + 1, std::min(from, to) - kOutlineReach,
               std::max(from, to) + kOutlineReach);
}

void Curves::addTraceChanges(CanvasRegion& region, const Trace& now, const Trace& before) const {
    const bool looksTheSame = now.colour == before.colour && now.fillOpacity == before.fillOpacity;
    // A band that has not changed keeps its course from frame to frame.
    if (looksTheSame && now.course == before.course) return;
    if (!looksTheSame) {
        for (int column = 0; column < plot.columnCount; ++column) {
            addTrace(region, now, column);
            addTrace(region, before, column);
        }
        return;
    }
    for (int column = 0; column < plot.columnCount; ++column) {
        if (now.course->heights[column] == before.course->heights[column] &&
            now.course->fillEnds[column] == before.course->fillEnds[column]) {
            continue;
        }
        // The fill reaches from the middle row, so only the rows between its two ends change.
        if (preferences.fillsBands()) {
            region.add(column, column + 1, now.course->fillEnds[column],
                       before.course->fillEnds[column]);
        }
        // The outlines on either side of the column move along.
        for (const int joint : {column, column + 1}) {
            if (joint == 0 || joint == plot.columnCount) continue;
            for (const Trace* trace : {&now, &before}) {
                const float from = trace->course->heights[joint - 1];
                const float to = trace->course->heights[joint];
                region.add(joint - 1, joint + 1, std::min(from, to) - kOutlineReach,
                           std::max(from, to) + kOutlineReach);
            }
        }
    }
}

void Curves::addTotalChanges(CanvasRegion& region, const std::vector<float>& now,
                             const std::vector<float>& before) const {
    const bool isNew = before.size() != now.size();
    for (int column = 1; column < plot.columnCount; ++column) {
        if (!isNew && now[column - 1] == before[column - 1] && now[column] == before[column]) {
            continue;
        }
        // A line two pixels wide from the column before to this one.
        for (const std::vector<float>* ys : {&now, &before}) {
            if (ys->size() != now.size()) continue;
            const float from = (*ys)[column - 1];
            const float to = (*ys)[column];
            region.add(column - 2, column + 2, std::min(from, to) - kTotalReach,
                       std::max(from, to) + kTotalReach);
        }
    }
}

void Curves::addChanges(CanvasRegion& region) const {
    const auto isDrawn = [](const Trace& trace) { return !trace.repeatsPrevious; };
    const auto counterpart = [&isDrawn](const std::vector<Trace>& list, const Trace& trace) {
        const auto found = std::ranges::find_if(list, [&](const Trace& other) {
            return isDrawn(other) && other.band == trace.band && other.channel == trace.channel;
        });
        return found == list.end() ? nullptr : &*found;
    };

    if (preferences.showsBandCurves()) {
        for (const Trace& trace : traces) {
            if (!isDrawn(trace)) continue;
            if (const Trace* before = counterpart(drawn.traces, trace)) {
                addTraceChanges(region, trace, *before);
                continue;
            }
            for (int column = 0; column < plot.columnCount; ++column) {
                addTrace(region, trace, column);
            }
        }
        for (const Trace& before : drawn.traces) {
            if (!isDrawn(before) || counterpart(traces, before)) continue;
            for (int column = 0; column < plot.columnCount; ++column) {
                addTrace(region, before, column);
            }
        }
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (!showsChannel(channel) || !preferences.showsTotalCurves()) continue;
        addTotalChanges(region, totalY[channel], drawn.totalY[channel]);
    }
}

int Curves::pivotFor(int band, int lastPivot) const {
    if (!preferences.showsBandCurves()) return 0;
    const auto first =
        std::ranges::find_if(traces, [band](const Trace& trace) { return trace.band == band; });
    if (first != traces.end()) return static_cast<int>(first - traces.begin());
    return std::min(lastPivot, static_cast<int>(traces.size()));
}

bool Curves::keepsLayerBelow(int pivot) const {
    if (pivot == 0) return true;
    if (std::ssize(drawn.traces) < pivot || std::ssize(traces) < pivot) return false;
    return std::equal(traces.begin(), traces.begin() + pivot, drawn.traces.begin(),
                      [](const Trace& now, const Trace& before) {
                          return now.band == before.band && now.channel == before.channel &&
                                 now.repeatsPrevious == before.repeatsPrevious;
                      });
}

void Curves::addChangesBelow(CanvasRegion& region, int pivot) const {
    for (int index = 0; index < pivot; ++index) {
        if (!traces[index].repeatsPrevious) {
            addTraceChanges(region, traces[index], drawn.traces[index]);
        }
    }
}

void Curves::drawBelow(ColumnCanvas& canvas, int pivot) const {
    drawLayer(canvas, pivot, Layer::Below);
}

void Curves::drawAbove(ColumnCanvas& canvas, int pivot) {
    drawLayer(canvas, pivot, Layer::Above);

    drawn.clear();
    if (preferences.showsBandCurves()) drawn.traces = traces;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        if (showsChannel(channel) && preferences.showsTotalCurves()) {
            drawn.totalY[channel] = totalY[channel];
        }
    }
}

/// Column by column, as a whole drawing goes. A trace fills its column and joins it to the one
/// before, whose pixels have had all their layers by then; so in the lower layer a trace before the
/// pivot draws the part of the joint in its own column, and the upper layer the part before it.
void Curves::drawLayer(ColumnCanvas& canvas, int pivot, Layer layer) const {
    using enum ColumnCanvas::JoinPart;
    // A total that misses the clip is passed over before any of its geometry is worked out; the
    // canvas does the same for the fills and joints.
    const CanvasRegion* clip = canvas.clipRegion();
    const auto mayTouch = [clip](int firstColumn, int endColumn, float top, float bottom) {
        return !clip || clip->meets(firstColumn, endColumn, top, bottom);
    };
    const bool isAbove = layer == Layer::Above;
    const int traceCount = isAbove ? std::ssize(traces) : std::min<int>(pivot, std::ssize(traces));

    // What the loop reads of each trace that it draws, gathered once rather than in every column.
    struct Lane {
        const float* heights;
        const float* fillEnds;
        ColumnCanvas::Ink fill, outline;
        bool isBelowPivot;
    };
    std::vector<Lane> lanes;
    for (int index = 0; preferences.showsBandCurves() && index < traceCount; ++index) {
        const Trace& trace = traces[index];
        if (trace.repeatsPrevious) continue;
        lanes.push_back({trace.course->heights.data(),
                         trace.course->fillEnds.data(),
                         {trace.colour, trace.fillOpacity},
                         {trace.colour, kOutlineOpacity},
                         index < pivot});
    }

    const bool showsTotals = isAbove && preferences.showsTotalCurves();
    const bool showsBothTotals = showsTotals && showsChannel(0) && showsChannel(1);
    const auto middle = static_cast<float>(plot.plotHeight) / 2;
    // Built twice, as the audio loops are: the fills and joints take fewer instructions with AVX,
    // and give the same pixels, since neither build fuses a product with a sum.
    runFastest([&]<typename Vector>(Instructions<Vector>) {
        for (int column = 0; column < plot.columnCount; ++column) {
            // A trace draws in this column and the one before it alone, so where the clip holds
            // nothing in either, none of them need be looked at.
            const bool lanesMayTouch = !clip || clip->meetsColumns(column - 1, column + 1);
            for (const Lane& lane : lanes) {
                if (!lanesMayTouch) break;
                const float y = lane.heights[column];
                const float end = lane.fillEnds[column];
                const float previousY = column > 0 ? lane.heights[column - 1] : y;
                if (isAbove && lane.isBelowPivot) {
                    // Only the part of the joint in the column before.
                    if (column > 0) {
                        canvas.joinColumns(column, previousY, y, lane.outline, ColumnBefore);
                    }
                    continue;
                }
                if (preferences.fillsBands()) {
                    canvas.fillColumn(column, middle, end, lane.fill);
                }
                if (column > 0) {
                    canvas.joinColumns(column, previousY, y, lane.outline,
                                       lane.isBelowPivot ? OwnColumn : Both);
                }
            }
            if (column == 0 || !showsTotals) continue;
            const auto drawTotal = [&](int channel, std::span<const Pen> pens) {
                const float from = totalY[channel][column - 1];
                const float to = totalY[channel][column];
                if (!mayTouch(column - 2, column + 2, std::min(from, to) - kTotalReach,
                              std::max(from, to) + kTotalReach)) {
                    return;
                }
                const auto x = static_cast<float>(column);
                canvas.drawLinesAA(x - 1, from, x, to, pens);
            };
            // Where the channels' totals run alike, as they do when every band takes both, their
            // lines cover the same pixels: one after the other in each of them is the same picture.
            const auto isAlike = [this](int at) {
                return std::bit_cast<std::uint32_t>(totalY[0][at]) ==
                       std::bit_cast<std::uint32_t>(totalY[1][at]);
            };
            if (showsBothTotals && isAlike(column - 1) && isAlike(column)) {
                drawTotal(kTotalChannels[0], kTotalPensInOrder);
                continue;
            }
            for (const int channel : kTotalChannels) {
                if (showsChannel(channel)) drawTotal(channel, {&kTotalPens[channel], 1});
            }
        }
    });
}

double Curves::totalDbAt(int column) const {
    const int topChannel = showsChannel(0) ? 0 : 1;
    return totalDb[topChannel][column];
}

}  // namespace fenwix
