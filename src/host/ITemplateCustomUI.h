#pragma once

#include <windows.h>

#include <cstdint>

#include "protools/HostTypes.h"

namespace fenwix {

class ITemplateProcess;

/// The editor's place in the host's plug-in window, as the process and its view see it. Controls
/// count from 1. Control thread.
class ITemplateCustomUI {
public:
    virtual ~ITemplateCustomUI() = default;

    /// Throws the system's error code, a DWORD, when the class cannot be registered.
    virtual bool registerWindowClass() = 0;

    /// Opens the editor `y` pixels below the top of `parent`; false for a null parent. Throws the
    /// system's error code, a DWORD, when its window cannot be made.
    virtual bool open(HWND parent, int y) = 0;

    /// False when nothing was open.
    virtual bool close() = 0;

    virtual int controlValueChanged(int controlIndex, std::int32_t value) = 0;
    virtual void idle() = 0;
    virtual void draw(const HostRect& area) = 0;

    /// Leaves `*rect` alone when the editor names no rectangle.
    virtual void getRect(HostRect* rect) = 0;
    virtual void setRect(const HostRect& rect) = 0;

    virtual void setControlHighlight(int controlIndex, bool on, std::int16_t state) = 0;

    /// Answers 0 where there is no control.
    virtual void getTagAtPoint(int x, int y, int* controlIndex) = 0;

protected:
    /// `owner` may be null; otherwise it outlives this object.
    explicit ITemplateCustomUI(ITemplateProcess* owner) : owner(owner) {}

    ITemplateProcess* owner;
};

}  // namespace fenwix
