#include <algorithm>
#include <string>

#include "editor/EQGraph.h"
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
    renderFrame();
    invalidateChanges();
    setDirty(false);
}

void EQGraph::draw(CDrawContext* context) {
    if (!context) return;
    if (!hasFrame) renderFrame();
    CRect stripArea = getViewSize();
    stripArea.top = stripArea.bottom - OverviewStrip::kHeight;
    workBitmap().draw(context, getViewSize());
    stripBitmap->draw(context, stripArea);
    setDirty(false);
}

bool EQGraph::hidesWhatLiesUnder(const CRect& rect) const {
    const CRect& view = getViewSize();
    const bool isFilled = plot.columnCount == view.width() &&
                          plot.plotHeight + OverviewStrip::kHeight == view.height();
    return isFilled && rect.intersection(view) == rect;
}

/// Each layer is drawn only where it, or one under it, changed. Within that, it is drawn exactly as
/// in a whole frame, so that the pictures are the same to the bit.
void EQGraph::renderFrame() {
    forgetRemovedBands();
    if (needsRebuild) fitAxes();
    const bool isWhole = updateBackground() || rendersWhole || !hasFrame;

    drawUnderHandles(isWhole);
    drawOverHandles();

    stripChanged = isWhole;
    if (isWhole) OverviewStrip::drawOverview(*stripBitmap, plot, gridPen(preferences));
    hasFrame = true;
    fadeTooltip();
}

void EQGraph::fitAxes() {
    followSampleRate();
    plot.displayRange = displayRangeFor(readBands(effect), channelView, minRange);
    needsRebuild = false;
}

/// True when the background was drawn again. Every step of a drag asks for a rebuild, and hardly
/// any of them moves the axes.
bool EQGraph::updateBackground() {
    const FrameKey key{plot, preferences, channelView, analyserOn};
    if (backgroundKey == key) return false;
    backgroundKey = key;
    drawBackground(workBitmap(), plot, preferences, font);
    backgroundCache.copyFrom(workBitmap());
    // The analyser's scale lies under its levels, and moves only with the axes.
    if (analyserOn) Analyser::drawScale(backgroundCache, plot, preferences, font);
    return true;
}

/// Into the curve canvas: the background, the analyser and the curves, in two layers. A band that
/// is dragged begins the upper one, which then holds most of what changes. The layers stay where
/// they meet until the next drag, or until a whole frame, which is drawn in one layer.
void EQGraph::drawUnderHandles(bool isWhole) {
    if (analyserOn) analyser.computeAnalyserColumns(effect, plot, preferences);
    curves.update(effect, plot, channelView, preferences);
    curves.emphasise(selectedBand, tooltipAlpha);

    const int lastPivot = pivot;
    pivot = showsBands()
                ? curves.pivotFor(drag.isActive() ? selectedBand : kNoBand, isWhole ? 0 : lastPivot)
                : 0;
    redrawnBelow.clear();
    if (isWhole || pivot != lastPivot || !curves.keepsLayerBelow(pivot)) {
        redrawnBelow.addAll();
    } else {
        if (analyserOn) analyser.addChanges(redrawnBelow, plot, preferences);
        curves.addChangesBelow(redrawnBelow, pivot);
    }
    redrawn.clear();
    redrawn.add(redrawnBelow);
    if (showsBands() && !isWhole) curves.addChanges(redrawn);

    layerBelow.copyFrom(backgroundCache, redrawnBelow);
    layerBelow.setClip(&redrawnBelow);
    if (analyserOn) analyser.drawAnalyser(layerBelow, plot, preferences);
    if (showsBands()) curves.drawBelow(layerBelow, pivot);
    layerBelow.setClip(nullptr);

    curveCanvas.copyFrom(layerBelow, redrawn);
    curveCanvas.setClip(&redrawn);
    if (showsBands()) {
        curves.drawAbove(curveCanvas, pivot);
    } else {
        curves.forgetDrawing();
    }
    curveCanvas.setClip(nullptr);
}

