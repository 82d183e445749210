#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/EQGraphPrefs.h"
#include "editor/graph/Analyser.h"
#include "editor/graph/BandDrag.h"
#include "editor/graph/BandEdits.h"
#include "editor/graph/Bands.h"
#include "editor/graph/Curves.h"
#include "editor/graph/Handles.h"
#include "editor/graph/OverviewStrip.h"
#include "editor/graph/Plot.h"
#include "editor/graph/RubberBand.h"
#include "editor/graph/TooltipLayout.h"
#include "gui/BitmapFont.h"
#include "gui/CDIB.h"
#include "gui/CEQText.h"
#include "gui/CanvasRegion.h"
#include "gui/ColumnCanvas.h"
#include "gui/ParameterTextSource.h"
#include "gui/nControl.h"
#include "gui/nControlMouse.h"
#include "vstgui/COptionMenu.h"

namespace fenwix {

/// The frequency-response display, in which bands are created, selected and edited with the mouse.
///
/// It keeps no band settings: it reads them from the effect whenever it needs them, and changes
/// them through its listener. Points are in the parent's coordinates. UI thread.
class EQGraph : public nControl, public nControlMouse {
public:
    /// The effect, the two glyph strips and `texts` must outlive the graph.
    EQGraph(const CRect& size, CControlListener* listener, int tag, Plug& effect, CDIB* fontStrip,
            CDIB* font2Strip, ParameterTextSource* texts);

    /// The smallest dB range of the plot, as an entry of the range menu. Other numbers wrap.
    void setMinRange(int index);

    /// 0 for both channels, 1 for the first (mid), 2 for the second (side).
    void setChannelView(int view);

    /// The highlighted band, or -1. A drag keeps its own.
    void setSelectedBand(int band);
    int getSelectedBand() const { return selectedBand; }

    void setAnalyserOn(bool on) { analyserOn = on; }
    bool isAnalyserOn() const { return analyserOn; }
    void setAnalyserDecay(double factor) { analyser.setDecay(factor); }

    void setPrefs(EQGraphPrefs word) { preferences.prefs = word; }
    void setPrefs2(EQGraphPrefs2 word) { preferences.prefs2 = word; }
    const GraphPreferences& getPreferences() const { return preferences; }

    /// Has the next frame fit the dB range to the bands and draw the grid again.
    void setNeedsRebuild(bool flag);

    /// The axes as they are now.
    const Plot& getPlot() const { return plot; }

    /// The parameter of the tooltip field at a point, or -1.
    int getParameterAtPoint(int x, int y) const;

    /// Shows, keeps or fades the tooltip for a pointer at `where`. Call it on every refresh tick;
    /// it does nothing during a drag.
    CMouseEventResult trackTooltip(CPoint where);

    /// Ends every drag and every open edit, and with them any audition.
    void endGestures();

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;
    bool attached(CViewContainer* parent) override;
    void removed() override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void setHideMouse(bool hide) override;

    /// Renders a new frame, and asks for the parts of the view that it changed to be drawn. Any
    /// `draw` shows the last frame; only the very first renders one.
    void invalid() override;
    void draw(CDrawContext* context) override;

    /// The frame and the overview strip fill the whole view.
    bool hidesWhatLiesUnder(const CRect& rect) const override;

    /// Renders every frame whole rather than only what changed. The pictures are the same either
    /// way, which this is for checking.
    void setRendersWhole(bool whole) { rendersWhole = whole; }

    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    CMouseEventResult onMouseExited(CPoint where, int buttons) override;
    using nControl::onWheel;
    bool onWheel(CPoint where, float distance, int buttons) override;

private:
    static constexpr int kNoParameter = -1;

    /// The pointer is on a handle when it is less than ten pixels from its centre.
    static constexpr float kHitDistanceSquared = 100;

    // EQGraph.cpp
    CPoint toLocal(CPoint where) const { return where - getViewSize().topLeft(); }
    PlotPoint toPlot(CPoint where) const;
    PlotPoint handleOf(int band) const;
    bool showsBands() const { return !(analyserOn && preferences.analyserHidesEQ()); }
    bool showsHandles() const { return showsBands() && preferences.showsHandles(); }
    bool showsAnalyserReadout() const { return analyserOn && preferences.showsAnalyserReadout(); }
    bool showsReadout() const { return showsAnalyserReadout() || preferences.showsGraphReadout(); }
    void followSampleRate();
    void forgetRemovedBands();
    void hitTestBand(CPoint where, float maxDistanceSquared);

    // EQGraphDrawing.cpp
    CDIB& workBitmap() { return firstBitmap(); }
    void renderFrame();
    void fitAxes();
    bool updateBackground();
    void drawUnderHandles(bool isWhole);
    void drawOverHandles();
    std::vector<HandleLooks> looksOfHandles();
    void drawHandles(const std::vector<HandleLooks>& handles);
    void drawReadout();
    void invalidateChanges();

