/*
 * Paints the setup panel: the tabs, then the credits or the setting rows, then the scroll bar if
 * the page needs one. draw moves the origin to the panel's corner, so the helpers work in the
 * pixels of SetupGeometry, the same ones that onMouseDown tests clicks in. The chosen values are
 * read from the store at each drawing, and the Save button's look comes from defaultSaved.
 */
#include <array>
#include <iterator>

#include "core/SettingsStore.h"
#include "editor/SetupWindow.h"
#include "vstgui/CDrawContext.h"

namespace fenwix {
namespace {

constexpr std::array kSettingsTabs{"Mouse & Meter", "Graph", "Analyser", "Misc"};

struct CreditLine {
    /// Of the baseline, below the tabs.
    int depth;
    const char* text;
};

// The last line shares its baseline with the Save button's label: 192 + 2 + 14 = 208 below the
// tabs.
constexpr CreditLine kCreditLines[] = {
    {48, "Fenwix v1.05"},
    {68, "A graphical 32-band parametric equaliser."},
    {88, "Designed and built by Talmiron."},
    {108, "See it, hear it, shape it."},
    {208, "Save current state as default:"},
};

constexpr int kCreditsLeft = 20;
constexpr int kRowNameLeft = 10;

constexpr CColor kIdleButtonColour{128, 128, 128, 128};
constexpr CColor kSelectedLabelColour{93, 26, 33};
constexpr CColor kThumbColour{76, 160, 223};

CRect toRect(const SetupGeometry::Box& box) {
    return {box.left, box.top, box.right, box.bottom};
}

void drawWhiteLine(CDrawContext& context, CPoint from, CPoint to) {
    context.setFrameColor(kWhiteCColor);
    context.moveTo(from);
    context.lineTo(to);
}

void drawValueButton(CDrawContext& context, const CRect& box, const char* label, bool isSelected) {
    // Counted from the top of the box. With the button's inset of 2 it equals kRowBaseline, 16, so
    // the labels line up with the row's name.
    constexpr int kBaseline = 14;
    // Puts the colours back on return, as drawRows sets no font colour before the next row's name.
    const CDrawContext::SavedState saved(context);
    context.setFillColor(isSelected ? kWhiteCColor : kIdleButtonColour);
    context.fillRect(box);
    context.setFrameColor(kBlackCColor);
    context.drawRect(box);
    context.setFontColor(isSelected ? kSelectedLabelColour : kBlackCColor);
    if (label) context.drawString(label, CPoint(box.centre().x, box.top + kBaseline), kCenterText);
}

}  // namespace

void SetupWindow::draw(CDrawContext* context) {
    const CDrawContext::SavedState saved(*context);
    context->setOffset(context->getOffset() + getViewSize().topLeft());
    context->setFont(kNormalFontSmall);
    context->setFontColor(kBlackCColor);

    drawTabs(*context);
    if (shownPage == creditsPage()) {
        drawCredits(*context);
    } else {
        drawRows(*context);
    }
    if (geometry.scrolls()) drawScrollBar(*context);
    setDirty(false);
}

void SetupWindow::drawTabs(CDrawContext& context) const {
    for (int page = 0; page < geometry.pageCount; ++page) {
        const CRect tab = toRect(geometry.tab(page));
        const CPoint bottomLeft(tab.left, tab.bottom);
        // The shown tab gets no line beneath it, so it opens into its page.
        if (page != shownPage) drawWhiteLine(context, bottomLeft, {tab.right, tab.bottom});
        if (page > 0) drawWhiteLine(context, tab.topLeft(), bottomLeft);

        const CPoint anchor(tab.centre().x, geometry.tabBaseline());
        // Tested before the captions, because the credits' index depends on the schema: with two
        // settings pages it is 2, which would otherwise read Analyser.
        if (page == creditsPage()) {
            context.drawString("Credits", anchor, kCenterText);
        } else if (page < std::ssize(kSettingsTabs)) {
            context.drawString(kSettingsTabs[page], anchor, kCenterText);
        }
    }
}

void SetupWindow::drawRows(CDrawContext& context) const {
    const CDrawContext::SavedState saved(context);
    // Every row is drawn, even one scrolled out of view; the clip keeps it off the tabs until the
    // saved state returns.
    context.narrowClipRect(toRect(geometry.rowsArea()));

    const SettingsStore& store = *settingsStore();
    for (int row = 0; row < geometry.rowCount; ++row) {
        const int entry = rowKeys[row];
        const char* name = store.nameAt(entry);
        // An index into the entry's values; if it matches no column, no button is highlighted.
        const int chosen = store.get(name);
        context.drawString(
            name, CPoint(kRowNameLeft, geometry.rowTop(row) + SetupGeometry::kRowBaseline));
        for (int column = 0; column < store.valueCountAt(entry); ++column) {
            drawValueButton(context, toRect(geometry.valueButton(row, column)),
                            store.valueLabelAt(entry, column), column == chosen);
        }
    }
}

void SetupWindow::drawScrollBar(CDrawContext& context) const {
    const SetupGeometry::Box rows = geometry.rowsArea();
    const int left = geometry.scrollBarLeft();
    drawWhiteLine(context, {left, rows.top}, {left, rows.bottom});
    context.setFillColor(kThumbColour);
    context.fillRect(toRect(geometry.scrollThumb()));
}

void SetupWindow::drawCredits(CDrawContext& context) const {
    for (const CreditLine& line : kCreditLines) {
        context.drawString(line.text, CPoint(kCreditsLeft, geometry.tabLine() + line.depth));
    }
    // Stays highlighted after a successful save until an attempt fails.
    drawValueButton(context, toRect(geometry.saveButton()), "Save", defaultSaved);
}

}  // namespace fenwix
