#pragma once

#include <windows.h>

/// A device context in memory that holds a bitmap for as long as it lives. A bitmap can be in only
/// one at a time. Without a bitmap it still serves for measuring text.
class MemoryContext {
public:
    explicit MemoryContext(HBITMAP bitmap)
        : context(CreateCompatibleDC(nullptr)),
          firstBitmap(bitmap ? SelectObject(context, bitmap) : nullptr) {}

    ~MemoryContext() {
        if (firstBitmap) SelectObject(context, firstBitmap);
        DeleteDC(context);
    }

    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;

    HDC get() const { return context; }

private:
    HDC context;
    HGDIOBJ firstBitmap;
};
