#pragma once

namespace fenwix {

/// Where the setup panel's parts lie, in the panel's own pixels, and what lies under a point.
/// Drawing and hit testing both ask here, so they cannot drift apart.
struct SetupGeometry {
    /// A rectangle whose right and bottom edges lie outside it.
    struct Box {
        int left, top, right, bottom;

        bool contains(int x, int y) const {
            return x >= left && x < right && y >= top && y < bottom;
        }
    };

    /// Texts stand on this line of their row.
    static constexpr int kRowBaseline = 16;

    int width = 0;
    int height = 0;
    int pageCount = 1;
    /// Rows on the page shown.
    int rowCount = 0;
    /// 0 at the top to 1 at the bottom; counts only on a page that scrolls.
    float scrollPos = 0.0f;

    /// The y of the line under the tabs.
    int tabLine() const { return height / 8; }
    int tabBaseline() const { return height / 16 + 6; }
    Box tab(int page) const;
    bool isInTabStrip(int y) const { return y > 0 && y < tabLine(); }
    int tabAt(int x) const { return x * pageCount / width; }

    /// The area that the rows are clipped to.
    Box rowsArea() const { return {0, tabLine(), width, height - 2}; }
    int rowTop(int row) const;
    Box valueButton(int row, int column) const;

    /// The row and the column that a click aims at; they need not exist. The margins above the
    /// first row and left of the first column count as part of them.
    int rowAt(int y) const;
    static int columnAt(int x);

    bool scrolls() const;
    /// The x of the line between the rows and the scroll bar.
    int scrollBarLeft() const { return width - 20; }
    Box scrollThumb() const;

    /// The Credits page's button.
    Box saveButton() const;

private:
    float scrollOffset() const;
};

}  // namespace fenwix
