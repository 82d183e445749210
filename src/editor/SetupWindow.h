#pragma once

#include <optional>
#include <vector>

#include "editor/SetupGeometry.h"
#include "gui/nControl.h"

namespace fenwix {

class Plug;

/// The setup panel. Its pages and rows are those of the settings store's schema; a click on a value
/// stores it and is reported under kGUIPrefsChange. The last page holds the credits and the button
/// that saves the default bank. It paints no background of its own. UI thread.
class SetupWindow : public nControl {
public:
    static constexpr int kLastPage = -1;

    /// `effect` must outlive the panel.
    SetupWindow(CControlListener* listener, const CRect& size, Plug& effect);

    /// Shows a page, counted from 0. kLastPage, like any page that does not exist, is the credits.
    virtual void setPage(int page);
    int getPage() const { return shownPage; }

    bool isTypeOf(std::string_view className) const override;
    std::unique_ptr<CView> newCopy() const override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint where, int buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, int buttons) override;
    CMouseEventResult onMouseUp(CPoint where, int buttons) override;
    using nControl::onWheel;
    bool onWheel(CPoint where, float distance, int buttons) override;

private:
    /// Where the scroll bar was taken hold of.
    struct ScrollDrag {
        int dragStartY;
        float dragStartScroll;
    };

    void selectPage(int page);
    int creditsPage() const { return geometry.pageCount - 1; }
    void scrollTo(float position);
    void chooseValue(CPoint point);

    void drawTabs(CDrawContext& context) const;
    void drawRows(CDrawContext& context) const;
    void drawScrollBar(CDrawContext& context) const;
    void drawCredits(CDrawContext& context) const;

    Plug& effect;
    SetupGeometry geometry;
    int shownPage = 0;

    /// The schema entry in each row of the page shown.
    std::vector<int> rowKeys;
    std::optional<ScrollDrag> scrollDrag;

    /// The last attempt to save the default bank succeeded.
    bool defaultSaved = false;
};

}  // namespace fenwix
