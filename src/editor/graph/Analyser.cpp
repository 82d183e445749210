/*
 * Turns snapshots of the effect's two channels into one level per pixel column, 0 at the bottom of
 * the range and 1 at the top, and draws them as fills and outlines. computeAnalyserColumns runs
 * the chain: window, transform, levels per bin, peaks per column, smoothing. The columns carry
 * over from one call to the next, which lets peaks fall gradually. addChanges compares them with
 * the heights that drawAnalyser last recorded, so it belongs between the computing and the
 * drawing. resize must have set the same column count as the plot's.
 */
#include "editor/graph/Analyser.h"

#include <algorithm>
#include <cmath>

#include "core/Plug.h"
#include "dsp/Dispatch.h"
#include "dsp/KaiserWindow.h"
#include "dsp/Logarithm.h"
#include "editor/graph/Labels.h"

namespace fenwix {
namespace {

constexpr int kBinCount = kRealFftSize / 2;
// Keeps the logarithm finite: 20 * log10(1e-10) is -200 dB.
constexpr double kSilentMagnitude = 1e-10;
constexpr double kTiltPivot = 1000;

/// A level that has fallen this far is dropped, before it becomes a denormal number.
constexpr double kInvisibleLevel = 1e-9;

constexpr int kScaleLeft = 4;
constexpr Rgb kScaleColour{87, 133, 166};
constexpr Rgb kFirstColour = Rgb::grey(255);
constexpr Rgb kSecondBlue{26, 85, 129};
constexpr Rgb kSecondRed{255, 0, 0};

/// A moving average. Its divisor stays the same where the window overhangs, so the ends fade.
void smooth(std::vector<double>& columns, int halfWidth) {
    if (halfWidth <= 1) return;
    const std::vector<double> raw = columns;
    const int count = static_cast<int>(raw.size());
    const auto rawAt = [&](int column) { return column >= 0 && column < count ? raw[column] : 0; };

    double sum = 0;
    // Starts left of the first column to fill the window before anything is written. With
    // halfWidth 3, the steps -2, -1 and 0 add raw columns 0, 1 and 2, and column 0 becomes their
    // sum divided by 5.
    for (int column = 1 - halfWidth; column < count; ++column) {
        sum += rawAt(column + halfWidth - 1) - rawAt(column - halfWidth);
        if (column >= 0) columns[column] = std::max(sum, 0.0) / (2 * halfWidth - 1);
    }
}

/// An outline one pixel wide reaches half a pixel past its ends, and no rounding oversteps this.
constexpr float kOutlineReach = 1;

}  // namespace

void Analyser::drawScale(Canvas& canvas, const Plot& plot, const GraphPreferences& preferences,
                         const BitmapFont& font) {
    // The bottom line gets no label: with four lines, a top of 0 and a range of 90, the labels
    // stand for 0, -30 and -60 dB.
    const int steps = plot.dbLineCount() - 1;
    for (int line = 0; line < steps; ++line) {
        const double db = preferences.analyserTop() - line * preferences.analyserRange() / steps;
        font.drawString(kScaleColour.packed(), dbLabel(db), canvas, kScaleLeft,
                        plot.dbLabelY(line));
    }
}

Analyser::Analyser()
    : spectra{Values(kRealFftSize), Values(kRealFftSize)}, octavesFromPivot(kBinCount) {}

// Also forgets the held peaks, as every column starts again from zero.
void Analyser::resize(int columnCount) {
    for (Values& columns : analyserColumns) columns.assign(columnCount, 0);
}

void Analyser::computeAnalyserColumns(Plug& effect, const Plot& plot,
                                      const GraphPreferences& preferences) {
    effect.getAnalyserSnapshot(spectra[0].data(), spectra[1].data(), kRealFftSize);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        transformToLevels(spectra[channel], plot, preferences);
        // The columns still hold the last call's smoothed peaks here, and these are what decays.
        holdPeaks(analyserColumns[channel], spectra[channel], columnEdgesFor(plot));
        smooth(analyserColumns[channel], preferences.analyserSmoothing());
    }
}

