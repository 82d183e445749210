/*
 * Keeps the setup panel's state and handles its input. selectPage gathers a page's schema entries
 * into rowKeys and sets geometry.rowCount to match, which fixes what can be clicked, scrolled and
 * drawn. onMouseDown sends a click to the tabs, the Save button, the scroll bar or chooseValue,
 * which writes to the settings store before it tells the listener.
 */
#include "editor/SetupWindow.h"

#include <algorithm>

#include "core/Plug.h"
#include "core/SettingsStore.h"
#include "editor/BankReports.h"

namespace fenwix {
namespace {

// A share of the whole scroll range, so a drag of 50 pixels runs from top to bottom however many
// rows there are.
constexpr float kScrollPerPixel = 0.02f;
constexpr float kScrollPerNotch = 0.01f;

/// The schema's pages, of which there is at least one, and the credits.
int countPages(const SettingsStore& store) {
    int lastPage = 0;
    for (int entry = 0; entry < store.count(); ++entry) {
        lastPage = std::max(lastPage, store.pageAt(entry));
    }
    // One turns the last index into a count, the other adds the credits: a highest page of 3 gives
    // 5 pages, with the credits at 4.
    return lastPage + 2;
}

}  // namespace

SetupWindow::SetupWindow(CControlListener* listener, const CRect& size, Plug& effect)
    : nControl(size, listener, kGUIPrefsChange),
      effect(effect),
      geometry{.width = size.width(),
               .height = size.height(),
               .pageCount = countPages(*settingsStore())} {
    selectPage(0);
    setTransparency(true);
}

bool SetupWindow::isTypeOf(std::string_view className) const {
    return className == "SetupWindow" || nControl::isTypeOf(className);
}

std::unique_ptr<CView> SetupWindow::newCopy() const {
    return std::make_unique<SetupWindow>(*this);
}

void SetupWindow::setPage(int page) {
    selectPage(page);
    setDirty();
}

void SetupWindow::selectPage(int page) {
    shownPage = page < 0 ? creditsPage() : std::min(page, creditsPage());

    const SettingsStore& store = *settingsStore();
    rowKeys.clear();
    for (int entry = 0; entry < store.count(); ++entry) {
        if (store.pageAt(entry) == shownPage) rowKeys.push_back(entry);
    }
    // Must match rowKeys, since it bounds the indexing in chooseValue and drawRows. The credits
    // page has no entries, so it has 0 rows and does not scroll.
    geometry.rowCount = static_cast<int>(rowKeys.size());
}

CMouseEventResult SetupWindow::onMouseDown(CPoint where, int buttons) {
    if ((buttons & kLButton) == 0) return kMouseEventNotHandled;

    const CPoint point = where - getViewSize().topLeft();
    if (geometry.isInTabStrip(point.y)) {
        setPage(geometry.tabAt(point.x));
    } else if (shownPage == creditsPage()) {
        if (geometry.saveButton().contains(point.x, point.y)) {
            defaultSaved = saveBankOrReport(effect, effect.getDefaultBankPath());
            setDirty();
        }
    } else if (geometry.scrolls() && point.x >= geometry.scrollBarLeft()) {
        scrollDrag = ScrollDrag{where.y, geometry.scrollPos};
    } else {
        chooseValue(point);
    }
    return kMouseEventHandled;
}

CMouseEventResult SetupWindow::onMouseMoved(CPoint where, int buttons) {
    if (scrollDrag && (buttons & kAnyButton) != 0) {
        // Measured from the start of the drag, so an overshoot past either end has to be taken
        // back before the rows move again.
        const auto travel = static_cast<float>(where.y - scrollDrag->dragStartY);
        scrollTo(scrollDrag->dragStartScroll + travel * kScrollPerPixel);
    }
    return kMouseEventHandled;
}

CMouseEventResult SetupWindow::onMouseUp(CPoint /*where*/, int /*buttons*/) {
    scrollDrag.reset();
    return kMouseEventHandled;
}

bool SetupWindow::onWheel(CPoint /*where*/, float distance, int /*buttons*/) {
    scrollTo(geometry.scrollPos - distance * kScrollPerNotch);
    return true;
}

void SetupWindow::scrollTo(float position) {
    geometry.scrollPos = std::clamp(position, 0.0f, 1.0f);
    setDirty();
}

void SetupWindow::chooseValue(CPoint point) {
    const int row = geometry.rowAt(point.y);
    if (row < 0 || row >= geometry.rowCount) return;

    SettingsStore& store = *settingsStore();
    const int entry = rowKeys[row];
    const int column = SetupGeometry::columnAt(point.x);
    if (column < 0 || column >= store.valueCountAt(entry)) return;

    // The column number is itself the stored value. It is stored first so that a listener reading
    // the store finds it.
    store.set(store.nameAt(entry), column);
    notifyListener();
    setDirty();
}

}  // namespace fenwix
