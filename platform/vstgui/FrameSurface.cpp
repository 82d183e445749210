/*
 * Collects the areas that need redrawing, has the frame draw them into an off-screen bitmap, and
 * copies that to the window on paint. Rectangles wait in `staleRects` between calls; `render`
 * takes the whole list and may run ahead of a paint, which calls it again for whatever is left.
 */
#include "vstgui/FrameSurface.h"

#include <algorithm>

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/MemoryContext.h"

void FrameSurface::invalidate(CRect rect) {
    rect = rect.intersection(frame.getSize());
    if (rect.isEmpty()) return;
    askForPaint(rect);

    const auto overlapsRect = [&rect](const CRect& other) { return other.overlaps(rect); };
    // The search restarts after each merge because the grown `rect` can reach one it missed
    // before: (2,10,10,14) misses (8,0,12,4), but united with (0,0,4,20) it becomes (0,0,10,20)
    // and overlaps it.
    for (auto other = std::ranges::find_if(staleRects, overlapsRect); other != staleRects.end();
         other = std::ranges::find_if(staleRects, overlapsRect)) {
        rect = rect.unitedWith(*other);
        staleRects.erase(other);
    }
    staleRects.push_back(rect);
}

void FrameSurface::render() {
    if (!picture || picture->getBounds() != frame.getSize()) {
        picture = std::make_unique<CBitmap>(frame.getWidth(), frame.getHeight());
        staleRects = {frame.getSize()};
    }

    // A view may invalidate something while it draws; that is for the next time.
    CDrawContext context(*picture);
    for (const CRect& rect : std::exchange(staleRects, {})) {
        frame.drawRect(&context, rect);
        askForPaint(rect);
    }
}

void FrameSurface::paint() {
    // Must come before BeginPaint, so that the areas `render` invalidates are part of this paint
    // instead of causing another.
    render();

    const HWND window = frame.getSystemWindow();
    PAINTSTRUCT job{};
    const HDC target = BeginPaint(window, &job);
    const RECT& area = job.rcPaint;
    const MemoryContext source(picture->getHandle());
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top,
           source.get(), area.left, area.top, SRCCOPY);
    GdiFlush();
    EndPaint(window, &job);
}

void FrameSurface::askForPaint(const CRect& rect) const {
    const RECT area{rect.left, rect.top, rect.right, rect.bottom};
    // With a null window InvalidateRect would invalidate every window on the desktop.
    if (frame.getSystemWindow()) InvalidateRect(frame.getSystemWindow(), &area, FALSE);
}