    // EQGraphTooltip.cpp
    bool isTooltipShown() const { return tooltipBand != kNoBand && selectionFlags[tooltipBand]; }
    bool isTooltipInUse() const;
    TooltipLayout layoutTooltip() const;
    std::optional<TooltipField> tooltipFieldAt(CPoint where) const;
    void wakeTooltip();
    void deselectHoveredBand();
    void drawTooltip();
    void fadeTooltip();
    CMouseEventResult pressTooltipField(TooltipField field, CPoint where, int buttons);
    void placeOnField(CControl& editor, TooltipField field);
    void placeValueEntry(TooltipField field);

    // EQGraphEditing.cpp
    int listenButtons() const;
    int altButtons() const;
    bool isDragging() const { return drag.isActive() || rubberBand || strip.isHeld(); }
    void forSelectionAnd(int extraBand, auto action);
    CMouseEventResult pressStrip(CPoint where, int buttons);
    void createBand(CPoint where);
    CMouseEventResult grab(CPoint where, int buttons);
    void beginDrag(CPoint where, int buttons);
    void dragBand(CPoint where, int buttons);
    void stretchRubberBand(CPoint where, int buttons);
    void clickBand(int clicked);
    void endDrag();

    // EQGraphWheel.cpp
    bool wheelTooltipField(CPoint where, float distance, int buttons);
    void wheelZoom(CPoint where, float distance, int buttons);
    void wheelBands(float distance, int buttons);
    void endWheelEdit();
    void endAbandonedWheelEdit();

    Plug& effect;
    CDIB* fontStrip;
    CDIB* font2Strip;
    ParameterTextSource* texts;
    BitmapFont font;
    BitmapFont font2;

    GraphPreferences preferences;
    Plot plot;
    int minRange = 3;
    ChannelView channelView = ChannelView::Both;
    bool analyserOn = false;
    Analyser analyser;

    bool needsRebuild = true;
    ColumnCanvas backgroundCache;

    /// What the background depends on, and with it everything that is drawn for every band.
    struct FrameKey {
        Plot plot;
        GraphPreferences preferences;
        ChannelView channelView = ChannelView::Both;
        bool analyserOn = false;

        bool operator==(const FrameKey&) const = default;
    };
    std::optional<FrameKey> backgroundKey;  ///< What the background cache and the last frame show.
    bool rendersWhole = false;
    bool hasFrame = false;  ///< Whether the bitmaps hold a frame.

    /// The background, the analyser and the curves before the pivot (Curves::drawBelow), which a
    /// drag leaves as they are.
    ColumnCanvas layerBelow;
    int pivot = 0;
    CanvasRegion redrawnBelow;  ///< Of the layer below, in this frame.

    /// The background, the analyser and the curves: the work bitmap without what lies over them.
    ColumnCanvas curveCanvas;
    Curves curves;
    CanvasRegion redrawn;  ///< Of the curve canvas, in this frame.
    CanvasRegion overlay;  ///< What the readouts and tooltip covered in the last frame.
    /// A handle as it is on the work bitmap, and the rectangle that holds what it drew there.
    struct ShownHandle {
        HandleLooks looks;
        CRect ink;
        bool isRedrawn = true;  ///< Whether this frame draws it again.
    };
    std::vector<ShownHandle> shownHandles;
    CanvasRegion handleInk;  ///< Where the handle being drawn goes.
    CanvasRegion changed;    ///< Of the work bitmap, in this frame.
    bool stripChanged = true;
    std::optional<CDIB> stripBitmap;

    /// The band under the pointer, or being dragged or wheeled.
    int selectedBand = kNoBand;
    BandSet selectionFlags;
    /// From the pointer to the handle, in pixels and fractions of one: a handle sits between
    /// pixels, and a whole-pixel offset would pull its frequency over at the first move.
    float grabOffsetX = 0;
    CPoint lastMouse;

    /// The press that grabbed a band.
    int downButtons = 0;
    PlotPoint dotAtDown;
    bool movedSinceDown = false;

    BandEdits edits{*this, effect};
    BandDrag drag{effect, edits, plot, preferences};
    std::optional<RubberBand> rubberBand;
    OverviewStrip strip;
    int wheelParam = kNoParameter;           ///< The parameter whose wheel edit is open.
    std::optional<TooltipField> wheelField;  ///< The tooltip's field that the wheel is turning.

    int tooltipBand = kNoBand;  ///< Its tooltip is drawn only while it is in the selection.
    float tooltipAlpha = 0;
    std::int64_t tooltipTime = 0;  ///< Of the last activity, in seconds.

    /// What the last frame showed.
    int drawnTooltipBand = kNoBand;
    float drawnTooltipAlpha = 0;

    bool isDraggingValue = false;
    CEQText valueEntry;
    COptionMenu typeMenu;
    COptionMenu channelsMenu;
};

}  // namespace fenwix
