#pragma once

#include <string>

/// One entry of a menu.
struct CMenuItem {
    /// Flags of COptionMenu::addEntry.
    static constexpr int kChecked = 1;

    /// An entry titled "-" is drawn as a line and cannot be chosen, but has an index like any
    /// other.
    bool isSeparator() const { return title == "-"; }

    std::string title;
    bool checked = false;
};