// Works in place: `samples` comes in as a snapshot and leaves with levels in its first kBinCount
// entries. What lies above them is left over from the transform and has no meaning as a level.
void Analyser::transformToLevels(Values& samples, const Plot& plot,
                                 const GraphPreferences& preferences) {
    applyKaiserWindow(samples.data(), kRealFftSize, kKaiserBeta);
    realFft8192(tables.fftTable.data(), samples.data(), tables.fftIndex.data());

    const double binWidth = plot.zoom.nyquist() / kBinCount;
    if (tiltBinWidth != binWidth) {
        // The first bin is infinitely many octaves down, so it is tilted like its neighbour.
        for (int bin = 0; bin < kBinCount; ++bin) {
            // Signed octaves from the pivot: 2000 Hz gives 1 and 250 Hz gives -2, so a tilt of 3
            // raises the one by 3 dB and lowers the other by 6.
            octavesFromPivot[bin] = std::log2(std::max(bin, 1) * binWidth / kTiltPivot);
        }
        tiltBinWidth = binWidth;
    }
    const double tilt = preferences.analyserTilt();
    const double range = preferences.analyserRange();
    const double bottom = preferences.analyserTop() - range;
    // A vector of bins at a time: a 32-bit library works each logarithm out on the x87 unit, which
    // cost more than all the drawing of a frame's analyser. Each pass reads its bins' real and
    // imaginary parts before it writes their levels, below them.
    runFastest([&]<typename Vector>(Instructions<Vector>) {
        constexpr int lanes = kLanes<Vector>;
        static_assert(kBinCount % lanes == 0);
        for (int bin = 0; bin < kBinCount; bin += lanes) {
            const Vector first = loadLanes<Vector>(&samples[2 * bin]);
            const Vector second = loadLanes<Vector>(&samples[2 * bin + lanes]);
            Vector real, imaginary;
            if constexpr (lanes == 4) {
                // Sorts interleaved pairs: first holds r0 i0 r1 i1 and second r2 i2 r3 i3, so
                // indices 0, 2, 4, 6 pick the real parts and 1, 3, 5, 7 the imaginary ones.
                real = __builtin_shufflevector(first, second, 0, 2, 4, 6);
                imaginary = __builtin_shufflevector(first, second, 1, 3, 5, 7);
            } else {
                real = __builtin_shufflevector(first, second, 0, 2);
                imaginary = __builtin_shufflevector(first, second, 1, 3);
            }
            const Vector magnitude =
                squareRoot(real * real + imaginary * imaginary) / static_cast<double>(kRealFftSize);
            // A sample that is not a number reads as silence.
            const Vector audible =
                magnitude > kSilentMagnitude ? magnitude : Vector{} + kSilentMagnitude;
            const Vector db =
                20.0 * log10Of(audible) + tilt * loadLanes<Vector>(&octavesFromPivot[bin]);
            // With a top of 0 and a range of 90, -45 dB becomes (-45 + 90) / 90 = 0.5.
            const Vector level = (db - bottom) / range;
            storeLanes(&samples[bin],
                       level < 0.0 ? Vector{} : (level > 1.0 ? Vector{} + 1.0 : level));
        }
    });
}

const Analyser::Values& Analyser::columnEdgesFor(const Plot& plot) {
    if (edgesZoom != plot.zoom || std::ssize(columnEdges) != plot.columnCount + 1) {
        columnEdges.resize(plot.columnCount + 1);
        for (int column = 0; column <= plot.columnCount; ++column) {
            // A fractional bin number, held at the last bin so that holdPeaks can index with it.
            columnEdges[column] =
                std::min(plot.xToFreq(column) * kBinCount / plot.zoom.nyquist(), kBinCount - 1.0);
        }
        edgesZoom = plot.zoom;
    }
    return columnEdges;
}

void Analyser::holdPeaks(Values& columns, const Values& binLevels, const Values& edges) const {
    double left = edges[0];
    for (int column = 0; column + 1 < std::ssize(edges); ++column) {
        const double right = edges[column + 1];
        const int bin = static_cast<int>(left);
        // Where bins are wider than columns, the level is read between two bins: a left edge of
        // 10.25 lies a quarter of the way from bin 10 to bin 11.
        double level =
            std::lerp(binLevels[bin], binLevels[std::min(bin + 1, kBinCount - 1)], left - bin);
        // A column more than one bin wide also looks at the bins it covers, lest a narrow peak
        // vanish. From 100.5 to 104.2 these are bins 100 to 103; bin 104 is left to the next
        // column.
        if (left + 1 < right) {
            const auto first = binLevels.begin();
            level =
                std::max(level, *std::max_element(first + bin, first + static_cast<int>(right)));
        }
        // With a decay of 0.9, a peak of 0.8 falls to 0.72 and stays there unless the new level is
        // higher.
        const double held = columns[column] * analyserDecay;
        columns[column] = held > kInvisibleLevel ? std::max(held, level) : level;
        left = right;
    }
}