/// Onto the work bitmap, which is made the curve canvas again wherever that changed or the last
/// frame drew over it: the handles, the readouts, the rubber band and the tooltip. `changed` learns
/// where the work bitmap changed, and `overlay` where the readouts and tooltip went.
///
/// A handle that looks as it did, over pixels that are as they were, is left as it is: during a
/// drag that is every handle but the dragged one. So that the picture stays what drawing them all
/// would give, one that is drawn again takes with it every handle under it, and every later one
/// that it reaches, which lies over it.
void EQGraph::drawOverHandles() {
    const auto addInk = [this](const CRect& ink) {
        changed.addRows(ink.left, ink.right, ink.top, ink.bottom);
    };
    changed.clear();
    changed.add(redrawn);
    changed.add(overlay);

    const std::vector<HandleLooks> handles =
        showsHandles() ? looksOfHandles() : std::vector<HandleLooks>{};
    if (handles.size() != shownHandles.size()) {
        for (const ShownHandle& shown : shownHandles) addInk(shown.ink);
        shownHandles.assign(handles.size(), {});
    }
    for (std::size_t index = 0; index < handles.size(); ++index) {
        ShownHandle& shown = shownHandles[index];
        if (!shown.isRedrawn && shown.looks == handles[index]) continue;
        shown = {handles[index], shown.ink, true};
        addInk(shown.ink);
    }

    for (bool isLayered = false; !isLayered;) {
        // What is made the curve canvas again loses the handles in it.
        for (bool spreads = true; spreads;) {
            spreads = false;
            for (ShownHandle& shown : shownHandles) {
                const CRect& ink = shown.ink;
                if (shown.isRedrawn || ink.isEmpty() ||
                    !changed.meets(ink.left, ink.right, static_cast<float>(ink.top),
                                   static_cast<float>(ink.bottom))) {
                    continue;
                }
                shown.isRedrawn = spreads = true;
                addInk(ink);
            }
        }
        workBitmap().copyFrom(curveCanvas, changed);
        drawHandles(handles);

        isLayered = true;
        for (std::size_t index = 0; index < shownHandles.size(); ++index) {
            if (!shownHandles[index].isRedrawn) continue;
            for (std::size_t later = index + 1; later < shownHandles.size(); ++later) {
                ShownHandle& above = shownHandles[later];
                if (above.isRedrawn || !above.ink.overlaps(shownHandles[index].ink)) continue;
                above.isRedrawn = true;
                isLayered = false;
                addInk(above.ink);
            }
        }
        for (const ShownHandle& shown : shownHandles) {
            if (shown.isRedrawn) addInk(shown.ink);
        }
    }
    for (ShownHandle& shown : shownHandles) shown.isRedrawn = false;

    overlay.clear();
    workBitmap().noteDrawingIn(&overlay);
    if (showsReadout()) drawReadout();
    if (rubberBand) rubberBand->draw(workBitmap());
    drawTooltip();
    workBitmap().noteDrawingIn(nullptr);
    changed.add(overlay);
}

/// Asks for the changed parts alone, in pieces that leave out the large still areas between them.
/// Each piece is copied twice more on its way to the screen, and each costs a pass over the views:
/// low, wide pieces keep both down when the changes run right across the graph, as an analyser's
/// do.
void EQGraph::invalidateChanges() {
    constexpr int kTileColumns = 64;
    constexpr int kTileRows = 16;
    const CPoint origin = getViewSize().topLeft();
    for (const CRect& rect : changed.coveringRects(kTileColumns, kTileRows)) {
        invalidRect(rect.movedBy(origin));
    }
    if (stripChanged) {
        invalidRect(
            CRect(0, plot.plotHeight, plot.columnCount, plot.plotHeight + OverviewStrip::kHeight)
                .movedBy(origin));
    }
}

std::vector<HandleLooks> EQGraph::looksOfHandles() {
    std::vector<HandleLooks> handles;
    for (const Band& band : readBands(effect)) {
        if (!band.isShownIn(channelView)) continue;
        handles.push_back(looksOfHandle(band, band.getBandPosition(effect, plot),
                                        band.number == selectedBand || selectionFlags[band.number],
                                        plot, preferences));
    }
    return handles;
}

/// Those that are to be drawn again, each noting where it went.
void EQGraph::drawHandles(const std::vector<HandleLooks>& handles) {
    // A dot, its ring and its number lie well within this of its centre, so its ink is looked for
    // there alone; ink that reaches the edge of that may go on beyond it.
    constexpr int kUsualReach = 64;
    for (std::size_t index = 0; index < handles.size(); ++index) {
        ShownHandle& shown = shownHandles[index];
        if (!shown.isRedrawn) continue;
        workBitmap().noteDrawingIn(&handleInk);
        drawHandle(workBitmap(), handles[index], font);
        workBitmap().noteDrawingIn(nullptr);

        const auto x = static_cast<int>(std::clamp<float>(handles[index].x, 0, plot.columnCount));
        const int first = std::max(x - kUsualReach, 0);
        const int end = std::min(x + kUsualReach, plot.columnCount);
        CRect ink = handleInk.bounds(first, end);
        if (ink.left == first || ink.right == end) ink = handleInk.bounds();
        handleInk.clear(ink.left, ink.right);
        shown.ink = ink;
    }
}

void EQGraph::drawReadout() {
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
