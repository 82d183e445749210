#include <string>

#include "editor/EQGraph.h"
#include "editor/graph/Curves.h"
#include "editor/graph/Grid.h"
#include "editor/graph/Handles.h"
#include "editor/graph/Labels.h"

namespace fenwix {
namespace {

constexpr int kReadoutTop = 4;
constexpr int kCursorReadoutLeft = 32;
constexpr int kAnalyserReadoutWidth = 80;
constexpr int kGraphReadoutFromRight = 110;

}  // namespace

void EQGraph::invalid() {
    fullRedraw = true;
    nControl::invalid();
}

void EQGraph::draw(CDrawContext* context) {
    if (!context) return;
    if (fullRedraw) {
        fullRedraw = false;
        renderFrame();
    }
    CRect stripArea = getViewSize();
    stripArea.top = stripArea.bottom - OverviewStrip::kHeight;
    workBitmap().draw(context, getViewSize());
    stripBitmap->draw(context, stripArea);
    setDirty(false);
}

void EQGraph::renderFrame() {
    forgetRemovedBands();
    if (needsRebuild) rebuildBackground();

    curveCanvas.copyFrom(backgroundCache);
    if (analyserOn) {
        analyser.computeAnalyserColumns(effect, plot, preferences);
        analyser.drawAnalyser(curveCanvas, plot, preferences, font);
    }
    Curves curves(effect, plot, channelView, preferences);
    curves.emphasise(selectedBand, tooltipAlpha);
    if (showsBands()) curves.drawCurves(curveCanvas);
    workBitmap().copyFrom(curveCanvas);

    if (showsHandles()) drawHandles();
    if (showsReadout()) drawReadout(curves);
    OverviewStrip::drawOverview(*stripBitmap, plot, gridPen(preferences));
    if (rubberBand) rubberBand->draw(workBitmap());
    drawTooltip();
    fadeTooltip();
}

void EQGraph::rebuildBackground() {
    followSampleRate();
    plot.displayRange = displayRangeFor(readBands(effect), channelView, minRange);
    needsRebuild = false;

    // Every step of a drag asks for a rebuild, and hardly any of them moves the axes.
    if (backgroundKey == std::pair(plot, preferences)) return;
    backgroundKey.emplace(plot, preferences);
    drawBackground(workBitmap(), plot, preferences, font);
    backgroundCache.copyFrom(workBitmap());
}

void EQGraph::drawHandles() {
    for (const Band& band : readBands(effect)) {
        if (!band.isShownIn(channelView)) continue;
        drawHandle(workBitmap(), band, band.getBandPosition(effect, plot),
                   band.number == selectedBand || selectionFlags[band.number], plot, preferences,
                   font);
    }
}

void EQGraph::drawReadout(const Curves& curves) {
    const CPoint pointer = toLocal(lastMouse);
    if (pointer.x < 0 || pointer.x >= plot.columnCount) return;
    const auto write = [this](int x, const std::string& text) {
        font.drawString(kWhiteText, text, workBitmap(), x, kReadoutTop);
    };
    const auto wholeDb = [](double db) { return fixedText(db, 0) + "dB"; };

    std::string cursor = "Cursor: " + fixedText(plot.xToFreq(pointer.x), 1) + "Hz";
    if (showsAnalyserReadout()) {
        const double depth = pointer.y * preferences.analyserRange() / plot.plotHeight;
        cursor += ", " + wholeDb(preferences.analyserTop() - depth);
        write((plot.columnCount - kAnalyserReadoutWidth) / 2,
              "Analyser: " + wholeDb(analyser.dbAt(0, pointer.x, preferences)) + ", " +
                  wholeDb(analyser.dbAt(1, pointer.x, preferences)));
    }
    write(kCursorReadoutLeft, cursor);
    if (preferences.showsGraphReadout()) {
        write(plot.columnCount - kGraphReadoutFromRight,
              "Graph: " + fixedText(curves.totalDbAt(pointer.x), 2) + " dB");
    }
}

}  // namespace fenwix