float Analyser::heightOf(int channel, int column, const Plot& plot, bool isSummed) const {
    const double level = isSummed ? (analyserColumns[0][column] + analyserColumns[1][column]) / 2
                                  : analyserColumns[channel][column];
    // Silence lies a row below the plot, where its outline does not show.
    return static_cast<float>((1 - level) * (plot.plotHeight + 1));
}

void Analyser::addChanges(CanvasRegion& region, const Plot& plot,
                          const GraphPreferences& preferences) const {
    const bool isSummed = preferences.analyserIsSummed();
    for (int channel = 0; channel < (isSummed ? 1 : kChannelCount); ++channel) {
        const std::vector<float>& before = drawnHeights[channel];
        // The lengths differ before the first drawing, after a change of width, and on going from
        // the sum to two channels, since drawAnalyser leaves the second list empty for the sum.
        if (std::ssize(before) != plot.columnCount) return region.addAll();
        const auto heightAt = [&](int column) { return heightOf(channel, column, plot, isSummed); };
        const auto addOutline = [&](int column, float from, float to) {
            region.add(column - 1, column + 1, std::min(from, to) - kOutlineReach,
                       std::max(from, to) + kOutlineReach);
        };
        for (int column = 0; column < plot.columnCount; ++column) {
            const float height = heightAt(column);
            // Exact comparison works because both heights come from heightOf.
            if (height == before[column]) continue;
            // The fill reaches down to the bottom, so only the rows between its two tops change.
            if (preferences.analyserIsFilled())
                region.add(column, column + 1, height, before[column]);
            if (!preferences.analyserIsOutlined()) continue;
            // A changed column moves the strokes on both its sides, and each has an old and a new
            // place to redraw.
            if (column > 0) {
                addOutline(column, heightAt(column - 1), height);
                addOutline(column, before[column - 1], before[column]);
            }
            if (column + 1 < plot.columnCount) {
                addOutline(column + 1, height, heightAt(column + 1));
                addOutline(column + 1, before[column], before[column + 1]);
            }
        }
    }
}

void Analyser::drawAnalyser(ColumnCanvas& canvas, const Plot& plot,
                            const GraphPreferences& preferences) {
    const bool isSummed = preferences.analyserIsSummed();
    const std::array colours = {kFirstColour,
                                preferences.analyserIsRed() ? kSecondRed : kSecondBlue};
    const std::array fills = {ColumnCanvas::Ink(colours[0], preferences.analyserOpacity()),
                              ColumnCanvas::Ink(colours[1], preferences.analyserOpacity())};
    const std::array outlines = {ColumnCanvas::Ink(colours[0], 1),
                                 ColumnCanvas::Ink(colours[1], 1)};
    const auto forEachColumn = [&](int firstColumn, auto drawColumn) {
        for (int column = firstColumn; column < plot.columnCount; ++column) {
            for (int channel = 0; channel < (isSummed ? 1 : kChannelCount); ++channel) {
                drawColumn(channel, column, heightOf(channel, column, plot, isSummed));
            }
        }
    };
    // Fills go first so that no fill covers an outline.
    if (preferences.analyserIsFilled()) {
        forEachColumn(0, [&](int channel, int column, float y) {
            canvas.fillColumn(column, y, static_cast<float>(plot.plotHeight), fills[channel]);
        });
    }
    if (preferences.analyserIsOutlined()) {
        forEachColumn(1, [&](int channel, int column, float y) {
            const float previousY = heightOf(channel, column - 1, plot, isSummed);
            canvas.joinColumns(column, previousY, y, outlines[channel]);
        });
    }

    for (int channel = 0; channel < kChannelCount; ++channel) {
        drawnHeights[channel].clear();
        if (isSummed && channel > 0) continue;
        for (int column = 0; column < plot.columnCount; ++column) {
            drawnHeights[channel].push_back(heightOf(channel, column, plot, isSummed));
        }
    }
}

// Undoes the scaling of transformToLevels, on the held and smoothed level. Level 0 reads as the
// bottom of the range, however quiet the signal is: -90 dB for a top of 0 and a range of 90.
double Analyser::dbAt(int channel, int column, const GraphPreferences& preferences) const {
    return preferences.analyserTop() -
           (1 - analyserColumns[channel][column]) * preferences.analyserRange();
}

}  // namespace fenwix
