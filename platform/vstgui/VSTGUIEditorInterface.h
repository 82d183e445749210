#pragma once

/// How a drag turns a knob.
enum CKnobMode {
    /// The knob points at the pointer.
    kCircularMode = 0,
    /// The knob follows the pointer up and down.
    kLinearMode = 2,
};

/// What a frame asks of the editor that owns it. UI thread.
class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;

    /// The user has taken hold of the control with this tag, or let go of it. The frame sees to it
    /// that the two come in pairs.
    virtual void beginEdit(int /*tag*/) {}
    virtual void endEdit(int /*tag*/) {}

    /// A CKnobMode.
    virtual int getKnobMode() const { return kCircularMode; }

    /// Lets the editor keep up in the middle of something long.
    virtual void doIdleStuff() {}
};
