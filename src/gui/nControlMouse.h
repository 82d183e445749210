#pragma once

#include <windows.h>

namespace fenwix {

/// A mix-in that hides the cursor during a drag and then brings it back where the drag began.
/// It never leaves the cursor hidden: not when it is switched off, and not when it is destroyed.
class nControlMouse {
public:
    nControlMouse() = default;

    /// The copy is in no drag.
    nControlMouse(const nControlMouse& other) : enabled(other.enabled) {}
    nControlMouse& operator=(const nControlMouse&) = delete;
    virtual ~nControlMouse();

    /// Whether the cursor is hidden at all; it is at first.
    virtual void setHideMouse(bool hide);
    bool hidesMouse() const { return enabled; }

    /// With `keepPosition`, hiding saves the cursor's position and showing restores it. Asking for
    /// the state that the cursor is already in does nothing.
    virtual void setCursorVisible(bool visible, bool keepPosition);

    virtual void saveCursorPosition();
    virtual void restoreCursorPosition();
    virtual void showCursor(bool visible);

    /// Moves the place where the cursor will reappear, in pixels.
    virtual void moveSavedCursor(float dx, float dy);

private:
    bool enabled = true;
    bool cursorHidden = false;
    POINT savedPosition{};
};

}  // namespace fenwix
