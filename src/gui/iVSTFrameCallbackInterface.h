#pragma once

namespace fenwix {

enum FrameEvent : int {
    /// The value is the tag of the control under the pointer.
    kFrameEventControlClicked = 0,
    kFrameEventSizeChanged = 1,
};

/// What a frame asks of its editor, and the editor in turn of the host's view. UI thread.
class iVSTFrameCallbackInterface {
public:
    virtual ~iVSTFrameCallbackInterface() = default;

    /// Writes the tag of the control at a point of the frame.
    virtual void getTagAtPoint(int /*x*/, int /*y*/, int* tag) { *tag = -1; }

    /// `event` is a FrameEvent. Any answer but 0 to a click keeps the click from the control.
    virtual int frameEvent(int event, int value) = 0;
};

}  // namespace fenwix
