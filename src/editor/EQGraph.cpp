/*
 * Sets up the frequency-response display, keeps its bitmaps and caches at the size of the view,
 * and finds the band whose handle is nearest the pointer. The setters draw nothing: they store a
 * value and mark the view dirty or in need of a rebuild, which the next frame takes up. Band
 * positions are read from the effect at each use, so the selection, the tooltip's band and the set
 * of selected bands have to be cleared here when a band disappears. The value entry and the two
 * menus are members that follow the graph through attaching and removal.
 */
#include "editor/EQGraph.h"

#include <algorithm>
#include <array>

#include "core/Plug.h"

namespace fenwix {
namespace {

constexpr std::array kMinRanges = {3, 6, 12, 18, 24, 36};
constexpr std::array kTypeEntries = {"Peak", "HPF", "Low Shelf", "High Shelf", "LPF", "Notch"};
constexpr std::array kChannelEntries = {"M+S", "M", "S"};
constexpr CRect kValueEntrySize{0, 0, 70, 18};

}  // namespace

EQGraph::EQGraph(const CRect& size, CControlListener* listener, int tag, Plug& effect,
                 CDIB* fontStrip, CDIB* font2Strip, ParameterTextSource* texts)
    : nControl(size, listener, tag),
      effect(effect),
      fontStrip(fontStrip),
      font2Strip(font2Strip),
      texts(texts),
      font(fontStrip),
      font2(font2Strip),
      valueEntry(kValueEntrySize, listener, kNoParameter, fontStrip, texts),
      typeMenu({}, listener, kNoParameter),
      channelsMenu({}, listener, kNoParameter) {
    for (const char* entry : kTypeEntries) typeMenu.addEntry(entry);
    for (const char* entry : kChannelEntries) channelsMenu.addEntry(entry);
    // The base constructor cannot reach this override, so the bitmaps and canvases get their first
    // size here.
    EQGraph::setViewSize(size);
}

bool EQGraph::isTypeOf(std::string_view className) const {
    return className == "EQGraph" || nControl::isTypeOf(className);
}

// The copy takes over settings, selection and tooltip, but no drag, open edit or rendered frame:
// its constructor gives it bitmaps of its own, still without a picture.
std::unique_ptr<CView> EQGraph::newCopy() const {
    auto copy = std::make_unique<EQGraph>(getViewSize(), getListener(), getTag(), effect, fontStrip,
                                          font2Strip, texts);
    copy->preferences = preferences;
    copy->plot = plot;
    copy->minRange = minRange;
    copy->channelView = channelView;
    copy->analyserOn = analyserOn;
    copy->analyser = analyser;
    copy->selectedBand = selectedBand;
    copy->selectionFlags = selectionFlags;
    copy->tooltipBand = tooltipBand;
    copy->tooltipAlpha = tooltipAlpha;
    copy->tooltipTime = tooltipTime;
    copy->lastMouse = lastMouse;
    copy->rendersWhole = rendersWhole;
    copy->setHideMouse(hidesMouse());
    copy->setWheelInc(getWheelInc());
    return copy;
}

bool EQGraph::attached(CViewContainer* parent) {
    if (!nControl::attached(parent)) return false;
    valueEntry.attached(parent);
    typeMenu.attached(parent);
    channelsMenu.attached(parent);
    return true;
}

void EQGraph::removed() {
    // Comes first, so that open edits are closed while the graph and its editors are still
    // attached.
    endGestures();
    valueEntry.removed();
    typeMenu.removed();
    channelsMenu.removed();
    nControl::removed();
}

void EQGraph::setViewSize(const CRect& rect, bool invalid) {
    nControl::setViewSize(rect, invalid);
    // At least one pixel each way, even for an empty view or one no taller than the strip.
    plot.columnCount = std::max(rect.width(), 1);
    plot.plotHeight = std::max(rect.height() - OverviewStrip::kHeight, 1);
    remakeBitmaps(plot.columnCount, plot.plotHeight);
    backgroundCache.resize(plot.columnCount, plot.plotHeight);
    // The canvas has lost its picture, yet at an unchanged size the old key could still match and
    // the grid would not be drawn again.
    backgroundKey.reset();
    layerBelow.resize(plot.columnCount, plot.plotHeight);
    curveCanvas.resize(plot.columnCount, plot.plotHeight);
    for (CanvasRegion* region : {&redrawnBelow, &redrawn, &overlay, &changed, &handleInk}) {
        region->resize(plot.columnCount, plot.plotHeight);
    }
    shownHandles.clear();
    stripBitmap.emplace(plot.columnCount, OverviewStrip::kHeight);
    analyser.resize(plot.columnCount);
    needsRebuild = true;
    hasFrame = false;
}

void EQGraph::setHideMouse(bool hide) {
    nControlMouse::setHideMouse(hide);
    valueEntry.setHideMouse(hide);
}

void EQGraph::setMinRange(int index) {
    constexpr int kCount = kMinRanges.size();
    // The second remainder brings negative numbers into range: -1 gives entry 5, which is 36 dB,
    // and 7 gives entry 1, which is 6 dB.
    minRange = kMinRanges[(index % kCount + kCount) % kCount];
    setNeedsRebuild(true);
}

void EQGraph::setChannelView(int view) {
    channelView = view == 1   ? ChannelView::First
                  : view == 2 ? ChannelView::Second
                              : ChannelView::Both;
    // The dB range fits the bands in view.
    setNeedsRebuild(true);
}

// Reports nothing to the listener, unlike hitTestBand().
void EQGraph::setSelectedBand(int band) {
    if (!drag.isActive()) selectedBand = isBand(band) ? band : kNoBand;
    setDirty(true);
}

// False withdraws the dirty mark too, not just the rebuild.
void EQGraph::setNeedsRebuild(bool flag) {
    needsRebuild = flag;
    setDirty(flag);
}

PlotPoint EQGraph::toPlot(CPoint where) const {
    const CPoint local = toLocal(where);
    return {static_cast<float>(local.x), static_cast<float>(local.y)};
}

PlotPoint EQGraph::handleOf(int band) const {
    return Band::read(effect, band).getBandPosition(effect, plot).handle;
}

void EQGraph::followSampleRate() {
    if (plot.zoom.followSampleRate(effect.getSampleRate())) setNeedsRebuild(true);
}

/// A band can go at any time: by undo, automation or another program. Were it to stay selected, the
/// next gesture would edit it unseen, or even switch it on again.
void EQGraph::forgetRemovedBands() {
    for (const Band& band : readBands(effect)) {
        if (band.exists()) continue;
        selectionFlags.reset(band.number);
        if (tooltipBand == band.number) tooltipBand = kNoBand;
        if (selectedBand == band.number && !drag.isActive()) selectedBand = kNoBand;
    }
}

// Each hit lowers the limit to its own distance, so the nearest handle wins, and the earlier band
// on a tie. With a limit of 100, a handle 6 and 8 pixels away is missed, while one at 6 and 7 is
// hit and leaves 85 for the rest.
void EQGraph::hitTestBand(CPoint where, float maxDistanceSquared) {
    followSampleRate();
    if (showsReadout()) setDirty(true);

    const PlotPoint pointer = toPlot(where);
    int nearest = kNoBand;
    for (const Band& band : readBands(effect)) {
        if (!showsHandles() || !band.isShownIn(channelView)) continue;
        const PlotPoint handle = handleOf(band.number);
        const float dx = handle.x - pointer.x;
        const float dy = handle.y - pointer.y;
        if (dx * dx + dy * dy >= maxDistanceSquared) continue;
        nearest = band.number;
        maxDistanceSquared = dx * dx + dy * dy;
        // Set even if the band turns out to be selected already, so that a grab starts from the
        // current pointer.
        grabOffsetX = dx;
    }

    if (nearest == selectedBand) return;
    selectedBand = nearest;
    // Also sent when the pointer leaves the last handle, with kNoBand as the value.
    edits.report(kGUISelectedBand, static_cast<float>(nearest));
    setDirty(true);
}

}  // namespace fenwix
