#include "core/Plug.h"
#include "editor/PlugEd.h"

namespace fenwix {
namespace {

constexpr int kTopBarHeight = 25;

/// The logo and the group of buttons, between which the top bar stretches.
constexpr int kTopBarFixedWidth = 514;

CRect withWidth(const CRect& rect, int width) {
    return CRect::fromSize(rect.topLeft(), width, rect.height());
}

CRect topBarStretch(const CRect& now, LayoutCode layout) {
    return withWidth(now, layout.windowWidth() - kTopBarFixedWidth);
}

CRect topBarButtons(const CRect& now, LayoutCode layout) {
    return now.movedTo({layout.windowWidth() - now.width(), now.top});
}

CRect topBarShadow(const CRect& now, LayoutCode layout) {
    return withWidth(now, layout.windowWidth());
}

CRect graph(const CRect& /*now*/, LayoutCode layout) {
    return {0, kTopBarHeight, layout.graphWidth(), layout.windowHeight()};
}

CRect consoleStrip(const CRect& /*now*/, LayoutCode layout) {
    return {layout.graphWidth(), kTopBarHeight, layout.windowWidth(), layout.windowHeight()};
}

/// In the strip's own coordinates.
CRect consolePage(const CRect& now, LayoutCode layout) {
    return now.movedTo({now.left, (layout.windowHeight() - kTopBarHeight - now.height()) / 2});
}

CRect consoleShadow(const CRect& now, LayoutCode layout) {
    const int top = kTopBarHeight + consolePage(now, layout).top;
    return now.movedTo({layout.graphWidth() - now.width(), top});
}

CRect setupPage(const CRect& now, LayoutCode layout) {
    return now.movedTo(
        {(layout.windowWidth() - now.width()) / 2, (layout.windowHeight() - now.height()) / 2});
}

/// A control whose place depends on the window's size.
struct Placement {
    int tag;
    /// How many controls with the same tag come before it in the layout.
    int skipped;
    CRect (*rectFor)(const CRect& now, LayoutCode layout);
};

constexpr Placement kPlacements[] = {
    {kGUIBox1, 0, topBarStretch},    {kGUIBox2, 0, topBarButtons}, {kGUIEQGraph, 0, graph},
    {kGUIBox3, 0, topBarShadow},     {kGUIBox4, 0, consoleStrip},  {kGUIConsole, 0, consolePage},
    {kGUIConsole, 1, consoleShadow}, {kGUISetup, 1, setupPage},
};

void place(CControl& control, const CRect& rect) {
    control.setViewSize(rect, true);
    control.setMouseableArea(rect);
}

}  // namespace

void PlugEd::layoutAndSync() {
    appliedLayout = requestedLayout;
    CControl* outerPage = getControl(0);
    if (outerPage) arrangeControls(*outerPage);
    findViews();
    syncControls();
    plug.applyPreferences();

    // The host hears last, since it may answer by painting the window or by replacing it.
    if (outerPage) frameEvent(kFrameEventSizeChanged, 0);
}

void PlugEd::updateEditorRect() {
    rect.right = static_cast<std::int16_t>(requestedLayout.windowWidth());
    rect.bottom = static_cast<std::int16_t>(requestedLayout.windowHeight());
}

void PlugEd::arrangeControls(CControl& outerPage) {
    updateEditorRect();
    getFrame()->setSize(rect.right, rect.bottom);
    place(outerPage, CRect::fromSize(outerPage.getViewSize().topLeft(), rect.right, rect.bottom));

    for (const Placement& placement : kPlacements) {
        if (CControl* control = controlWithTag(placement.tag, placement.skipped)) {
            place(*control, placement.rectFor(control->getViewSize(), appliedLayout));
        }
    }
    placePresetBox();

    // The shadow covers all that shows of a band's handle at the top of the graph.
    if (CControl* shadow = controlWithTag(kGUIBox3)) shadow->setMouseEnabled(false);
}

void PlugEd::placePresetBox() {
    if (CControl* box = controlWithTag(kGUIPresetBox)) {
        const int left = (appliedLayout.graphWidth() - box->getWidth()) / 2;
        place(*box, box->getViewSize().movedTo({left, presetBoxY}));
    }
}

}  // namespace fenwix
