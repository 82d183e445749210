#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/Plug.h"
#include "editor/PlugEd.h"
#include "support/RecordingHost.h"
#include "support/TestWindow.h"

namespace fenwix::test {

/// An equaliser with its editor open in a window of its own, which grows and shrinks with the
/// editor as a host's does. The editor fills the window, so the window's coordinates are the
/// frame's. The effect reports to the newest RecordingHost, if there is one.
class TestEditor : private iVSTFrameCallbackInterface {
public:
    TestEditor();

    void open();

    /// Lets `count` refresh ticks pass, calling the editor's idle on each as a host does.
    void tick(int count = 1);

    /// The control with `tag` that has `skipped` such controls before it. Throws when there is no
    /// such control of that class.
    template <typename Control = CControl>
    Control& control(int tag, int skipped = 0) {
        return dynamic_cast<Control&>(findControl(tag, skipped));
    }

    /// The middle of a control that is not a page.
    POINT centreOf(int tag, int skipped = 0);

    /// These act as the user does, with the mouse, and then let one tick pass.
    void click(int tag, int skipped = 0);
    void choose(int menuTag, int entry);

    /// Picks an entry of a menu that is open already.
    void chooseFrom(const COptionMenu& menu, int entry);

    /// Sets a parameter in its own unit, as the host does.
    void setReal(int index, float real);
    float real(int index) const { return plug.getParameterReal(index); }

    /// The effect's state, as the host saves and restores it.
    std::string chunk(bool isPreset = false);
    void loadChunk(std::string_view bytes, bool isPreset = false);

    /// Stores a preference and puts it into effect.
    void setPreference(const char* name, int value);

    TestWindow window{1, 1};

    /// How often the editor has reported its size.
    int sizeReports = 0;

    Plug plug;
    PlugEd& editor;

private:
    CControl& findControl(int tag, int skipped);
    int frameEvent(int event, int value) override;
};

/// What must be in place before a test's first effect is made.
struct FreshHost {
    /// Drops the preferences that an earlier test left in the process.
    FreshHost();

    RecordingHost host;
};

/// A test with one open editor, whose host has recorded nothing yet.
class EditorFixture : public testing::Test, public FreshHost, public TestEditor {
protected:
    EditorFixture() { host.calls.clear(); }
};

}  // namespace fenwix::test
