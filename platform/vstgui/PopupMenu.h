#pragma once

#include <vector>

#include "vstgui/CMenuItem.h"
#include "vstgui/CView.h"
#include "vstgui/MenuLayout.h"

/// The open list of a COptionMenu, as the frame's modal view. An entry is chosen by releasing the
/// button on it, be that the press that opened the menu or a later one, or with the keys. The menu
/// ends by clearing the frame's focus, upon which its owner asks it for the choice and destroys it.
class PopupMenu : public CView {
public:
    static constexpr int kNoEntry = -1;

    /// `anchor` is the control that the menu hangs from, in the coordinates of `frame`. The keys
    /// start from the entry `current`.
    PopupMenu(std::vector<CMenuItem> entries, int current, const CRect& anchor,
              const CFrame& frame);

    /// kNoEntry unless the user has chosen.
    int getChoice() const { return choice; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    int onKeyDown(const VstKeyCode& key) override;

private:
    int count() const { return static_cast<int>(entries.size()); }
    bool canChoose(int index) const;
    int nextChoosable(int from, int step) const;
    void highlight(int index);
    void finish(int index);
    void drawEntry(CDrawContext* context, int index) const;

    std::vector<CMenuItem> entries;
    CRect anchor;
    MenuLayout layout;
    CPoint pointerAtOpening;
    /// The menu may open under the pointer, so the release of the opening click must not choose.
    bool pointerHasActed = false;
    int highlighted = kNoEntry;
    int choice = kNoEntry;
};
