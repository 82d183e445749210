#pragma once

#include <string_view>

#include "core/SettingsStore.h"
#include "editor/SetupWindow.h"
#include "support/EditorFixture.h"

namespace fenwix::test {

/// An editor with its setup page open.
class SetupFixture : public EditorFixture {
protected:
    static constexpr int kGraphPage = 1;
    static constexpr int kCreditsPage = 4;

    SetupFixture() { click(kGUISetup); }

    SetupWindow& panel() { return control<SetupWindow>(kGUIPrefsChange); }

    /// The window's point for one of the panel's.
    POINT at(int x, int y) {
        const CPoint point = panel().getFrameRect().topLeft() + CPoint(x, y);
        return {point.x, point.y};
    }

    void clickAt(int x, int y) {
        window.click(at(x, y));
        tick();
    }

    void showPage(int page) { clickAt(98 * page + 49, 16); }
    void dragScrollBar(int distance) { window.drag(at(482, 120), at(482, 120 + distance)); }

    /// Finds a preference's button as the user would and clicks it. Answers a point on its face.
    POINT prefer(std::string_view name, int choice) {
        int entry = 0;
        while (store.nameAt(entry) != name) ++entry;
        int row = 0;
        for (int above = 0; above < entry; ++above)
            row += store.pageAt(above) == store.pageAt(entry);

        showPage(store.pageAt(entry));
        const bool isBelowTheFold = row >= 10;
        if (store.pageAt(entry) == kGraphPage) dragScrollBar(isBelowTheFold ? 50 : -50);
        const int x = 152 + 70 * choice;
        const int y = 47 + 22 * row - (isBelowTheFold ? 88 : 0);
        clickAt(x, y);
        return at(x, y);
    }

    SettingsStore& store = *settingsStore();
};

}  // namespace fenwix::test
