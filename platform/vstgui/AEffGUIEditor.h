#pragma once

#include <memory>

#include "vst/AEffEditor.h"
#include "vstgui/CFrame.h"
#include "vstgui/VSTGUIEditorInterface.h"

/// An effect's editor whose window is a frame of the toolkit. It passes the frame's edits on to the
/// effect, and the host's idle, keys and wheel on to the frame. UI thread.
class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface {
public:
    /// Hands the editor over to `effect`, which may be null, and initialises OLE.
    explicit AEffGUIEditor(AudioEffect* effect);
    ~AEffGUIEditor() override;

    /// Null while the editor is closed.
    CFrame* getFrame() const { return frame.get(); }

    bool getRect(ERect** result) override;

    /// Closes the frame, with getFrame still answering it, and then lets go of it and its views.
    void close() override;

    /// Runs the frame's idle, unless the call comes from within doIdleStuff.
    void idle() override;

    /// Has `area`, or everything when that is null, drawn again.
    void draw(ERect* area) override;

    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;

    /// Turns the wheel wherever the pointer is.
    bool onWheel(float distance) override;

    void beginEdit(int tag) override;
    void endEdit(int tag) override;

    int getKnobMode() const override { return knobMode; }
    void setKnobMode(int mode) { knobMode = mode; }

    /// Runs `idle` without the frame's, so that the editor keeps up without drawing.
    void doIdleStuff() override;

protected:
    /// Closes the frame that there was, if any.
    void setFrame(std::unique_ptr<CFrame> newFrame);

    /// What getRect reports.
    ERect rect;

private:
    Ref<CFrame> frame;
    int knobMode = kCircularMode;
    bool inIdleStuff = false;
    bool oleInitialised;
};
