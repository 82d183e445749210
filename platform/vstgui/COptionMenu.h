#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "vstgui/CMenuItem.h"
#include "vstgui/CParamDisplay.h"

class PopupMenu;

/// The current entry is ticked.
constexpr int kCheckStyle = 0x400;
/// The entries that checkEntry has marked are ticked, and no others.
constexpr int kMultipleCheckStyle = 0x401;

/// A pop-up menu whose value is the index of its current entry. It is the frame's focus view
/// exactly while it is open. A choice, even of the current entry, closes the menu and then sets and
/// reports the value in an edit.
class COptionMenu : public CParamDisplay {
public:
    /// `openBackground`, if there is one, replaces the background while the menu is open.
    COptionMenu(const CRect& size, CControlListener* listener, int tag,
                CBitmap* background = nullptr, CBitmap* openBackground = nullptr, int style = 0);
    ~COptionMenu() override;

    bool isTypeOf(std::string_view className) const override;

    /// Inserts before `index`, or appends when there is no such entry.
    void addEntry(std::string_view title, int index = -1, int flags = 0);

    /// The value stays, so that a menu that is filled again keeps its place.
    void removeAllEntry();

    int getNbEntries() const { return static_cast<int>(entries.size()); }

    /// Null when there is no such entry.
    const CMenuItem* getEntry(int index) const;

    /// The entry that the value names, or -1.
    int getCurrentIndex() const;

    /// Its title, or nothing.
    std::string_view getCurrentTitle() const;

    void checkEntry(int index, bool checked);

    /// Unmarks every other entry; -1 unmarks them all.
    void checkEntryAlone(int index);

    bool isOpen() const { return popup != nullptr; }

    void draw(CDrawContext* context) override;

    /// The left or the right button opens the menu. The call returns at once, with
    /// kMouseDownEventHandledButDontNeedMovedOrUpEvents: the frame feeds the open menu itself.
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    int onKeyDown(const VstKeyCode& key) override;

    /// Open and close the menu.
    void takeFocus() override;
    void looseFocus() override;

    void removed() override;

private:
    std::vector<CMenuItem> entriesAsShown() const;

    std::vector<CMenuItem> entries;
    Ref<CBitmap> openBackground;
    std::unique_ptr<PopupMenu> popup;
};
