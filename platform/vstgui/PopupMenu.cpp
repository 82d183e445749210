/*
 * Runs an open menu from its first highlight to the choice. Pointer and keys both go through
 * `highlight`, which lets only choosable entries light up, and both end in `finish`, which stores
 * the choice and gives up the focus. The layout is computed once, at construction, and drawing and
 * hit testing share it.
 */
#include "vstgui/PopupMenu.h"

#include <cstdlib>

#include "vst/VstKeyCode.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/Theme.h"

namespace {

constexpr int kShadowWidth = 3;
constexpr int kSeparatorInset = 4;
/// How far a hand may slip during a click that is not meant as a drag.
constexpr int kClickSlip = 3;

void drawTick(CDrawContext* context, const CRect& row) {
    for (const int thickness : {0, 1}) {
        // The second pass, one pixel lower, thickens the stroke. It spans 5 to 15 pixels from the
        // row's left edge, within `kTickWidth`.
        const CPoint foot(row.left + 8, row.centre().y + 2 + thickness);
        context->moveTo(foot + CPoint(-3, -3));
        context->lineTo(foot);
        context->lineTo(foot + CPoint(7, -7));
    }
}

}  // namespace

PopupMenu::PopupMenu(std::vector<CMenuItem> entries, int current, const CRect& anchor,
                     const CFrame& frame)
    : CView({}),
      entries(std::move(entries)),
      anchor(anchor),
      layout(this->entries, anchor, frame.getSize()),
      pointerAtOpening(frame.getCurrentMouseLocation()) {
    // The view is larger than the panel so that the shadow lies inside it; hit tests therefore use
    // `layout.panel`.
    CView::setViewSize(layout.panel.inset(-kShadowWidth, -kShadowWidth), false);
    highlight(current);
}

bool PopupMenu::canChoose(int index) const {
    return index >= 0 && index < count() && !entries[static_cast<std::size_t>(index)].isSeparator();
}

/// Goes round at the ends.
int PopupMenu::nextChoosable(int from, int step) const {
    // Going backwards from no entry has to start at 0 to reach the last one: with 5 entries, (0 -
    // 1 + 5) % 5 is 4, whereas -1 would give 3. The bounded loop ends even if all entries are
    // separators.
    int index = from == kNoEntry && step < 0 ? 0 : from;
    for (int tries = 0; tries < count(); ++tries) {
        index = (index + step + count()) % count();
        if (canChoose(index)) return index;
    }
    return kNoEntry;
}

void PopupMenu::highlight(int index) {
    if (!canChoose(index)) index = kNoEntry;
    if (std::exchange(highlighted, index) != index) invalidRect(layout.panel);
}

/// The menu no longer exists when this returns.
void PopupMenu::finish(int index) {
    // The choice has to be stored first, since the owner asks for it while the focus is being
    // cleared. Callers must not touch a member after `finish`.
    choice = index;
    getFrame()->setFocusView(nullptr);
}

void PopupMenu::draw(CDrawContext* context) {
    context->setFillColor(theme::kShadow);
    for (int spread = 1; spread <= kShadowWidth; ++spread) {
        context->fillRect(layout.panel.inset(-spread, -spread).movedBy({0, spread / 2}));
    }
    context->setFillColor(theme::kPanel);
    context->fillRect(layout.panel);
    context->setFrameColor(theme::kBorder);
    context->drawRect(layout.panel);

    context->setFont(MenuLayout::kFont);
    for (int index = 0; index < count(); ++index) drawEntry(context, index);
}

void PopupMenu::drawEntry(CDrawContext* context, int index) const {
    const CMenuItem& entry = entries[static_cast<std::size_t>(index)];
    const CRect& row = layout.rows[static_cast<std::size_t>(index)];
    if (entry.isSeparator()) {
        context->setFrameColor(theme::kBorder);
        context->moveTo({row.left + kSeparatorInset, row.centre().y});
        context->lineTo({row.right - kSeparatorInset, row.centre().y});
        return;
    }

    const bool isLit = index == highlighted;
    context->setFillColor(theme::kAccent);
    if (isLit) context->fillRect(row);
    context->setFrameColor(isLit ? theme::kTextOnAccent : theme::kAccent);
    if (entry.checked) drawTick(context, row);
    context->setFontColor(isLit ? theme::kTextOnAccent : theme::kText);
    context->drawString(entry.title,
                        CRect(row.left + MenuLayout::kTickWidth, row.top, row.right, row.bottom),
                        kLeftText);
}

CMouseEventResult PopupMenu::onMouseDown(CPoint where, int /*buttons*/) {
    if (!layout.panel.contains(where)) {
        finish(kNoEntry);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    pointerHasActed = true;
    highlight(layout.entryAt(where));
    return kMouseEventHandled;
}

CMouseEventResult PopupMenu::onMouseMoved(CPoint where, int /*buttons*/) {
    const CPoint slip = where - pointerAtOpening;
    // Once set, this stays set, so coming back to the starting point does not undo a drag. A slip
    // of exactly 3 pixels still counts as a click.
    if (std::abs(slip.x) > kClickSlip || std::abs(slip.y) > kClickSlip) pointerHasActed = true;
    if (pointerHasActed) highlight(layout.entryAt(where));
    return kMouseEventHandled;
}

CMouseEventResult PopupMenu::onMouseUp(CPoint where, int buttons) {
    // Brings the highlight up to date with the place of the release, which may differ from that of
    // the last move.
    onMouseMoved(where, buttons);
    if (!pointerHasActed) return kMouseEventHandled;
    // A release on the anchor, a separator or the padding leaves the menu open. Anywhere else
    // outside the panel nothing is highlighted, so the menu ends without a choice.
    const bool isAway = !layout.panel.contains(where) && !anchor.containsInclusive(where);
    if (highlighted != kNoEntry || isAway) finish(highlighted);
    return kMouseEventHandled;
}

int PopupMenu::onKeyDown(const VstKeyCode& key) {
    const auto changeColumn = [this](int step) {
        const int index = highlighted + step * layout.entriesPerColumn;
        // With 9 entries per column, Right goes from 2 to 11. If that is past the end or a
        // separator, the highlight stays. Without a highlight, -1 + 9 would wrongly light entry 8,
        // hence the first test.
        if (highlighted != kNoEntry && canChoose(index)) highlight(index);
    };
    switch (key.virt) {
        case kKeyDown: highlight(nextChoosable(highlighted, 1)); break;
        case kKeyUp: highlight(nextChoosable(highlighted, -1)); break;
        case kKeyHome: highlight(nextChoosable(kNoEntry, 1)); break;
        case kKeyEnd: highlight(nextChoosable(kNoEntry, -1)); break;
        case kKeyLeft: changeColumn(-1); break;
        case kKeyRight: changeColumn(1); break;
        case kKeyReturn: finish(highlighted); break;
        case kKeyEscape: finish(kNoEntry); break;
        default: break;
    }
    // Unused keys are swallowed as well, so none gets past the open menu.
    return kKeyHandled;
}
